#include "document/CanvasExpandDlg.h"

#include "common/ColorBox.h"
#include "common/Geometry.h"
#include "document/DocumentDialogs.h"
#include "document/ExpandPreview.h"
#include "document/Sheel.h"
#include "paper/PaperInfo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* MakeSpin(QWidget* parent, int id, int minimum, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::number(id));
    spin->setRange(minimum, maximum);
    return spin;
}

QRadioButton* AddRadio(QButtonGroup* group, QWidget* parent, int id, const QString& text, int value)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::number(id));
    group->addButton(button, value);
    return button;
}

void CheckId(QButtonGroup* group, int value)
{
    if (QAbstractButton* button = group->button(value))
        button->setChecked(true);
}

} // namespace

CCanvasExpandDlg::CCanvasExpandDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("キャンバスの拡張"));
    buildControls();
}

void CCanvasExpandDlg::buildControls()
{
    m_oldWidth = new QLabel(this);
    m_oldWidth->setObjectName(QStringLiteral("1196"));
    m_oldHeight = new QLabel(this);
    m_oldHeight->setObjectName(QStringLiteral("1198"));
    // The spin boxes are edit and spin in one; their ranges are those of the spins.
    m_width = MakeSpin(this, 1090, 1, 4000);
    m_height = MakeSpin(this, 1091, 1, 4000);
    m_percentX = MakeSpin(this, 1092, 1, 1000);
    m_percentY = MakeSpin(this, 1093, 1, 1000);
    m_x = MakeSpin(this, 1094, 0, 0);
    m_y = MakeSpin(this, 1095, 0, 0);

    auto* sizeBox = new QGroupBox(QStringLiteral("サイズ"), this);
    m_sizeModes = new QButtonGroup(this);
    auto* sizeGrid = new QGridLayout(sizeBox);
    sizeGrid->addWidget(new QLabel(QStringLiteral("現在の幅"), sizeBox), 0, 0);
    sizeGrid->addWidget(m_oldWidth, 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("現在の高さ"), sizeBox), 0, 2);
    sizeGrid->addWidget(m_oldHeight, 0, 3);
    sizeGrid->addWidget(AddRadio(m_sizeModes, sizeBox, 1195, QStringLiteral("サイズ指定"), 0), 1, 0);
    sizeGrid->addWidget(m_width, 1, 1);
    sizeGrid->addWidget(m_height, 1, 3);
    sizeGrid->addWidget(AddRadio(m_sizeModes, sizeBox, 1200, QStringLiteral("倍率"), 1), 2, 0);
    sizeGrid->addWidget(m_percentX, 2, 1);
    sizeGrid->addWidget(m_percentY, 2, 3);

    auto* aspectBox = new QGroupBox(QStringLiteral("縦横比"), this);
    m_aspectModes = new QButtonGroup(this);
    auto* aspectLayout = new QVBoxLayout(aspectBox);
    aspectLayout->addWidget(AddRadio(m_aspectModes, aspectBox, 1227, QStringLiteral("固定しない"), 0));
    aspectLayout->addWidget(AddRadio(m_aspectModes, aspectBox, 1228, QStringLiteral("現在の縦横比を保持"), 1));
    aspectLayout->addWidget(AddRadio(m_aspectModes, aspectBox, 1229, QStringLiteral("選択中のシールに合わせる"), 2));

    auto* positionBox = new QGroupBox(QStringLiteral("位置"), this);
    m_positionModes = new QButtonGroup(this);
    m_centerX = new QCheckBox(QStringLiteral("横方向"), positionBox);
    m_centerX->setObjectName(QStringLiteral("1204"));
    m_centerY = new QCheckBox(QStringLiteral("縦方向"), positionBox);
    m_centerY->setObjectName(QStringLiteral("1205"));
    auto* positionGrid = new QGridLayout(positionBox);
    positionGrid->addWidget(AddRadio(m_positionModes, positionBox, 1203, QStringLiteral("センタリング"), 0), 0, 0);
    positionGrid->addWidget(m_centerX, 0, 1);
    positionGrid->addWidget(m_centerY, 0, 2);
    positionGrid->addWidget(AddRadio(m_positionModes, positionBox, 1206, QStringLiteral("位置指定"), 1), 1, 0);
    positionGrid->addWidget(m_x, 1, 1);
    positionGrid->addWidget(m_y, 1, 2);

    m_tools = new QButtonGroup(this);
    auto* move = AddRadio(m_tools, this, 1193, QStringLiteral("移動"), 0);
    auto* pick = AddRadio(m_tools, this, 1192, QStringLiteral("色の抽出"), 1);
    move->setChecked(true);
    m_colorBox = new CColorBox(this);
    m_colorBox->setObjectName(QStringLiteral("1194"));
    m_colorBox->setMinimumSize(32, 20);
    auto* tools = new QHBoxLayout;
    tools->addWidget(move);
    tools->addWidget(pick);
    tools->addWidget(m_colorBox);

    m_preview = new CExpandPreview(this);
    m_preview->setObjectName(QStringLiteral("1191"));
    m_preview->setMinimumSize(240, 200);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(sizeBox);
    left->addWidget(aspectBox);
    left->addWidget(positionBox);
    left->addWidget(buttons);
    auto* right = new QVBoxLayout;
    right->addLayout(tools);
    right->addWidget(m_preview, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    const std::pair<QSpinBox*, int> sizes[] = {{m_width, 1090}, {m_height, 1091}, {m_percentX, 1092}, {m_percentY, 1093}};
    for (const auto& [spin, id] : sizes) {
        const int editId = id;
        connect(spin, &QSpinBox::valueChanged, this, [this, editId] { onSizeEdited(editId); });
    }
    for (QSpinBox* spin : {m_x, m_y})
        connect(spin, &QSpinBox::valueChanged, this, &CCanvasExpandDlg::refreshPreview);
    for (QCheckBox* box : {m_centerX, m_centerY})
        connect(box, &QCheckBox::toggled, this, &CCanvasExpandDlg::refreshPreview);
    for (QButtonGroup* group : {m_sizeModes, m_positionModes})
        connect(group, &QButtonGroup::idClicked, this, &CCanvasExpandDlg::refreshPreview);
    connect(m_aspectModes, &QButtonGroup::idClicked, this, [this](int mode) {
        if (m_updating)
            return;
        ReadControls();
        if (mode == 1) {
            // The values now shown are what the kept proportion refers to.
            m_nBaseWidth = m_nNewWidth;
            m_nBaseHeight = m_nNewHeight;
            m_nBasePercentX = m_nPercentX;
            m_nBasePercentY = m_nPercentY;
        }
        refreshPreview();
    });
    connect(m_tools, &QButtonGroup::idClicked, this, [this](int tool) { m_preview->SetPickMode(tool == 1); });
    connect(m_colorBox, &CColorBox::colorChanged, this, [this](COLORREF color) {
        m_crBack = color;
        refreshPreview();
    });
    connect(m_preview, &CExpandPreview::notify, this, &CCanvasExpandDlg::onPreviewNotify);
}

