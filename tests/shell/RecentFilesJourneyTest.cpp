// The recent-file lists in the running program: a document saved and opened
// is listed in the File menu, still after the program starts again, and its
// entry opens it.

#include "RunningApp.h"

#include "common/ProfileHelper.h"
#include "document/NoluDoc.h"
#include "platform/CommandRouter.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// The entries of a recent-file submenu as the File menu shows them when it opens.
QStringList Shown(CMainFrame& frame, int list)
{
    emit frame.menuBar()->actions().value(0)->menu()->aboutToShow();
    QStringList texts;
    for (QAction* action : frame.RecentFileMenu(list)->actions())
        texts << QStringLiteral("%1 %2").arg(CCommandRouter::CommandOf(action)).arg(action->text());
    return texts;
}

}  // namespace

TEST(RecentFilesJourney, SavedAndOpenedFilesAreListedAndOpenAfterARestart)
{
    RunningApp app;
    app.BuildTwoStickerDocument();   // saved under a name, then opened again
    const QString document = app.DocumentPath();
    EXPECT_EQ(Shown(app.Frame(), 2), QStringList{QStringLiteral("15000 ") + document});

    // A picture opened as a file goes to the pictures' list.
    app.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(app.Doc().OnOpenDocument(app.PicturePath()));
    EXPECT_EQ(Shown(app.Frame(), 1), QStringList{QStringLiteral("15100 ") + app.PicturePath()});

    app.Restart();
    EXPECT_EQ(Shown(app.Frame(), 2), QStringList{QStringLiteral("15000 ") + document});
    EXPECT_EQ(Shown(app.Frame(), 1), QStringList{QStringLiteral("15100 ") + app.PicturePath()});
    EXPECT_EQ(app.Doc().GetPathName(), QString());

    // The entry opens the document, through the command route like a menu click.
    QAction* entry = app.Frame().RecentFileMenu(2)->actions().value(0);
    ASSERT_NE(entry, nullptr);
    app.Frame().Router().RefreshAll();
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(app.Doc().GetPathName(), document);
    EXPECT_EQ(app.Frame().windowTitle(), QStringLiteral("two stickers.nlq - Nolu"));
}

TEST(RecentFilesJourney, AFileThatNoLongerOpensLeavesTheList)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    app.Restart();
    ASSERT_TRUE(QFile::remove(app.DocumentPath()));
    app.Frame().Router().RefreshAll();
    app.Frame().RecentFileMenu(2)->actions().value(0)->trigger();
    EXPECT_EQ(Shown(app.Frame(), 2), QStringList());
    EXPECT_FALSE(app.Frame().RecentFileMenu(2)->menuAction()->isEnabled());
}
