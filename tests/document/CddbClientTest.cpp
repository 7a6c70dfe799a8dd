#include "document/CddbClient.h"
#include "document/CddbDlgs.h"

#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "common/ProgressDlg.h"
#include "platform/Codepage932.h"
#include "support/FakeCddbServer.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

CCddbToc ThreeTrackToc()
{
    CCddbToc toc;
    toc.positions = {{1, 10, 0}, {5, 0, 0}, {20, 30, 0}, {40, 0, 0}};
    return toc;
}

std::string EntryAnswer(int titles, int extts)
{
    std::string text = "210 rock 2a091c03 CD database entry follows\r\n"
                       "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t5250\r\n#\t22500\r\n#\t92250\r\n#\r\n"
                       "# Disc length: 2400 seconds\r\n#\r\n# Revision: 3\r\n# Submitted via: tool 1.0 note\r\n#\r\n"
                       "DISCID=2a091c03\r\nDTITLE=The Artist / The Album\r\nDYEAR=1999\r\n";
    for (int i = 0; i < titles; ++i)
        text += "TTITLE" + std::to_string(i) + "=Song " + std::to_string(i + 1) + "\r\n";
    text += "TTITLE0= (long)\r\n";
    for (int i = 0; i < extts; ++i)
        text += "EXTT" + std::to_string(i) + "=\r\n";
    text += "PLAYORDER=2,1\r\n.\r\n";
    return text;
}

const char* const kSites = "210 OK, site information follows\r\n"
                           "127.0.0.1 http PORT /~cddb/cddb.cgi N000.00 W000.00 Test site\r\n"
                           "127.0.0.1 cddbp 888 - N000.00 W000.00 Not http\r\n"
                           "127.0.0.1 http 80 /x N00.00 W000.00 Bad latitude\r\n.\r\n";

class CddbClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
        CProfileHelper::WriteProfileString("Cddb", "Host", "127.0.0.1");
        CProfileHelper::WriteProfileInt("Cddb", "Port", server.Port());
        CdToc::SetDriveFinder([] { return QStringList{"/dev/cdrom"}; });
        CdToc::SetTocReader([](CCddbToc& toc, const QString&) {
            toc = ThreeTrackToc();
            return true;
        });
        std::string sites = kSites;
        sites.replace(sites.find("PORT"), 4, std::to_string(listed.Port()));
        server.Answer("sites", sites);
        server.Answer("cddb+lscat", "210 OK\r\nrock\r\nmisc\r\n.\r\n");
        server.Answer("stat", "210 OK, status information follows\r\nServer status:\r\n"
                              "    current proto: 5\r\n    gets: yes\r\n    current users: 3\r\n"
                              "Database entries: 12\r\nDatabase entries by category:\r\n    rock: 7\r\n    misc: 5\r\n.\r\n");
        server.Answer("cddb+read", EntryAnswer(3, 3));
    }
    void TearDown() override
    {
        CdToc::SetDriveFinder({});
        CdToc::SetTocReader({});
        CddbFetch::CurrentRunners() = {};
    }
    CCddbSite Server() const
    {
        CCddbSite site = CCddbClient::DefaultServer();
        EXPECT_EQ(site.m_strHost, QString("127.0.0.1")); // never the real server
        return site;
    }

    void StatSays(int protocolLevel)
    {
        server.Answer("stat", "210 OK, status information follows\r\nServer status:\r\n    current proto: " +
                                  std::to_string(protocolLevel) + "\r\n    max proto: 6\r\n.\r\n");
    }

    TempProgramFolder folder;
    FakeCddbServer server;
    FakeCddbServer listed;  // the site the server's list names
    ScriptedAnswerer answers;
};

// Answers a fetch's dialogs: the first candidate, then the track list.
void ChooseFirstTrackList()
{
    CddbFetch::CurrentRunners().candidate = [](CCddbCandidateDlg& dialog) {
        dialog.m_nSelected = 0;
        return int(QDialog::Accepted);
    };
    CddbFetch::CurrentRunners().choice = [](CCddbChoiceDlg&) { return int(CCddbChoiceDlg::TrackList); };
}

} // namespace

