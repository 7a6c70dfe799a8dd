#include "objects/MbsString.h"

#include "platform/Codepage932.h"

#include <gtest/gtest.h>

namespace {

TEST(MbsStringTest, CharCountTable)
{
    const struct {
        QString text;
        int count;
    } cases[] = {
        {"", 0},
        {"ab", 2},
        {"ab全", 3},
        {"ｱｲｳ", 3},
        {"日本語ｶﾅabc", 8},
        {"　 ", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MbsCharCount(c.text), c.count) << c.text.toStdString();
        EXPECT_EQ(MbsCharCount(Codepage932::FromUnicode(c.text)), c.count) << c.text.toStdString();
    }
}

TEST(MbsStringTest, ByteFormOnRawBytes)
{
    // A lead byte at the end, or one before an invalid trail byte, is a character of its own.
    EXPECT_EQ(MbsCharCount(QByteArray("a\x81")), 2);
    EXPECT_EQ(MbsCharCount(QByteArray("\x81\x20")), 2);
    EXPECT_EQ(MbsCharCount(QByteArray("\xB1\xB2")), 2);  // half-width katakana
    EXPECT_EQ(MbsMid(QByteArray("a\x82\xa0z"), 1, 1), QByteArray("\x82\xa0"));
}

TEST(MbsStringTest, MidTable)
{
    const QString text = QStringLiteral("ab全");
    const struct {
        int first, count;
        QString expected;
    } cases[] = {
        {1, 5, "b全"}, {0, 1, "a"}, {2, 1, "全"}, {3, 1, ""}, {-1, 2, ""}, {0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MbsMid(text, c.first, c.count), c.expected) << c.first << "," << c.count;
        EXPECT_EQ(MbsMid(Codepage932::FromUnicode(text), c.first, c.count), Codepage932::FromUnicode(c.expected));
    }
    EXPECT_EQ(MbsMid(QString(), 0, 1), QString());
}

TEST(MbsStringTest, SplitChars)
{
    QStringList chars{"old"};
    EXPECT_EQ(MbsSplitChars(QStringLiteral("aｱ漢"), chars), 3);
    EXPECT_EQ(chars, (QStringList{"a", "ｱ", "漢"}));
    EXPECT_EQ(MbsSplitChars(QString(), chars), 0);
    EXPECT_TRUE(chars.isEmpty());
}

TEST(MbsStringTest, JoinTokensPutsASeparatorAfterEveryPiece)
{
    EXPECT_EQ(JoinTokens("A@@@B", "@@@", "\\"), QStringLiteral("A\\B\\"));
    EXPECT_EQ(JoinTokens("\\@@@A@@@B", "@@@", "\\"), QStringLiteral("\\\\A\\B\\"));
    EXPECT_EQ(JoinTokens("one", "@@@", "/"), QStringLiteral("one/"));
}

}  // namespace
