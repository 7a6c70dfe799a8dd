#include "document/CddbClient.h"

#include "common/ProfileHelper.h"
#include "document/CddbSocket.h"
#include "platform/UserPrompt.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr qsizetype kMaxResponseBytes = 1 << 20; // far beyond any real disc entry
const char* const kTerminator = "\r\n.\r\n";

int DigitSum(int n)
{
    int sum = 0;
    for (; n > 0; n /= 10)
        sum += n % 10;
    return sum;
}

int Seconds(const CCddbMsf& msf) { return msf.minute * 60 + msf.second; }

// Everything after the first empty line of the HTTP header; empty when there is none.
QString SkipHttpHeader(const QByteArray& bytes)
{
    qsizetype end = bytes.indexOf("\r\n\r\n");
    qsizetype length = 4;
    const qsizetype lfEnd = bytes.indexOf("\n\n");
    if (end < 0 || (lfEnd >= 0 && lfEnd < end)) {
        end = lfEnd;
        length = 2;
    }
    if (end < 0)
        return {};
    return QString::fromUtf8(bytes.mid(end + length));
}

} // namespace

CCddbClient::CCddbClient() = default;

CCddbSite CCddbClient::DefaultServer()
{
    CCddbSite site;
    site.m_strHost = CProfileHelper::GetProfileString(QStringLiteral("Cddb"), QStringLiteral("Host"),
                                                      QStringLiteral("gnudb.gnudb.org"));
    site.m_nPort = CProfileHelper::GetProfileInt(QStringLiteral("Cddb"), QStringLiteral("Port"), 80);
    return site;
}

QString CCddbClient::GetHelloString() const
{
    return QStringLiteral("hello=%1+%2+%3+%4&proto=%5")
        .arg(GetUserName(), GetHostName(), m_strClientName, m_strClientVersion)
        .arg(m_nProtocolLevel);
}

uint32_t CCddbClient::ComputeDiscId(const CCddbToc& toc)
{
    const int tracks = toc.TrackCount();
    if (tracks < 1)
        return 0;
    int n = 0;
    for (int i = 0; i < tracks; ++i)
        n += DigitSum(Seconds(toc.positions[size_t(i)]));
    const int t = Seconds(toc.positions.back()) - Seconds(toc.positions.front());
    return (uint32_t(n % 255) << 24) | (uint32_t(t & 0xffff) << 8) | uint32_t(tracks & 0xff);
}

bool CCddbClient::GetDiscId(CCddbToc& toc, uint32_t& discId) const
{
    if (!ReadToc(toc) || toc.TrackCount() < 1)
        return false;
    discId = ComputeDiscId(toc);
    return true;
}

QString CCddbClient::QueryArguments(const CCddbToc& toc, uint32_t discId)
{
    QStringList offsets;
    for (int i = 0; i < toc.TrackCount(); ++i)
        offsets << QString::number(toc.positions[size_t(i)].TotalFrames());
    const int leadOutSec = toc.positions.empty() ? 0 : toc.positions.back().TotalFrames() / 75;
    return QStringLiteral("%1+%2+%3+%4")
        .arg(QString::asprintf("%08x", discId))
        .arg(toc.TrackCount())
        .arg(offsets.join(QLatin1Char('+')))
        .arg(leadOutSec);
}

bool CCddbClient::ReceiveResponse(CCddbSocket& socket, bool stopAtSingleLine)
{
    QByteArray received;
    QElapsedTimer sinceArrival;
    sinceArrival.start();
    char chunk[4096];
    for (;;) {
        if (sinceArrival.elapsed() > m_nIdleLimitMs) {
            m_strLastResponse = QString::fromUtf8(received);
            return false;
        }
        const int readable = socket.Readable();
        if (readable < 0)
            return false;
        if (readable == 0) {
            QThread::msleep(10);
            continue;
        }
        const long n = socket.Receive(chunk, long(sizeof chunk));
        if (n <= 0 || received.size() + n > kMaxResponseBytes) {
            m_strLastResponse = QString::fromUtf8(received);
            return false;
        }
        received.append(chunk, n);
        sinceArrival.restart();
        if (stopAtSingleLine) {
            const QString answer = SkipHttpHeader(received);
            if (answer.size() >= 3 && !Cddb::IsListCode(Cddb::StatusCode(answer)))
                break;
        }
        const qsizetype end = received.indexOf(kTerminator);
        if (end >= 0) {
            received.truncate(end);
            break;
        }
    }
    m_strLastResponse = SkipHttpHeader(received);
    return true;
}

