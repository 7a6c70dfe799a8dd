#include "shell/PrintDetailDlg.h"

#include "common/DialogData.h"
#include "common/Geometry.h"
#include "document/Sheel.h"
#include "platform/UserPrompt.h"
#include "shell/PrintImageDlg.h"
#include "shell/PrintSpinButton.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kFirstAlignRadio = 1109;  // 1109..1113: top, left, centre, right, bottom
constexpr int kFullWidth = 490;
constexpr int kFullHeight = 252;

struct SpinEdit {
    int editId;
    int spinId;
    int lower;
    int upper;
};
constexpr SpinEdit spinEdits[] = {
    {1158, 1124, -500, 500},  // print offset, vertical (mm)
    {1159, 1119, -500, 500},  // print offset, horizontal (mm)
    {1163, 1122, 1, 500},     // scale, horizontal (%)
    {1164, 1123, 1, 500},     // scale, vertical (%)
};

QString Id(int id)
{
    return QString::number(id);
}

} // namespace

CPrintDetailDlg::CPrintDetailDlg(QWidget* parent) : QDialog(parent)
{
    s_bDetailShown = 0;
    setWindowTitle(QStringLiteral("詳細オプション"));
    m_runImageDialog = [](CPrintImageDlg& dialog) { dialog.DoModal(); };
    buildControls();
}

void CPrintDetailDlg::buildControls()
{
    const auto label = [this](const QString& text, int x, int y, int w = 40) {
        auto* l = new QLabel(text, this);
        l->setGeometry(x, y, w, 20);
        return l;
    };
    const auto check = [this](int id, const QString& text, QRect geometry) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(Id(id));
        box->setGeometry(geometry);
        connect(box, &QCheckBox::clicked, this, [this, id] { onCommand(id, false); });
        return box;
    };
    const auto button = [this](int id, const QString& text, QRect geometry) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(Id(id));
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, id] { onCommand(id, false); });
        return b;
    };

    // The compact part: alignment, fill, the buttons.
    (new QGroupBox(QStringLiteral("センタリングの方法"), this))->setGeometry(8, 4, 180, 112);
    const QString alignTexts[] = {QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("中心"),
                                  QStringLiteral("右"), QStringLiteral("下")};
    const QPoint alignPlaces[] = {{75, 26}, {16, 54}, {68, 54}, {128, 54}, {75, 84}};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(alignTexts[i], this);
        radio->setObjectName(Id(kFirstAlignRadio + i));
        radio->setGeometry(QRect(alignPlaces[i], QSize(58, 22)));
        connect(radio, &QRadioButton::clicked, this, [this, i] { onCommand(kFirstAlignRadio + i, false); });
    }
    check(1107, QStringLiteral("シールいっぱいに印刷"), QRect(8, 124, 180, 22));
    button(1, QStringLiteral("適応"), QRect(8, 160, 86, 26))->setDefault(true);
    button(2, QStringLiteral("キャンセル"), QRect(100, 160, 86, 26));
    m_pToggle = button(1156, QStringLiteral("詳細>>"), QRect(8, 200, 178, 26));
    m_pSeparator = new QFrame(this);
    m_pSeparator->setObjectName(Id(1157));
    m_pSeparator->setFrameShape(QFrame::VLine);
    m_pSeparator->setGeometry(195, 4, 1, kFullHeight - 8);

    // The detail part: fine offsets, scale, preview.
    (new QGroupBox(QStringLiteral("印刷位置微調整"), this))->setGeometry(204, 4, 136, 82);
    (new QGroupBox(QStringLiteral("拡大率"), this))->setGeometry(204, 90, 136, 116);
    const QString sideTexts[] = {QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("横"), QStringLiteral("縦")};
    const QString unitTexts[] = {QStringLiteral("(mm)"), QStringLiteral("(mm)"), QStringLiteral("(%)"),
                                 QStringLiteral("(%)")};
    const int rows[] = {26, 54, 112, 140};
    for (int i = 0; i < 4; ++i) {
        const SpinEdit& s = spinEdits[i];
        label(sideTexts[i], 214, rows[i], 18);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(Id(s.editId));
        edit->setGeometry(234, rows[i], 50, 22);
        auto* spin = new CPrintSpinButton(edit, this);
        spin->setObjectName(Id(s.spinId));
        spin->setGeometry(286, rows[i], 16, 22);
        label(unitTexts[i], 304, rows[i], 34);
        const int editId = s.editId;
        const int spinId = s.spinId;
        connect(edit, &QLineEdit::textChanged, this, [this, editId] { onCommand(editId, true); });
        connect(spin, &CPrintSpinButton::deltaPos, this, [this, spinId] { onSpinDelta(spinId); });
    }
    check(1162, QStringLiteral("縦横比固定"), QRect(214, 172, 120, 22));
    check(1165, QStringLiteral("プレビューを表示する"), QRect(204, 214, 140, 22));

    m_pPreviewFrame = new QFrame(this);
    m_pPreviewFrame->setObjectName(Id(1167));
    m_pPreviewFrame->setFrameShape(QFrame::Box);
    m_pPreviewFrame->setGeometry(350, 8, 132, 150);
    m_pPreviewFrame->installEventFilter(this);
    button(1168, QStringLiteral("拡大表示"), QRect(350, 164, 132, 26));
    auto* note = new QLabel(QStringLiteral("注意：これらの数値を大幅に変更すると、印刷がおかしくなる可能性があります。"), this);
    note->setWordWrap(true);
    note->setGeometry(350, 194, 132, 54);

    setFixedSize(kFullWidth, kFullHeight);
}

