#include "document/CddbClient.h"
#include "document/CddbDlgs.h"

#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A CDDB-over-HTTP server on 127.0.0.1: each command gets its scripted answer.
class FakeCddbServer {
public:
    FakeCddbServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 8);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeCddbServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    int Port() const { return m_port; }
    // The CDDB answer for requests whose cmd starts with prefix ("" = close without answer).
    void Answer(const std::string& prefix, const std::string& cddb)
    {
        std::lock_guard lock(m_mutex);
        m_answers[prefix] = cddb;
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd fd{m_listen, POLLIN, 0};
            if (poll(&fd, 1, 20) != 1)
                continue;
            const int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0)
                Handle(client);
        }
    }
    void Handle(int client)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, size_t(n));
        }
        std::string reply;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request.substr(0, request.find("\r\n")));
            const size_t cmd = request.find("cmd=");
            for (const auto& [prefix, answer] : m_answers)
                if (cmd != std::string::npos && request.compare(cmd + 4, prefix.size(), prefix) == 0)
                    reply = answer;
        }
        if (!reply.empty()) {
            const std::string whole = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + reply;
            send(client, whole.data(), whole.size(), MSG_NOSIGNAL);
        }
        close(client);
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    std::vector<std::string> m_requests;
};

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
        sites.replace(sites.find("PORT"), 4, std::to_string(server.Port()));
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

    TempProgramFolder folder;
    FakeCddbServer server;
    ScriptedAnswerer answers;
};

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

TEST_F(CddbClientTest, SearchWalksTheServerAndKeepsThreeMatches)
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
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], "GET /~cddb/cddb.cgi?cmd=sites&hello=Tavrelin+Tavrelin+Kartelo+2&proto=5 HTTP/1.0");
    EXPECT_NE(requests[4].find("cmd=cddb+query+" + QString::asprintf("%08x", CCddbClient::ComputeDiscId(ThreeTrackToc())).toStdString()
                               + "+3+5250+22500+92250+2400&"),
              std::string::npos);
    const CCddbEntry entry = client.ReadEntry(0);
    EXPECT_EQ(entry.m_trackTitles.size(), 3);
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
    struct Case {
        const char* query;
        int candidateResult, selected, choice;
        bool readAnswers, changed;
        const char* text;
        bool candidatesShown;
    } cases[] = {
        {"200 rock 2a091c03 A / B", 0, 0, 1311, true, true, "Song 1 (long)\r\nSong 2\r\nSong 3\r\n", false},
        {"211 m\r\nrock 1 A / B\r\nmisc 2 C / D\r\n.\r\n", QDialog::Rejected, 1, 1312, true, true, "The Album", true},
        {"211 m\r\nrock 1 A / B\r\nmisc 2 C / D\r\n.\r\n", QDialog::Accepted, -1, 0, true, false, "old", true},
        {"200 rock 1 A / B", 0, 0, 1311, false, true, "", false},
    };
    for (const Case& c : cases) {
        server.Answer("cddb+query", c.query);
        server.Answer("cddb+read", c.readAnswers ? EntryAnswer(3, 3) : "");
        bool candidatesShown = false;
        CddbFetch::CurrentRunners().candidate = [&](CCddbCandidateDlg& dialog) {
            candidatesShown = true;
            EXPECT_EQ(dialog.m_candidates.size(), 2);
            dialog.m_nSelected = c.selected;
            return c.candidateResult;
        };
        CddbFetch::CurrentRunners().choice = [&](CCddbChoiceDlg&) { return c.choice; };
        QString text = "old";
        EXPECT_EQ(CddbFetch::FetchInto(text, nullptr), c.changed) << c.query;
        EXPECT_EQ(text, QString(c.text)) << c.query;
        EXPECT_EQ(candidatesShown, c.candidatesShown) << c.query;
        // Cancel, or OK with no line selected, reads the first match.
        const std::string read = std::string(c.query).find("2a091c03") != std::string::npos ? "cmd=cddb+read+rock+2a091c03&" : "cmd=cddb+read+rock+00000001&";
        EXPECT_NE(server.Requests().back().find(read), std::string::npos) << c.query;
    }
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