void CCanvasExpandDlg::SetImage(const CSheel* sticker, COLORREF color)
{
    m_pSheel = sticker;
    const Size size = sticker ? sticker->GetImageSize() : Size{};
    SetOldSize(size.cx, size.cy);
    m_crBack = color;
    WriteControls();
    refreshPreview();
}

void CCanvasExpandDlg::SetOldSize(int width, int height)
{
    m_nOldWidth = width;
    m_nOldHeight = height;
    m_nNewWidth = m_nBaseWidth = width;
    m_nNewHeight = m_nBaseHeight = height;
    m_nBasePercentX = 1;
    m_nBasePercentY = 1;
    WriteControls();
}

Size CCanvasExpandDlg::GetNewSize() const
{
    switch (m_nSizeMode) {
    case 0: return {m_nNewWidth, m_nNewHeight};
    case 1: return {TruncToInt(m_nOldWidth * double(m_nPercentX) / 100.0), TruncToInt(m_nOldHeight * double(m_nPercentY) / 100.0)};
    default: return {};
    }
}

Point CCanvasExpandDlg::GetImageOffset() const
{
    const Size size = GetNewSize();
    switch (m_nPositionMode) {
    case 0: return {(size.cx - m_nOldWidth) * m_bCenterX / 2, (size.cy - m_nOldHeight) * m_bCenterY / 2};
    case 1: return {m_nX, m_nY};
    default: return {};
    }
}

