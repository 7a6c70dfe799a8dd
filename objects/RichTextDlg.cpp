#include "objects/RichTextDlg.h"

#include "common/ColorBox.h"
#include "common/DialogData.h"
#include "common/FontSizeCombo.h"
#include "common/Hint.h"
#include "common/ProfileHelper.h"
#include "common/PushLikeCheckBox.h"
#include "objects/LogFont.h"
#include "objects/RichEditEx.h"
#include "objects/RichText.h"
#include "objects/ScreenFaces.h"
#include "objects/TextDialogHooks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<bool(CRichTextData&)>& Runner()
{
    static std::function<bool(CRichTextData&)> runner;
    return runner;
}

const QString kFontSection = QStringLiteral("Font");
const QString kDefaultEntry = QStringLiteral("Default");

struct ButtonSpec {
    int id;
    const char* caption;
    int icon;
};

const ButtonSpec kEffectButtons[] = {
    {CRichTextDlg::idBold, "太字", 350},
    {CRichTextDlg::idItalic, "斜体", 351},
    {CRichTextDlg::idUnderline, "下線", 352},
    {CRichTextDlg::idStrikeOut, "打ち消し線", 353},
};

const ButtonSpec kAlignButtons[] = {
    {CRichTextDlg::idAlignLeft, "左揃え", 354},
    {CRichTextDlg::idAlignCenter, "中央揃え", 356},
    {CRichTextDlg::idAlignRight, "右揃え", 355},
};

// The number a text begins with, as the C library reads it (0 for none).
int LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 0x80 && end < 10)
        ++end;
    bool ok = false;
    const int value = t.left(end).toInt(&ok);
    return ok ? value : 0;
}

// An effect state of the edit (0 off, 1 on, 2 mixed) as a button shows it.
Qt::CheckState CheckStateOf(int state)
{
    return state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked;
}

} // namespace

// ---- the runner ---------------------------------------------------------------------

void SetRichTextDialogRunner(std::function<bool(CRichTextData&)> runner) { Runner() = std::move(runner); }

bool RunRichTextDialog(CRichTextData& data)
{
    if (Runner())
        return Runner()(data);
    // A drag under way holds the mouse: no dialog then.
    if (QWidget::mouseGrabber())
        return false;
    CRichTextDlg dialog(data, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.GetData();
    return true;
}

// ---- construction ---------------------------------------------------------------------

CRichTextDlg::CRichTextDlg(const CRichTextData& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("文字の設定"));
    BuildControls();
    m_keepFontSize->setChecked(m_data.m_bKeepFontSize != 0);

    ApplyDefaultFormat();
    if (!m_data.m_strRtf.isEmpty())
        m_edit->SetRtf(m_data.m_strRtf);
    m_edit->selectAll();
    m_edit->setFocus();

    FillFaces();
    const QString face = RichText::FaceOf(QTextCharFormat(), *m_edit->document());
    SelectFace(face);
    m_size->FillSizes(nullptr, SubstituteFaceName(face));
    ShowSize(m_edit->GetPointSize());
    m_edit->moveCursor(QTextCursor::Start);

    for (const ButtonSpec& b : kEffectButtons)
        SetButtonIcon(this, b.id, b.icon);
    for (const ButtonSpec& b : kAlignButtons)
        SetButtonIcon(this, b.id, b.icon);
    TextDialogHooks::FillPlaceholders(m_placeholder, m_placeholderKeys);

    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &CRichTextDlg::OnSelectionChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &CRichTextDlg::OnSelectionChanged);
    // The buttons start as the caret's format has them.
    OnSelectionChanged();
    ShowHint(kHint);
}

CRichTextDlg::~CRichTextDlg() = default;

