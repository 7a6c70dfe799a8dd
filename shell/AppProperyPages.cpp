#include "shell/AppProperyPages.h"

#include "common/DialogData.h"
#include "common/FolderDialog.h"
#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"
#include "shell/NoluApp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

const QString kNolu = QStringLiteral("Nolu");
const QString kProperty = QStringLiteral("Property");
const QString kPaper = QStringLiteral("Paper");
const QString kEdit = QStringLiteral("Edit");
const QString kPreview = QStringLiteral("Preview");

int ReadInt(const QString& section, const char* key, int def)
{
    return CProfileHelper::GetProfileInt(section, QString::fromLatin1(key), def);
}

QString ReadString(const QString& section, const char* key, const QString& def = {})
{
    return CProfileHelper::GetProfileString(section, QString::fromLatin1(key), def);
}

void WriteInt(const QString& section, const char* key, int value)
{
    CProfileHelper::WriteProfileInt(section, QString::fromLatin1(key), value);
}

void WriteString(const QString& section, const char* key, const QString& value)
{
    CProfileHelper::WriteProfileString(section, QString::fromLatin1(key), value);
}

template <typename T>
T* Numbered(T* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

QCheckBox* Check(int id, const QString& text)
{
    return Numbered(new QCheckBox(text), id);
}

QLineEdit* Edit(int id)
{
    return Numbered(new QLineEdit, id);
}

QPushButton* Browse(int id)
{
    return Numbered(new QPushButton(QStringLiteral("参照")), id);
}

QGroupBox* Group(const QString& title, QLayout* layout)
{
    auto* group = new QGroupBox(title);
    group->setLayout(layout);
    return group;
}

// An edit with its path and its browse button on one line.
QHBoxLayout* PathRow(int editId, int buttonId, QPushButton** button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(Edit(editId), 1);
    *button = Browse(buttonId);
    row->addWidget(*button);
    return row;
}

// "label [edit] unit" for a number.
QHBoxLayout* NumberRow(const QString& label, int editId, const QString& unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    QLineEdit* edit = Edit(editId);
    edit->setMaximumWidth(60);
    row->addWidget(edit);
    row->addWidget(new QLabel(unit));
    row->addStretch();
    return row;
}

// The up and down arrows beside a count edit: they step the typed number
// within 0..16, while a number typed into the edit is taken as it stands.
constexpr int recentCountLowest = 0;
constexpr int recentCountHighest = 16;

QWidget* SpinArrows(int id, QLineEdit* buddy)
{
    auto* arrows = Numbered(new QWidget, id);
    auto* layout = new QVBoxLayout(arrows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [arrow, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton;
        button->setArrowType(arrow);
        button->setObjectName(step > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        button->setAutoRepeat(true);
        layout->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, buddy, [buddy, step = step] {
            const int value = std::clamp(buddy->text().trimmed().toInt() + step, recentCountLowest, recentCountHighest);
            buddy->setText(QString::number(value));
        });
    }
    return arrows;
}

// Radio buttons that stand for the values 0, 1, ... in the order given.
void DDX_RadioGroup(CDataExchange& dx, std::initializer_list<int> ids, int& value)
{
    int index = 0;
    for (int id : ids) {
        auto* radio = qobject_cast<QRadioButton*>(dx.PrepareCtrl(id));
        if (radio && dx.m_bSaveAndValidate && radio->isChecked())
            value = index;
        else if (radio && !dx.m_bSaveAndValidate)
            radio->setChecked(index == value);
        ++index;
    }
}

QGroupBox* RadioGroup(const QString& title, std::initializer_list<std::pair<int, const char16_t*>> radios)
{
    auto* layout = new QVBoxLayout;
    for (auto [id, text] : radios)
        layout->addWidget(Numbered(new QRadioButton(QString::fromUtf16(text)), id));
    return Group(title, layout);
}

}  // namespace

// ---- page 1 ------------------------------------------------------------------

CPropertyPage1::CPropertyPage1(QWidget* parent) : CPropertyPage(QStringLiteral("全般設定"), parent)
{
    m_bConfirmAtNol = ReadInt(kNolu, "ConfirmAtNol", 1);
    m_bUsePluginJPGGIF = ReadInt(kNolu, "UsePluginJPGGIF", 1);
    m_nRecentNolu = ReadInt(kNolu, "recentNolu", 16);
    m_nRecentImage = ReadInt(kNolu, "recentImage", 16);
    m_bReadPlugin = ReadInt(kNolu, "readPlugin", 1);
    m_bSaveWinsize = ReadInt(kNolu, "saveWinsize", 0);
    m_strSoft = ReadString(kProperty, "Soft");

    auto* files = new QVBoxLayout;
    files->addWidget(Check(1128, QStringLiteral("Nolファイルに保存するときに警告する")));
    files->addWidget(Check(1129, QStringLiteral("Susieのプラグインを優先的に使う")));

    auto* recent = new QGridLayout;
    int row = 0;
    for (auto [label, editId, spinId] : {std::tuple{u"ノルクファイル", 1090, 1130}, std::tuple{u"画像ファイル", 1091, 1131}}) {
        QLineEdit* edit = Edit(editId);
        edit->setMaximumWidth(60);
        recent->addWidget(new QLabel(QString::fromUtf16(label)), row, 0);
        recent->addWidget(edit, row, 1);
        recent->addWidget(SpinArrows(spinId, edit), row, 2);
        recent->addWidget(new QLabel(QStringLiteral("個")), row, 3);
        ++row;
    }
    recent->setColumnStretch(4, 1);

    auto* startUp = new QVBoxLayout;
    startUp->addWidget(Check(1132, QStringLiteral("Susieプラグインを読み込む")));
    startUp->addWidget(Check(1135, QStringLiteral("ウインドウサイズを保存する")));

    QPushButton* browse = nullptr;
    QHBoxLayout* soft = PathRow(1253, 1226, &browse);
    connect(browse, &QPushButton::clicked, this, &CPropertyPage1::OnBrowseSoft);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group(QStringLiteral("ファイル操作"), files));
    layout->addWidget(Group(QStringLiteral("最近使用したファイルの保存する数"), recent));
    layout->addWidget(Group(QStringLiteral("起動時の設定"), startUp));
    layout->addWidget(Group(QStringLiteral("レタッチソフトの場所"), soft));
    layout->addStretch();
}

