#include "document/NewImageDlg.h"

#include "common/ColorBox.h"
#include "common/Geometry.h"
#include "common/HistoryCombo.h"
#include "common/NameInputDlg.h"
#include "common/ProfileHelper.h"
#include "document/DocumentDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kNolu = QStringLiteral("Nolu");

QCheckBox* MakeCheck(QWidget* parent, int id, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    return box;
}

QSpinBox* MakeSpin(QWidget* parent, int id, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::number(id));
    spin->setRange(0, maximum);
    return spin;
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CNewImageDlg::CNewImageDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("新規作成"));
    m_nMarginPercent = CProfileHelper::GetProfileInt(kNolu, QStringLiteral("NewImage"), 20);
    m_askName = [this]() -> QString {
        CNameInputDlg dialog(this);
        return dialog.exec() == QDialog::Accepted ? dialog.Name() : QString();
    };

    m_presets = new CHistoryCombo(this);
    m_presets->setObjectName(QStringLiteral("1225"));
    m_add = MakeButton(this, 1227, QStringLiteral("新規登録"));
    m_update = MakeButton(this, 1226, QStringLiteral("更新"));
    m_delete = MakeButton(this, 1228, QStringLiteral("削除"));
    m_width = MakeSpin(this, 1018, 4096);
    m_height = MakeSpin(this, 1019, 4096);
    m_keepAspect = MakeCheck(this, 1230, QStringLiteral("シールのサイズの比に合わせる"));
    m_monochrome = MakeCheck(this, 1267, QStringLiteral("白黒の背景を作る"));
    m_keepObjects = MakeCheck(this, 1268, QStringLiteral("オブジェクトなどを残す"));
    m_margin = MakeSpin(this, 1090, 100);
    m_autoMargin = MakeCheck(this, 1343, QStringLiteral("自動"));
    m_colorBox = new CColorBox(this);
    m_colorBox->setObjectName(QStringLiteral("1021"));
    m_colorBox->setMinimumSize(40, 20);

    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(new QLabel(QStringLiteral("ひな形"), this));
    presetRow->addWidget(m_presets, 1);
    presetRow->addWidget(m_add);
    presetRow->addWidget(m_update);
    presetRow->addWidget(m_delete);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("幅"), m_width);
    form->addRow(QStringLiteral("高さ"), m_height);
    form->addRow(QStringLiteral("背景色"), m_colorBox);
    auto* marginRow = new QHBoxLayout;
    marginRow->addWidget(m_margin);
    marginRow->addWidget(new QLabel(QStringLiteral("%"), this));
    marginRow->addWidget(m_autoMargin);
    form->addRow(QStringLiteral("余白"), marginRow);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* create = buttons->addButton(QStringLiteral("作成"), QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("1"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(presetRow);
    layout->addLayout(form);
    layout->addWidget(m_keepAspect);
    layout->addWidget(m_monochrome);
    layout->addWidget(m_keepObjects);
    layout->addWidget(buttons);

    connect(m_presets, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updating)
            SelectPreset(index);
    });
    connect(m_width, &QSpinBox::valueChanged, this, &CNewImageDlg::onWidthEdited);
    connect(m_height, &QSpinBox::valueChanged, this, &CNewImageDlg::onHeightEdited);
    connect(m_keepAspect, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating && on)
            onWidthEdited();
    });
    connect(m_add, &QPushButton::clicked, this, &CNewImageDlg::AddPreset);
    connect(m_update, &QPushButton::clicked, this, &CNewImageDlg::UpdatePreset);
    connect(m_delete, &QPushButton::clicked, this, &CNewImageDlg::DeletePreset);
    connect(m_colorBox, &CColorBox::colorChanged, this, [this](COLORREF color) { m_crBack = color; });
}

void CNewImageDlg::InitControls()
{
    const int side = TruncToInt(CProfileHelper::GetProfileInt(kNolu, QStringLiteral("BackSize"), 400) * 1.4);
    m_nWidth = side;
    m_nHeight = side;
    m_updating = true;
    m_keepAspect->setChecked(m_bKeepStickerAspect != 0);
    m_monochrome->setChecked(m_bMonochrome != 0);
    m_keepObjects->setChecked(m_bKeepObjects != 0);
    m_margin->setValue(m_nMarginPercent);
    m_autoMargin->setChecked(m_bAutoMargin != 0);
    m_colorBox->SetColor(m_crBack);
    m_presets->Load(0);
    m_presets->setCurrentIndex(0);
    m_updating = false;
    writeSize();
    m_delete->setEnabled(false);
    m_update->setEnabled(false);
}

