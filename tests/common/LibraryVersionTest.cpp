/*
 * Checks that the version reported for the common controls library passes the comparisons made by
 * its users, and that version text is parsed as a whole or refused.
 */
#include "common/LibraryVersion.h"

#include <gtest/gtest.h>

TEST(LibraryVersion, TheCommonControlsPassEveryFeatureTest)
{
    const CDllVersion version(QStringLiteral("comctl32.dll"));
    EXPECT_TRUE(version.m_bValid);
    // The tests the lists and bars make: newer than 4.70, or 4.71 and above.
    EXPECT_TRUE(version.m_nMajor > 4 || (version.m_nMajor == 4 && version.m_nMinor > 70));
    EXPECT_GE(version.m_nMajor, 5u);
}

TEST(LibraryVersion, VersionTextTakesTheFirstThreeParts)
{
    struct Case {
        const char* text;
        bool ok;
        unsigned int major, minor, build;
    };
    const Case cases[] = {
        {"5.82.2900.2180", true, 5, 82, 2900},
        {"6.10.0", true, 6, 10, 0},
        {"4.72", false, 7, 7, 7},
        {"", false, 7, 7, 7},
        {"4.x.1", false, 7, 7, 7},
    };
    for (const Case& c : cases) {
        // The 7s show whether a refused text leaves the outputs alone. "4.x.1" starts with a valid
        // 4, yet major must stay 7.
        unsigned int major = 7, minor = 7, build = 7;
        EXPECT_EQ(CDllVersion::ParseVersionText(QString::fromLatin1(c.text), major, minor, build), c.ok) << c.text;
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(build, c.build) << c.text;
    }
}