void CPropertyPage1::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(&dx, 1128, m_bConfirmAtNol);
    DDX_Check(&dx, 1129, m_bUsePluginJPGGIF);
    // The lists hold up to 16 files, and the menus show no more: a count
    // typed beyond what the arrows offer is refused like any out-of-range number.
    DDX_Text(&dx, 1090, m_nRecentNolu);
    DDV_MinMaxInt(&dx, m_nRecentNolu, recentCountLowest, recentCountHighest);
    DDX_Text(&dx, 1091, m_nRecentImage);
    DDV_MinMaxInt(&dx, m_nRecentImage, recentCountLowest, recentCountHighest);
    DDX_Check(&dx, 1132, m_bReadPlugin);
    DDX_Check(&dx, 1135, m_bSaveWinsize);
    DDX_Text(&dx, 1253, m_strSoft);
}

void CPropertyPage1::OnBrowseSoft()
{
    const QString chosen = UserPrompt::GetOpenFileName(QStringLiteral("レタッチソフトの場所"), m_strSoft,
        QStringLiteral("実行ファイル(*.exe)|*.exe|すべてのファイル(*.*)|*.*||"));
    if (!chosen.isEmpty())
        m_strSoft = chosen;
    UpdateData(false);
}

void CPropertyPage1::SaveSettings() const
{
    WriteInt(kNolu, "UsePluginJPGGIF", m_bUsePluginJPGGIF);
    WriteInt(kNolu, "ConfirmAtNol", m_bConfirmAtNol);
    WriteInt(kNolu, "readPlugin", m_bReadPlugin);
    WriteInt(kNolu, "saveWinsize", m_bSaveWinsize);
    WriteInt(kNolu, "recentImage", m_nRecentImage);
    WriteInt(kNolu, "recentNolu", m_nRecentNolu);
    WriteString(kProperty, "Soft", m_strSoft);
}

// ---- page 2 ------------------------------------------------------------------

