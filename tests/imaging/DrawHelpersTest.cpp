// Drawing helpers, checked by the pixels they leave in a QImage.

#include "imaging/Dib.h"
#include "imaging/DrawHelpers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// A painter with a one-pixel black pen and no brush, as a fresh device context.
struct Drawing {
    QImage image;
    QPainter painter;
    Drawing(int width, int height)
        : image(Canvas(width, height))
        , painter(&image)
    {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
    }
    const QImage& Done()
    {
        painter.end();
        return image;
    }
};

} // namespace

TEST(DibHeaderHelpers, ColourCountsAndHeaderSizes)
{
    struct Case {
        DWORD size;
        WORD bitCount;
        DWORD used;
        int colors;
        DWORD headerSize;
    } cases[] = {
        {40, 8, 0, 256, 40 + 1024}, {40, 24, 0, 0, 40},     {40, 8, 16, 16, 40 + 64},
        {40, 1, 0, 2, 48},          {40, 4, 0, 16, 40 + 64}, {40, 32, 0, 0, 40},
        {124, 8, 0, 256, 124 + 1024},
    };
    for (const Case& c : cases) {
        BITMAPINFOHEADER info;
        info.biSize = c.size;
        info.biBitCount = c.bitCount;
        info.biClrUsed = c.used;
        EXPECT_EQ(GetDibNumColors(&info), c.colors) << c.bitCount << " bits, " << c.used << " used";
        EXPECT_EQ(GetDibHeaderSize(&info), c.headerSize);
    }
    BITMAPCOREHEADER core;
    core.bcBitCount = 8;
    BITMAPINFOHEADER asInfo;
    std::memcpy(static_cast<void*>(&asInfo), &core, sizeof core);
    EXPECT_EQ(GetDibNumColors(&asInfo), 256);
    EXPECT_EQ(GetDibHeaderSize(&asInfo), 12u + 3 * 256);
    EXPECT_EQ(GetDibNumColors(nullptr), 0);
    EXPECT_EQ(GetDibHeaderSize(nullptr), 0u);
}

TEST(DrawHelpers, DrawDibStretchesWithoutSmoothing)
{
    CDib dib;
    dib.CreateBlank(2, 1, 0x0000FF);
    dib.SetPixel(0x0000FF, 2, 1);  // stored bytes blue, green, red: the right pixel blue
    Drawing d(8, 2);
    DrawDib(&d.painter, Rect{0, 0, 8, 2}, Rect{0, 0, 2, 1}, dib.GetBits(), dib.GetBitmapInfo());
    DrawDib(&d.painter, Rect{0, 0, 8, 2}, Rect{0, 0, 2, 1}, nullptr, dib.GetBitmapInfo());
    const QImage& image = d.Done();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 255));  // no blend at the seam
    EXPECT_EQ(image.pixel(7, 1), qRgb(0, 0, 255));
}

TEST(DrawHelpers, RectanglesExcludeTheirRightAndBottomEdges)
{
    Drawing d(20, 20);
    d.painter.setBrush(Qt::black);
    DrawGdiRectangle(d.painter, 2, 2, 10, 10);
    DrawRectFrame(d.painter, 12, 12, 18, 18, 0x0000FF, 1, false);
    const QImage& image = d.Done();
    EXPECT_FALSE(IsWhite(image, 2, 2));
    EXPECT_FALSE(IsWhite(image, 9, 9));
    EXPECT_TRUE(IsWhite(image, 10, 9));
    EXPECT_TRUE(IsWhite(image, 9, 10));
    // The frame's four sides are lines through the corners, filled or not.
    EXPECT_EQ(image.pixel(12, 15), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(18, 15), qRgb(255, 0, 0));
    EXPECT_TRUE(IsWhite(image, 15, 15));
}

TEST(DrawHelpers, ColorSwatchFrameAndInside)
{
    for (bool raised : {true, false}) {
        Drawing d(10, 10);
        DrawColorSwatch(d.painter, Rect{0, 0, 10, 10}, raised, 0x00FF00);
        const QImage& image = d.Done();
        const QRgb light = raised ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        const QRgb dark = raised ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(0, 5), light);
        EXPECT_EQ(image.pixel(5, 0), light);
        EXPECT_EQ(image.pixel(9, 5), dark);
        EXPECT_EQ(image.pixel(5, 9), dark);
        EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    }
}