TEST(CddbDiscId, MiddleFieldIsPlayingSecondsAndLowByteTrackCount)
{
    const uint32_t id = CCddbClient::ComputeDiscId(ThreeTrackToc());
    EXPECT_EQ((id >> 8) & 0xffff, 2330u); // 2400 - 70
    EXPECT_EQ(id & 0xff, 3u);
    // digit sums of 70, 300, 1230 = 7 + 3 + 6
    EXPECT_EQ(id >> 24, 16u);
    EXPECT_EQ(CCddbClient::QueryArguments(ThreeTrackToc(), 0x1009'1a03).toStdString(),
              "10091a03+3+5250+22500+92250+2400");
}

TEST(CddbParse, SiteLinesOtherThanHttpOrWithBadCoordinatesAreSkipped)
{
    std::vector<CCddbSite> sites;
    ASSERT_TRUE(Cddb::ParseSites(QString::fromLatin1(kSites), sites));
    ASSERT_EQ(sites.size(), 0u); // PORT is not a number
    std::string text = kSites;
    text.replace(text.find("PORT"), 4, "8080");
    ASSERT_TRUE(Cddb::ParseSites(QString::fromStdString(text), sites));
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].m_nPort, 8080);
    EXPECT_EQ(sites[0].m_nEast, 0);
    EXPECT_EQ(sites[0].m_strDescription, QString("Test site"));
    CCddbSite site;
    EXPECT_TRUE(site.Parse("h http 80 /p S038.30 E122.15 Somewhere nice"));
    EXPECT_EQ(site.m_nNorth, 0);
    EXPECT_EQ(site.m_nLatitudeMinutes, 38 * 60 + 30);
    EXPECT_FALSE(site.Parse("h http 80 /p S038.30 E122.15"));
}

