#include "FrameFakes.h"

#include "common/ProfileHelper.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/AppPropery.h"
#include "shell/AppProperyPages.h"
#include "shell/MainFrame.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

template <typename T = QWidget>
T* Control(const QWidget* page, int id)
{
    return page->findChild<T*>(QString::number(id));
}

QString EditText(const QWidget* page, int id)
{
    auto* edit = Control<QLineEdit>(page, id);
    return edit ? edit->text() : QStringLiteral("<none>");
}

void SetEditText(const QWidget* page, int id, const QString& text)
{
    if (auto* edit = Control<QLineEdit>(page, id))
        edit->setText(text);
}

bool IsChecked(const QWidget* page, int id)
{
    auto* button = Control<QAbstractButton>(page, id);
    return button && button->isChecked();
}

void SetChecked(const QWidget* page, int id, bool checked)
{
    if (auto* button = Control<QAbstractButton>(page, id))
        button->setChecked(checked);
}

const QString kMissing = QStringLiteral("<missing>");

// One setting edited by a control: where it lives, a stored value, the
// control showing it and a value the user gives it instead.
struct ControlCase {
    int page;             // 0..4 in the sheet
    const char* section;
    const char* key;
    int controlId;
    enum Kind { check, number, text, radio } kind;
    QString stored;       // written to the store before the sheet is built
    QString typed;        // the control's new state: text, or "1"/"0" for boxes and radios
    QString saved;        // what SaveSettings writes after that
};

const ControlCase kControlCases[] = {
    {0, "Nolu", "ConfirmAtNol", 1128, ControlCase::check, "0", "1", "1"},
    {0, "Nolu", "UsePluginJPGGIF", 1129, ControlCase::check, "1", "0", "0"},
    {0, "Nolu", "recentNolu", 1090, ControlCase::number, "7", "12", "12"},
    {0, "Nolu", "recentImage", 1091, ControlCase::number, "3", "14", "14"},
    {0, "Nolu", "readPlugin", 1132, ControlCase::check, "0", "1", "1"},
    {0, "Nolu", "saveWinsize", 1135, ControlCase::check, "1", "0", "0"},
    {0, "Property", "Soft", 1253, ControlCase::text, "/usr/bin/gimp", "/opt/retouch", "/opt/retouch"},
    {1, "Nolu", "DefaultKem", 1138, ControlCase::text, "/p/a.kem", "/p/b.kem", "/p/b.kem"},
    {1, "Nolu", "Template", 1139, ControlCase::text, "/p/a.knw", "/p/b.knw", "/p/b.knw"},
    {1, "Paper", "StorePaperState", 1288, ControlCase::check, "0", "1", "1"},
    {1, "Paper", "IgnorePaperState", 1290, ControlCase::check, "1", "0", "0"},
    {2, "Nolu", "SusieDir", 1095, ControlCase::text, "/s", "/s2", "/s2"},
    {2, "Nolu", "path_Image", 1090, ControlCase::text, "/i", "/i2", "/i2"},
    {2, "Nolu", "path_noluOpen", 1091, ControlCase::text, "/no", "/no2", "/no2"},
    {2, "Nolu", "path_noluSave", 1092, ControlCase::text, "/ns", "/ns2", "/ns2"},
    {2, "Nolu", "path_kemOpen", 1093, ControlCase::text, "/ko", "/ko2", "/ko2"},
    {2, "Nolu", "path_kemSave", 1094, ControlCase::text, "/ks", "/ks2", "/ks2"},
    {3, "Edit", "ObjectHanger", 1298, ControlCase::number, "7", "15", "15"},
    {3, "Edit", "PropRate", 1325, ControlCase::number, "50", "100", "100"},
    {3, "Nolu", "BackSize", 1299, ControlCase::number, "800", "1200", "1200"},
    {3, "Edit", "BeRemainText", 1146, ControlCase::check, "0", "1", "1"},
    {3, "Edit", "bDrawPreviewTextObject", 1148, ControlCase::check, "0", "1", "1"},
    {3, "Edit", "bLinkCopy", 1266, ControlCase::check, "0", "1", "1"},
    {3, "Nolu", "IsSupportUndo", 1147, ControlCase::check, "1", "0", "0"},
    {3, "Edit", "GraSpeed", 1314, ControlCase::check, "1", "0", "0"},
    {3, "Edit", "expand_X", 1090, ControlCase::number, "30", "31", "31"},
    {3, "Edit", "expand_Y", 1091, ControlCase::number, "40", "41", "41"},
    // Radios: the stored value checks the radio of that position; the test checks another.
    {4, "Preview", "act_Click", 1148, ControlCase::radio, "0", "1150", "1"},
    {4, "Preview", "act_DD", 1265, ControlCase::radio, "2", "1106", "1"},
    {4, "Preview", "act_DBClick", 1155, ControlCase::radio, "1", "1154", "0"},
};