CPrintSpinButton* CPrintDetailDlg::Spin(int id) const
{
    return findChild<CPrintSpinButton*>(Id(id));
}

void CPrintDetailDlg::SetTarget(CSheel* sticker, const CPaperInfo* block)
{
    m_pSticker = sticker;
    m_pBlock = block;
    if (sticker) {
        m_nScaleX = TruncToInt(sticker->GetScaleX() * 100.0f);
        m_nScaleY = TruncToInt(sticker->GetScaleY() * 100.0f);
    }
}

int CPrintDetailDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPrintDetailDlg::doDataExchange(CDataExchange& dx)
{
    CDataExchange* pDX = &dx;
    if (pDX->m_bSaveAndValidate) {
        m_nAlign = -1;
        for (int i = 0; i < 5; ++i)
            if (findChild<QRadioButton*>(Id(kFirstAlignRadio + i))->isChecked())
                m_nAlign = i;
    } else if (m_nAlign >= 0 && m_nAlign < 5) {
        findChild<QRadioButton*>(Id(kFirstAlignRadio + m_nAlign))->setChecked(true);
    }
    // A field being typed into may be empty or hold only a sign for a
    // moment; it keeps its value until it holds a number again.
    DDX_IntSkipEmpty(pDX, 1163, m_nScaleX);
    DDX_IntSkipEmpty(pDX, 1164, m_nScaleY);
    DDX_Check(pDX, 1165, m_bPreview);
    DDX_Check(pDX, 1162, m_bKeepAspect);
    if (!m_pSticker)
        return;
    int fitMode = m_pSticker->GetFitMode();
    int top = 0, left = 0, value3 = 0, value4 = 0;
    m_pSticker->GetPrintValues(top, left, value3, value4);
    DDX_Check(pDX, 1107, fitMode);
    DDX_IntSkipEmpty(pDX, 1158, top);
    DDX_IntSkipEmpty(pDX, 1159, left);
    writeIntoSticker(fitMode, top, left, value3, value4);
}

void CPrintDetailDlg::writeIntoSticker(int fitMode, int top, int left, int value3, int value4)
{
    m_pSticker->SetPrintAlign(m_nAlign - 2);
    m_pSticker->SetScale(float(m_nScaleX) * 0.01f, float(m_nScaleY) * 0.01f);
    m_pSticker->SetFitMode(fitMode);
    m_pSticker->SetPrintValues(top, left, value3, value4);
}

