// The paper-set download against servers on 127.0.0.1, honest and hostile:
// only a whole paper set takes the place of an earlier download.

#include "common/ProfileHelper.h"
#include "paper/PaperSet.h"
#include "paper/PaperUpdate.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray PaperSetBytes(const TempProgramFolder& folder, int papers)
{
    CPaperSet set;
    for (int i = 0; i < papers; ++i) {
        auto paper = std::make_unique<CPolyPaper>();
        paper->m_strName = QStringLiteral("用紙%1").arg(i);
        set.Add(std::move(paper));
    }
    const QString path = folder.File(QStringLiteral("served.kem"));
    EXPECT_TRUE(set.SaveFile(path));
    return folder.ReadFile(QStringLiteral("served.kem"));
}

void ServeFrom(const LoopbackHttpServer& server)
{
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("PaperDownloadUrl"), server.Address());
}

const QByteArray kClosingHead = LoopbackHttpServer::Head("HTTP/1.1 200 OK", "Connection: close\r\n");

}  // namespace

TEST(PaperDownloadDamaged, OnlyAWholePaperSetReplacesTheEarlierDownload)
{
    TempProgramFolder folder;
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
    const QByteArray set = PaperSetBytes(folder, 40);
    const QByteArray chunked = LoopbackHttpServer::Head("HTTP/1.1 200 OK", "Transfer-Encoding: chunked\r\n");
    struct Case {
        const char* name;
        QByteArray answer;
        LoopbackHttpServer::Ending ending;
    } cases[] = {
        {"cut short without a length", kClosingHead + set.left(set.size() / 2), LoopbackHttpServer::Ending::close},
        {"a page that is no paper set", kClosingHead + "<html>メンテナンス中</html>", LoopbackHttpServer::Ending::close},
        {"malformed chunks", chunked + "zz\r\n" + set + "\r\n0\r\n\r\n", LoopbackHttpServer::Ending::close},
        {"without end", kClosingHead + set, LoopbackHttpServer::Ending::endless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile(QStringLiteral("default.ke2"), "earlier");
        LoopbackHttpServer server(c.answer, c.ending);
        ServeFrom(server);
        EXPECT_NE(PaperUpdate::DownloadNewestSet(), QString());
        EXPECT_EQ(folder.ReadFile(QStringLiteral("default.ke2")), QByteArray("earlier"));
    }
    // The whole set, its end told only by the closed connection, is taken.
    LoopbackHttpServer server(kClosingHead + set);
    ServeFrom(server);
    EXPECT_EQ(PaperUpdate::DownloadNewestSet(), QString());
    EXPECT_EQ(folder.ReadFile(QStringLiteral("default.ke2")), set);
    EXPECT_TRUE(server.LastRequest().startsWith("GET /archive/default.kem "));
}