CPropertyPage2::CPropertyPage2(QWidget* parent) : CPropertyPage(QStringLiteral("用紙関連の設定"), parent)
{
    m_strDefaultKem = ReadString(kNolu, "DefaultKem", QStringLiteral("default.kem"));
    m_strTemplate = ReadString(kNolu, "Template", QStringLiteral("template.knw"));
    m_bStorePaperState = ReadInt(kPaper, "StorePaperState", 1);
    m_bIgnorePaperState = ReadInt(kPaper, "IgnorePaperState", 0);
    m_bConfirmEditKem = ReadInt(kPaper, "Confirm_editKem", 1);
    m_nWarnA = ReadInt(kPaper, "WARNA", 4);
    m_nWarnB = ReadInt(kPaper, "WARNB", 4);

    QPushButton* kemButton = nullptr;
    QPushButton* templateButton = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("用紙情報ファイルの場所")));
    layout->addLayout(PathRow(1138, 1140, &kemButton));
    layout->addWidget(new QLabel(QStringLiteral("用紙テンプレートファイルの場所")));
    layout->addLayout(PathRow(1139, 1141, &templateButton));
    QCheckBox* store = Check(1288, QStringLiteral("用紙状態を保存する(起動が遅い方はチェックをはずせば、多少起動が早くなります。)"));
    layout->addWidget(store);
    layout->addWidget(Check(1290, QStringLiteral("非矩形シールを矩形シールとみなす")));
    layout->addStretch();
    connect(kemButton, &QPushButton::clicked, this, &CPropertyPage2::OnBrowseKem);
    connect(templateButton, &QPushButton::clicked, this, &CPropertyPage2::OnBrowseTemplate);
}

void CPropertyPage2::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(&dx, 1138, m_strDefaultKem);
    DDX_Text(&dx, 1139, m_strTemplate);
    DDX_Check(&dx, 1288, m_bStorePaperState);
    DDX_Check(&dx, 1290, m_bIgnorePaperState);
}

void CPropertyPage2::OnBrowseKem()
{
    browseFile(m_strDefaultKem, QStringLiteral("Nolu用紙情報ファイル(*.kem)|*.kem||"));
}

void CPropertyPage2::OnBrowseTemplate()
{
    browseFile(m_strTemplate, QStringLiteral("Nolu用紙テンプレート情報ファイル(*.knw)|*.knw||"));
}

void CPropertyPage2::browseFile(QString& value, const QString& filter)
{
    const QString folder = ReadString(kNolu, "path_kemOpen");
    const QString chosen = UserPrompt::GetOpenFileName({}, folder, filter);
    if (!chosen.isEmpty()) {
        value = chosen;
        WriteString(kNolu, "path_kemOpen", CNoluApp::GetFolderOfPath(chosen));
    }
    UpdateData(false);
}

void CPropertyPage2::SaveSettings() const
{
    WriteString(kNolu, "DefaultKem", m_strDefaultKem);
    WriteString(kNolu, "Template", m_strTemplate);
    WriteInt(kPaper, "Confirm_editKem", m_bConfirmEditKem);
    WriteInt(kPaper, "WARNA", m_nWarnA);
    WriteInt(kPaper, "WARNB", m_nWarnB);
    WriteInt(kPaper, "StorePaperState", m_bStorePaperState);
    WriteInt(kPaper, "IgnorePaperState", m_bIgnorePaperState);
}

// ---- page 3 ------------------------------------------------------------------

CPropertyPage3::CPropertyPage3(QWidget* parent) : CPropertyPage(QStringLiteral("フォルダ設定"), parent)
{
    m_strSusieDir = ReadString(kNolu, "SusieDir");
    m_strPathImage = ReadString(kNolu, "path_Image");
    m_strPathNoluOpen = ReadString(kNolu, "path_noluOpen");
    m_strPathNoluSave = ReadString(kNolu, "path_noluSave");
    m_strPathKemOpen = ReadString(kNolu, "path_kemOpen");
    m_strPathKemSave = ReadString(kNolu, "path_kemSave");

    auto* layout = new QVBoxLayout(this);
    for (auto [label, editId, buttonId] : {std::tuple{u"Susieのプラグインがあるフォルダ", 1095, 1141},
                                           std::tuple{u"画像ファイルを開くフォルダ", 1090, 1136},
                                           std::tuple{u"ノルクファイルを開くフォルダ", 1091, 1137},
                                           std::tuple{u"ノルクファイルを保存するフォルダ", 1092, 1138},
                                           std::tuple{u"用紙ファイルを開くフォルダ", 1093, 1139},
                                           std::tuple{u"用紙ファイルを保存するフォルダ", 1094, 1140}}) {
        QPushButton* button = nullptr;
        layout->addWidget(new QLabel(QString::fromUtf16(label)));
        layout->addLayout(PathRow(editId, buttonId, &button));
        connect(button, &QPushButton::clicked, this, [this, id = buttonId] { OnBrowseFolder(id); });
    }
    layout->addStretch();
}

