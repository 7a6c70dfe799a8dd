#include "FrameFakes.h"

#include "common/DesktopOpener.h"
#include "common/HyperlinkStatic.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "platform/ScriptedAnswerer.h"
#include "resources/CommandIds.h"
#include "shell/AboutDlg.h"
#include "shell/AppCommands.h"
#include "shell/HelpLinks.h"
#include "shell/MainFrame.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records what would be opened and started instead of doing it.
struct Watched {
    IniSettings settings;
    QList<QUrl> opened;
    QList<std::pair<QString, QStringList>> started;

    Watched()
    {
        DesktopOpener::SetOpener([this](const QUrl& url) { opened.append(url); });
        HelpLinks::SetStarter([this](const QString& program, const QStringList& arguments) {
            started.append({program, arguments});
            return true;
        });
    }
    ~Watched()
    {
        DesktopOpener::SetOpener({});
        HelpLinks::SetStarter({});
    }
};

void SetLink(const char* entry, const QString& value)
{
    CProfileHelper::WriteProfileString(QStringLiteral("Link"), QString::fromLatin1(entry), value);
}

QString StoredSoft()
{
    return CProfileHelper::GetProfileString(QStringLiteral("Property"), QStringLiteral("Soft"), QStringLiteral("<missing>"));
}

}  // namespace

TEST(HelpLinksTest, HelpOpensThePageBesideTheProgramWhateverTheCurrentFolder)
{
    Watched watched;
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    CAppCommands commands;
    commands.execute(ID_HELP);
    QDir::setCurrent(before);
    ASSERT_EQ(watched.opened.size(), 1);
    EXPECT_EQ(watched.opened[0], QUrl::fromLocalFile(watched.settings.folder.File(QStringLiteral("help/contents.htm"))));
}

TEST(HelpLinksTest, LinkCommandsOpenTheirAddressesFromTheSettingsOrSayWhereToSetThem)
{
    struct LinkCase {
        int command;
        const char* entry;
        QString address;
        QUrl opened;
    };
    const LinkCase cases[] = {
        {ID_LINK_AUTHOR_PAGE, "MakerPage", QStringLiteral("https://127.0.0.1/maker/"), QUrl(QStringLiteral("https://127.0.0.1/maker/"))},
        {ID_LINK_MAIL_AUTHOR, "MakerMail", QStringLiteral("maker@127.0.0.1"), QUrl(QStringLiteral("mailto:maker@127.0.0.1"))},
        {ID_LINK_PLUGIN_AUTHOR, "PluginAuthorPage", QStringLiteral("http://127.0.0.1/susie/"), QUrl(QStringLiteral("http://127.0.0.1/susie/"))},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.entry);
        Watched watched;
        ScriptedAnswerer answers;
        CAppCommands commands;
        ASSERT_TRUE(commands.handles(c.command));
        // Not set: nothing opens, the user learns which setting to fill in.
        commands.execute(c.command);
        EXPECT_TRUE(watched.opened.isEmpty());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("設定されていません")));
        EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("[Link] セクションの %1").arg(QLatin1String(c.entry))));
        // Set: read at once, opened as it stands.
        SetLink(c.entry, c.address);
        commands.execute(c.command);
        ASSERT_EQ(watched.opened.size(), 1);
        EXPECT_EQ(watched.opened[0], c.opened);
        EXPECT_EQ(answers.messages.size(), 1);
    }
}

TEST(HelpLinksTest, RetouchAsksOnceThenStartsTheStoredProgramWithoutAShell)
{
    Watched watched;
    ScriptedAnswerer answers;
    QWidget window;
    window.setWindowTitle(QStringLiteral("無題 - ノルク"));
    CAppCommands commands(&window);
    const QString program = QStringLiteral("/opt/my retouch/bin/edit; rm -rf x");
    answers.fileAnswers.enqueue({program});
    commands.execute(ID_RETOUCH);
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("レタッチソフトの場所"));
    EXPECT_EQ(answers.fileRequests[0].initialPath, QStringLiteral("無題 - ノルク"));
    EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("実行ファイル(*.exe)|*.exe|すべてのファイル(*.*)|*.*||"));
    ASSERT_EQ(watched.started.size(), 1);
    // The whole setting is the program; nothing is split or handed to a shell.
    EXPECT_EQ(watched.started[0].first, program);
    EXPECT_TRUE(watched.started[0].second.isEmpty());
    EXPECT_EQ(StoredSoft(), program);

    commands.execute(ID_RETOUCH);
    EXPECT_EQ(answers.fileRequests.size(), 1);
    ASSERT_EQ(watched.started.size(), 2);
    EXPECT_EQ(watched.started[1].first, program);
}

