#include "objects/LocationDlg.h"

#include "common/DialogData.h"
#include "common/HistoryCombo.h"
#include "common/HistoryFile.h"
#include "common/NameInputDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* Radio(QWidget* parent, int id, const QString& text)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::number(id));
    return radio;
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

CLocationDlg::CLocationDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("位置設定"));
    m_askName = [this](QString& name) {
        CNameInputDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        name = dialog.Name();
        return true;
    };
    auto* layout = new QVBoxLayout(this);

    auto* presetGroup = new QGroupBox(QStringLiteral("ひな型"), this);
    auto* presetRow = new QHBoxLayout(presetGroup);
    m_presets = new CHistoryCombo(presetGroup);
    m_presets->setObjectName(QStringLiteral("1225"));
    m_presets->setMinimumWidth(180);
    presetRow->addWidget(m_presets, 1);
    QPushButton* add = Button(presetGroup, 1227, QStringLiteral("新規登録"));
    m_update = Button(presetGroup, 1226, QStringLiteral("更新"));
    m_delete = Button(presetGroup, 1228, QStringLiteral("削除"));
    presetRow->addWidget(add);
    presetRow->addWidget(m_update);
    presetRow->addWidget(m_delete);
    layout->addWidget(presetGroup);

    auto* grid = new QGridLayout;
    auto* xOn = new QCheckBox(QStringLiteral("X座標(横方向)"), this);
    xOn->setObjectName(QStringLiteral("1287"));
    auto* yOn = new QCheckBox(QStringLiteral("Y座標(縦方向)"), this);
    yOn->setObjectName(QStringLiteral("1288"));
    auto* x = new QLineEdit(this);
    x->setObjectName(QStringLiteral("1018"));
    auto* y = new QLineEdit(this);
    y->setObjectName(QStringLiteral("1019"));
    grid->addWidget(xOn, 0, 0);
    grid->addWidget(x, 0, 1);
    grid->addWidget(yOn, 1, 0);
    grid->addWidget(y, 1, 1);
    layout->addLayout(grid);

    auto* unitGroup = new QGroupBox(QStringLiteral("単位"), this);
    auto* unitRow = new QHBoxLayout(unitGroup);
    auto* units = new QButtonGroup(this);
    units->addButton(Radio(unitGroup, 1289, QStringLiteral("ピクセル")), unitPixels);
    units->addButton(Radio(unitGroup, 1290, QStringLiteral("ミリ")), unitMillimetres);
    for (QAbstractButton* b : units->buttons())
        unitRow->addWidget(b);
    layout->addWidget(unitGroup);

    auto* moveGroup = new QGroupBox(QStringLiteral("移動方法"), this);
    auto* moveRow = new QHBoxLayout(moveGroup);
    auto* modes = new QButtonGroup(this);
    modes->addButton(Radio(moveGroup, 1291, QStringLiteral("指定座標に移動")), moveTo);
    modes->addButton(Radio(moveGroup, 1292, QStringLiteral("指定座標分だけ移動")), moveBy);
    for (QAbstractButton* b : modes->buttons())
        moveRow->addWidget(b);
    layout->addWidget(moveGroup);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    QPushButton* ok = Button(this, 1, QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = Button(this, 2, QStringLiteral("ｷｬﾝｾﾙ"));
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    layout->addLayout(buttonRow);

    connect(ok, &QPushButton::clicked, this, &CLocationDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CLocationDlg::reject);
    connect(add, &QPushButton::clicked, this, &CLocationDlg::OnRegister);
    connect(m_update, &QPushButton::clicked, this, &CLocationDlg::OnUpdatePreset);
    connect(m_delete, &QPushButton::clicked, this, &CLocationDlg::OnDeletePreset);
    connect(m_presets, &QComboBox::activated, this, &CLocationDlg::OnSelectPreset);
    OnInitDialog();
}

CLocationDlg::~CLocationDlg() = default;

void CLocationDlg::exchange(CDataExchange& dx)
{
    DDX_Text(&dx, 1019, m_nY);
    DDX_Text(&dx, 1018, m_nX);
    DDX_Check(&dx, 1287, m_bXOn);
    DDX_Check(&dx, 1288, m_bYOn);
    // The radio groups: the checked button's number less the group's first.
    for (auto [first, value] : {std::pair{1289, &m_nUnit}, std::pair{1291, &m_nMoveMode}}) {
        auto* a = findChild<QRadioButton*>(QString::number(first));
        auto* b = findChild<QRadioButton*>(QString::number(first + 1));
        if (dx.m_bSaveAndValidate)
            *value = b->isChecked() ? 1 : (a->isChecked() ? 0 : *value);
        else
            (*value == 1 ? b : a)->setChecked(true);
    }
}

bool CLocationDlg::readControls()
{
    return UpdateDialogData(this, true, [this](CDataExchange& dx) { exchange(dx); });
}

void CLocationDlg::enablePresetButtons(bool enable)
{
    m_update->setEnabled(enable);
    m_delete->setEnabled(enable);
}

void CLocationDlg::OnInitDialog()
{
    UpdateDialogData(this, false, [this](CDataExchange& dx) { exchange(dx); });
    m_presets->Load(historyObjectLocation);
    m_presets->setCurrentIndex(0);
    enablePresetButtons(false);
}

void CLocationDlg::OnSelectPreset()
{
    const CHistoryEntry* entry = m_presets->GetEntry(m_presets->currentIndex());
    if (!entry) {
        enablePresetButtons(false);
        return;
    }
    // The other settings are kept as the controls have them.
    if (readControls()) {
        m_nX = entry->m_nFirst;
        m_nY = entry->m_nSecond;
        UpdateDialogData(this, false, [this](CDataExchange& dx) { exchange(dx); });
    }
    enablePresetButtons(true);
}

void CLocationDlg::OnRegister()
{
    if (!readControls())
        return;
    QString name;
    if (!m_askName || !m_askName(name) || name.isEmpty())
        return;
    m_presets->AddEntry(name, m_nX, m_nY, 0xFFFFFF);
}

void CLocationDlg::OnUpdatePreset()
{
    if (!readControls())
        return;
    const int index = m_presets->currentIndex();
    CHistoryEntry* entry = m_presets->GetEntry(index);
    if (!entry)
        return;
    entry->m_nFirst = m_nX;
    entry->m_nSecond = m_nY;
    m_presets->setItemText(index, entry->GetText());
    m_presets->setCurrentIndex(index);
}

void CLocationDlg::OnDeletePreset()
{
    if (!m_presets->GetEntry(m_presets->currentIndex()))
        return;
    m_presets->DeleteEntry(CHistoryCombo::currentSelection);
    enablePresetButtons(m_presets->GetEntry(m_presets->currentIndex()) != nullptr);
}

void CLocationDlg::accept()
{
    m_presets->Save();
    if (!readControls())
        return;
    QDialog::accept();
}
