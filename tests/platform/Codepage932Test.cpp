#include "platform/Codepage932.h"

#include <gtest/gtest.h>

TEST(Codepage932, JapaneseTextRoundTrips)
{
    const QString samples[] = {QStringLiteral("ノルク"), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ｶﾀｶﾅ abc"),
                               QStringLiteral("宛名ラベル①"), QString()};
    for (const QString& s : samples)
        EXPECT_EQ(Codepage932::ToUnicode(Codepage932::FromUnicode(s)), s) << s.toStdString();
}

TEST(Codepage932, KnownBytes)
{
    EXPECT_EQ(Codepage932::FromUnicode(QStringLiteral("ノ")).toHex(), "836d");
    EXPECT_EQ(Codepage932::FromUnicode(QStringLiteral("ｱ")).toHex(), "b1");
    EXPECT_EQ(Codepage932::FromUnicode(QStringLiteral("\\")).toHex(), "5c");
    EXPECT_EQ(Codepage932::ByteLength(QStringLiteral("ノルクab")), 8);
}

TEST(Codepage932, UnmappableBecomesQuestionMark)
{
    bool lossy = false;
    EXPECT_EQ(Codepage932::FromUnicode(QStringLiteral("x\u00e9\U0001F600y"), &lossy), "x??y");
    EXPECT_TRUE(lossy);
    Codepage932::FromUnicode(QStringLiteral("ok"), &lossy);
    EXPECT_FALSE(lossy);
}

TEST(Codepage932Damaged, InvalidBytesBecomeReplacementCharacters)
{
    // A lone lead byte at the end and an undefined byte.
    QString text = Codepage932::ToUnicode(QByteArray("a\x82", 2));
    EXPECT_EQ(text.left(1), QStringLiteral("a"));
    EXPECT_EQ(text.size(), 2);
    EXPECT_EQ(Codepage932::ToUnicode(QByteArray("\xA0z", 2)).right(1), QStringLiteral("z"));
}

TEST(Codepage932, LeadBytes)
{
    struct Case {
        unsigned char byte;
        bool lead;
    };
    const Case cases[] = {{0x41, false}, {0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
                          {0xA1, false}, {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Codepage932::IsLeadByte(c.byte), c.lead) << int(c.byte);
}
