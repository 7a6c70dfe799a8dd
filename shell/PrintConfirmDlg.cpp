#include "shell/PrintConfirmDlg.h"

#include "common/ColorBox.h"
#include "common/DialogData.h"
#include "platform/UserPrompt.h"
#include "shell/PrintSpinButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString Id(int id)
{
    return QString::number(id);
}

} // namespace

CPrintConfirmDlg::CPrintConfirmDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("印刷確認"));

    m_pPaperLabel = new QLabel(this);
    m_pPaperLabel->setObjectName(Id(1246));
    auto* paperLine = new QHBoxLayout;
    paperLine->addWidget(m_pPaperLabel);
    paperLine->addWidget(new QLabel(QStringLiteral("を使って印刷します。"), this));
    paperLine->addStretch();

    auto* pageLine = new QHBoxLayout;
    pageLine->addWidget(new QLabel(QStringLiteral("印刷枚数"), this));
    m_pPageEdit = addNumberEdit(1354, this);
    m_pPageSpin = new CPrintSpinButton(m_pPageEdit, this);
    m_pPageSpin->setObjectName(Id(1353));
    pageLine->addWidget(m_pPageEdit);
    pageLine->addWidget(m_pPageSpin);
    pageLine->addWidget(new QLabel(QStringLiteral("ページ"), this));
    pageLine->addStretch();

    auto* note = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    note->addWidget(icon);
    auto* noteText = new QLabel(QStringLiteral("注意)　数字を入力する欄は全て1/10mm単位です。\n"
                                               "例えば、20と入力した場合には、2ミリを意味します。"),
                                this);
    note->addWidget(noteText, 1);

    m_pOk = new QPushButton(QStringLiteral("プリンタの設定へ"), this);
    m_pOk->setObjectName(Id(1));
    m_pOk->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("いいえ"), this);
    m_pCancel->setObjectName(Id(2));
    m_pCancel->setAutoDefault(false);
    connect(m_pOk, &QPushButton::clicked, this, &CPrintConfirmDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CPrintConfirmDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);

    auto* layout = new QGridLayout(this);
    layout->addLayout(paperLine, 0, 0, 1, 2);
    layout->addLayout(pageLine, 1, 0);
    layout->addWidget(buildStepGroup(), 2, 0);
    layout->addWidget(buildOptionsGroup(), 3, 0);
    layout->addWidget(buildFrameGroup(), 1, 1, 3, 1);
    layout->addWidget(buildShiftGroup(), 4, 0, 1, 2);
    layout->addLayout(note, 5, 0, 1, 2);
    layout->addLayout(buttons, 6, 0, 1, 2);

    connect(m_pStepByCount, &QRadioButton::clicked, this, &CPrintConfirmDlg::UpdatePageStepControls);
    connect(m_pStepGiven, &QRadioButton::clicked, this, &CPrintConfirmDlg::UpdatePageStepControls);
    connect(m_pPageEdit, &QLineEdit::textChanged, this, [this] {
        if (m_bInitialised)
            UpdatePageStepControls();
    });
}

QLineEdit* CPrintConfirmDlg::addNumberEdit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Id(id));
    edit->setMaximumWidth(60);
    return edit;
}

QCheckBox* CPrintConfirmDlg::addCheck(int id, const QString& text, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(Id(id));
    return check;
}

QWidget* CPrintConfirmDlg::buildStepGroup()
{
    auto* group = new QGroupBox(QStringLiteral("1ページごとのCSVインデックスの増分"), this);
    m_pStepByCount = new QRadioButton(QStringLiteral("シール数"), group);
    m_pStepByCount->setObjectName(Id(1355));
    m_pStepGiven = new QRadioButton(QStringLiteral("指定"), group);
    m_pStepGiven->setObjectName(Id(1356));
    m_pStepEdit = addNumberEdit(1357, group);
    m_pStepSpin = new CPrintSpinButton(m_pStepEdit, group);
    m_pStepSpin->setObjectName(Id(1358));
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(m_pStepByCount);
    layout->addWidget(m_pStepGiven);
    layout->addWidget(m_pStepEdit);
    layout->addWidget(m_pStepSpin);
    layout->addStretch();
    return group;
}

QWidget* CPrintConfirmDlg::buildOptionsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("印刷オプション"), this);
    auto* layout = new QGridLayout(group);
    layout->addWidget(addCheck(1271, QStringLiteral("オブジェクト高品位出力(印刷速度は落ちます)"), group), 0, 0, 1, 3);
    layout->addWidget(addCheck(1276, QStringLiteral("ちょっとはみ出るように印刷"), group), 1, 0);
    layout->addWidget(addNumberEdit(1090, group), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("/10 mm"), group), 1, 2);
    auto* mirror = addCheck(1340, QStringLiteral("左右反転で印刷する(アイロンプリントなどに使用する場合は、ここにチェック)"), group);
    layout->addWidget(mirror, 2, 0, 1, 3);
    return group;
}

