#include "document/CddbClient.h"

#include "common/ProfileHelper.h"
#include "document/CddbSocket.h"
#include "platform/UserPrompt.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr qsizetype kMaxResponseBytes = 1 << 20; // far beyond any real disc entry
// How often a wait looks at the cancel flag and the deadline.
constexpr int kPollSliceMs = 50;
constexpr int kConnectTimeoutMs = 5000;

int DigitSum(int n)
{
    int sum = 0;
    for (; n > 0; n /= 10)
        sum += n % 10;
    return sum;
}

int Seconds(const CCddbMsf& msf) { return msf.minute * 60 + msf.second; }

// Everything after the first empty line of the HTTP header; empty when there is none.
QByteArray SkipHttpHeader(const QByteArray& bytes)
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
    return bytes.mid(end + length);
}

// Where the closing line "." begins with the line end before it; -1 before
// it has come. Servers end lines with CR LF, some with LF alone.
qsizetype TerminatorAt(const QByteArray& bytes)
{
    for (qsizetype from = 0;;) {
        const qsizetype dot = bytes.indexOf("\n.", from);
        if (dot < 0)
            return -1;
        const qsizetype after = dot + 2;
        const bool lineEnds = after < bytes.size() &&
                              (bytes[after] == '\n' || (bytes[after] == '\r' && after + 1 < bytes.size() && bytes[after + 1] == '\n'));
        if (lineEnds)
            return dot > 0 && bytes[dot - 1] == '\r' ? dot - 1 : dot;
        from = dot + 1;
    }
}

} // namespace

CCddbClient::CCddbClient() : m_server(DefaultServer()) {}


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
    const auto keep = [&] { m_strLastResponse = Cddb::DecodeAnswer(received, m_nAnswerLevel); };
    for (;;) {
        // A pause of the idle limit ends it, and so does the whole exchange's
        // deadline: a server sending a byte now and then never pauses.
        if (Stopped() || sinceArrival.elapsed() > m_nIdleLimitMs) {
            keep();
            return false;
        }
        const int readable = socket.WaitReadable(kPollSliceMs);
        if (readable < 0)
            return false;
        if (readable == 0)
            continue;
        const long n = socket.Receive(chunk, long(sizeof chunk));
        if (n <= 0 || received.size() + n > kMaxResponseBytes) {
            keep();
            return false;
        }
        received.append(chunk, n);
        sinceArrival.restart();
        if (stopAtSingleLine) {
            const QByteArray answer = SkipHttpHeader(received);
            if (answer.size() >= 3 && !Cddb::IsListCode(Cddb::StatusCode(QString::fromLatin1(answer.left(3)))))
                break;
        }
        const qsizetype end = TerminatorAt(received);
        if (end >= 0) {
            received.truncate(end);
            break;
        }
    }
    m_strLastResponse = Cddb::DecodeAnswer(SkipHttpHeader(received), m_nAnswerLevel);
    return true;
}

bool CCddbClient::RunCommand(const CCddbSite& site, const QString& command, bool stopAtSingleLine)
{
    m_strLastResponse.clear();
    if (Stopped())
        return false;
    CCddbSocket socket;
    const int connectMs = int(std::min<qint64>(kConnectTimeoutMs, m_deadline.remainingTime()));
    if (!socket.Connect(site.m_strHost, site.m_nPort, connectMs < 0 ? kConnectTimeoutMs : connectMs, &m_bCancel))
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
    if (!RunCommand(site, QStringLiteral("stat"), false) || !Cddb::ParseServerStat(m_strLastResponse, stat))
        return false;
    if (stat.m_nCurrentProto > 0)
        m_nAnswerLevel = stat.m_nCurrentProto;
    return true;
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
    ShowSearchMessage(FindMatches());
}

CCddbClient::SearchResult CCddbClient::FindMatches()
{
    m_matches.clear();
    StartExchange();
    if (FindCdDrives().isEmpty())
        return SearchResult::noDrive;
    CCddbToc toc;
    uint32_t discId = 0;
    if (!GetDiscId(toc, discId))
        return SearchResult::noDisc;
    Step();
    std::vector<CCddbSite> sites;
    if (!GetSitesFrom(m_server.m_strHost, m_server.m_strCgiPath, m_server.m_nPort, sites) || sites.empty())
        return Failed(SearchResult::noServer);
    Step();
    // The sites the server lists are not asked: the look-up stays with the
    // server the user configured.
    QStringList categories;
    CCddbServerStat stat;
    if (!GetCategories(m_server, categories))
        return Failed(SearchResult::failed);
    Step();
    if (!GetServerStat(m_server, stat))
        return Failed(SearchResult::failed);
    Step();
    if (!GetDiscId(toc, discId))
        return SearchResult::failed;
    if (!Query(m_server, toc, discId, m_matches) || m_matches.empty()) {
        m_matches.clear();
        return Failed(SearchResult::notFound);
    }
    Step();
    return SearchResult::found;
}

QString CCddbClient::SearchMessage(SearchResult result)
{
    switch (result) {
    case SearchResult::noDrive: return QStringLiteral("CDドライブが見つかりません。");
    case SearchResult::noDisc: return QStringLiteral("ディスクを挿入してください。");
    case SearchResult::noServer: return QStringLiteral("CDDBサーバーが見つかりません。");
    case SearchResult::notFound: return QStringLiteral("データがサーバー上に見つかりませんでした。");
    case SearchResult::found:
    case SearchResult::failed:
    case SearchResult::cancelled: break;
    }
    return {};
}

void CCddbClient::ShowSearchMessage(SearchResult result)
{
    const QString message = SearchMessage(result);
    if (!message.isEmpty())
        UserPrompt::MessageBox(message, MB_OK);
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
    StartExchange();
    ReadDisc(m_server, match.m_strCategory, match.m_dwDiscId, entry);
    Step();
    return entry;
}