bool CCddbClient::RunCommand(const CCddbSite& site, const QString& command, bool stopAtSingleLine)
{
    m_strLastResponse.clear();
    CCddbSocket socket;
    if (!socket.Connect(site.m_strHost, site.m_nPort))
        return false;
    const QString request = QStringLiteral("GET %1?cmd=%2&%3 HTTP/1.0\r\n\r\n")
                                .arg(site.m_strCgiPath, command, GetHelloString());
    if (!socket.Send(request.toUtf8()))
        return false;
    return ReceiveResponse(socket, stopAtSingleLine);
}

bool CCddbClient::GetSites(const CCddbSite& site, std::vector<CCddbSite>& sites)
{
    return RunCommand(site, QStringLiteral("sites"), false) && Cddb::ParseSites(m_strLastResponse, sites);
}

bool CCddbClient::GetSitesFrom(const QString& host, const QString& cgiPath, int port, std::vector<CCddbSite>& sites)
{
    CCddbSite site;
    site.m_strHost = host;
    site.m_strCgiPath = cgiPath;
    site.m_nPort = port;
    return GetSites(site, sites);
}

bool CCddbClient::GetCategories(const CCddbSite& site, QStringList& categories)
{
    return RunCommand(site, QStringLiteral("cddb+lscat"), false) && Cddb::ParseCategories(m_strLastResponse, categories);
}

bool CCddbClient::GetServerStat(const CCddbSite& site, CCddbServerStat& stat)
{
    return RunCommand(site, QStringLiteral("stat"), false) && Cddb::ParseServerStat(m_strLastResponse, stat);
}

bool CCddbClient::Query(const CCddbSite& site, const CCddbToc& toc, uint32_t discId, std::vector<CCddbMatch>& matches)
{
    return RunCommand(site, QStringLiteral("cddb+query+") + QueryArguments(toc, discId), true)
        && Cddb::ParseQuery(m_strLastResponse, matches);
}

bool CCddbClient::ReadDisc(const CCddbSite& site, const QString& category, uint32_t discId, CCddbEntry& entry)
{
    const QString command = QStringLiteral("cddb+read+%1+%2").arg(category, QString::asprintf("%08x", discId));
    if (!RunCommand(site, command, false))
        return false;
    const bool ok = Cddb::ParseEntry(m_strLastResponse, entry);
    if (entry.m_dwDiscId != discId)
        entry.m_dwDiscId = discId;
    return ok;
}

void CCddbClient::Search()
{
    m_matches.clear();
    if (FindCdDrives().isEmpty()) {
        UserPrompt::MessageBox(QStringLiteral("CDドライブが見つかりません。"), MB_OK);
        return;
    }
    CCddbToc toc;
    uint32_t discId = 0;
    if (!GetDiscId(toc, discId)) {
        UserPrompt::MessageBox(QStringLiteral("ディスクを挿入してください。"), MB_OK);
        return;
    }
    const CCddbSite server = DefaultServer();
    std::vector<CCddbSite> sites;
    if (!GetSitesFrom(server.m_strHost, server.m_strCgiPath, server.m_nPort, sites) || sites.empty()) {
        UserPrompt::MessageBox(QStringLiteral("CDDBサーバーが見つかりません。"), MB_OK);
        return;
    }
    std::vector<CCddbSite> moreSites;
    QStringList categories;
    CCddbServerStat stat;
    if (!GetSites(sites.front(), moreSites) || !GetCategories(server, categories) || !GetServerStat(server, stat))
        return;
    if (!GetDiscId(toc, discId))
        return;
    if (!Query(server, toc, discId, m_matches) || m_matches.empty()) {
        m_matches.clear();
        UserPrompt::MessageBox(QStringLiteral("データがサーバー上に見つかりませんでした。"), MB_OK);
    }
}

void CCddbClient::GetMatchList(QStringList& list) const
{
    for (const CCddbMatch& match : m_matches)
        list << QStringLiteral("[%1] %2 / %3").arg(match.m_strCategory, match.m_strArtist, match.m_strTitle);
}

CCddbEntry CCddbClient::ReadEntry(int matchIndex)
{
    CCddbEntry entry;
    if (matchIndex < 0 || matchIndex >= int(m_matches.size()))
        return entry;
    const CCddbMatch& match = m_matches[size_t(matchIndex)];
    ReadDisc(DefaultServer(), match.m_strCategory, match.m_dwDiscId, entry);
    return entry;
}