TEST(CddbParse, QueryCodes)
{
    struct Case {
        const char* answer;
        bool ok;
        size_t matches;
    } cases[] = {
        {"202 No match found", false, 0},
        {"200 rock 2a091c03 Artist / Title", true, 1},
        {"211 close matches\r\nrock 1 A / B\r\nmisc 2 C / D\r\njazz 3 Only title\r\n", true, 3},
        {"403 Database entry is corrupt", false, 0},
        {"2", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<CCddbMatch> matches;
        EXPECT_EQ(Cddb::ParseQuery(c.answer, matches), c.ok) << c.answer;
        EXPECT_EQ(matches.size(), c.matches) << c.answer;
    }
    std::vector<CCddbMatch> matches;
    Cddb::ParseQuery("211 close\r\njazz 3 Only title\r\n", matches);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_TRUE(matches[0].m_strArtist.isEmpty());
    EXPECT_EQ(matches[0].m_strTitle, QString("Only title"));
}

TEST(CddbParse, EntryFieldsAndJoinedTitles)
{
    CCddbEntry entry;
    ASSERT_TRUE(Cddb::ParseEntry(QString::fromStdString(EntryAnswer(3, 3)), entry));
    EXPECT_EQ(entry.m_trackOffsets, (std::vector<int>{5250, 22500, 92250}));
    EXPECT_EQ(entry.m_nDiscLengthSec, 2400);
    EXPECT_EQ(entry.m_nRevision, 3);
    EXPECT_EQ(entry.m_strSubmitterNote, QString("note"));
    EXPECT_EQ(entry.m_strArtist, QString("The Artist"));
    EXPECT_EQ(entry.m_strTitle, QString("The Album"));
    EXPECT_EQ(entry.m_trackTitles.value(0), QString("Song 1 (long)"));
    EXPECT_EQ(entry.m_playOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(entry.m_nYear, 1999);
}

TEST(CddbParse, DamagedEntriesAreInvalid)
{
    CCddbEntry entry;
    EXPECT_FALSE(Cddb::ParseEntry(QString::fromStdString(EntryAnswer(12, 11)), entry));
    std::string noSlash = EntryAnswer(2, 2);
    noSlash.replace(noSlash.find("The Artist / The Album"), 22, "Just a title");
    ASSERT_TRUE(Cddb::ParseEntry(QString::fromStdString(noSlash), entry));
    EXPECT_EQ(entry.m_strArtist, QString("Just a title"));
    EXPECT_EQ(entry.m_strTitle, QString("Just a title"));
    EXPECT_FALSE(Cddb::ParseEntry("210 entry\r\n# xmcd\r\nTTITLE99999999999=x\r\nTTITLE4000=y\r\n", entry));
    EXPECT_LE(entry.m_trackTitles.size(), kCddbMaxTracks);
}

TEST_F(CddbClientTest, SearchWalksTheConfiguredServerOnlyAndKeepsThreeMatches)
{
    server.Answer("cddb+query", "211 close matches\r\nrock 2a091c03 A / B\r\nmisc 1 C / D\r\njazz 2 E / F\r\n.\r\n");
    CCddbClient client;
    client.Search();
    EXPECT_TRUE(answers.MessageTexts().isEmpty());
    ASSERT_TRUE(client.HasMultipleMatches());
    QStringList list;
    client.GetMatchList(list);
    EXPECT_EQ(list.value(0), QString("[rock] A / B"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], "GET /~cddb/cddb.cgi?cmd=sites&hello=Tavrelin+Tavrelin+Kartelo+2&proto=5 HTTP/1.0");
    EXPECT_NE(requests[3].find("cmd=cddb+query+" + QString::asprintf("%08x", CCddbClient::ComputeDiscId(ThreeTrackToc())).toStdString()
                               + "+3+5250+22500+92250+2400&"),
              std::string::npos);
    // The host the site list names is never contacted.
    EXPECT_TRUE(listed.Requests().empty());
    const CCddbEntry entry = client.ReadEntry(0);
    EXPECT_EQ(entry.m_trackTitles.size(), 3);
    EXPECT_TRUE(listed.Requests().empty());
}

TEST_F(CddbClientTest, SearchMessages)
{
    struct Case {
        const char* query;
        bool drives, disc;
        const char* message;
    } cases[] = {
        {"202 No match", true, true, "データがサーバー上に見つかりませんでした。"},
        {"200 rock 1 A / B", true, true, nullptr},
        {"200 rock 1 A / B", false, true, "CDドライブが見つかりません。"},
        {"200 rock 1 A / B", true, false, "ディスクを挿入してください。"},
    };
    for (const Case& c : cases) {
        server.Answer("cddb+query", c.query);
        CdToc::SetDriveFinder([&c] { return c.drives ? QStringList{"d"} : QStringList{}; });
        CdToc::SetTocReader([&c](CCddbToc& toc, const QString&) {
            toc = ThreeTrackToc();
            return c.disc;
        });
        answers.messages.clear();
        CCddbClient client;
        client.Search();
        EXPECT_EQ(client.HasMatch(), c.message == nullptr) << c.query;
        EXPECT_EQ(answers.MessageTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.query;
    }
    server.Answer("sites", "");
    CdToc::SetTocReader([](CCddbToc& toc, const QString&) {
        toc = ThreeTrackToc();
        return true;
    });
    answers.messages.clear();
    CCddbClient client;
    client.Search();
    EXPECT_EQ(answers.MessageTexts(), QStringList{"CDDBサーバーが見つかりません。"});
}

TEST_F(CddbClientTest, TruncatedAnswerFailsAfterTheIdleLimit)
{
    CCddbClient client;
    client.m_nIdleLimitMs = 200;
    server.Answer("cddb+lscat", "210 OK\r\nrock\r\n"); // closes without the terminator
    QStringList categories;
    EXPECT_FALSE(client.GetCategories(Server(), categories));
    QStringList good;
    server.Answer("cddb+lscat", "210 OK\r\nrock\r\nmisc\r\n.\r\n");
    ASSERT_TRUE(client.GetCategories(Server(), good)) << client.LastResponse().toStdString() << server.Requests().size();
    EXPECT_EQ(good, (QStringList{"rock", "misc"}));
    CCddbServerStat stat;
    ASSERT_TRUE(client.GetServerStat(Server(), stat));
    EXPECT_EQ(stat.m_nCurrentProto, 5);
    EXPECT_TRUE(stat.m_bGets);
    EXPECT_EQ(stat.m_nDatabaseEntries, 12);
    EXPECT_EQ(stat.m_categoryNames, (QStringList{"rock", "misc"}));
}

TEST_F(CddbClientTest, FetchSequence)
{
    const char* const twoMatches = "211 m\r\nrock 1 A / B\r\nmisc 2 C / D\r\n.\r\n";
    struct Case {
        const char* query;
        int candidateResult, selected, choice;
        bool readAnswers, changed;
        const char* text;
        bool candidatesShown;
        const char* read;  // the read request, or null when nothing may be read
    } cases[] = {
        {"200 rock 2a091c03 A / B", 0, 0, 1311, true, true, "Song 1 (long)\r\nSong 2\r\nSong 3\r\n", false,
         "cmd=cddb+read+rock+2a091c03&"},
        {twoMatches, QDialog::Accepted, 1, 1312, true, true, "The Album", true, "cmd=cddb+read+misc+00000002&"},
        // Cancel on the candidate list, or OK with no line chosen, reads nothing.
        {twoMatches, QDialog::Rejected, 1, 1311, true, false, "old", true, nullptr},
        {twoMatches, QDialog::Accepted, -1, 1311, true, false, "old", true, nullptr},
        // A read that gets no answer leaves the text as it was.
        {"200 rock 1 A / B", 0, 0, 1311, false, false, "old", false, "cmd=cddb+read+rock+00000001&"},
        {"200 rock 1 A / B", 0, 0, 0, true, false, "old", false, "cmd=cddb+read+rock+00000001&"},
    };
    for (const Case& c : cases) {
        server.Answer("cddb+query", c.query);
        server.Answer("cddb+read", c.readAnswers ? EntryAnswer(3, 3) : "");
        answers.messages.clear();
        bool candidatesShown = false;
        CddbFetch::CurrentRunners().candidate = [&](CCddbCandidateDlg& dialog) {
            candidatesShown = true;
            EXPECT_EQ(dialog.m_candidates.size(), 2);
            dialog.m_nSelected = c.selected;
            return c.candidateResult;
        };
        CddbFetch::CurrentRunners().choice = [&](CCddbChoiceDlg&) { return c.choice; };
        const size_t requestsBefore = server.Requests().size();
        QString text = "old";
        EXPECT_EQ(CddbFetch::FetchInto(text, nullptr), c.changed) << c.query;
        EXPECT_EQ(text, QString(c.text)) << c.query;
        EXPECT_EQ(candidatesShown, c.candidatesShown) << c.query;
        const auto requests = server.Requests();
        bool read = false;
        for (size_t i = requestsBefore; i < requests.size(); ++i)
            read = read || requests[i].find("cmd=cddb+read") != std::string::npos;
        EXPECT_EQ(read, c.read != nullptr) << c.query;
        if (c.read) {
            EXPECT_NE(requests.back().find(c.read), std::string::npos) << c.query;
        }
        const bool toldNoEntry = answers.MessageTexts().contains(CddbFetch::NoEntryMessage());
        EXPECT_EQ(toldNoEntry, !c.readAnswers) << c.query;
    }
}

TEST_F(CddbClientTest, AnswersWithLineFeedsOnlyAreRead)
{
    CCddbClient client;
    server.Answer("cddb+lscat", "210 OK\nrock\nmisc\n.\n");
    QStringList categories;
    ASSERT_TRUE(client.GetCategories(Server(), categories)) << client.LastResponse().toStdString();
    EXPECT_EQ(categories, (QStringList{"rock", "misc"}));
    std::string entry = EntryAnswer(3, 3);
    for (size_t at = entry.find("\r\n"); at != std::string::npos; at = entry.find("\r\n", at))
        entry.erase(at, 1);
    server.Answer("cddb+read", entry);
    CCddbEntry read;
    ASSERT_TRUE(client.ReadDisc(Server(), "rock", 0x2a091c03, read));
    EXPECT_EQ(read.m_trackTitles, (QStringList{"Song 1 (long)", "Song 2", "Song 3"}));
}

// A server that sends a byte now and then never pauses for the idle limit:
// only the deadline of the whole exchange ends it.
TEST_F(CddbClientTest, DrippingServerIsLeftAtTheDeadline)
{
    CCddbClient client;
    client.m_nDeadlineMs = 700;
    server.Answer("sites", std::string(kSites), 150);
    QElapsedTimer clock;
    clock.start();
    client.Search();
    EXPECT_LT(clock.elapsed(), 5000);  // the whole answer would take some 40 s
    EXPECT_FALSE(client.HasMatch());
    EXPECT_EQ(answers.MessageTexts(), QStringList{"CDDBサーバーが見つかりません。"});
}

TEST(CddbDecode, ByTheProtocolLevel)
{
    const QString titles = QStringLiteral("夏の曲 ｱｲｳ");
    const QByteArray sjis = Codepage932::FromUnicode(titles);
    const QByteArray utf8 = titles.toUtf8();
    EXPECT_EQ(Cddb::DecodeAnswer(sjis, 5), titles);
    EXPECT_EQ(Cddb::DecodeAnswer(utf8, 6), titles);
    // Bytes that are not UTF-8 at level 6 are read as code page 932.
    EXPECT_EQ(Cddb::DecodeAnswer(sjis, 6), titles);
    EXPECT_EQ(Cddb::DecodeAnswer("plain ascii", 5), QString("plain ascii"));
}

TEST_F(CddbClientTest, TitlesAreDecodedAsTheServersLevelSays)
{
    const QString title = QStringLiteral("東京の夜");
    struct Case {
        int level;
        QByteArray bytes;
    } cases[] = {
        {5, Codepage932::FromUnicode(title)},
        {6, title.toUtf8()},
        {6, Codepage932::FromUnicode(title)},
    };
    for (const Case& c : cases) {
        StatSays(c.level);
        server.Answer("cddb+query", "200 rock 2a091c03 A / B");
        std::string entry = EntryAnswer(3, 3);
        const std::string song2 = "Song 2";
        entry.replace(entry.find(song2), song2.size(), c.bytes.toStdString());
        server.Answer("cddb+read", entry);
        CCddbClient client;
        client.Search();
        ASSERT_TRUE(client.HasMatch()) << c.level;
        EXPECT_EQ(client.AnswerProtocolLevel(), c.level);
        EXPECT_EQ(client.ReadEntry(0).m_trackTitles.value(1), title) << c.level;
    }
}

// The exchange runs away from the event loop: the window keeps answering,
// the progress dialog shows, and its キャンセル ends the fetch at once, also
// above a modal dialog.
TEST_F(CddbClientTest, ProgressDialogKeepsTheWindowAnsweringAndCancels)
{
    server.Answer("cddb+query", "200 rock 2a091c03 A / B\r\n", 300);
    ChooseFirstTrackList();
    QDialog owner;
    owner.setModal(true);
    owner.show();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    bool clicked = false;
    QTimer::singleShot(400, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<CProgressDlg*>(window);
            if (!progress || !progress->isVisible() || progress->windowTitle() != QStringLiteral("CDDB"))
                continue;
            auto* cancel = progress->findChild<QPushButton*>("2");
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
            // Through the window system, where a modal window would hold the click back.
            EXPECT_EQ(QApplication::activeModalWidget(), progress);
            QWindow* handle = progress->windowHandle();
            ASSERT_NE(handle, nullptr);
            QTest::mouseClick(handle, Qt::LeftButton, {}, cancel->mapTo(progress, cancel->rect().center()));
            clicked = true;
        }
    });
    QString text = "old";
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(CddbFetch::FetchInto(text, &owner));
    EXPECT_LT(clock.elapsed(), 5000);  // the dripped answer would take 15 s
    EXPECT_TRUE(clicked);
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(text, QString("old"));
    EXPECT_TRUE(answers.MessageTexts().isEmpty());
    EXPECT_TRUE(owner.isEnabled());
}

TEST(CddbDialogs, CandidateListAndChoiceButtons)
{
    CCddbCandidateDlg candidates;
    candidates.m_candidates = {"[rock] A / B", "[misc] C / D"};
    QTimer::singleShot(0, &candidates, [&] {
        auto* list = candidates.findChild<QListWidget*>("1314");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        candidates.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(candidates.exec(), QDialog::Accepted);
    EXPECT_EQ(candidates.m_nSelected, 1);
    CCddbChoiceDlg choice;
    EXPECT_EQ(choice.windowTitle(), QString("CDDB"));
    QTimer::singleShot(0, &choice, [&] { choice.findChild<QPushButton*>("1312")->click(); });
    EXPECT_EQ(choice.exec(), 1312);
}