void Store(const ControlCase& c)
{
    CProfileHelper::WriteProfileString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.stored);
}

QString Stored(const char* section, const char* key)
{
    return CProfileHelper::GetProfileString(QString::fromLatin1(section), QString::fromLatin1(key), kMissing);
}

void ExpectShown(const QWidget* page, const ControlCase& c)
{
    SCOPED_TRACE(c.key);
    switch (c.kind) {
    case ControlCase::check:
        EXPECT_EQ(IsChecked(page, c.controlId), c.stored == QLatin1String("1"));
        break;
    case ControlCase::number:
    case ControlCase::text:
        EXPECT_EQ(EditText(page, c.controlId), c.stored);
        break;
    case ControlCase::radio:
        EXPECT_TRUE(IsChecked(page, c.controlId));
        break;
    }
}

void Change(const QWidget* page, const ControlCase& c)
{
    switch (c.kind) {
    case ControlCase::check:
        SetChecked(page, c.controlId, c.typed == QLatin1String("1"));
        break;
    case ControlCase::number:
    case ControlCase::text:
        SetEditText(page, c.controlId, c.typed);
        break;
    case ControlCase::radio:
        SetChecked(page, c.typed.toInt(), true);
        break;
    }
}

}  // namespace

TEST(AppProperyTest, SheetHasFivePagesInOrderWithTheirTitles)
{
    IniSettings settings;
    CAppPropery sheet;
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("ノルク動作設定"));
    const QStringList titles{QStringLiteral("全般設定"), QStringLiteral("用紙関連の設定"), QStringLiteral("フォルダ設定"),
                             QStringLiteral("編集・作成"), QStringLiteral("プレビューウインドウの設定")};
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        EXPECT_EQ(sheet.GetPage(i)->Title(), titles[i]);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

TEST(AppProperyTest, EveryControlShowsItsStoredValueAndSavesTheUsersChange)
{
    IniSettings settings;
    for (const ControlCase& c : kControlCases)
        Store(c);
    CAppPropery sheet;
    for (int page = 0; page < sheet.GetPageCount(); ++page) {
        ASSERT_TRUE(sheet.SetActivePage(page));
        for (const ControlCase& c : kControlCases) {
            if (c.page == page) {
                ExpectShown(sheet.GetPage(page), c);
                Change(sheet.GetPage(page), c);
            }
        }
    }
    ASSERT_TRUE(sheet.OnOK());
    sheet.SaveSettings();
    for (const ControlCase& c : kControlCases)
        EXPECT_EQ(Stored(c.section, c.key), c.saved) << c.key;
}

TEST(AppProperyTest, ConfirmingWithoutChangesWritesEveryKeyWithItsDefault)
{
    IniSettings settings;
    struct Expected {
        const char* section;
        const char* key;
        const char* value;
    };
    const Expected expected[] = {
        {"Nolu", "ConfirmAtNol", "1"}, {"Nolu", "UsePluginJPGGIF", "1"}, {"Nolu", "recentNolu", "16"},
        {"Nolu", "recentImage", "16"}, {"Nolu", "readPlugin", "1"}, {"Nolu", "saveWinsize", "0"},
        {"Property", "Soft", ""}, {"Nolu", "DefaultKem", "default.kem"}, {"Nolu", "Template", "template.knw"},
        {"Paper", "StorePaperState", "1"}, {"Paper", "IgnorePaperState", "0"}, {"Paper", "Confirm_editKem", "1"},
        {"Paper", "WARNA", "4"}, {"Paper", "WARNB", "4"}, {"Nolu", "SusieDir", ""}, {"Nolu", "path_Image", ""},
        {"Nolu", "path_noluOpen", ""}, {"Nolu", "path_noluSave", ""}, {"Nolu", "path_kemOpen", ""},
        {"Nolu", "path_kemSave", ""}, {"Edit", "ObjectHanger", "10"}, {"Edit", "PropRate", "95"},
        {"Nolu", "BackSize", "400"}, {"Edit", "BeRemainText", "1"}, {"Edit", "bDrawPreviewTextObject", "1"},
        {"Edit", "bLinkCopy", "1"}, {"Nolu", "IsSupportUndo", "1"}, {"Edit", "GraSpeed", "0"},
        {"Edit", "expand_X", "20"}, {"Edit", "expand_Y", "20"}, {"Preview", "act_Click", "1"},
        {"Preview", "act_DD", "0"}, {"Preview", "act_DBClick", "1"},
    };
    CAppPropery sheet;
    ASSERT_TRUE(sheet.OnOK());
    sheet.SaveSettings();
    for (const Expected& e : expected)
        EXPECT_EQ(Stored(e.section, e.key), QString::fromUtf8(e.value)) << e.key;
}

