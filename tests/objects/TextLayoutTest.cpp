#include "objects/FontMetricCache.h"
#include "objects/GdiPath.h"
#include "objects/NolText.h"
#include "objects/TextLayout.h"
#include "objects/TextShaper.h"
#include "objects/ViewContext.h"
#include "support/InkBox.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

LOGFONT IpaFont(LONG height, const QString& face = QStringLiteral("IPAGothic"))
{
    LOGFONT f;
    f.lfHeight = height;
    f.lfCharSet = 128;
    SetFaceName(f, face);
    return f;
}

std::unique_ptr<CNolText> MakeText(const QString& text, LONG height = -20, const QString& face = QStringLiteral("IPAGothic"))
{
    auto t = std::make_unique<CNolText>();
    t->m_attr.m_strText = text;
    t->m_logFont = IpaFont(height, face);
    t->m_rcPosition = {10, 10, 200, 100};
    return t;
}

bool Dark(QRgb c) { return qGray(c) < 128; }

QImage Render(CNolText& text, int w = 240, int h = 240)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CViewContext context;
    text.Draw(&painter, &context);
    return image;
}

class ActiveCache {
public:
    ActiveCache() { CFontMetricCache::SetActive(&cache); }
    ~ActiveCache() { CFontMetricCache::SetActive(nullptr); }
    CFontMetricCache cache;
};

TEST(TextLayoutTest, LinesStepDownByHeightAndSpacing)
{
    auto text = MakeText(QStringLiteral("日本\r\n語\r\n\r\n終"));
    text->m_attr.m_nLineExtra = 5;
    text->m_attr.m_nCharExtra = 3;
    std::vector<Point> origins;
    std::vector<int> extras;
    CViewContext context;
    context.m_pLineOrigins = &origins;
    context.m_pCharExtras = &extras;
    CGdiPath path;
    text->LayoutText(-20, path, Rect{}, &context);
    EXPECT_EQ(origins, (std::vector<Point>{{10, 10}, {10, 35}, {10, 60}, {10, 85}}));
    EXPECT_EQ(extras, (std::vector<int>{3, 3, 3, 3}));
    const Rect bounds = path.GetBoundRect();
    EXPECT_GE(bounds.left, 10);
    EXPECT_LE(bounds.right, 10 + 2 * 23);
    EXPECT_GT(bounds.bottom, 85);
    EXPECT_LE(bounds.bottom, 105);
}

TEST(TextLayoutTest, AlignmentPutsTheLineEndAtTheLeftEdge)
{
    const struct {
        int location;
        int expectedRight;
    } cases[] = {{CTextAttr::locLeft, 50}, {CTextAttr::locRight, 10}, {CTextAttr::locCenter, 30}};
    for (const auto& c : cases) {
        auto text = MakeText(QStringLiteral("日本"));
        text->m_attr.m_nTextLocation = c.location;
        CGdiPath path;
        text->LayoutText(-20, path, Rect{}, nullptr);
        EXPECT_NEAR(path.GetBoundRect().right, c.expectedRight, 3) << c.location;
    }
}

TEST(TextLayoutTest, JustifiedLinesGetExtraSpacing)
{
    auto text = MakeText(QStringLiteral("日本語\r\n日本\r\n日"));
    text->m_attr.m_nTextLocation = CTextAttr::locJustify;
    text->m_attr.m_nCharExtra = 1;
    std::vector<int> extras;
    CViewContext context;
    context.m_pCharExtras = &extras;
    CGdiPath path;
    text->LayoutText(-20, path, Rect{}, &context);
    ASSERT_EQ(extras.size(), 3u);
    EXPECT_EQ(extras[0], 1);
    // Two characters short by one character's width: the gap grows by about 20.
    EXPECT_NEAR(extras[1], 21 + 1, 2);
    // One character counts as two: the whole shortfall goes after it.
    EXPECT_GT(extras[2], extras[1] + 15);
    EXPECT_LT(extras[2], 52);
}

