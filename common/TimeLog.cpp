#include "common/TimeLog.h"

#include "common/FileHelpers.h"
#include "common/NumberFormat.h"
#include "platform/Codepage932.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

int64_t monotonicNanoseconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

CTimeLog::Clock& currentClock()
{
    static CTimeLog::Clock current = monotonicNanoseconds;
    return current;
}

CTimeLog* g_applicationLog = nullptr;

}   // namespace

CTimeLog::CTimeLog()
{
    Start();
}

void CTimeLog::SetClock(Clock newClock)
{
    currentClock() = newClock ? std::move(newClock) : Clock(monotonicNanoseconds);
}

void CTimeLog::SetApplicationLog(CTimeLog* log)
{
    g_applicationLog = log;
}

CTimeLog* CTimeLog::ApplicationLog()
{
    return g_applicationLog;
}

uint32_t CTimeLog::nowTenths()
{
    // Tenths of a millisecond, rounded: 0.5 added, then truncated.
    const int64_t ns = currentClock()();
    return uint32_t(int64_t(double(ns) / 100000.0 + 0.5));
}

void CTimeLog::Start()
{
    m_start = nowTenths();
}

double CTimeLog::ElapsedMs() const
{
    return int32_t(nowTenths() - m_start) * 0.1;
}

QByteArray CTimeLog::FormatLine(const QString& label, int32_t elapsedTenths, int32_t differenceTenths)
{
    return Codepage932::FromUnicode(label) + "  " + FormatG(elapsedTenths * 0.1) + "ms Dif "
        + FormatG(differenceTenths * 0.1) + "ms\r\n";
}

void CTimeLog::Log(const QString& label)
{
    const uint32_t elapsed = nowTenths() - m_start;
    const uint32_t previous = m_last;
    m_last = elapsed;
    const QByteArray line = FormatLine(label, int32_t(elapsed), int32_t(elapsed - previous));

    QFile file(GetAppFilePath(QStringLiteral("log.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
}

void WriteLog(const QString& label)
{
    if (CTimeLog* log = CTimeLog::ApplicationLog())
        log->Log(label);
}