TEST(DrawHelpers, CornerMarksPointIntoTheRectangle)
{
    Drawing d(30, 30);
    DrawCornerMarks(d.painter, Rect{5, 5, 25, 25}, 4, 1, 0x000000);
    const QImage& image = d.Done();
    const struct {
        int x, y;
        bool marked;
    } cases[] = {{5, 5, true}, {7, 5, true}, {5, 7, true}, {10, 5, false}, {23, 5, true}, {25, 7, true},
                 {23, 25, true}, {25, 23, true}, {5, 23, true}, {7, 25, true}, {15, 15, false}, {4, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(!IsWhite(image, c.x, c.y), c.marked) << c.x << "," << c.y;
}

TEST(DrawHelpers, DoubleArrowHeadsGrowUpToFive)
{
    struct Case {
        int length;
        int head;
    } cases[] = {{10, 2}, {17, 4}, {18, 5}, {40, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Drawing d(60, 30);
        DrawDoubleArrow(d.painter, 5, 15, 5 + c.length, 15, 0x000000, 1);
        const QImage& image = d.Done();
        // The stroke from the first point runs to (5 + s, 15 + s), its end excluded.
        EXPECT_FALSE(IsWhite(image, 5 + c.head - 1, 15 + c.head - 1));
        EXPECT_TRUE(IsWhite(image, 5 + c.head + 1, 15 + c.head + 1));
    }
}

TEST(DrawHelpers, DiamondHeartAndStarPoints)
{
    const QPainterPath heart = HeartPath(0, 0, 90, 100);
    ASSERT_EQ(heart.elementCount(), 13);
    EXPECT_EQ(heart.elementAt(0).x, 45);
    EXPECT_EQ(heart.elementAt(0).y, 20);
    EXPECT_EQ(heart.elementAt(1).x, 34);   // trunc(0.38 x 90)
    EXPECT_EQ(heart.elementAt(1).y, -9);   // t - h / 11: the lobes reach above the top
    EXPECT_EQ(heart.elementAt(5).y, 86);   // b - trunc(0.148... x 100)
    EXPECT_EQ(heart.elementAt(7).y, 86);
    EXPECT_EQ(heart.elementAt(6).y, 100);

    const QPolygon star = StarPolygon(10, 20, 110, 220);
    ASSERT_EQ(star.size(), 11);
    EXPECT_EQ(star[0], QPoint(60, 20));
    EXPECT_EQ(star[10], star[0]);
    EXPECT_EQ(star[2].x(), 10);
    EXPECT_EQ(star[4].y(), 220);
    EXPECT_EQ(star[5], QPoint(60, 20 + 155));
    const double k = (1 - std::tan(0.6283185307) * 0.5) * std::tan(0.31415926535);
    EXPECT_EQ(star[4].x(), 10 + int(k * 100));

    Drawing d(40, 40);
    d.painter.setBrush(Qt::black);
    DrawDiamond(d.painter, Rect{0, 0, 40, 40});
    const QImage& image = d.Done();
    EXPECT_FALSE(IsWhite(image, 20, 20));
    EXPECT_TRUE(IsWhite(image, 3, 3));
    EXPECT_TRUE(IsWhite(image, 36, 36));
}

TEST(DrawHelpers, ArcGuideRunsClockwiseForAPositiveSweep)
{
    Drawing d(100, 100);
    DrawArcGuide(d.painter, 50, 50, 20, 10, 0.0, M_PI / 2);
    const QImage& image = d.Done();
    const auto inkNear = [&image](double radius, double angle) {
        const int x = int(std::lround(50 + radius * std::cos(angle)));
        const int y = int(std::lround(50 + radius * std::sin(angle)));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!IsWhite(image, x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNear(20, M_PI / 4));    // below right on the screen
    EXPECT_TRUE(inkNear(30, M_PI / 4));
    EXPECT_FALSE(inkNear(20, -M_PI / 4));  // above right stays empty
    EXPECT_TRUE(inkNear(25, 0));           // radial line at the start
    EXPECT_TRUE(inkNear(25, M_PI / 2));    // and at the end
}

TEST(DrawHelpers, FilledArrowHead)
{
    Drawing d(60, 60);
    DrawArrowHead(d.painter, 50, 30, 20, 1.0, 0.0, M_PI / 6, true, 0x0000FF, 0x000000, 3);
    const QImage& image = d.Done();
    // The tip points along the direction; the head lies behind it, filled red.
    EXPECT_EQ(image.pixel(44, 30), qRgb(255, 0, 0));
    EXPECT_TRUE(IsWhite(image, 55, 30));
}

TEST(DrawHelpers, InnerRectIsTenThirtyFirstsCentred)
{
    EXPECT_EQ(GetInnerRect(Rect{0, 0, 320, 320}), (Rect{109, 109, 212, 212}));
    EXPECT_EQ(GetInnerRect(Rect{100, 0, 131, 62}), (Rect{110, 21, 120, 41}));
    EXPECT_EQ(GetInnerRect(Rect{}), (Rect{}));
}