TEST(TextLayoutTest, CommonBlankRunsBecomeMargins)
{
    ActiveCache active;
    const int blank = active.cache.GetBlankWidth(IpaFont(-20));
    ASSERT_GT(blank, 0);
    const struct {
        QString text;
        int leftMargin;
        int rightMargin;
    } cases[] = {
        {"  日\r\n  本", 2 * blank, 0},
        {"  日\r\n本", 0, 0},
        {"日　\r\n本　 ", 0, 2 * blank},
    };
    for (const auto& c : cases) {
        auto text = MakeText(c.text);
        CGdiPath path;
        text->LayoutText(-20, path, Rect{}, nullptr);
        EXPECT_EQ(path.GetMargins(), (Rect{c.leftMargin, 0, c.rightMargin, 0})) << c.text.toStdString();
    }
    std::vector<int> leading, trailing;
    CNolText::CountBlanks({"　 a 　", "x　 "}, leading, trailing);
    EXPECT_EQ(leading, (std::vector<int>{3, 0}));
    EXPECT_EQ(trailing, (std::vector<int>{3, 3}));
}

TEST(TextLayoutTest, NoBlanksWithoutAnActiveDocument)
{
    std::vector<int> leading, trailing;
    CNolText::CountBlanks({"  a"}, leading, trailing);
    EXPECT_TRUE(leading.empty());
    auto text = MakeText(QStringLiteral("  日"));
    CGdiPath path;
    text->LayoutText(-20, path, Rect{}, nullptr);
    EXPECT_EQ(path.GetMargins(), Rect{});
}

TEST(TextLayoutTest, VerticalFaceReadsTopToBottom)
{
    auto vertical = MakeText(QStringLiteral("日本語"), -30, QStringLiteral("@ＭＳ ゴシック"));
    vertical->m_rcPosition = {60, 20, 160, 200};
    vertical->m_logFont.lfEscapement = 2700;
    const Rect box = InkBox(Render(*vertical), Dark);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_GT(box.Height(), 2 * box.Width());
    EXPECT_LE(box.Width(), 32);

    // Half-width letters lie on their side in vertical text: "AAA" turned is narrow and tall as well,
    // and each A is wider than tall.
    auto letters = MakeText(QStringLiteral("A"), -60, QStringLiteral("@ＭＳ ゴシック"));
    letters->m_rcPosition = {60, 20, 160, 200};
    letters->m_logFont.lfEscapement = 2700;
    const Rect a = InkBox(Render(*letters), Dark);
    EXPECT_GT(a.Width(), a.Height());
}

TEST(TextLayoutTest, ArcCharactersFillTheBand)
{
    for (int direction : {0, 1}) {
        auto text = MakeText(QStringLiteral("あいうえ"));
        text->m_attr.m_bCircleText = 1;
        text->m_attr.m_nCurveDirection = direction;
        text->m_attr.m_ptCircleCenter = {100, 100};
        text->m_rcPosition = {100, 40, 150, 60};  // the anchor: 60 above the centre
        CGdiPath path;
        text->LayoutText(-20, path, Rect{}, nullptr);
        ASSERT_TRUE(path.IsValid());
        EXPECT_DOUBLE_EQ(text->m_dArcRadius, 60.0);
        const CTextShaper shaper(LogFontToQFont(IpaFont(-20)), false);
        const double each = ArcTextCharAngle(shaper, 60, QStringLiteral("あ"));
        EXPECT_NEAR(std::abs(text->m_dArcSweep), 4 * each, 1e-9);
        EXPECT_EQ(text->m_dArcSweep > 0, direction == 0) << "outward runs clockwise";
        for (const Point& p : path.Points()) {
            const double d = std::hypot(p.x - 100.0, p.y - 100.0);
            EXPECT_GT(d, 60 - 3) << direction;
            EXPECT_LT(d, 60 + 20 + 6) << direction;
        }
    }
}

TEST(TextLayoutTest, ArcWithACharacterWiderThanTheDiameter)
{
    auto text = MakeText(QStringLiteral("漢字"), -40);
    text->m_attr.m_bCircleText = 1;
    text->m_attr.m_ptCircleCenter = {100, 100};
    text->m_rcPosition = {103, 100, 110, 110};  // radius 3, characters 40 wide
    CGdiPath path;
    text->LayoutText(-40, path, Rect{}, nullptr);
    EXPECT_TRUE(std::isfinite(text->m_dArcSweep));
    EXPECT_NEAR(text->m_dArcSweep, 2 * 3.141592653589793, 1e-9);
    for (const Point& p : path.Points())
        EXPECT_LT(std::abs(p.x) + std::abs(p.y), 1000);
    const CTextShaper shaper(LogFontToQFont(IpaFont(-40)), false);
    EXPECT_EQ(ArcTextCharAngle(shaper, 0, QStringLiteral("漢")), 0.0);
    EXPECT_EQ(ArcTextTotalAngle(shaper, 10, {}), 0.0);
}