TEST(AppProperyTest, KeysWithoutControlsAreWrittenBackAsRead)
{
    IniSettings settings;
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("Confirm_editKem"), 0);
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("WARNA"), 9);
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("WARNB"), 2);
    CAppPropery sheet;
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.OnOK());
    sheet.SaveSettings();
    EXPECT_EQ(Stored("Paper", "Confirm_editKem"), "0");
    EXPECT_EQ(Stored("Paper", "WARNA"), "9");
    EXPECT_EQ(Stored("Paper", "WARNB"), "2");
}

TEST(AppProperyTest, PageNeverShownWritesTheValuesReadWhenTheSheetWasBuilt)
{
    IniSettings settings;
    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("BackSize"), 600);
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("path_Image"), QStringLiteral("/first"));
    CAppPropery sheet;
    // Someone else writes after the snapshot was taken.
    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("BackSize"), 900);
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("path_Image"), QStringLiteral("/later"));
    ASSERT_TRUE(sheet.OnOK());
    sheet.SaveSettings();
    EXPECT_EQ(Stored("Nolu", "BackSize"), "600");
    EXPECT_EQ(Stored("Nolu", "path_Image"), "/first");
}

TEST(AppProperyTest, NumbersOutsideTheirRangeAreRefusedAndThePageStays)
{
    struct RangeCase {
        int controlId;
        const char* typed;
        bool taken;
    };
    const RangeCase cases[] = {
        {1299, "300", false}, {1299, "1300", false}, {1325, "5", false}, {1298, "20", false},
        {1299, "400", true},  {1325, "10", true},    {1298, "5", true},  {1298, "abc", false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlId << " " << c.typed);
        IniSettings settings;
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        answers.messageAnswers.enqueue(IDOK);
        CAppPropery sheet;
        ASSERT_TRUE(sheet.SetActivePage(3));
        SetEditText(sheet.GetPage(3), c.controlId, QString::fromLatin1(c.typed));
        EXPECT_EQ(sheet.SetActivePage(4), c.taken);
        EXPECT_EQ(sheet.GetActiveIndex(), c.taken ? 4 : 3);
        EXPECT_EQ(sheet.OnOK(), c.taken);
        EXPECT_EQ(answers.messages.size(), c.taken ? 0 : 2);
    }
}

TEST(AppProperyTest, RecentCountsStayWithinZeroToSixteenByArrowsAndTyped)
{
    IniSettings settings;
    CAppPropery sheet;
    QWidget* page = sheet.GetPage(0);
    QWidget* arrows = Control(page, 1130);
    ASSERT_NE(arrows, nullptr);
    auto* up = arrows->findChild<QAbstractButton*>(QStringLiteral("up"));
    auto* down = arrows->findChild<QAbstractButton*>(QStringLiteral("down"));
    ASSERT_TRUE(up && down);
    EXPECT_EQ(EditText(page, 1090), "16");
    up->click();
    EXPECT_EQ(EditText(page, 1090), "16");
    down->click();
    EXPECT_EQ(EditText(page, 1090), "15");
    SetEditText(page, 1090, QStringLiteral("0"));
    down->click();
    EXPECT_EQ(EditText(page, 1090), "0");
    // A typed count beyond 16 is refused and the page stays; 12 is taken.
    for (const char* typed : {"99", "-1", "17"}) {
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        SetEditText(page, 1090, QString::fromLatin1(typed));
        EXPECT_FALSE(sheet.OnOK()) << typed;
        EXPECT_EQ(answers.messages.size(), 1) << typed;
    }
    for (const char* typed : {"99", "16"}) {
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        SetEditText(page, 1091, QString::fromLatin1(typed));
        SetEditText(page, 1090, QStringLiteral("12"));
        EXPECT_EQ(sheet.OnOK(), QByteArray(typed) == "16") << typed;
    }
    sheet.SaveSettings();
    EXPECT_EQ(Stored("Nolu", "recentNolu"), "12");
    EXPECT_EQ(Stored("Nolu", "recentImage"), "16");
}

TEST(AppProperyTest, RetouchBrowseSetsTheProgramAndCancelRestoresTheControls)
{
    IniSettings settings;
    ScriptedAnswerer answers;
    CAppPropery sheet;
    QWidget* page = sheet.GetPage(0);
    answers.fileAnswers.enqueue({QStringLiteral("/usr/bin/retouch")});
    Control<QAbstractButton>(page, 1226)->click();
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("レタッチソフトの場所"));
    EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("実行ファイル(*.exe)|*.exe|すべてのファイル(*.*)|*.*||"));
    EXPECT_EQ(EditText(page, 1253), "/usr/bin/retouch");

    // Cancel puts the page's values back into its controls, dropping unsaved typing.
    SetChecked(page, 1135, true);
    Control<QAbstractButton>(page, 1226)->click();
    EXPECT_FALSE(IsChecked(page, 1135));
    EXPECT_EQ(EditText(page, 1253), "/usr/bin/retouch");
}

