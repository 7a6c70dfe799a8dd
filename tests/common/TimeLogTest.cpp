#include "common/NumberFormat.h"
#include "common/TimeLog.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct GCase {
    double value;
    int precision;
    const char* expected;
};

const GCase kGCases[] = {
    {0.0, 6, "0"},
    {-0.0, 6, "-0"},
    {1.5, 6, "1.5"},
    {0.1 * 15, 6, "1.5"},
    {100.0, 6, "100"},
    {123456.0, 6, "123456"},
    {1234567.0, 6, "1.23457e+06"},
    {999999.5, 6, "1e+06"},
    {0.0001, 6, "0.0001"},
    {0.00001, 6, "1e-05"},
    {0.000123456789, 6, "0.000123457"},
    {9.9999995, 6, "10"},
    {-2.25, 6, "-2.25"},
    {1e100, 6, "1e+100"},
    {3.14159265, 3, "3.14"},
    {0.5, 0, "0.5"},
    {12345.678, 2, "1.2e+04"},
    {214748364.7, 6, "2.14748e+08"},
};

}   // namespace

TEST(FormatG, MatchesPrintfInTheCLocale)
{
    for (const GCase& c : kGCases) {
        EXPECT_EQ(FormatG(c.value, c.precision), QByteArray(c.expected)) << c.value << " precision " << c.precision;
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.*g", c.precision, c.value);
        EXPECT_EQ(FormatG(c.value, c.precision), QByteArray(reference)) << c.value;
    }
}

class TimeLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        CTimeLog::SetClock([this] { return m_nowNs; });
    }
    void TearDown() override { CTimeLog::SetClock(nullptr); }

    int64_t m_nowNs = 5'000'000'000;
    TempProgramFolder m_folder;
};

TEST_F(TimeLogTest, LinesCarryElapsedAndDifferenceInMilliseconds)
{
    CTimeLog log;
    m_nowNs += 2'000'000;   // 2 ms after the start
    log.Log(QStringLiteral("起動"));
    m_nowNs += 1'500'000;   // 1.5 ms later
    log.Log(QStringLiteral("step"));

    const QByteArray expected = QByteArray("\x8b\x4e\x93\xae") + "  2ms Dif 2ms\r\n" + "step  3.5ms Dif 1.5ms\r\n";
    EXPECT_EQ(m_folder.ReadFile(QStringLiteral("log.log")), expected);
}

TEST_F(TimeLogTest, AppendsToAnExistingLogAndRoundsToTenthsOfAMillisecond)
{
    m_folder.WriteFile(QStringLiteral("log.log"), "old\r\n");
    CTimeLog log;
    m_nowNs += 123'450;   // 0.12345 ms: 1.2345 tenths, rounded to 1
    log.Log(QStringLiteral("a"));
    m_nowNs += 50'000;    // 0.17345 ms in all: 1.7345 tenths, rounded to 2
    log.Log(QStringLiteral("b"));
    EXPECT_EQ(m_folder.ReadFile(QStringLiteral("log.log")), QByteArray("old\r\na  0.1ms Dif 0.1ms\r\nb  0.2ms Dif 0.1ms\r\n"));
}

TEST_F(TimeLogTest, DifferencesSurviveAWrapOfTheCounter)
{
    // Just below 2^32 tenths of a millisecond, then past it.
    m_nowNs = (int64_t(1) << 32) * 100'000 - 10 * 100'000;
    CTimeLog log;
    m_nowNs += 30 * 100'000;
    log.Log(QStringLiteral("x"));
    EXPECT_EQ(m_folder.ReadFile(QStringLiteral("log.log")), QByteArray("x  3ms Dif 3ms\r\n"));
}

TEST_F(TimeLogTest, WriteLogUsesTheApplicationLogOnly)
{
    WriteLog(QStringLiteral("nobody"));
    EXPECT_FALSE(QFile::exists(m_folder.File(QStringLiteral("log.log"))));

    CTimeLog log;
    CTimeLog::SetApplicationLog(&log);
    WriteLog(QStringLiteral("app"));
    CTimeLog::SetApplicationLog(nullptr);
    EXPECT_EQ(m_folder.ReadFile(QStringLiteral("log.log")), QByteArray("app  0ms Dif 0ms\r\n"));
}

TEST_F(TimeLogTest, AnUnwritableLogIsSkippedSilently)
{
    QDir().mkpath(m_folder.File(QStringLiteral("log.log")));   // a folder where the file should be
    CTimeLog log;
    log.Log(QStringLiteral("lost"));
    SUCCEED();
}