void CRichTextDlg::BuildControls()
{
    auto* column = new QVBoxLayout(this);

    auto* formats = new QHBoxLayout;
    m_face = new QComboBox(this);
    m_face->setObjectName(QString::number(idFace));
    m_face->setMinimumWidth(170);
    m_face->setMaxVisibleItems(20);
    m_size = new CFontSizeCombo(this);
    m_size->setObjectName(QString::number(idSize));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->setMinimumWidth(64);
    m_size->lineEdit()->installEventFilter(this);
    m_color = new CColorBox(this);
    m_color->setObjectName(QString::number(idColor));
    m_color->setFixedSize(28, 22);
    m_color->installEventFilter(this);
    formats->addWidget(m_face, 1);
    formats->addWidget(m_size);
    formats->addSpacing(6);
    formats->addWidget(new QLabel(QStringLiteral("色"), this));
    formats->addWidget(m_color);
    formats->addSpacing(6);
    for (const ButtonSpec& b : kEffectButtons) {
        auto* button = new CPushLikeCheckBox(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::number(b.id));
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QAbstractButton::clicked, this, [this, id = b.id] { OnEffect(id); });
        formats->addWidget(button);
    }
    m_bold = EffectButton(idBold);
    m_italic = EffectButton(idItalic);
    m_underline = EffectButton(idUnderline);
    m_strikeOut = EffectButton(idStrikeOut);
    formats->addSpacing(6);
    m_alignment = new QButtonGroup(this);
    m_alignment->setExclusive(true);
    for (const ButtonSpec& b : kAlignButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::number(b.id));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        m_alignment->addButton(button, b.id);
        connect(button, &QAbstractButton::clicked, this, [this, id = b.id] { OnAlign(id); });
        formats->addWidget(button);
    }
    column->addLayout(formats);

    m_edit = new CRichEditEx(this);
    m_edit->setObjectName(QString::number(idEdit));
    m_edit->setMinimumSize(560, 240);
    column->addWidget(m_edit, 1);

    auto* insertion = new QHBoxLayout;
    insertion->addWidget(new QLabel(QStringLiteral("定型句・CSVデータの挿入"), this));
    m_placeholder = new QComboBox(this);
    m_placeholder->setObjectName(QString::number(idPlaceholder));
    m_placeholder->setMinimumWidth(200);
    insertion->addWidget(m_placeholder, 1);
    auto* csv = new QPushButton(QStringLiteral("CSVファイルから読み込む"), this);
    csv->setObjectName(QString::number(idCsv));
    csv->setAutoDefault(false);
    insertion->addWidget(csv);
    column->addLayout(insertion);

    auto* closing = new QHBoxLayout;
    m_keepFontSize = new QCheckBox(QStringLiteral("自動でサイズを変更しない"), this);
    m_keepFontSize->setObjectName(QString::number(idKeepFontSize));
    closing->addWidget(m_keepFontSize);
    closing->addStretch(1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    closing->addWidget(buttons);
    column->addLayout(closing);

    connect(m_face, &QComboBox::activated, this, &CRichTextDlg::OnFaceChosen);
    connect(m_size, &QComboBox::activated, this, &CRichTextDlg::OnSizeChosen);
    connect(m_placeholder, &QComboBox::activated, this, &CRichTextDlg::OnPlaceholder);
    connect(csv, &QPushButton::clicked, this, &CRichTextDlg::OnCsv);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPushLikeCheckBox* CRichTextDlg::EffectButton(int id) const
{
    return findChild<CPushLikeCheckBox*>(QString::number(id));
}

// The stored default when the profile holds one, else the edit's own with
// 16-point characters.
void CRichTextDlg::ApplyDefaultFormat()
{
    CRichCharFormat format;
    if (!ParseDefaultFormat(CProfileHelper::GetProfileString(kFontSection, kDefaultEntry), format)) {
        format.dwMask = CRichCharFormat::CFM_SIZE | CRichCharFormat::CFM_FACE;
        format.yHeight = RichText::kDefaultTwips;
        format.szFaceName = RichText::DefaultFace();
    }
    m_edit->SetDefaultCharFormat(format);
}

bool CRichTextDlg::ParseDefaultFormat(const QString& text, CRichCharFormat& format)
{
    if (text.size() % 2 != 0)
        return false;
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int low = text[i].unicode() - 'A';
        const int high = text[i + 1].unicode() - 'A';
        if (low < 0 || low > 15 || high < 0 || high > 15)
            return false;
        bytes.append(char(high << 4 | low));
    }
    return CRichCharFormat::FromRecord(bytes, format);
}

void CRichTextDlg::FillFaces()
{
    const ScreenFaces faces = ScreenFaces::Collect();
    m_face->addItems(faces.japanese);
    m_face->addItems(faces.others);
    m_face->setCurrentIndex(-1);
}

// The face's item (or the first that begins with it), as a list box finds
// one; the choice stays as it is when there is none.
void CRichTextDlg::SelectFace(const QString& face)
{
    int at = m_face->findText(face, Qt::MatchFixedString);
    if (at < 0)
        at = m_face->findText(face, Qt::MatchStartsWith);
    if (at >= 0)
        m_face->setCurrentIndex(at);
}