void CCanvasExpandDlg::ReadControls()
{
    m_nNewWidth = m_width->value();
    m_nNewHeight = m_height->value();
    m_nPercentX = m_percentX->value();
    m_nPercentY = m_percentY->value();
    m_nSizeMode = m_sizeModes->checkedId();
    m_nPositionMode = m_positionModes->checkedId();
    m_nAspectMode = std::max(m_aspectModes->checkedId(), 0);
    m_bCenterX = m_centerX->isChecked() ? 1 : 0;
    m_bCenterY = m_centerY->isChecked() ? 1 : 0;
    m_nX = m_x->value();
    m_nY = m_y->value();
}

void CCanvasExpandDlg::WriteControls()
{
    m_updating = true;
    m_oldWidth->setText(QString::asprintf("%d", m_nOldWidth));
    m_oldHeight->setText(QString::asprintf("%d", m_nOldHeight));
    m_x->setRange(-m_nOldWidth, m_nOldWidth);
    m_y->setRange(-m_nOldHeight, m_nOldHeight);
    m_width->setValue(m_nNewWidth);
    m_height->setValue(m_nNewHeight);
    m_percentX->setValue(m_nPercentX);
    m_percentY->setValue(m_nPercentY);
    CheckId(m_sizeModes, m_nSizeMode);
    CheckId(m_positionModes, m_nPositionMode);
    CheckId(m_aspectModes, m_nAspectMode);
    m_centerX->setChecked(m_bCenterX != 0);
    m_centerY->setChecked(m_bCenterY != 0);
    m_x->setValue(m_nX);
    m_y->setValue(m_nY);
    m_colorBox->SetColor(m_crBack);
    m_updating = false;
}

bool CCanvasExpandDlg::partnerFactors(bool percent, double& f, double& g) const
{
    if (m_nAspectMode == 1) {
        const double w = percent ? m_nBasePercentX : m_nBaseWidth;
        const double h = percent ? m_nBasePercentY : m_nBaseHeight;
        f = GetAspectRatio(0, h, w);
        g = GetAspectRatio(0, w, h);
        return true;
    }
    if (m_nAspectMode == 2 && m_pBlock) {
        f = m_pBlock->GetInnerAspect(1);
        g = m_pBlock->GetInnerAspect(0);
        return true;
    }
    return false;
}

void CCanvasExpandDlg::onSizeEdited(int id)
{
    if (m_updating)
        return;
    ReadControls();
    double f = 0.0;
    double g = 0.0;
    const bool percent = id == 1092 || id == 1093;
    if (m_nAspectMode != 0 && partnerFactors(percent, f, g)) {
        switch (id) {
        case 1090: m_nNewHeight = TruncToInt(m_nNewWidth * f); break;
        case 1091: m_nNewWidth = TruncToInt(m_nNewHeight * g); break;
        case 1092: m_nPercentY = TruncToInt(m_nPercentX * f); break;
        case 1093: m_nPercentX = TruncToInt(m_nPercentY * g); break;
        default: break;
        }
        WriteControls();
    }
    refreshPreview();
}

void CCanvasExpandDlg::refreshPreview()
{
    if (m_updating)
        return;
    ReadControls();
    const Size size = GetNewSize();
    const Point offset = GetImageOffset();
    m_preview->SetImage(m_pSheel, offset.x, offset.y, size.cx, size.cy, m_crBack);
}

void CCanvasExpandDlg::onPreviewNotify(int code)
{
    if (code == CExpandPreview::colorPicked) {
        m_crBack = m_preview->GetColor();
    } else if (code == CExpandPreview::pictureMoved) {
        ReadControls();
        m_nX = m_preview->GetOffset().x;
        m_nY = m_preview->GetOffset().y;
        m_nPositionMode = 1;
    }
    WriteControls();
    refreshPreview();
}

bool RunCanvasExpandDialog(CCanvasExpandData& data, const CSheel* sticker, QWidget* parent)
{
    CCanvasExpandDlg dialog(parent);
    dialog.SetBlock(data.block);
    if (sticker)
        dialog.SetImage(sticker, data.color);
    else
        dialog.SetOldSize(data.width, data.height);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const Size size = dialog.GetNewSize();
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    const Point offset = dialog.GetImageOffset();
    data.width = size.cx;
    data.height = size.cy;
    data.dx = offset.x;
    data.dy = offset.y;
    data.color = dialog.GetBackColor();
    return true;
}
