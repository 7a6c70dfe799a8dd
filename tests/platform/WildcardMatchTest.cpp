#include "platform/WildcardMatch.h"

#include <gtest/gtest.h>

TEST(WildcardMatch, WindowsPatternRules)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"*.kem", "DEFAULT.KEM", true},
        {"*.kem", "default.ke2", false},
        {"*nol.tmp", "12nol.tmp", true},
        {"*nol.tmp", "nol.tmp.x", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"x*", "y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch::Matches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match)
            << c.pattern << " " << c.name;
}
