#pragma once
// Looks up the audio CD in the drive on a CD-database server that speaks
// the CDDB protocol over HTTP/1.0: one connection per command, the answers
// read up to the closing ".". The client talks only to the configured
// server (the Cddb settings). A look-up and a read each have a deadline as a
// whole, so a server that answers a byte at a time cannot hold the program;
// both can be cancelled from another thread, and the network steps show no
// window, so they can run away from the user interface.

#include "document/CdToc.h"
#include "document/CddbTypes.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

class CCddbSocket;

class CCddbClient {
public:
    // How a look-up ended; each but found and failed has its message.
    enum class SearchResult { found, noDrive, noDisc, noServer, failed, notFound, cancelled };
    // The steps of a look-up, for a progress display.
    static constexpr int kSearchSteps = 5;

    // Takes the configured server.
    CCddbClient();
    virtual ~CCddbClient() = default;

    // The whole look-up; fills the matches and shows its own messages.
    void Search();
    // The look-up without any window (safe on a worker thread).
    SearchResult FindMatches();
    // Shows what the user is told about that end; nothing for found, failed and cancelled.
    static void ShowSearchMessage(SearchResult result);
    static QString SearchMessage(SearchResult result);

    bool HasMatch() const { return !m_matches.empty(); }
    bool HasMultipleMatches() const { return m_matches.size() > 1; }
    const std::vector<CCddbMatch>& Matches() const { return m_matches; }
    // Appends "[category] artist / title" for each match.
    void GetMatchList(QStringList& list) const;
    // The entry of one match as far as it was read (empty when no answer came).
    CCddbEntry ReadEntry(int matchIndex);

    // Stops the exchange at its next step; the client stays stopped.
    void RequestCancel() { m_bCancel = true; }
    bool IsCancelled() const { return m_bCancel; }
    // The steps done so far of the look-up (kSearchSteps) or of a read (one).
    int Progress() const { return m_nProgress; }

    // The server every look-up goes to (a setting).
    static CCddbSite DefaultServer();
    const CCddbSite& Server() const { return m_server; }

    // ---- the lower steps ----
    static QStringList FindCdDrives() { return CdToc::FindCdDrives(); }
    static bool ReadToc(CCddbToc& toc) { return CdToc::ReadToc(toc); }
    static uint32_t ComputeDiscId(const CCddbToc& toc);
    bool GetDiscId(CCddbToc& toc, uint32_t& discId) const;
    bool GetSites(const CCddbSite& site, std::vector<CCddbSite>& sites);
    bool GetSitesFrom(const QString& host, const QString& cgiPath, int port, std::vector<CCddbSite>& sites);
    bool GetCategories(const CCddbSite& site, QStringList& categories);
    // Also takes the server's protocol level, by which later answers are read.
    bool GetServerStat(const CCddbSite& site, CCddbServerStat& stat);
    bool Query(const CCddbSite& site, const CCddbToc& toc, uint32_t discId, std::vector<CCddbMatch>& matches);
    bool ReadDisc(const CCddbSite& site, const QString& category, uint32_t discId, CCddbEntry& entry);

    static QString QueryArguments(const CCddbToc& toc, uint32_t discId);
    const QString& LastResponse() const { return m_strLastResponse; }
    int AnswerProtocolLevel() const { return m_nAnswerLevel; }

    int m_nIdleLimitMs = 2000;
    // One whole exchange (a look-up, or a read) ends by then.
    int m_nDeadlineMs = 10000;

protected:
    virtual QString GetHelloString() const;
    virtual QString GetUserName() const { return QStringLiteral("Tavrelin"); }
    virtual QString GetHostName() const { return QStringLiteral("Tavrelin"); }
    // Reads until the terminator; a query (stopAtSingleLine) also stops at a one-line status.
    virtual bool ReceiveResponse(CCddbSocket& socket, bool stopAtSingleLine);

private:
    // Sends "cmd=<command>&hello" and leaves the CDDB answer (header skipped) in m_strLastResponse.
    bool RunCommand(const CCddbSite& site, const QString& command, bool stopAtSingleLine);
    bool Stopped() const { return m_bCancel || m_deadline.hasExpired(); }
    // A look-up or a read begins: its steps count from none, its deadline from now.
    void StartExchange()
    {
        m_nProgress = 0;
        m_deadline = QDeadlineTimer(m_nDeadlineMs);
    }
    void Step() { ++m_nProgress; }
    // The search's end once the network has failed.
    SearchResult Failed(SearchResult otherwise) const { return m_bCancel ? SearchResult::cancelled : otherwise; }

    CCddbSite m_server;
    QString m_strLastResponse;
    QString m_strClientName = QStringLiteral("Kartelo");
    QString m_strClientVersion = QStringLiteral("2");
    int m_nProtocolLevel = 5;
    int m_nAnswerLevel = 5;
    std::vector<CCddbMatch> m_matches;
    std::atomic<bool> m_bCancel{false};
    std::atomic<int> m_nProgress{0};
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
};