TEST(AppProperyTest, PaperFileBrowseRemembersItsFolderEvenWhenTheSheetIsCancelled)
{
    IniSettings settings;
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("path_kemOpen"), QStringLiteral("/start/"));
    ScriptedAnswerer answers;
    {
        CAppPropery sheet;
        ASSERT_TRUE(sheet.SetActivePage(1));
        QWidget* page = sheet.GetPage(1);
        answers.fileAnswers.enqueue({QStringLiteral("/papers/mine.kem")});
        Control<QAbstractButton>(page, 1140)->click();
        ASSERT_EQ(answers.fileRequests.size(), 1);
        EXPECT_EQ(answers.fileRequests[0].initialPath, "/start/");
        EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("Nolu用紙情報ファイル(*.kem)|*.kem||"));
        EXPECT_EQ(EditText(page, 1138), "/papers/mine.kem");

        answers.fileAnswers.enqueue({QStringLiteral("/templates/t.knw")});
        Control<QAbstractButton>(page, 1141)->click();
        EXPECT_EQ(answers.fileRequests[1].initialPath, "/papers/");
        EXPECT_EQ(answers.fileRequests[1].filter, QStringLiteral("Nolu用紙テンプレート情報ファイル(*.knw)|*.knw||"));
        EXPECT_EQ(EditText(page, 1139), "/templates/t.knw");
        sheet.reject();
    }
    EXPECT_EQ(Stored("Nolu", "DefaultKem"), kMissing);
    EXPECT_EQ(Stored("Nolu", "Template"), kMissing);
    EXPECT_EQ(Stored("Nolu", "path_kemOpen"), "/templates/");
}

TEST(AppProperyTest, FolderBrowseButtonsChooseTheirOwnFolder)
{
    struct FolderCase {
        int buttonId;
        int editId;
        const char* key;
    };
    const FolderCase cases[] = {
        {1141, 1095, "SusieDir"},     {1136, 1090, "path_Image"},   {1137, 1091, "path_noluOpen"},
        {1138, 1092, "path_noluSave"}, {1139, 1093, "path_kemOpen"}, {1140, 1094, "path_kemSave"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.key);
        IniSettings settings;
        CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QString::fromLatin1(c.key), QStringLiteral("/was"));
        ScriptedAnswerer answers;
        // Only a real folder counts as a choice.
        const QString chosen = settings.folder.TempPath();
        answers.folderAnswers.enqueue(chosen);
        CAppPropery sheet;
        ASSERT_TRUE(sheet.SetActivePage(2));
        QWidget* page = sheet.GetPage(2);
        Control<QAbstractButton>(page, c.buttonId)->click();
        EXPECT_EQ(EditText(page, c.editId), chosen);
        EXPECT_EQ(answers.unexpected, 0);
        ASSERT_TRUE(sheet.OnOK());
        sheet.SaveSettings();
        EXPECT_EQ(Stored("Nolu", c.key), chosen);
    }
}

TEST(AppProperyTest, CancelledFolderBrowseKeepsTheValue)
{
    IniSettings settings;
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("path_Image"), QStringLiteral("/was"));
    ScriptedAnswerer answers;
    answers.folderAnswers.enqueue(QString());
    CAppPropery sheet;
    ASSERT_TRUE(sheet.SetActivePage(2));
    Control<QAbstractButton>(sheet.GetPage(2), 1136)->click();
    EXPECT_EQ(EditText(sheet.GetPage(2), 1090), "/was");
}

TEST(AppProperyTest, TheFrameAndTheDocumentHookOpenTheSheetThroughItsRunner)
{
    IniSettings settings;
    QList<QWidget*> owners;
    CAppPropery::SetRunner([&](QWidget* owner) {
        owners.append(owner);
        return true;
    });
    {
        CMainFrame frame;
        frame.OpenSettingsSheet();
        ASSERT_EQ(owners.size(), 1);
        EXPECT_EQ(owners[0], &frame);
    }
    CAppPropery::SetRunner({});
}

TEST(AppProperyTest, WhileAScriptAnswersTheUserTheRealSheetCountsAsCancelled)
{
    IniSettings settings;
    ScriptedAnswerer answers;
    EXPECT_FALSE(CAppPropery::Run(nullptr));
    EXPECT_EQ(Stored("Nolu", "BackSize"), kMissing);
}
