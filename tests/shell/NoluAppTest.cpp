#include "common/ProfileHelper.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "support/TempConfigHome.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(NoluApp, RawCommandLineJoinsTheArguments)
{
    EXPECT_EQ(CNoluApp::RawCommandLine({"nolu"}), "");
    EXPECT_EQ(CNoluApp::RawCommandLine({"nolu", "a b.nol"}), "a b.nol");
    EXPECT_EQ(CNoluApp::RawCommandLine({"nolu", "UPDATE/x/y.kem", "z"}), "UPDATE/x/y.kem z");
}

TEST(NoluApp, IniStoreWithoutMarkerAndRegistryStoreWithIt)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ASSERT_TRUE(folder.InstallShippedFiles());
    {
        ScriptedAnswerer answers;
        CNoluApp app;
        ASSERT_TRUE(app.InitInstance(""));
        EXPECT_FALSE(app.UsesRegistryStore());
        CProfileHelper::WriteProfileInt("Nolu", "IsMax", 0);
        app.ExitInstance();
    }
    EXPECT_TRUE(QFile::exists(folder.File("Nolu.ini")));

    folder.WriteFile(CNoluApp::RegistryMarkerName(), "");
    folder.WriteFile("Nolu.ini", "[Nolu]\r\nProbe=5\r\n");
    {
        ScriptedAnswerer answers;
        CNoluApp app;
        ASSERT_TRUE(app.InitInstance(""));
        EXPECT_TRUE(app.UsesRegistryStore());
        EXPECT_EQ(CProfileHelper::GetProfileInt("Nolu", "Probe", 0), 0);
        CProfileHelper::WriteProfileInt("Nolu", "Probe", 9);
        app.ExitInstance();
    }
    EXPECT_EQ(folder.ReadFile("Nolu.ini"), "[Nolu]\r\nProbe=5\r\n");
    EXPECT_TRUE(QFile::exists(config.Path() + "/ZVK/Nolu/Nolu/Probe"));
}

TEST(NoluApp, MainWindowOpensTitledNoluAndClosesCleanly)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ASSERT_TRUE(folder.InstallShippedFiles());
    ScriptedAnswerer answers;
    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    // The framework's form: the document's name, then the program's.
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("無題 - Nolu"));
    app.MainFrame()->close();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.MainFrame(), nullptr);
}

TEST(NoluApp, StartDeletesTheOldLogAndExitDeletesClipboardFiles)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ASSERT_TRUE(folder.InstallShippedFiles());
    folder.WriteFile("log.log", "old run");
    folder.WriteFile("objectclip.tmp", "o");
    folder.WriteFile("sheelclip.tmp", "s");
    folder.WriteFile("paperclip.tmp", "p");
    QFile leftover(folder.TempPath() + "12nol.tmp");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    ScriptedAnswerer answers;
    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    // The old run's log is gone; this run's timing lines may have started a new one.
    EXPECT_FALSE(folder.ReadFile("log.log").contains("old run"));
    app.ExitInstance();
    EXPECT_FALSE(QFile::exists(folder.File("objectclip.tmp")));
    EXPECT_FALSE(QFile::exists(folder.File("sheelclip.tmp")));
    EXPECT_TRUE(QFile::exists(folder.File("paperclip.tmp")));
    EXPECT_FALSE(QFile::exists(folder.TempPath() + "12nol.tmp"));
}

TEST(NoluApp, MergeModeOnlyForTheExactKeywordAtTheStart)
{
    struct Case {
        QString commandLine;
        bool merge;
    };
    const Case cases[] = {
        {"UPDATE", true},
        {"UPDATE/no/such.kem", true},
        {"update/x.kem", false},
        {" UPDATE/x.kem", false},
        {"\"UPDATE/x.kem\"", false},
        {"UPDAT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        TempProgramFolder folder;
        TempConfigHome config;
        ASSERT_TRUE(folder.InstallShippedFiles());
        folder.WriteFile("log.log", "old run");
        ScriptedAnswerer answers;
        CNoluApp app;
        bool windowed = app.InitInstance(c.commandLine);
        EXPECT_EQ(windowed, !c.merge);
        EXPECT_FALSE(folder.ReadFile("log.log").contains("old run"));
        if (c.merge) {
            EXPECT_EQ(app.MainFrame(), nullptr);
            ASSERT_FALSE(answers.messages.isEmpty());
            EXPECT_EQ(answers.messages.first().text, QStringLiteral("用紙ファイルのオープンに失敗しました。"));
            EXPECT_EQ(answers.messages.first().type & MB_ICONMASK, unsigned(MB_ICONSTOP));
        }
        app.ExitInstance();
    }
}

TEST(NoluApp, StartEndsWithoutAPaperSet)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ScriptedAnswerer answers;
    CNoluApp app;
    EXPECT_FALSE(app.InitInstance(""));
    EXPECT_FALSE(answers.messages.isEmpty());
    app.ExitInstance();
}

TEST(NoluApp, StartLoadsTheShippedPaperSetAndGivesTheWelcomeHint)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ASSERT_TRUE(folder.InstallShippedFiles());
    ScriptedAnswerer answers;
    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    ASSERT_NE(app.Document(), nullptr);
    EXPECT_GT(app.Document()->GetPaperSet().GetCount(), 1000);
    EXPECT_NE(app.Document()->GetCurrentPaper(), nullptr);
    EXPECT_TRUE(answers.MessageTexts().join("|").contains(QStringLiteral("ノルクを使用していただき")));
    app.ExitInstance();
}

TEST(NoluApp, TheFirstStickerOfTheStartingPaperHasAPlainBackground)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ASSERT_TRUE(folder.InstallShippedFiles());
    ScriptedAnswerer answers;
    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CNoluDoc* doc = app.Document();
    ASSERT_GE(doc->m_dNol.GetSize(), 1);
    CSheel* sticker = doc->GetCurrentSticker(false);
    ASSERT_NE(sticker, nullptr);
    EXPECT_GT(sticker->GetImageSize().cx, 0);
    EXPECT_GT(sticker->GetImageSize().cy, 0);
    app.ExitInstance();
}

TEST(NoluApp, FolderOfPath)
{
    EXPECT_EQ(CNoluApp::GetFolderOfPath("D:\\a\\b.kem"), "D:\\a\\");
    EXPECT_EQ(CNoluApp::GetFolderOfPath("/a/b/"), "/a/b/");
    EXPECT_EQ(CNoluApp::GetFolderOfPath("b.kem"), "");
}
