#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/Mutation.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

QTextCharFormat FirstFormat(const QTextDocument& doc, int block = 0)
{
    return doc.findBlockByNumber(block).begin().fragment().charFormat();
}

TEST(Rtf, ReadsFontsColoursEffectsAndAlignment)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}"
        "{\\f1\\fswiss Arial;}}\n{\\colortbl ;\\red255\\green0\\blue0;}\n"
        "\\viewkind4\\uc1\\pard\\qc\\f0\\fs32\\b \\'93\\'fa\\'96\\'7b\\b0\\par\n"
        "\\pard\\qr\\f1\\fs22\\i\\ul\\strike\\cf1 Ab\\{\\}\\par\n}\n");
    QTextDocument doc;
    ASSERT_TRUE(Rtf::ReadRtf(rtf, doc));
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("日本"));
    EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("Ab{}"));
    EXPECT_TRUE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignRight);
    const QTextCharFormat a = FirstFormat(doc, 0);
    EXPECT_EQ(a.fontFamilies().toStringList().value(0), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_DOUBLE_EQ(a.fontPointSize(), 16.0);
    EXPECT_EQ(a.fontWeight(), QFont::Bold);
    const QTextCharFormat b = FirstFormat(doc, 1);
    EXPECT_EQ(b.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(b.fontPointSize(), 11.0);
    EXPECT_TRUE(b.fontItalic());
    EXPECT_TRUE(b.fontUnderline());
    EXPECT_TRUE(b.fontStrikeOut());
    EXPECT_EQ(b.foreground().color(), QColor(255, 0, 0));
}

TEST(Rtf, WriteThenReadKeepsTextAndFormats)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("IPAGothic")});
    f.setFontPointSize(10);
    f.setFontItalic(true);
    f.setForeground(QColor(0, 128, 255));
    cursor.insertText(QStringLiteral("<#date1#> 全角\\"), f);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    f.setFontPointSize(20);
    f.setFontItalic(false);
    f.setFontWeight(QFont::Bold);
    cursor.insertBlock(centre);
    cursor.insertText(QStringLiteral("x€y"), f);

    const QString rtf = Rtf::WriteRtf(doc);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "RTF text stays 7-bit";
    QTextDocument back;
    ASSERT_TRUE(Rtf::ReadRtf(rtf, back));
    ASSERT_EQ(back.blockCount(), 2);
    EXPECT_EQ(back.findBlockByNumber(0).text(), QStringLiteral("<#date1#> 全角\\"));
    EXPECT_EQ(back.findBlockByNumber(1).text(), QStringLiteral("x€y"));
    const QTextCharFormat a = FirstFormat(back, 0);
    EXPECT_DOUBLE_EQ(a.fontPointSize(), 10.0);
    EXPECT_TRUE(a.fontItalic());
    EXPECT_EQ(a.foreground().color(), QColor(0, 128, 255));
    EXPECT_TRUE(back.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(FirstFormat(back, 1).fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(FirstFormat(back, 1).fontPointSize(), 20.0);
}

TEST(RtfDamaged, HostileInputFailsOrReadsWithoutCrashing)
{
    const QString deep = QStringLiteral("{\\rtf1") + QString(200, u'{') + QStringLiteral("x") + QString(200, u'}');
    const struct { QString text; bool ok; } cases[] = {
        {QStringLiteral("plain text"), false},
        {deep, false},
        {QStringLiteral("{\\rtf1 abc\\'4"), false},
        {QStringLiteral("{\\rtf1 abc\\'zz}"), false},
        {QStringLiteral("{\\rtf1 \\fs99999999999999 a}"), false},
        {QStringLiteral("{\\rtf1 }}}}"), true},
        {QStringLiteral("{\\rtf1 {\\colortbl ;\\red999;}\\cf77 a\\u-3\\u65535 b"), true},
        {QStringLiteral("{\\rtf1 \\fs-5 \\f-9 \\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa a}"), false},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        EXPECT_EQ(Rtf::ReadRtf(c.text, doc), c.ok) << c.text.toStdString();
    }
}

TEST(RtfFuzz, RandomBytesNeverCrash)
{
    uint32_t seed = 12345;
    const QString base = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl ;\\red1;}\\f0\\fs20\\b\\'82\\'a0 x\\par}");
    for (int round = 0; round < 300; ++round) {
        QString text = base;
        Mutation::ScrambleCharacters(text, seed, 4, "{}\\';0a\x82 -9");
        QTextDocument doc;
        Rtf::ReadRtf(text, doc);
    }
}

} // namespace
