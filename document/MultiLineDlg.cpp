#include "document/MultiLineDlg.h"

#include "common/ColorRef.h"
#include "common/DialogData.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/AutoNumberDlg.h"
#include "document/CddbDlgs.h"
#include "document/DocumentDialogs.h"
#include "document/IndexPreview.h"
#include "document/LogFontChooser.h"
#include "document/MultiLineFile.h"
#include "document/MultiLineText.h"
#include "objects/ViewContext.h"
#include "paper/PaperInfo.h"
#include "platform/UserPrompt.h"

#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultRatio = 0.8;
constexpr LONG kNormalWeight = 400;
const QString kLineEnd = QStringLiteral("\r\n");

std::function<bool(CMultiLineDlg&)>& Runner()
{
    static std::function<bool(CMultiLineDlg&)> runner;
    return runner;
}

QSpinBox* MakeCountEdit(const char* name, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(1, CMultiLineData::kMaxCount);
    return edit;
}

QLabel* MakeStatusLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(32);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// White on red for a value the user should look at; else as the style draws it.
void MarkLabel(QLabel* label, bool warn)
{
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
    if (warn) {
        palette.setColor(QPalette::Window, Qt::red);
        palette.setColor(QPalette::WindowText, Qt::white);
    }
    label->setAutoFillBackground(warn);
    label->setPalette(palette);
}

// The widest line of the text in the font, and the height of all its lines.
QSizeF MeasureText(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split(kLineEnd);
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.lineSpacing() * lines.size()};
}

}  // namespace

QString CMultiLineDlg::NoRuledLinesMessage()
{
    return QStringLiteral(
        "このシールではインデックス印刷ができません。\n用紙エディタで「複数行」タブでマルチラインの設定をするかマルチラインの情報を持つシールを選択してください。\n意味がわからない場合は､開発者に連絡してください｡");
}

CMultiLineDlg::CMultiLineDlg(QWidget* parent) : QDialog(parent), m_pTemplate(std::make_unique<CNolText>())
{
    setObjectName(QStringLiteral("233"));
    setWindowTitle(QStringLiteral("マルチラインクリエイター"));
    buildControls();
    std::unique_ptr<CNolText> remembered;
    if (MultiLineFile::ReadFile(MultiLineFile::HistoryPath(), m_paragraphs, remembered))
        m_pTemplate = std::move(remembered);
    else
        m_pTemplate->ResetAttributes();
    m_crText = m_pTemplate->m_attr.m_fill.m_color;
}

CMultiLineDlg::~CMultiLineDlg() = default;