TEST(TextLayoutTest, ArcUsesOnlyTheFirstLine)
{
    auto one = MakeText(QStringLiteral("あい"));
    auto two = MakeText(QStringLiteral("あい\r\nうえお"));
    for (auto* t : {one.get(), two.get()}) {
        t->m_attr.m_bCircleText = 1;
        t->m_attr.m_ptCircleCenter = {100, 100};
        t->m_rcPosition = {100, 40, 150, 60};
    }
    CGdiPath a, b;
    one->LayoutText(-20, a, Rect{}, nullptr);
    two->LayoutText(-20, b, Rect{}, nullptr);
    EXPECT_EQ(a.Points(), b.Points());
}

TEST(TextLayoutTest, DisplayHeightFollowsZoomAndStretch)
{
    auto text = MakeText(QStringLiteral("日本"));
    text->m_dZoom = 1.5;
    EXPECT_EQ(text->GetDisplayFontHeight(nullptr), -30);
    text->m_dZoom = 1.0;
    text->m_attr.m_bKeepAspect = 0;
    text->m_rcPosition = {0, 0, 80, 20};  // twice the natural width of two 20-pixel characters
    EXPECT_EQ(text->GetDisplayFontHeight(nullptr), -40);
}

TEST(TextLayoutTest, MirroredOutlineIsFlipped)
{
    auto plain = MakeText(QStringLiteral("Ｌ"), -40);
    auto mirrored = MakeText(QStringLiteral("Ｌ"), -40);
    mirrored->m_attr.m_bMirror = 1;
    CGdiPath a, b;
    plain->LayoutText(-40, a, Rect{}, nullptr);
    mirrored->LayoutText(-40, b, Rect{}, nullptr);
    EXPECT_EQ(a.GetBoundRect(), b.GetBoundRect());
    // The stem of the L stands on the left; mirrored on the right: its top points move across.
    auto lowestMeanX = [](const CGdiPath& p) {
        const Rect r = p.GetBoundRect();
        double sum = 0;
        int n = 0;
        for (const Point& q : p.Points())
            if (q.y < r.top + 4) {
                sum += q.x;
                ++n;
            }
        return sum / n - (r.left + r.right) / 2.0;
    };
    EXPECT_LT(lowestMeanX(a), 0);
    EXPECT_GT(lowestMeanX(b), 0);
}

TEST(TextLayoutTest, RecalcExtentGrowsTheRectangleByOne)
{
    auto text = MakeText(QStringLiteral("日本"));
    CViewContext context;
    CGdiPath path;
    text->LayoutText(-20, path, Rect{}, nullptr);
    text->RecalcExtent(&context);
    Rect expected = path.GetBoundRect();
    expected = {expected.left - 1, expected.top - 1, expected.right + 1, expected.bottom + 1};
    EXPECT_EQ(text->m_rcPosition, expected);
    EXPECT_EQ(text->m_rcOutline, expected);
}

}  // namespace

namespace {

TEST(TextLayoutTest, ArcExtentKeepsTheAnchor)
{
    auto text = MakeText(QStringLiteral("あいう"));
    text->m_attr.m_bCircleText = 1;
    text->m_attr.m_ptCircleCenter = {100, 100};
    text->m_rcPosition = {100, 40, 150, 60};
    const Rect first = text->GetBoundRect();
    const Rect second = text->GetBoundRect();
    EXPECT_EQ(first, second);
    EXPECT_EQ(text->m_rcPosition.left, 100);
    EXPECT_EQ(text->m_rcPosition.top, 40);
    // The extent covers the glyphs, grown by 10 for the bound rectangle.
    EXPECT_EQ(first.left, text->m_rcExtent.left - 10);
    EXPECT_GT(text->m_rcExtent.Width(), 20);
}

}  // namespace
