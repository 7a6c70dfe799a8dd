#pragma once
// The timing log of the application: labelled lines with the time since the
// start and since the previous line, appended to "log.log" in the program
// folder. The clock runs from construction.
//
// Times are kept in tenths of a millisecond as 32-bit values, so the
// difference of two readings stays right across a wrap of the counter.

#include <QString>

#include <cstdint>
#include <functional>

class CTimeLog {
public:
    CTimeLog();
    virtual ~CTimeLog() = default;

    // Restarts the clock; every logged time runs from here.
    void Start();
    // Appends "<label>  <elapsed>ms Dif <since the previous line>ms\r\n".
    // A log file that cannot be opened is skipped silently.
    void Log(const QString& label);
    // The line Log would write for these two times (tenths of a millisecond).
    static QByteArray FormatLine(const QString& label, int32_t elapsedTenths, int32_t differenceTenths);

    double ElapsedMs() const;

    // The clock in nanoseconds of a monotonic counter; tests install their own.
    using Clock = std::function<int64_t()>;
    static void SetClock(Clock clock);

    // The log that WriteLog writes to: the application's (null: none).
    static void SetApplicationLog(CTimeLog* log);
    static CTimeLog* ApplicationLog();

    // The flag word that the sticker drawing sets and clears.
    int m_nFlags = 0;

private:
    static uint32_t nowTenths();

    uint32_t m_start = 0;
    uint32_t m_last = 0;
};

// Logs the label through the application's log; nothing without one.
void WriteLog(const QString& label);