void CMultiLineDlg::buildControls()
{
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("1090"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setMinimumSize(280, 320);

    m_fontLabel = new QLabel(this);
    m_fontLabel->setObjectName(QStringLiteral("1241"));
    m_fontLabel->setFrameShape(QFrame::Panel);
    m_fontLabel->setFrameShadow(QFrame::Sunken);
    auto* change = new QPushButton(QStringLiteral("変更"), this);
    change->setObjectName(QStringLiteral("1226"));

    m_paragraphCountEdit = MakeCountEdit("1254", this);
    m_currentParagraphEdit = MakeCountEdit("1257", this);
    m_textsPerLineEdit = MakeCountEdit("1259", this);
    m_ratioLabel = MakeStatusLabel("1243", this);
    m_lineLabel = MakeStatusLabel("1244", this);
    m_paragraphLabel = MakeStatusLabel("1245", this);
    m_preview = new CIndexPreview(this);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("フォント"), this));
    fontRow->addWidget(m_fontLabel, 1);
    fontRow->addWidget(change);

    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("段落の数"), this), 0, 0);
    counts->addWidget(m_paragraphCountEdit, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("編集中の段落"), this), 0, 2);
    counts->addWidget(m_currentParagraphEdit, 0, 3);
    counts->addWidget(new QLabel(QStringLiteral("1行のテキスト数"), this), 1, 0);
    counts->addWidget(m_textsPerLineEdit, 1, 1);
    counts->addWidget(new QLabel(QStringLiteral("文字の比率"), this), 1, 2);
    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(m_ratioLabel);
    ratioRow->addWidget(new QLabel(QStringLiteral("%"), this));
    counts->addLayout(ratioRow, 1, 3);

    auto* position = new QHBoxLayout;
    position->addWidget(new QLabel(QStringLiteral("現在の位置"), this));
    position->addWidget(m_paragraphLabel);
    position->addWidget(new QLabel(QStringLiteral("段落"), this));
    position->addWidget(m_lineLabel);
    position->addWidget(new QLabel(QStringLiteral("行目"), this));
    position->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(m_edit, 1);
    left->addLayout(fontRow);
    left->addLayout(counts);
    left->addLayout(position);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(m_preview, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenu());
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(900, 580);

    connect(buttons, &QDialogButtonBox::accepted, this, &CMultiLineDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMultiLineDlg::reject);
    connect(change, &QPushButton::clicked, this, &CMultiLineDlg::OnChangeFont);
    // Values the dialog writes itself are no user's change.
    const auto whenTyped = [this](void (CMultiLineDlg::*handler)()) {
        return [this, handler] {
            if (!m_bExchanging)
                (this->*handler)();
        };
    };
    connect(m_edit, &QPlainTextEdit::textChanged, this, whenTyped(&CMultiLineDlg::OnTextChange));
    connect(m_paragraphCountEdit, &QSpinBox::valueChanged, this, whenTyped(&CMultiLineDlg::OnParagraphCountChange));
    connect(m_currentParagraphEdit, &QSpinBox::valueChanged, this,
            whenTyped(&CMultiLineDlg::OnCurrentParagraphChange));
    connect(m_textsPerLineEdit, &QSpinBox::valueChanged, this, whenTyped(&CMultiLineDlg::OnTextsPerLineChange));
}

QMenuBar* CMultiLineDlg::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("240"));
    const auto add = [this](QMenu* menu, int id, const QString& text, void (CMultiLineDlg::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::number(id));
        action->setData(id);
        connect(action, &QAction::triggered, this, handler);
    };
    QMenu* file = m_menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    add(file, cmdFileOpen, QStringLiteral("ファイルを開く(&O)"), &CMultiLineDlg::OnFileOpen);
    add(file, cmdFileSave, QStringLiteral("ファイルに保存(&S)"), &CMultiLineDlg::OnFileSave);
    QMenu* tools = m_menuBar->addMenu(QStringLiteral("ツール(&T)"));
    add(tools, cmdAutoNumber, QStringLiteral("自動で番号を加える(&A)"), &CMultiLineDlg::OnAutoNumber);
    add(tools, cmdCddb, QStringLiteral("CDDBから情報を取得(&C)"), &CMultiLineDlg::OnCddb);
    return m_menuBar;
}

// ---- opening and closing ----------------------------------------------------------------------------

bool CMultiLineDlg::OnInitDialog()
{
    m_preview->SetBlock(m_pBlock);
    m_preview->SetTexts(&m_paragraphs);
    if (!m_pBlock || TruncToInt(m_pBlock->m_fLineCount) <= 0) {
        UserPrompt::MessageBox(NoRuledLinesMessage(), MB_OK | MB_ICONSTOP);
        setResult(QDialog::Rejected);
        return false;
    }
    m_strFontDescription = BuildFontDescription();
    m_strText = m_paragraphs.isEmpty() ? m_pTemplate->m_attr.m_strText : m_paragraphs.front();
    ApplyTemplateFont();
    UpdateStatus();
    applyEditFont();
    applyTextColor();
    m_preview->SetColumnCount(m_nParagraphCount);
    m_preview->SetCurrentColumn(m_nCurrentParagraph);
    m_preview->SetLineCount(m_nTextsPerLine);
    UpdateData(false);
    m_bInitialised = true;
    OnTextChange();
    m_dRatio = ComputeLineRatio();
    UpdateStatus();
    return true;
}

int CMultiLineDlg::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