void CPropertyPage3::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(&dx, 1095, m_strSusieDir);
    DDX_Text(&dx, 1090, m_strPathImage);
    DDX_Text(&dx, 1091, m_strPathNoluOpen);
    DDX_Text(&dx, 1092, m_strPathNoluSave);
    DDX_Text(&dx, 1093, m_strPathKemOpen);
    DDX_Text(&dx, 1094, m_strPathKemSave);
}

QString* CPropertyPage3::valueOfButton(int buttonId)
{
    switch (buttonId) {
    case 1141: return &m_strSusieDir;
    case 1136: return &m_strPathImage;
    case 1137: return &m_strPathNoluOpen;
    case 1138: return &m_strPathNoluSave;
    case 1139: return &m_strPathKemOpen;
    case 1140: return &m_strPathKemSave;
    default: return nullptr;
    }
}

void CPropertyPage3::OnBrowseFolder(int buttonId)
{
    QString* value = valueOfButton(buttonId);
    if (!value)
        return;
    // Owned by the sheet, which is modal over the main window.
    CFolderDialog dialog(QStringLiteral("フォルダを選択してください"), *value, window());
    if (dialog.DoModal())
        *value = dialog.GetResult();
    UpdateData(false);
}

void CPropertyPage3::SaveSettings() const
{
    WriteString(kNolu, "path_Image", m_strPathImage);
    WriteString(kNolu, "path_kemOpen", m_strPathKemOpen);
    WriteString(kNolu, "path_kemSave", m_strPathKemSave);
    WriteString(kNolu, "path_noluOpen", m_strPathNoluOpen);
    WriteString(kNolu, "path_noluSave", m_strPathNoluSave);
    WriteString(kNolu, "SusieDir", m_strSusieDir);
}

// ---- page 4 ------------------------------------------------------------------

CPropertyPage4::CPropertyPage4(QWidget* parent) : CPropertyPage(QStringLiteral("編集・作成"), parent)
{
    m_nObjectHanger = ReadInt(kEdit, "ObjectHanger", 10);
    m_nPropRate = ReadInt(kEdit, "PropRate", 95);
    m_nBackSize = ReadInt(kNolu, "BackSize", 400);
    m_bBeRemainText = ReadInt(kEdit, "BeRemainText", 1);
    m_bDrawPreviewTextObject = ReadInt(kEdit, "bDrawPreviewTextObject", 1);
    m_bLinkCopy = ReadInt(kEdit, "bLinkCopy", 1);
    m_bIsSupportUndo = ReadInt(kNolu, "IsSupportUndo", 1);
    m_bGraSpeed = ReadInt(kEdit, "GraSpeed", 0);
    m_nExpandX = ReadInt(kEdit, "expand_X", 20);
    m_nExpandY = ReadInt(kEdit, "expand_Y", 20);

    auto* text = new QVBoxLayout;
    text->addWidget(Check(1146, QStringLiteral("テキスト設定ダイアログで前回のテキストを残す")));
    text->addWidget(Check(1148, QStringLiteral("変形・移動の際にプレビューを表示する")));
    auto* copy = new QVBoxLayout;
    copy->addWidget(Check(1266, QStringLiteral("リンクコピーを使用する")));
    auto* undo = new QVBoxLayout;
    undo->addWidget(Check(1147, QStringLiteral("アンドゥをサポートする")));
    undo->addWidget(Check(1314, QStringLiteral(
        "グラデーションの高速描画(プリンター・OSの組み合わせによっては、真っ黒に印刷されるおそれがあります。)")));
    auto* expand = new QHBoxLayout;
    for (int id : {1090, 1091}) {
        QLineEdit* hidden = Edit(id);
        hidden->hide();
        expand->addWidget(hidden);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group(QStringLiteral("オブジェクト"),
                            NumberRow(QStringLiteral("オブジェクト枠の掴む部分の大きさ"), 1298, QStringLiteral("pixel"))));
    layout->addWidget(Group(QStringLiteral("自動表示倍率の設定"),
                            NumberRow(QStringLiteral("編集領域に対する印刷領域の割合"), 1325, QStringLiteral("%"))));
    layout->addWidget(Group(QStringLiteral("背景"),
                            NumberRow(QStringLiteral("自動作成の背景のサイズ"), 1299, QStringLiteral("pixel"))));
    layout->addWidget(Group(QStringLiteral("テキストオブジェクトの設定"), text));
    layout->addWidget(Group(QStringLiteral("全部にコピーする時のコピーの仕方"), copy));
    layout->addWidget(Group(QStringLiteral("アンドゥ"), undo));
    layout->addLayout(expand);
    layout->addStretch();
}