void CRichTextDlg::ShowSize(int points)
{
    const QString text = QString::number(points);
    const int at = m_size->findText(text);
    if (at >= 0) {
        m_size->setCurrentIndex(at);
    } else {
        m_size->setCurrentIndex(-1);
        m_size->setEditText(text);
    }
}

// ---- synchronising and closing ----------------------------------------------------------

void CRichTextDlg::Synchronize()
{
    m_data.m_strPlain = m_edit->GetWindowText();
    m_data.m_strRtf = m_edit->GetRtf();
}

void CRichTextDlg::accept()
{
    Synchronize();
    m_data.m_bKeepFontSize = m_keepFontSize->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CRichTextDlg::ReturnFocus()
{
    // The format buttons and combos hand the keyboard back to the text.
    m_edit->setFocus(Qt::OtherFocusReason);
}

// ---- handlers -----------------------------------------------------------------------------

void CRichTextDlg::OnFaceChosen()
{
    m_edit->SetFaceName(m_face->currentText());
    Synchronize();
    ReturnFocus();
}

void CRichTextDlg::OnSizeChosen()
{
    m_edit->SetPointSize(std::max(0, LeadingNumber(m_size->currentText())));
    Synchronize();
    ReturnFocus();
}

void CRichTextDlg::ShowEffectStates(bool underlineToo)
{
    const auto show = [](CPushLikeCheckBox* button, int state) { button->setCheckState(CheckStateOf(state)); };
    show(m_strikeOut, m_edit->IsStrikeOut());
    show(m_bold, m_edit->IsBold());
    show(m_italic, m_edit->IsItalic());
    // At a bare caret the underline button keeps its state.
    if (underlineToo)
        show(m_underline, m_edit->IsUnderline());
}

void CRichTextDlg::OnSelectionChanged()
{
    SelectFace(m_edit->GetFaceName());
    ShowSize(m_edit->GetPointSize());
    ShowEffectStates(m_edit->textCursor().hasSelection());
}

void CRichTextDlg::OnEffect(int id)
{
    switch (id) {
    case idBold: m_edit->ToggleBold(); break;
    case idItalic: m_edit->ToggleItalic(); break;
    case idUnderline: m_edit->ToggleUnderline(); break;
    case idStrikeOut: m_edit->ToggleStrikeOut(); break;
    default: return;
    }
    const int state = id == idBold ? m_edit->IsBold() : id == idItalic ? m_edit->IsItalic()
                    : id == idUnderline ? m_edit->IsUnderline() : m_edit->IsStrikeOut();
    EffectButton(id)->setCheckState(CheckStateOf(state));
    Synchronize();
    ReturnFocus();
}

void CRichTextDlg::OnColor()
{
    m_edit->SetColor(m_color->GetColor());
    Synchronize();
    ReturnFocus();
}

void CRichTextDlg::OnAlign(int id)
{
    switch (id) {
    case idAlignLeft: m_edit->AlignLeft(); break;
    case idAlignCenter: m_edit->AlignCenter(); break;
    case idAlignRight: m_edit->AlignRight(); break;
    default: return;
    }
    if (QAbstractButton* button = m_alignment->button(id))
        button->setChecked(true);
    Synchronize();
    ReturnFocus();
}

void CRichTextDlg::OnPlaceholder(int index)
{
    if (index <= 0 || index >= m_placeholderKeys.size())
        return;
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertText(QStringLiteral("<#%1#>").arg(m_placeholderKeys[index]));
    m_edit->setTextCursor(cursor);
    m_placeholder->setCurrentIndex(0);
    Synchronize();
    ReturnFocus();
}

void CRichTextDlg::OnCsv()
{
    TextDialogHooks::RunCsvMerge();
    TextDialogHooks::FillPlaceholders(m_placeholder, m_placeholderKeys);
}

bool CRichTextDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_color && event->type() == QEvent::MouseButtonRelease) {
        // A click on the colour box opens the colour dialog and gives the
        // selection the box's colour (the one chosen, or the one it had).
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_color->rect().contains(mouse->position().toPoint())) {
            m_color->ChooseColor();
            OnColor();
            return true;
        }
    }
    if (watched == m_size->lineEdit() && event->type() == QEvent::KeyPress) {
        // Enter in the size field sets the size typed there; it does not close the dialog.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnSizeChosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