void CNewImageDlg::writeSize()
{
    m_updating = true;
    m_width->setValue(m_nWidth);
    m_height->setValue(m_nHeight);
    m_updating = false;
}

void CNewImageDlg::SelectPreset(int index)
{
    m_updating = true;
    m_presets->setCurrentIndex(index);
    m_updating = false;
    const CHistoryEntry* entry = m_presets->GetEntry(index);
    if (!entry) {
        m_delete->setEnabled(false);
        m_update->setEnabled(false);
        m_keepAspect->setEnabled(true);
        return;
    }
    m_nWidth = entry->m_nFirst;
    m_nHeight = entry->m_nSecond;
    m_crBack = entry->m_crColor;
    writeSize();
    m_colorBox->SetColor(m_crBack);
    m_keepAspect->setEnabled(false);
    m_delete->setEnabled(true);
    m_update->setEnabled(true);
}

bool CNewImageDlg::followsSticker() const
{
    return m_keepAspect->isChecked() && !m_presets->GetEntry(m_presets->currentIndex());
}

void CNewImageDlg::onWidthEdited()
{
    if (m_updating)
        return;
    m_nWidth = m_width->value();
    if (!followsSticker())
        return;
    m_nHeight = TruncToInt(m_nWidth * GetAspectRatio(0, m_dStickerHeight, m_dStickerWidth));
    writeSize();
}

void CNewImageDlg::onHeightEdited()
{
    if (m_updating)
        return;
    m_nHeight = m_height->value();
    if (!followsSticker())
        return;
    m_nWidth = TruncToInt(m_nHeight * GetAspectRatio(0, m_dStickerWidth, m_dStickerHeight));
    writeSize();
}

void CNewImageDlg::AddPreset()
{
    const QString name = m_askName ? m_askName() : QString();
    if (name.isEmpty())
        return;
    readControls();
    m_presets->AddEntry(name, m_nWidth, m_nHeight, m_crBack);
}

void CNewImageDlg::UpdatePreset()
{
    const int index = m_presets->currentIndex();
    CHistoryEntry* entry = m_presets->GetEntry(index);
    if (!entry)
        return;
    readControls();
    entry->m_nFirst = m_nWidth;
    entry->m_nSecond = m_nHeight;
    m_updating = true;
    m_presets->setItemText(index, entry->GetText());
    m_updating = false;
}

void CNewImageDlg::DeletePreset()
{
    m_updating = true;
    m_presets->DeleteEntry(CHistoryCombo::currentSelection);
    m_updating = false;
    SelectPreset(m_presets->currentIndex());
}

void CNewImageDlg::readControls()
{
    m_nWidth = m_width->value();
    m_nHeight = m_height->value();
    m_bKeepStickerAspect = m_keepAspect->isChecked() ? 1 : 0;
    m_bMonochrome = m_monochrome->isChecked() ? 1 : 0;
    m_bKeepObjects = m_keepObjects->isChecked() ? 1 : 0;
    m_nMarginPercent = m_margin->value();
    m_bAutoMargin = m_autoMargin->isChecked() ? 1 : 0;
    m_crBack = m_colorBox->GetColor();
}

void CNewImageDlg::accept()
{
    readControls();
    // A picture of no pixels is no background.
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return;
    m_presets->Save();
    CProfileHelper::WriteProfileInt(kNolu, QStringLiteral("NewImage"), m_nMarginPercent);
    QDialog::accept();
}

bool RunNewImageDialog(CNewBackgroundData& data, QWidget* parent)
{
    CNewImageDlg dialog(parent);
    dialog.m_crBack = data.color;
    dialog.m_nMarginPercent = data.marginPercent;
    dialog.m_dStickerWidth = data.printableWidthMm;
    dialog.m_dStickerHeight = data.printableHeightMm;
    dialog.m_pBlock = data.block;
    dialog.InitControls();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data.width = dialog.m_nWidth;
    data.height = dialog.m_nHeight;
    data.color = dialog.m_crBack;
    data.monochrome = dialog.m_bMonochrome != 0;
    data.keepObjects = dialog.m_bKeepObjects != 0;
    // The document centres the printable part on its own when the margin is automatic.
    data.keepStickerAspect = dialog.m_bAutoMargin != 0;
    data.marginPercent = dialog.m_nMarginPercent;
    return true;
}