void CMultiLineDlg::accept()
{
    if (!UpdateData(true))
        return;
    QDialog::accept();
    OnTextChange();
    m_dRatio = ComputeLineRatio();
    UpdateStatus();
    // The template carries only font and colour to the next run; its size
    // and decorations come back fresh. The colour is kept on purpose: it is
    // the user's choice, and the reset alone would turn it black again.
    m_pTemplate->ResetAttributes();
    m_pTemplate->m_attr.m_fill.m_color = m_crText;
    CViewContext empty;
    m_pTemplate->RecalcExtent(&empty);
    MultiLineFile::WriteFile(MultiLineFile::HistoryPath(), m_paragraphs, *m_pTemplate);
}

// ---- data exchange ----------------------------------------------------------------------------------

bool CMultiLineDlg::UpdateData(bool save)
{
    const bool wasExchanging = m_bExchanging;
    m_bExchanging = true;
    const bool ok = UpdateDialogData(this, save, [this](CDataExchange& dx) { DoDataExchange(&dx); });
    m_bExchanging = wasExchanging;
    return ok;
}

void CMultiLineDlg::DoDataExchange(CDataExchange* pDX)
{
    exchangeText(pDX->m_bSaveAndValidate);
    DDX_Text(pDX, 1254, m_nParagraphCount);
    DDV_MinMaxInt(pDX, m_nParagraphCount, 1, CMultiLineData::kMaxCount);
    DDX_Text(pDX, 1257, m_nCurrentParagraph);
    DDX_Text(pDX, 1259, m_nTextsPerLine);
    DDV_MinMaxInt(pDX, m_nTextsPerLine, 1, CMultiLineData::kMaxCount);
    if (!pDX->m_bSaveAndValidate)
        m_fontLabel->setText(m_strFontDescription);
}

void CMultiLineDlg::exchangeText(bool save)
{
    // The edit holds plain line feeds; the texts keep CR LF as the files do.
    if (save) {
        m_strText = m_edit->toPlainText().replace(u'\n', kLineEnd);
        return;
    }
    QString shown = m_strText;
    shown.replace(kLineEnd, QStringLiteral("\n"));
    if (m_edit->toPlainText() != shown) {
        m_edit->setPlainText(shown);
        m_bTextShownChanged = true;
    }
}

void CMultiLineDlg::showMembers()
{
    m_bTextShownChanged = false;
    UpdateData(false);
    if (m_bTextShownChanged)
        OnTextChange();
}

// ---- handlers ---------------------------------------------------------------------------------------

void CMultiLineDlg::OnTextChange()
{
    if (!m_bInitialised || !UpdateData(true))
        return;
    m_dRatio = ComputeLineRatio();
    UpdateStatus();
    const int index = std::max(m_nCurrentParagraph - 1, 0);
    while (m_paragraphs.size() <= index)
        m_paragraphs.append(QString());
    m_paragraphs[index] = m_strText;
    redrawPreview();
}

void CMultiLineDlg::OnParagraphCountChange()
{
    if (!m_bInitialised)
        return;
    if (UpdateData(true)) {
        m_nCurrentParagraph = std::min(m_nCurrentParagraph, m_nParagraphCount);
        OnCurrentParagraphChange();
        OnTextChange();
        m_dRatio = ComputeLineRatio();
        UpdateStatus();
        m_preview->SetColumnCount(m_nParagraphCount);
        redrawPreview();
    }
    while (m_paragraphs.size() < m_nParagraphCount)
        m_paragraphs.append(QString());
}

void CMultiLineDlg::OnCurrentParagraphChange()
{
    if (!m_bInitialised || !UpdateData(true))
        return;
    m_nCurrentParagraph = std::clamp(m_nCurrentParagraph, 1, m_nParagraphCount);
    m_preview->SetCurrentColumn(m_nCurrentParagraph);
    redrawPreview();
    if (m_nCurrentParagraph - 1 < m_paragraphs.size())
        m_strText = m_paragraphs[m_nCurrentParagraph - 1];
    showMembers();
}