TEST(HelpLinksTest, RetouchCancelledStartsAndStoresNothing)
{
    Watched watched;
    ScriptedAnswerer answers;
    answers.fileAnswers.enqueue({});
    CAppCommands commands;
    commands.execute(ID_RETOUCH);
    EXPECT_EQ(answers.fileRequests.size(), 1);
    EXPECT_TRUE(watched.started.isEmpty());
    EXPECT_EQ(StoredSoft(), "<missing>");
}

TEST(HelpLinksTest, RetouchThatFailsToStartStaysStored)
{
    Watched watched;
    HelpLinks::SetStarter([](const QString&, const QStringList&) { return false; });
    CProfileHelper::WriteProfileString(QStringLiteral("Property"), QStringLiteral("Soft"), QStringLiteral("/no/such"));
    EXPECT_FALSE(HelpLinks::StartRetouch({}));
    EXPECT_EQ(StoredSoft(), "/no/such");
}

TEST(HelpLinksTest, AboutBoxLinksOpenTheAddressesOfTheSettings)
{
    Watched watched;
    ScriptedAnswerer answers;
    SetLink("MakerPage", QStringLiteral("https://127.0.0.1/maker/"));
    SetLink("MakerMail", QStringLiteral("mailto:maker@127.0.0.1"));
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ノルクのバージョン情報"));
    const std::pair<int, QString> links[] = {
        {1245, QStringLiteral("https://127.0.0.1/maker/")},
        {1246, QString()},  // not set
        {1247, QStringLiteral("mailto:maker@127.0.0.1")},
    };
    dialog.show();
    for (const auto& [id, url] : links) {
        auto* link = dialog.findChild<CHyperlinkStatic*>(QString::number(id));
        ASSERT_NE(link, nullptr) << id;
        EXPECT_EQ(link->GetTarget(), url);
        QTest::mouseClick(link, Qt::LeftButton);
    }
    EXPECT_EQ(dialog.findChild<CHyperlinkStatic*>(QStringLiteral("1245"))->text(), QStringLiteral("作者のページ"));
    EXPECT_EQ(dialog.findChild<CHyperlinkStatic*>(QStringLiteral("1247"))->text(), QStringLiteral("作者へメール"));
    EXPECT_EQ(watched.opened, (QList<QUrl>{QUrl(links[0].second), QUrl(links[2].second)}));
    EXPECT_EQ(answers.MessageTexts(),
              QStringList{MakerAddresses::UnusableMessage(MakerAddresses::Address::pluginAuthorPage)});
}

TEST(HelpLinksTest, TheFrameRoutesHelpMenuCommandsToTheApplicationTarget)
{
    Watched watched;
    CMainFrame frame;
    auto* commands = new CAppCommands(&frame);
    int abouts = 0;
    commands->m_runAbout = [&] { ++abouts; };
    frame.SetApplicationTarget(commands);
    for (int id : {ID_APP_ABOUT, ID_HELP, ID_RETOUCH, ID_LINK_AUTHOR_PAGE, ID_LINK_MAIL_AUTHOR, ID_LINK_PLUGIN_AUTHOR}) {
        EXPECT_EQ(frame.Router().FindHandler(id), commands) << id;
        EXPECT_TRUE(frame.Router().QueryState(id).enabled) << id;
    }
    EXPECT_TRUE(frame.ExecuteCommand(ID_APP_ABOUT));
    EXPECT_EQ(abouts, 1);
    SetLink("MakerPage", QStringLiteral("https://127.0.0.1/maker/"));
    EXPECT_TRUE(frame.ExecuteCommand(ID_LINK_AUTHOR_PAGE));
    EXPECT_EQ(watched.opened, QList<QUrl>{QUrl(QStringLiteral("https://127.0.0.1/maker/"))});
}

TEST(HelpLinksTest, HelpPageIsCopiedBesideTheProgram)
{
    const QByteArray binDir = qgetenv("NOLU_BIN_DIR");
    ASSERT_FALSE(binDir.isEmpty());
    QFile page(QString::fromLocal8Bit(binDir) + QStringLiteral("/help/contents.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("ノルク ヘルプ")));
}