QWidget* CPrintConfirmDlg::buildFrameGroup()
{
    auto* group = new QGroupBox(QStringLiteral("シール枠印刷"), this);
    auto* layout = new QGridLayout(group);
    const auto colorBox = [group](int id) {
        auto* box = new CColorBox(group);
        box->setObjectName(Id(id));
        box->setFixedSize(24, 16);
        return box;
    };
    layout->addWidget(addCheck(1247, QStringLiteral("枠を印刷する"), group), 0, 0);
    layout->addWidget(m_pWakuColor = colorBox(1250), 0, 1);
    layout->addWidget(addCheck(1248, QStringLiteral("切り取り線を印刷する"), group), 1, 0);
    layout->addWidget(m_pCutColor = colorBox(1251), 1, 1);
    layout->addWidget(addCheck(1249, QStringLiteral("マルチライン(罫線)を印刷する"), group), 2, 0);
    layout->addWidget(m_pLineColor = colorBox(1252), 2, 1);
    layout->addWidget(addCheck(1264, QStringLiteral("データのあるシールのみ印刷"), group), 3, 0, 1, 2);

    auto* widthLine = new QHBoxLayout;
    widthLine->addWidget(new QLabel(QStringLiteral("太さ"), group));
    QLineEdit* width = addNumberEdit(1018, group);
    m_pWidthSpin = new CPrintSpinButton(width, group);
    m_pWidthSpin->setObjectName(Id(1270));
    widthLine->addWidget(width);
    widthLine->addWidget(m_pWidthSpin);
    widthLine->addWidget(new QLabel(QStringLiteral("("), group));
    widthLine->addWidget(addCheck(1326, QStringLiteral("四隅のみ )"), group));
    widthLine->addStretch();
    layout->addLayout(widthLine, 4, 0, 1, 2);
    return group;
}

QWidget* CPrintConfirmDlg::buildShiftGroup()
{
    auto* group = new QGroupBox(QStringLiteral("どうしてもずれて印刷されてしまう"), this);
    auto* text = new QLabel(QStringLiteral("ノルクは、プリンターによって異なる印刷可能領域を考慮に入れて印刷処理を行っていますが、"
                                           "特定のプリンターでは、ずれてしまうことがあります。"
                                           "そういう時は下の欄に値を入力してください。"),
                            group);
    text->setWordWrap(true);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("右にもう"), group));
    line->addWidget(addNumberEdit(1289, group));
    line->addWidget(new QLabel(QStringLiteral("/10mm"), group));
    line->addWidget(new QLabel(QStringLiteral("下にもう"), group));
    line->addWidget(addNumberEdit(1290, group));
    line->addWidget(new QLabel(QStringLiteral("/10mmずらす。"), group));
    line->addStretch();
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(text);
    layout->addLayout(line);
    return group;
}

void CPrintConfirmDlg::doDataExchange(CDataExchange& dx)
{
    CDataExchange* pDX = &dx;
    PrintSettings& o = m_options;
    DDX_Text(pDX, 1354, o.nPage);
    DDV_MinMaxInt(pDX, o.nPage, 1, 100);
    if (pDX->m_bSaveAndValidate)
        o.nIndexIncre = m_pStepGiven->isChecked() ? 1 : 0;
    else
        (o.nIndexIncre == 0 ? m_pStepByCount : m_pStepGiven)->setChecked(true);
    DDX_Text(pDX, 1357, o.nIncre);
    DDV_MinMaxInt(pDX, o.nIncre, 1, 200);
    DDX_Check(pDX, 1271, o.nQulifyObject);
    DDX_Check(pDX, 1276, o.nLittleHami);
    DDX_Text(pDX, 1090, o.nTyottoLomm);
    DDX_Check(pDX, 1340, o.nMirror);
    DDX_Check(pDX, 1247, o.bWaku);
    DDX_Check(pDX, 1248, o.bCut);
    DDX_Check(pDX, 1249, o.bMultiline);
    DDX_Check(pDX, 1264, o.nOnlyValid);
    DDX_Text(pDX, 1018, o.nWidthLomm);
    DDV_MinMaxInt(pDX, o.nWidthLomm, 1, 10);
    DDX_Check(pDX, 1326, o.nOnlyCorner);
    DDX_Text(pDX, 1289, o.nExtraXLomm);
    DDX_Text(pDX, 1290, o.nExtraYLomm);
    const std::pair<CColorBox*, COLORREF*> colors[] = {
        {m_pWakuColor, &o.crWaku}, {m_pCutColor, &o.crCut}, {m_pLineColor, &o.crMultiline}};
    for (const auto& [box, color] : colors) {
        if (pDX->m_bSaveAndValidate)
            *color = box->GetColor();
        else
            box->SetColor(*color);
    }
    if (!pDX->m_bSaveAndValidate)
        m_pPaperLabel->setText(m_strPaperName);
}

bool CPrintConfirmDlg::UpdateData(bool saveAndValidate)
{
    return UpdateDialogData(this, saveAndValidate, [this](CDataExchange& dx) { doDataExchange(dx); });
}

void CPrintConfirmDlg::UpdatePageStepControls()
{
    // Read quietly: a field being typed into may hold a half-written number
    // for a moment, and that is no reason for a message.
    bool ok = false;
    const int pages = m_pPageEdit->text().trimmed().toInt(&ok);
    if (!ok || pages < 1 || pages > 100)
        return;
    const bool several = pages != 1;
    m_pStepByCount->setEnabled(several);
    m_pStepGiven->setEnabled(several);
    const bool given = several && m_pStepGiven->isChecked();
    m_pStepEdit->setEnabled(given);
    m_pStepSpin->setEnabled(given);
}

void CPrintConfirmDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialised) {
        if (m_nUpdateMode) {
            m_pOk->setText(QStringLiteral("更新"));
            m_pCancel->setText(QStringLiteral("キャンセル"));
        }
        m_pPageSpin->SetRange(1, 100);
        m_pWidthSpin->SetRange(1, 10);
        m_pStepSpin->SetRange(1, 200);
        UpdateData(false);
        m_bInitialised = true;
        UpdatePageStepControls();
    }
    QDialog::showEvent(event);
}

void CPrintConfirmDlg::accept()
{
    if (!UpdateData(true))
        return;
    QDialog::accept();
}

int CPrintConfirmDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