void CMultiLineDlg::OnTextsPerLineChange()
{
    if (!m_bInitialised || !UpdateData(true))
        return;
    m_preview->SetLineCount(m_nTextsPerLine);
    // The position and the ratio count texts per ruled line too.
    m_dRatio = ComputeLineRatio();
    UpdateStatus();
    redrawPreview();
}

void CMultiLineDlg::OnChangeFont()
{
    LOGFONT font = m_pTemplate->m_logFont;
    COLORREF color = m_crText;
    if (!RunLogFontChooser(font, color, this))
        return;
    m_pTemplate->m_logFont = font;
    m_strFontDescription = BuildFontDescription();
    m_fontLabel->setText(m_strFontDescription);
    applyEditFont();
    m_crText = color;
    m_pTemplate->m_attr.m_fill.m_color = color;
    applyTextColor();
    OnTextChange();
    redrawPreview();
}

void CMultiLineDlg::OnAutoNumber()
{
    UpdateData(true);
    CAutoNumberDlg numbering(this);
    if (!RunAutoNumberDialog(numbering))
        return;
    m_strText = MultiLineText::NumberLines(m_strText, m_pBlock->m_fLineCount, m_nCurrentParagraph, numbering);
    showMembers();
    redrawPreview();
}

void CMultiLineDlg::OnFileOpen()
{
    const QString folder = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("path_mlc"));
    const QString path = UserPrompt::GetOpenFileName(QString(), folder, FileFilter());
    if (path.isEmpty())
        return;
    QStringList paragraphs;
    std::unique_ptr<CNolText> text;
    if (!MultiLineFile::ReadFile(path, paragraphs, text)) {
        // What the user is working on stays as it was.
        UserPrompt::MessageBox(QStringLiteral("マルチラインクリエイターファイルを読み込めませんでした。\n%1").arg(path),
                               MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_paragraphs = paragraphs;
    adoptTemplate(std::move(text));
    if (!m_paragraphs.isEmpty()) {
        // The edit shows the first paragraph, so that is the one being edited.
        m_strText = m_paragraphs.front();
        m_nCurrentParagraph = 1;
        m_preview->SetCurrentColumn(1);
    }
    showMembers();
    UpdateStatus();
    redrawPreview();
}

void CMultiLineDlg::OnFileSave()
{
    const QString folder = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("path_mlc"));
    const QString path = UserPrompt::GetSaveFileName(QString(), folder, FileFilter(), QStringLiteral("mlc"));
    if (path.isEmpty())
        return;
    if (!MultiLineFile::WriteFile(path, m_paragraphs, *m_pTemplate))
        UserPrompt::MessageBox(QStringLiteral("マルチラインクリエイターファイルを保存できませんでした。\n%1").arg(path),
                               MB_OK | MB_ICONEXCLAMATION);
}

void CMultiLineDlg::OnCddb()
{
    UpdateData(true);
    if (!CddbFetch::FetchInto(m_strText, this))
        return;
    showMembers();
    redrawPreview();
}

// ---- font, ratio and status -------------------------------------------------------------------------

QString CMultiLineDlg::BuildFontDescription() const
{
    const LOGFONT& font = m_pTemplate->m_logFont;
    QString text = GetFaceName(font) + QStringLiteral("  ");
    if (font.lfWeight > kNormalWeight)
        text += QStringLiteral("太字  ");
    if (font.lfItalic)
        text += QStringLiteral("斜体  ");
    if (font.lfStrikeOut)
        text += QStringLiteral("打ち消し線  ");
    if (font.lfUnderline)
        text += QStringLiteral("下線  ");
    return text;
}

void CMultiLineDlg::ApplyTemplateFont()
{
    // A character height in tenths of a millimetre, from the ruled lines.
    m_pTemplate->m_logFont.lfHeight =
        -TruncToInt(m_pBlock->m_fLineSpacing / m_nTextsPerLine * m_dRatio * 10);
    m_preview->SetLogFont(&m_pTemplate->m_logFont);
}