bool CPrintDetailDlg::UpdateData(bool saveAndValidate)
{
    // Fields the program writes raise no commands of their own.
    const bool refreshing = m_bRefreshing;
    if (!saveAndValidate)
        m_bRefreshing = true;
    const bool ok = UpdateDialogData(this, saveAndValidate, [this](CDataExchange& dx) { doDataExchange(dx); });
    m_bRefreshing = refreshing;
    return ok;
}

void CPrintDetailDlg::showEvent(QShowEvent* event)
{
    if (m_bInitialising) {
        UpdateData(false);
        for (const SpinEdit& s : spinEdits)
            Spin(s.spinId)->SetRange(s.lower, s.upper);
        m_preview.SetTarget(m_pSticker, m_pBlock, m_pPreviewFrame);
        layoutForm();
        m_bInitialising = 0;
    }
    QDialog::showEvent(event);
}

void CPrintDetailDlg::onCommand(int id, bool change)
{
    if (m_bInitialising || m_bRefreshing)
        return;
    if (m_pSticker) {
        if (id >= kFirstAlignRadio && id < kFirstAlignRadio + 5)
            m_pSticker->SetUsePosition(0);
        else if (id == 1107)
            m_pSticker->SetUseSize(0);
    }
    applyAndRefresh();
    if (change) {
        if (id == 1163 || id == 1164)
            keepAspect(id);
        return;
    }
    switch (id) {
    case 1156:
        toggleForm();
        break;
    case 1168:
        openImageDialog();
        break;
    case 1:
        if (UpdateData(true))
            accept();
        break;
    case 2:
        reject();
        break;
    default:
        break;
    }
}

void CPrintDetailDlg::onSpinDelta(int spinId)
{
    if (m_bInitialising || !m_pSticker)
        return;
    if (spinId == 1124 || spinId == 1119) {
        m_pSticker->SetUsePosition(1);
    } else {
        m_pSticker->SetUseSize(1);
        m_pSticker->SetFitMode(0);
    }
}

void CPrintDetailDlg::applyAndRefresh()
{
    UpdateData(true);
    if (m_pSticker)
        m_pSticker->SetPrintAlign(m_nAlign - 2);
    m_preview.SetTarget(m_pSticker, nullptr, nullptr);
    if (m_bPreview)
        m_pPreviewFrame->repaint();
}

void CPrintDetailDlg::keepAspect(int changedId)
{
    if (!m_bKeepAspect)
        return;
    if (changedId == 1163)
        m_nScaleY = m_nScaleX;
    else
        m_nScaleX = m_nScaleY;
    UpdateData(false);
    applyAndRefresh();
}

void CPrintDetailDlg::toggleForm()
{
    s_bDetailShown = s_bDetailShown ? 0 : 1;
    layoutForm();
}

void CPrintDetailDlg::layoutForm()
{
    if (s_fullSize.isEmpty() && s_compactSize.isEmpty()) {
        s_fullSize = size();
        s_compactSize = QSize(m_pSeparator->geometry().x() + m_pSeparator->width(), s_fullSize.height());
    }
    if (s_bDetailShown) {
        setFixedSize(s_fullSize);
        m_pToggle->setText(QStringLiteral("<<簡易"));
    } else {
        setFixedSize(s_compactSize);
        m_pToggle->setText(QStringLiteral("詳細>>"));
    }
    // What the compact form cuts off cannot be reached.
    const QRect window = rect();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(child->geometry().intersects(window));
    // The fill box stays off when the caller does not offer it.
    if (!m_bFitEnabled)
        findChild<QWidget*>(Id(1107))->setEnabled(false);
}

void CPrintDetailDlg::openImageDialog()
{
    CPrintImageDlg dialog(this);
    dialog.SetTarget(m_pSticker, m_pBlock);
    m_runImageDialog(dialog);
}

bool CPrintDetailDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPreviewFrame && event->type() == QEvent::Paint && s_bDetailShown) {
        QPainter painter(m_pPreviewFrame);
        m_preview.Paint(painter);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