void CPropertyPage4::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(&dx, 1298, m_nObjectHanger);
    DDV_MinMaxInt(&dx, m_nObjectHanger, 5, 15);
    DDX_Text(&dx, 1325, m_nPropRate);
    DDV_MinMaxInt(&dx, m_nPropRate, 10, 100);
    DDX_Text(&dx, 1299, m_nBackSize);
    DDV_MinMaxInt(&dx, m_nBackSize, 400, 1200);
    DDX_Check(&dx, 1146, m_bBeRemainText);
    DDX_Check(&dx, 1148, m_bDrawPreviewTextObject);
    DDX_Check(&dx, 1266, m_bLinkCopy);
    DDX_Check(&dx, 1147, m_bIsSupportUndo);
    DDX_Check(&dx, 1314, m_bGraSpeed);
    DDX_Text(&dx, 1090, m_nExpandX);
    DDX_Text(&dx, 1091, m_nExpandY);
}

void CPropertyPage4::SaveSettings() const
{
    WriteInt(kNolu, "IsSupportUndo", m_bIsSupportUndo);
    WriteInt(kEdit, "BeRemainText", m_bBeRemainText);
    WriteInt(kEdit, "expand_X", m_nExpandX);
    WriteInt(kEdit, "expand_Y", m_nExpandY);
    WriteInt(kEdit, "bLinkCopy", m_bLinkCopy);
    WriteInt(kEdit, "bDrawPreviewTextObject", m_bDrawPreviewTextObject);
    WriteInt(kEdit, "ObjectHanger", m_nObjectHanger);
    WriteInt(kEdit, "GraSpeed", m_bGraSpeed);
    WriteInt(kEdit, "PropRate", m_nPropRate);
    WriteInt(kNolu, "BackSize", m_nBackSize);
}

// ---- page 6 ------------------------------------------------------------------

CPropertyPage6::CPropertyPage6(QWidget* parent) : CPropertyPage(QStringLiteral("プレビューウインドウの設定"), parent)
{
    m_nActClick = ReadInt(kPreview, "act_Click", 1);
    m_nActDD = ReadInt(kPreview, "act_DD", 0);
    m_nActDBClick = ReadInt(kPreview, "act_DBClick", 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup(QStringLiteral("クリックしたときの動作"),
                                 {{1148, u"印刷・非印刷の切り替え"}, {1150, u"画像を選択"}}));
    layout->addWidget(RadioGroup(QStringLiteral("ドラッグ＆ドロップしたときの動作"),
                                 {{1149, u"コピー"}, {1106, u"移動"}, {1265, u"リンクコピー"}}));
    layout->addWidget(RadioGroup(QStringLiteral("ダブルクリックしたときの動作"),
                                 {{1154, u"印刷詳細設定"}, {1155, u"印刷イメージ拡大"}}));
    layout->addStretch();
}

void CPropertyPage6::DoDataExchange(CDataExchange& dx)
{
    DDX_RadioGroup(dx, {1148, 1150}, m_nActClick);
    DDX_RadioGroup(dx, {1149, 1106, 1265}, m_nActDD);
    DDX_RadioGroup(dx, {1154, 1155}, m_nActDBClick);
}

void CPropertyPage6::SaveSettings() const
{
    WriteInt(kPreview, "act_DD", m_nActDD);
    WriteInt(kPreview, "act_Click", m_nActClick);
    WriteInt(kPreview, "act_DBClick", m_nActDBClick);
}
