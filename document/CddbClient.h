#pragma once
// Looks up the audio CD in the drive on a CD-database server that speaks
// the CDDB protocol over HTTP/1.0: one connection per command, the answers
// read up to the closing ".".

#include "document/CdToc.h"
#include "document/CddbTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CCddbSocket;

class CCddbClient {
public:
    CCddbClient();
    virtual ~CCddbClient() = default;

    // The whole look-up; fills the matches and shows its own messages.
    void Search();
    bool HasMatch() const { return !m_matches.empty(); }
    bool HasMultipleMatches() const { return m_matches.size() > 1; }
    const std::vector<CCddbMatch>& Matches() const { return m_matches; }
    // Appends "[category] artist / title" for each match.
    void GetMatchList(QStringList& list) const;
    // The entry of one match as far as it was read (empty when no answer came).
    CCddbEntry ReadEntry(int matchIndex);

    // The server every look-up starts from (a setting).
    static CCddbSite DefaultServer();

    // ---- the lower steps ----
    static QStringList FindCdDrives() { return CdToc::FindCdDrives(); }
    static bool ReadToc(CCddbToc& toc) { return CdToc::ReadToc(toc); }
    static uint32_t ComputeDiscId(const CCddbToc& toc);
    bool GetDiscId(CCddbToc& toc, uint32_t& discId) const;
    bool GetSites(const CCddbSite& site, std::vector<CCddbSite>& sites);
    bool GetSitesFrom(const QString& host, const QString& cgiPath, int port, std::vector<CCddbSite>& sites);
    bool GetCategories(const CCddbSite& site, QStringList& categories);
    bool GetServerStat(const CCddbSite& site, CCddbServerStat& stat);
    bool Query(const CCddbSite& site, const CCddbToc& toc, uint32_t discId, std::vector<CCddbMatch>& matches);
    bool ReadDisc(const CCddbSite& site, const QString& category, uint32_t discId, CCddbEntry& entry);

    static QString QueryArguments(const CCddbToc& toc, uint32_t discId);
    const QString& LastResponse() const { return m_strLastResponse; }

    int m_nIdleLimitMs = 2000;

protected:
    virtual QString GetHelloString() const;
    virtual QString GetUserName() const { return QStringLiteral("Tavrelin"); }
    virtual QString GetHostName() const { return QStringLiteral("Tavrelin"); }
    // Reads until the terminator; a query (stopAtSingleLine) also stops at a one-line status.
    virtual bool ReceiveResponse(CCddbSocket& socket, bool stopAtSingleLine);

private:
    // Sends "cmd=<command>&hello" and leaves the CDDB answer (header skipped) in m_strLastResponse.
    bool RunCommand(const CCddbSite& site, const QString& command, bool stopAtSingleLine);

    QString m_strLastResponse;
    QString m_strClientName = QStringLiteral("Kartelo");
    QString m_strClientVersion = QStringLiteral("2");
    int m_nProtocolLevel = 5;
    std::vector<CCddbMatch> m_matches;
};