void CMultiLineDlg::UpdateStatus()
{
    m_ratioLabel->setText(QString::number(TruncToInt(m_dRatio * 100)));
    const int lines = editLineCount();
    const int perParagraph = TruncToInt(m_nTextsPerLine * m_pBlock->m_fLineCount) + 1;
    const int paragraph = (lines - 1) / perParagraph;
    m_nEndParagraph = paragraph;
    m_nEndLine = lines - perParagraph * paragraph;
    m_lineLabel->setText(QString::number(m_nEndLine));
    m_paragraphLabel->setText(QString::number(paragraph + 1));
    markStatus(lines);
    ApplyTemplateFont();
}

void CMultiLineDlg::markStatus(int lineCount)
{
    MarkLabel(m_ratioLabel, m_dRatio != kDefaultRatio);
    const bool pastLastParagraph = lineCount > TruncToInt(m_pBlock->m_fLineCount) * m_nTextsPerLine + 1 &&
                                   m_nEndParagraph >= m_nParagraphCount;
    MarkLabel(m_lineLabel, pastLastParagraph);
    MarkLabel(m_paragraphLabel, pastLastParagraph);
}

double CMultiLineDlg::ComputeLineRatio() const
{
    const double h = m_pBlock->m_fLineSpacing * 0.8 / m_nTextsPerLine;
    const double w = m_pBlock->m_fLineLength / m_nParagraphCount * 0.9;
    const QFont font = LogFontToQFont(m_pTemplate->m_logFont);
    double widest = 0;
    double lastHeight = 0;
    const int measured = std::min<int>(int(m_paragraphs.size()), m_nParagraphCount);
    for (int i = 0; i < measured; ++i) {
        if (m_paragraphs[i].isEmpty())
            continue;
        const QSizeF size = MeasureText(m_paragraphs[i], font);
        widest = std::max(widest, size.width());
        lastHeight = size.height();
    }
    if (h == 0 || w == 0 || widest == 0 || lastHeight == 0)
        return kDefaultRatio;
    const double r = h / w;
    const double a = std::abs(m_pTemplate->m_logFont.lfHeight) / widest;
    return r >= a && a != 0 ? a / r : kDefaultRatio;
}

int CMultiLineDlg::editLineCount() const
{
    return std::max(1, m_edit->document()->blockCount());
}

void CMultiLineDlg::applyEditFont()
{
    QFont font = m_edit->font();
    font.setFamilies({SubstituteFaceName(GetFaceName(m_pTemplate->m_logFont)), QStringLiteral("IPAPGothic")});
    m_edit->setFont(font);
}

void CMultiLineDlg::applyTextColor()
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, ColorRefToQColor(m_crText));
    palette.setColor(QPalette::Base, Qt::white);
    m_edit->setPalette(palette);
    m_preview->SetTextColor(m_crText);
}

void CMultiLineDlg::adoptTemplate(std::unique_ptr<CNolText> text)
{
    m_pTemplate = std::move(text);
    m_crText = m_pTemplate->m_attr.m_fill.m_color;
    m_strFontDescription = BuildFontDescription();
    applyEditFont();
    applyTextColor();
    ApplyTemplateFont();
}

void CMultiLineDlg::redrawPreview()
{
    m_preview->update();
}

// ---- running it -------------------------------------------------------------------------------------

bool RunMultiLineDialog(CMultiLineData& data, QWidget* parent)
{
    CMultiLineDlg dialog(parent);
    dialog.m_pBlock = data.block;
    bool accepted = false;
    if (Runner()) {
        accepted = dialog.OnInitDialog() && Runner()(dialog);
    } else if (!UserPrompt::IsInteractive()) {
        // While a script answers the user's questions, no one could answer
        // the creator either: it counts as cancelled.
        dialog.OnInitDialog();
    } else {
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    data.paragraphs = dialog.m_paragraphs;
    data.paragraphCount = dialog.m_nParagraphCount;
    data.textsPerLine = dialog.m_nTextsPerLine;
    data.font = dialog.m_pTemplate->m_logFont;
    data.textColor = dialog.m_crText;
    return true;
}

void SetMultiLineDialogRunner(std::function<bool(CMultiLineDlg&)> runner)
{
    Runner() = std::move(runner);
}
