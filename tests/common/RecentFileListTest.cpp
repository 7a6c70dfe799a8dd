#include "common/RecentFileList.h"
#include "common/RecentFileMenu.h"
#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/TempProgramFolder.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    }
    static QString get(const char* section, const QString& entry)
    {
        return CProfileHelper::GetProfileString(QString::fromLatin1(section), entry, QStringLiteral("<none>"));
    }
    static void put(const char* section, const QString& entry, const QString& value)
    {
        CProfileHelper::WriteProfileString(QString::fromLatin1(section), entry, value);
    }
    static int count(const char* section)
    {
        return CProfileHelper::GetProfileInt(QString::fromLatin1(section), QStringLiteral("PresentFileNum"), -1);
    }

    TempProgramFolder folder;
};

TEST_F(RecentFileListTest, KeysForListsAndTags)
{
    struct Case {
        int list;
        const char* section;
        const char* prefix;
        int base;
    } cases[] = {{1, "RecentPic", "MRUPic", 15100}, {2, "RecentNolu", "MRUNolu", 15000}, {0, "RecentNolu", "MRUNolu", 15000},
                 {7, "RecentNolu", "MRUNolu", 15000}};
    for (const Case& c : cases) {
        QString section, prefix;
        EXPECT_EQ(GetRecentKeysForList(c.list, section, prefix), c.base) << c.list;
        EXPECT_EQ(section, QLatin1String(c.section));
        EXPECT_EQ(prefix, QLatin1String(c.prefix));
    }
    struct TagCase {
        const char* tag;
        const char* section;
    } tags[] = {{"NOLU_NOL", "RecentNolu"}, {"NOLU_NLQ", "RecentNolu"}, {"", "RecentPic"}, {"NOLU_KEM", "RecentPic"},
                {"nolu_nol", "RecentPic"}};
    for (const TagCase& t : tags) {
        QString section, prefix;
        GetRecentKeysForTag(QString::fromLatin1(t.tag), section, prefix);
        EXPECT_EQ(section, QLatin1String(t.section)) << t.tag;
    }
}

TEST_F(RecentFileListTest, StartUpClosesGaps)
{
    put("RecentPic", "MRUPic0", "a");
    put("RecentPic", "MRUPic1", "");
    put("RecentPic", "MRUPic2", "b");
    put("RecentNolu", "MRUNolu3", "/doc.nol");
    LoadRecentFileLists();
    EXPECT_EQ(get("RecentPic", "MRUPic0"), "a");
    EXPECT_EQ(get("RecentPic", "MRUPic1"), "b");
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(get("RecentPic", QStringLiteral("MRUPic%1").arg(i)), "") << i;
    EXPECT_EQ(count("RecentPic"), 2);
    EXPECT_EQ(get("RecentNolu", "MRUNolu0"), "/doc.nol");
    EXPECT_EQ(get("RecentNolu", "MRUNolu3"), "");
    EXPECT_EQ(count("RecentNolu"), 1);
}

TEST_F(RecentFileListTest, LowerMaximumTouchesOnlyItsSlots)
{
    QStringList six;
    for (int i = 0; i < 6; ++i)
        six << QStringLiteral("/p%1.bmp").arg(i);
    SaveRecentFileList(six, QString());
    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("recentImage"), 4);
    LoadRecentFileLists();
    EXPECT_EQ(count("RecentPic"), 4);
    EXPECT_EQ(get("RecentPic", "MRUPic3"), "/p3.bmp");
    EXPECT_EQ(get("RecentPic", "MRUPic4"), "/p4.bmp");   // beyond the maximum: left alone
    EXPECT_EQ(FindRecentFile(QStringLiteral("/p4.bmp"), QString()), -1);  // but not counted
    EXPECT_EQ(ReadRecentFileEntries(recentPictureList), six.mid(0, 4));
}

TEST_F(RecentFileListTest, FindIsExactAndCaseSensitive)
{
    SaveRecentFileList({QStringLiteral("/home/a.nol"), QStringLiteral("/home/B.nol")}, QStringLiteral("NOLU_NOL"));
    EXPECT_EQ(FindRecentFile(QStringLiteral("/home/B.nol"), QStringLiteral("NOLU_NLQ")), 1);
    EXPECT_EQ(FindRecentFile(QStringLiteral("/home/b.nol"), QStringLiteral("NOLU_NOL")), -1);
    EXPECT_EQ(FindRecentFile(QStringLiteral("/home/a.no"), QStringLiteral("NOLU_NOL")), -1);
    EXPECT_EQ(FindRecentFile(QStringLiteral("/home/a.nol"), QString()), -1);  // the picture list
}

TEST_F(RecentFileListTest, HugeMaximumIsBounded)
{
    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("recentNolu"), 2000000000);
    CProfileHelper::WriteProfileInt(QStringLiteral("RecentNolu"), QStringLiteral("PresentFileNum"), 2000000000);
    EXPECT_LE(GetRecentMaximum(recentDocumentList), 1024);
    EXPECT_EQ(FindRecentFile(QStringLiteral("/x"), QStringLiteral("NOLU_NOL")), -1);
}

TEST_F(RecentFileListTest, MenuShowsEntriesWithCommandIds)
{
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("新規"));
    QMenu* documents = file->addMenu(QStringLiteral("最近使ったファイル"));
    QMenu* pictures = file->addMenu(QStringLiteral("最近使った画像"));
    file->addSeparator();
    file->addAction(QStringLiteral("終了"));
    ASSERT_EQ(GetRecentFileMenu(recentDocumentList, &window), documents);
    ASSERT_EQ(GetRecentFileMenu(recentPictureList, &window), pictures);

    documents->addAction(QStringLiteral("stale"));
    SaveRecentFileList({QStringLiteral("/a.nol"), QString(), QStringLiteral("/R&D.nol")}, QStringLiteral("NOLU_NOL"));
    UpdateRecentFileMenu(recentDocumentList, &window);
    QList<QAction*> items = documents->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "/a.nol");
    EXPECT_EQ(items[0]->data().toInt(), 15000);
    EXPECT_EQ(items[1]->text(), "/R&&D.nol");
    EXPECT_EQ(items[1]->data().toInt(), 15001);

    SaveRecentFileList({QStringLiteral("/p.png")}, QString());
    UpdateRecentFileMenu(recentPictureList, &window);
    ASSERT_EQ(pictures->actions().size(), 1);
    EXPECT_EQ(pictures->actions()[0]->data().toInt(), 15100);
}

TEST_F(RecentFileListTest, NoMainWindowNoMenu)
{
    EXPECT_EQ(GetRecentFileMenu(recentDocumentList), nullptr);
    UpdateRecentFileMenu(recentDocumentList);   // nothing to do, no crash
}

}  // namespace
