#include "objects/FontMetricCache.h"
#include "objects/LogFont.h"

#include "platform/Codepage932.h"
#include "support/Bytes.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

LOGFONT Gothic(LONG height)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfCharSet = 128;
    SetFaceName(font, QStringLiteral("ＭＳ Ｐゴシック"));
    return font;
}

TEST(LogFontTest, SixtyBytesLittleEndian)
{
    LOGFONT font = Gothic(-14);
    font.lfEscapement = 2700;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfQuality = 2;
    QByteArray face = Codepage932::FromUnicode(QStringLiteral("ＭＳ Ｐゴシック"));
    face.append(QByteArray(32 - face.size(), '\0'));
    const QByteArray expected = Bytes()
                                    .i32(-14).i32(0).i32(2700).i32(0).i32(700)
                                    .list({1, 0, 0, 128, 0, 0, 2, 0})
                                    .bytes(face);
    EXPECT_EQ(LogFontToBytes(font), expected);
    const LOGFONT back = LogFontFromBytes(expected);
    EXPECT_TRUE(CFontMetricCache::LogFontEquals(back, font));
    EXPECT_EQ(GetFaceName(back), QStringLiteral("ＭＳ Ｐゴシック"));
}

TEST(LogFontTest, FaceNameLimits)
{
    LOGFONT font;
    SetFaceName(font, QString(40, u'x'));
    EXPECT_EQ(GetFaceName(font), QString(31, u'x'));
    // 16 double-byte characters are 32 bytes: only 15 fit with the terminator.
    SetFaceName(font, QString(16, u'あ'));
    EXPECT_EQ(GetFaceName(font), QString(15, u'あ'));
    EXPECT_EQ(font.lfFaceName[30], '\0');
}

TEST(LogFontDamaged, FaceNameWithoutTerminator)
{
    QByteArray bytes(60, 'A');
    const LOGFONT font = LogFontFromBytes(bytes);
    EXPECT_EQ(GetFaceName(font), QString(32, u'A'));
    LOGFONT other = font;
    EXPECT_TRUE(CFontMetricCache::LogFontEquals(font, other));
    other.lfFaceName[31] = 'B';
    EXPECT_FALSE(CFontMetricCache::LogFontEquals(font, other));
    EXPECT_EQ(GetFaceName(LogFontFromBytes(QByteArray("\x01", 1))), QString());
}

TEST(LogFontTest, WindowsFacesBecomeIpaFaces)
{
    const struct {
        QString face;
        QString family;
    } cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"MS UI Gothic", "IPAPGothic"}, {"@ＭＳ 明朝", "IPAMincho"},
        {"IPAGothic", "IPAGothic"},
    };
    for (const auto& c : cases) {
        LOGFONT font = Gothic(-20);
        SetFaceName(font, c.face);
        const QFont qfont = LogFontToQFont(font);
        EXPECT_EQ(QFontInfo(qfont).family(), c.family) << c.face.toStdString();
        EXPECT_EQ(qfont.pixelSize(), 20);
    }
}

TEST(LogFontTest, QFontAttributes)
{
    LOGFONT font = Gothic(-30);
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    QFont qfont = LogFontToQFont(font, -12);
    EXPECT_EQ(qfont.pixelSize(), 12);
    EXPECT_EQ(qfont.weight(), QFont::Bold);
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.underline());
    // A positive height is the cell height, so the characters come out smaller.
    font.lfHeight = 30;
    qfont = LogFontToQFont(font);
    EXPECT_LE(QFontMetrics(qfont).height(), 31);
    EXPECT_LT(qfont.pixelSize(), 30);
    EXPECT_TRUE(IsVerticalFace([] { LOGFONT f; SetFaceName(f, "@x"); return f; }()));
}

TEST(FontMetricCacheTest, MeasuresEachFontOnce)
{
    CFontMetricCache cache;
    const int width = cache.GetBlankWidth(Gothic(-20));
    EXPECT_GT(width, 0);
    EXPECT_LT(width, 20);
    EXPECT_EQ(cache.GetBlankWidth(Gothic(-20)), width);
    EXPECT_EQ(cache.MeasuredCount(), 1);
    EXPECT_GT(cache.GetBlankWidth(Gothic(-40)), width);
    EXPECT_EQ(cache.MeasuredCount(), 2);
    LOGFONT italic = Gothic(-20);
    italic.lfItalic = 1;
    EXPECT_FALSE(CFontMetricCache::LogFontEquals(italic, Gothic(-20)));
}

}  // namespace
