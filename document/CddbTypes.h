#pragma once
// What a CD-database server tells: its sites, the matches of a query, its
// status and one disc entry in the xmcd form.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The answers come from outside: no list grows past these.
constexpr int kCddbMaxLines = 4000;
constexpr int kCddbMaxLineChars = 4096;
constexpr int kCddbMaxTracks = 200;

struct CCddbSite {
    QString m_strHost;
    int m_nPort = 80;
    QString m_strCgiPath = QStringLiteral("/~cddb/cddb.cgi");
    int m_nNorth = 1;
    int m_nLatitudeMinutes = 0;
    int m_nEast = 1;
    int m_nLongitudeMinutes = 0;
    QString m_strDescription;

    // One line of a sites answer; false (and unchanged) when it is not an http site.
    bool Parse(const QString& line);
};

struct CCddbMatch {
    QString m_strCategory;
    uint32_t m_dwDiscId = 0;
    QString m_strArtist;
    QString m_strTitle;

    bool Parse(const QString& line);
};

struct CCddbEntry {
    std::vector<int> m_trackOffsets;
    int m_nDiscLengthSec = 0;
    int m_nRevision = 0;
    QString m_strSubmitter, m_strSubmitterVersion, m_strSubmitterNote;
    uint32_t m_dwDiscId = 0;
    QString m_strArtist, m_strTitle;
    QStringList m_trackTitles;
    QString m_strExtendedData;
    QStringList m_trackExtendedData;
    std::vector<int> m_playOrder;
    int m_nYear = 0;
    QString m_strGenre;
};

struct CCddbServerStat {
    int m_nCurrentProto = 0, m_nMaxProto = 0;
    bool m_bGets = false, m_bUpdates = false, m_bPosting = false, m_bQuotes = false;
    int m_nCurrentUsers = 0, m_nMaxUsers = 0;
    bool m_bStripExt = false;
    int m_nDatabaseEntries = 0;
    QStringList m_categoryNames;
    std::vector<int> m_categoryCounts;
    QStringList m_pendingNames;
    std::vector<int> m_pendingCounts;
};

namespace Cddb {

// The text of an answer's bytes as the protocol level of the exchange says:
// UTF-8 from level 6 on (code page 932 when the bytes are not valid UTF-8,
// as some servers still send them), code page 932 below it.
QString DecodeAnswer(const QByteArray& bytes, int protocolLevel);

// The status code in the first three characters, -1 when there are fewer.
int StatusCode(const QString& answer);
bool IsListCode(int code);
// The lines of an answer (CR LF or LF), each cut to kCddbMaxLineChars, at most kCddbMaxLines.
QStringList SplitLines(const QString& answer);

bool ParseSites(const QString& answer, std::vector<CCddbSite>& sites);
bool ParseCategories(const QString& answer, QStringList& categories);
bool ParseServerStat(const QString& answer, CCddbServerStat& stat);
// Fills matches; false for an unexpected code or when nothing matched.
bool ParseQuery(const QString& answer, std::vector<CCddbMatch>& matches);
// A code outside 210..219 leaves the entry alone and counts as success.
bool ParseEntry(const QString& answer, CCddbEntry& entry);

} // namespace Cddb
