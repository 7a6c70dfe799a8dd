/*
 * Pins down the exact numbers of the geometry and colour helpers: rounding, angles, vectors,
 * rectangles, picture fitting and text extents. Most cases are integer results where a half, a
 * negative value or an empty rectangle decides the outcome, so a change of rounding anywhere shows
 * up here. Results in double are often compared with EXPECT_EQ, which also fixes the constant and
 * the formula used. The y axis points down, as on a screen.
 */
#include "common/ColorRef.h"
#include "common/Geometry.h"

#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Shorter than M_PI on purpose of the exact comparisons below: with M_PI the last digits would
// differ and EXPECT_EQ would fail.
constexpr double oldPi = 3.1415926535;

TEST(GeometryRounding, AddsHalfAndTruncatesTowardZero)
{
    // Negative halves go up: -2.5 + 0.5 = -2, and -2.6 + 0.5 = -2.1, which also truncates to -2.
    // Values beyond 32 bits stop at the limits, and NAN gives 0.
    struct Case {
        double value;
        int32_t rounded;
    } cases[] = {
        {2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.6, -2}, {-3.5, -3}, {-0.4, 0}, {-0.6, 0}, {-1.5, -1}, {-1.51, -1}, {0, 0},
        {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(2.9), 2);
}

TEST(GeometryRounding, MulDivRoundsHalfAwayFromZeroIn64Bits)
{
    // A zero divisor and a result beyond 32 bits both return -1, which can also be a genuine
    // result. INT32_MIN times -1 is one more than INT32_MAX, hence -1 there. Unlike RoundToInt,
    // -2.5 goes to -3 here.
    struct Case {
        int32_t a, b, c, result;
    } cases[] = {
        {5, 1, 2, 3},   {-5, 1, 2, -3},   {5, -1, 2, -3},  {-5, -1, 2, 3},  {7, 1, 3, 2},
        {8, 1, 3, 3},   {-8, 1, 3, -3},   {100000, 100000, 100000, 100000},  // needs 64 bits
        {1, 1, 0, -1},  {INT32_MAX, 2, 1, -1}, {INT32_MIN, 1, 1, INT32_MIN}, {INT32_MIN, -1, 1, -1},
        {5, 2, -4, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

TEST(GeometryScalars, DivisionsAspectsAndDistances)
{
    EXPECT_EQ(SafeDivide(1, 0), 0.0);
    EXPECT_EQ(SafeDivide(-3, 2), -1.5);
    // The mean of the width ratio 20 / 10 and the height ratio 30 / 10 is 2.5. A zero width adds 0
    // but still counts in the mean: (0 + 3) / 2 = 1.5.
    EXPECT_EQ(AverageScale({0, 0, 20, 30}, {0, 0, 10, 10}), 2.5);
    EXPECT_EQ(AverageScale({0, 0, 20, 30}, {0, 0, 0, 10}), 1.5);
    EXPECT_EQ(GetDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(GetDistance(-100000, 0, 100000, 0), 200000.0);  // no 32-bit overflow
    // The first argument picks the ratio: 0 is width by height, 1 is height by width, and the 2
    // tried here gives 0.
    EXPECT_EQ(GetAspectRatio(0, 4, 2), 2.0);
    EXPECT_EQ(GetAspectRatio(1, 4, 2), 0.5);
    EXPECT_EQ(GetAspectRatio(2, 4, 2), 0.0);
    EXPECT_EQ(GetAspectRatio(0, 0, 2), 0.0);
}

TEST(GeometryScalars, NormalizeAndWrap)
{
    // With true the value is wrapped into the range, so 25 becomes 5 while the upper end 10 stays
    // 10. With false, 5 in 0 to 10 becomes the fraction 0.5. An empty or reversed range returns
    // the value as it came.
    EXPECT_NEAR(NormalizeToRange(0, 6.283184, -1, true), 5.283184, 1e-12);
    EXPECT_EQ(NormalizeToRange(0, 10, 5, false), 0.5);
    EXPECT_EQ(NormalizeToRange(10, 0, 5, false), 5.0);  // lo above hi: unchanged
    EXPECT_EQ(NormalizeToRange(0, 10, 25, true), 5.0);
    EXPECT_EQ(NormalizeToRange(0, 10, 10, true), 10.0);
    EXPECT_NEAR(NormalizeToRange(0, 10, 1e9 + 3, true), 3.0, 1e-6);
    EXPECT_TRUE(std::isinf(NormalizeToRange(0, 10, INFINITY, true)));  // returns instead of looping
    EXPECT_EQ(NormalizeToRange(3, 3, 7, true), 7.0);

    // The sign of the period does not matter: -370 + 2 x 360 = 350. Periods of 0 and 0.5 leave the
    // value alone.
    struct Case {
        int32_t value;
        double period;
        int32_t wrapped;
    } cases[] = {{370, 360, 10}, {-10, 360, 350}, {-370, -360, 350}, {720, 360, 0}, {5, 0, 5}, {-5, 0.5, -5}};
    for (const Case& c : cases) {
        int32_t v = c.value;
        WrapValue(v, c.period);
        EXPECT_EQ(v, c.wrapped) << c.value << " " << c.period;
    }
}

TEST(GeometryScalars, FontHeightToPoints)
{
    int32_t points = 0;
    // Matches 72 points to 96 pixels: 14 x 72 / 96 = 10.5, rounded to 11, and 16 gives 12. The
    // pointer is optional.
    EXPECT_EQ(FontHeightToPoints(-14, &points), QStringLiteral("11"));
    EXPECT_EQ(points, 11);
    EXPECT_EQ(FontHeightToPoints(-16), QStringLiteral("12"));
    EXPECT_EQ(FontHeightToPoints(0), QStringLiteral("0"));
}

TEST(GeometryAngles, ConversionsKeepTheirOwnPi)
{
    EXPECT_EQ(AngleToRadians(90, 360), 90 * oldPi / 180);
    EXPECT_EQ(AngleToRadians(90, 0), 0.0);
    EXPECT_EQ(DegreesToRadians(180), 180 * 0.01745328888888889);

    // The degrees are rounded by adding a half before they are wrapped: -10.7 becomes -10, then
    // 350. A full turn stays 360 instead of becoming 0, so 720 gives 360 and 721 gives 1.
    struct Case {
        double radians;
        int32_t degrees;
    } cases[] = {
        {-10.7 / 57.29579143313326, 350}, {-0.1745, 351}, {0, 0}, {2 * M_PI, 360},
        {720 / 57.29579143313326, 360}, {721 / 57.29579143313326, 1}, {-360 / 57.29579143313326, 1},  // rounds to -359
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadiansToDegrees(c.radians), c.degrees) << c.radians;
}

TEST(GeometryAngles, VectorAngleByQuadrant)
{
    // The point comes first, then the centre. Directly above the centre gives 270 degrees, but the
    // offset (-3, -4) gives the negative angle of atan2, so callers cannot count on a single
    // range. Equal points give 0.
    EXPECT_EQ(GetVectorAngle(10, 5, 0, 5), 0.0);
    EXPECT_EQ(GetVectorAngle(-10, 5, 0, 5), oldPi);
    EXPECT_EQ(GetVectorAngle(0, 7, 0, 5), 90 * oldPi / 180);
    EXPECT_EQ(GetVectorAngle(0, 3, 0, 5), 270 * oldPi / 180);
    EXPECT_EQ(GetVectorAngle(3, 4, 0, 0), std::atan(4.0 / 3.0));
    EXPECT_EQ(GetVectorAngle(-3, -4, 0, 0), std::atan2(-4.0, -3.0));
    EXPECT_EQ(GetVectorAngle(2, 2, 2, 2), 0.0);
}

TEST(GeometryVectors, ArithmeticAndRotation)
{
    CVector2D a(1, 2), b(3, 5);
    EXPECT_EQ(a + b, CVector2D(4, 7));
    EXPECT_EQ(a - b, CVector2D(-2, -3));
    CVector2D c;
    EXPECT_EQ(c, CVector2D(0, 0));
    c = Point{7, -8};
    EXPECT_EQ(c, CVector2D(7, -8));
    c.Copy(a);
    EXPECT_EQ(c, a);

    EXPECT_EQ(RectCenterVector(1, 2, 4, 7), CVector2D(2.5, 4.5));

    CVector2D v(12, 2);
    // The first argument is changed to its offset from the centre, (12, 2) - (2, 2) = (10, 0). The
    // turned offset (0, -10) plus the centre gives (2, -8).
    CVector2D turned = RotateVector(v, CVector2D(2, 2), M_PI / 2);
    EXPECT_EQ(v, CVector2D(10, 0));  // the caller keeps the offset
    EXPECT_NEAR(turned.x, 2, 1e-9);
    EXPECT_NEAR(turned.y, -8, 1e-9);  // counter-clockwise on the screen: up

    double slope = 99, intercept = 99;
    GetLineCoefficients({0, 1}, {2, 5}, slope, intercept);
    EXPECT_EQ(slope, 2.0);
    EXPECT_EQ(intercept, 1.0);
    // A vertical line has no slope, so both outputs must keep the 99 set here.
    slope = intercept = 99;
    GetLineCoefficients({3, 1}, {3, 5}, slope, intercept);
    EXPECT_EQ(slope, 99.0);
    EXPECT_EQ(intercept, 99.0);
}

TEST(GeometryVectors, RotatedCornersTouchTheAxes)
{
    GetRotatedCorners(0, 0, 10, 10, 0.3, nullptr);  // no output: nothing happens

    CVector2D corners[4];
    GetRotatedCorners(10, 20, 30, 30, 0, corners);
    // Unturned: bottom-most is the last corner with the greatest y (3 = (l, b)),
    // right-most the last with the greatest x (2 = (r, b)), and so on.
    EXPECT_EQ(corners[0], CVector2D(0, 10));
    // Positions are relative to the top left of the extent: (30, 30) - (10, 20) = (20, 10). The
    // left bottom corner is both bottom-most and left-most, so it fills two of the four places.
    EXPECT_EQ(corners[1], CVector2D(20, 10));
    EXPECT_EQ(corners[2], CVector2D(20, 0));
    EXPECT_EQ(corners[3], CVector2D(0, 10));

    // Coordinates far below zero show that the extremes come from the corners themselves, and that
    // the result still starts at 0 on both axes.
    GetRotatedCorners(-500000, -500000, -499990, -499980, M_PI / 6, corners);
    double minX = 1e9, minY = 1e9;
    for (const CVector2D& v : corners) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
    }
    EXPECT_NEAR(minX, 0, 1e-9);
    EXPECT_NEAR(minY, 0, 1e-9);
    EXPECT_GT(corners[0].y, corners[2].y);
    EXPECT_GT(corners[1].x, corners[3].x);
}

TEST(GeometryPoints, ScaleAndRotate)
{
    // Each edge is scaled and rounded by itself: 1.5 becomes 2 and 4.5 becomes 5.
    EXPECT_EQ(ScaleRect(1, 1, 3, 3, 1.5), (Rect{2, 2, 5, 5}));
    EXPECT_EQ(ScalePoint(-5, 5, 0.5), (Point{-2, 3}));
    EXPECT_EQ(ScaleSize(3, -3, 0.5), (Size{2, -1}));
    EXPECT_EQ(RotatePoint(10, 0, 0, 0, M_PI / 2), (Point{0, -9}));
    EXPECT_EQ(RotatePoint(15, 5, 5, 5, M_PI), (Point{-4, 5}));  // -10 + 0.5 truncates to -9
    // The angle runs the other way from RotatePoint: a quarter turn leads to y = 10 here, but
    // upward to -9 there.
    EXPECT_EQ(PolarToPoint(10, M_PI / 2), (Point{0, 10}));
    EXPECT_EQ(PolarToPoint(10, M_PI), (Point{-9, 0}));
    // This angle is in degrees, not radians. The corner (10, 20) moves to (20, -9), and the edges
    // are then put in order so that top is above bottom.
    EXPECT_EQ(RotateRectCorners({0, 0, 10, 20}, 90, 0, 0), (Rect{0, -9, 20, 0}));
    // The turn is about the centre (10, 5), and width and height change places: 10 - 5 to 10 + 5,
    // and 5 - 10 to 5 + 10.
    EXPECT_EQ(GetRotatedExtent({0, 0, 20, 10}, M_PI / 2), (Rect{5, -5, 15, 15}));
    EXPECT_EQ(GetRotatedExtent({0, 0, 20, 10}, 0), (Rect{0, 0, 20, 10}));
}

TEST(GeometryRects, AnchorsAndAlignment)
{
    // Indexes 0 to 3 are the corners clockwise from the top left, 4 to 7 the edge middles from the
    // top. A middle truncates: (10 + 31) / 2 gives 20. Other indexes fall back to the top left.
    Point expected[] = {{10, 20}, {31, 20}, {31, 41}, {10, 41}, {20, 20}, {31, 30}, {20, 41}, {10, 30}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetAnchorPoint(10, 20, 31, 41, i), expected[i]) << i;
    EXPECT_EQ(GetAnchorPoint(10, 20, 31, 41, 8), (Point{10, 20}));
    EXPECT_EQ(GetAnchorPoint(10, 20, 31, 41, -1), (Point{10, 20}));
    EXPECT_EQ(GetAnchorPoint(-3, -3, 0, 0, 4), (Point{-1, -3}));  // halves truncate toward zero

    Rect r{0, 0, 4, 6};
    // The rectangle is moved in place and keeps its size. Anchor 2 joins the bottom right corners,
    // so left is 20 - 4 = 16 and top is 20 - 6 = 14.
    AlignRectAt(10, 10, 20, 20, r, 2);
    EXPECT_EQ(r, (Rect{16, 14, 20, 20}));
    r = {0, 0, 4, 6};
    CenterRectOn(10, 10, 20, 20, r);
    EXPECT_EQ(r, (Rect{13, 12, 17, 18}));
    // Half of 5 truncates to 2, so left is 8; right is 13, which keeps the full width.
    EXPECT_EQ(RectFromCenter(10, 10, 5, 4), (Rect{8, 8, 13, 12}));
    EXPECT_EQ(MakeSizeRect(5, 6, 9, 10), (Rect{0, 0, 4, 4}));
    // Mirroring swaps the edges without putting them in order, so left may end up greater than
    // right.
    EXPECT_EQ(MirrorRect(1, 2, 3, 4, true, false), (Rect{3, 2, 1, 4}));
    EXPECT_EQ(MirrorRect(1, 2, 3, 4, false, true), (Rect{1, 4, 3, 2}));
    EXPECT_EQ(TransposeRect(1, 2, 3, 4), (Rect{2, 1, 4, 3}));
}

TEST(GeometryRects, UnionMarginsAndInside)
{
    Rect list[] = {{0, 0, 10, 10}, {5, 5, 20, 8}, {-3, 4, 1, 30}};
    EXPECT_EQ(UnionRects(list), (Rect{-3, 0, 20, 30}));
    EXPECT_EQ(UnionRects({}), Rect{});

    Rect margins;
    // A side that sticks out counts as 0: the top margin would be -5. The result is false when no
    // side leaves a margin.
    EXPECT_TRUE(GetRectMargins({0, 0, 100, 100}, {10, -5, 95, 100}, margins));
    EXPECT_EQ(margins, (Rect{10, 0, 5, 0}));
    EXPECT_FALSE(GetRectMargins({0, 0, 100, 100}, {-1, -1, 101, 101}, margins));

    EXPECT_TRUE(RectInside({1, 1, 5, 5}, {0, 0, 5, 5}));
    EXPECT_FALSE(RectInside({1, 1, 6, 5}, {0, 0, 5, 5}));
    EXPECT_TRUE(RectInsideInflated({-2, 1, 6, 5}, {0, 0, 5, 5}, 2));
    EXPECT_FALSE(RectInsideInflated({-3, 1, 6, 5}, {0, 0, 5, 5}, 2));

    EXPECT_EQ(IntersectRect({0, 0, 5, 5}, {6, 6, 9, 9}), Rect{});
    // An empty rectangle is ignored; otherwise the union would stretch to the origin.
    EXPECT_EQ(UnionRect({}, {1, 1, 2, 2}), (Rect{1, 1, 2, 2}));
    EXPECT_TRUE(PtInRect({0, 0, 5, 5}, {4, 4}));
    EXPECT_FALSE(PtInRect({0, 0, 5, 5}, {5, 4}));
    EXPECT_EQ(ToQRect({1, 2, 11, 22}), QRect(1, 2, 10, 20));
    // QRect counts its right edge as inside, 1 + 10 - 1 = 10, while Rect has 11. Converting by
    // right() instead of the width would lose a pixel.
    EXPECT_EQ(ToQRect({1, 2, 11, 22}).right(), 10);
    EXPECT_EQ(FromQRect(QRect(1, 2, 10, 20)), (Rect{1, 2, 11, 22}));
}

TEST(GeometryFitting, InsideAndCover)
{
    // A 100 x 50 picture in 200 x 200 is scaled by 2 to fit, giving 200 x 100 with 50 above. To
    // cover, it is scaled by 4 to 400 x 200, with 100 cut off on each side. An empty picture or
    // empty bounds gives an empty rectangle.
    struct Case {
        Rect bounds, picture, inside, cover;
    } cases[] = {
        {{0, 0, 200, 200}, {0, 0, 100, 50}, {0, 50, 200, 150}, {-100, 0, 300, 200}},
        {{0, 0, 200, 200}, {0, 0, 50, 100}, {50, 0, 150, 200}, {0, -100, 200, 300}},
        {{10, 10, 110, 60}, {0, 0, 30, 15}, {10, 10, 110, 60}, {10, 10, 110, 60}},   // same aspect
        {{0, 0, 200, 200}, {100, 50, 0, 0}, {0, 50, 200, 150}, {-100, 0, 300, 200}}, // normalised first
        {{0, 0, 200, 200}, {0, 0, 0, 50}, {}, {}},
        {{0, 0, 0, 0}, {0, 0, 10, 50}, {}, {}},
        {{0, 0, 3, 3}, {0, 0, 2, 1}, {0, 0, 3, 2}, {-2, 0, 4, 3}},  // MulDiv rounding: 1 x 3 / 2 -> 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitRectInside(c.bounds, c.picture), c.inside);
        EXPECT_EQ(FitRectCover(c.bounds, c.picture), c.cover);
    }
}

TEST(GeometryText, RotatedTextRect)
{
    // The angle is in tenths of a degree, so 900 is a quarter turn.
    EXPECT_EQ(RotatedTextRectFromExtent(40, 10, 0, 5, 5), (Rect{5, 5, 45, 15}));
    // A quarter turn: the text runs upward from the origin.
    EXPECT_EQ(RotatedTextRectFromExtent(40, 10, 900, 5, 5), (Rect{5, -35, 15, 5}));
    EXPECT_EQ(RotatedTextRectFromExtent(40, 10, 1800, 0, 0), (Rect{-40, -10, 0, 0}));

    QImage device(10, 10, QImage::Format_ARGB32);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(20);
    EXPECT_EQ(CalcRotatedTextRect(&device, font, 0, QString(), 3, 4, 0), Rect{});
    // Text sizes depend on the font found on the machine, so these checks compare the rectangles
    // with each other instead of with fixed numbers.
    Rect one = CalcRotatedTextRect(&device, font, 0, QStringLiteral("ABC"), 3, 4, 0);
    Rect two = CalcRotatedTextRect(&device, font, 0, QStringLiteral("ABC\nABC"), 3, 4, 0);
    Rect spaced = CalcRotatedTextRect(&device, font, 0, QStringLiteral("ABC"), 3, 4, 5);
    EXPECT_EQ(one.left, 3);
    EXPECT_EQ(one.top, 4);
    EXPECT_GT(one.Width(), 0);
    EXPECT_EQ(two.Width(), one.Width());
    EXPECT_GT(two.Height(), one.Height());
    EXPECT_GT(spaced.Width(), one.Width());
    Rect turned = CalcRotatedTextRect(&device, font, 900, QStringLiteral("ABC"), 3, 4, 0);
    EXPECT_NEAR(turned.Height(), one.Width(), 1);
}

TEST(GeometryColours, ColorRefIsRedInTheLowestByte)
{
    // The low byte is red, and the top byte is dropped, as is the alpha of a QColor.
    EXPECT_EQ(ColorRefToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorRefToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColorRefToQColor(0xAB123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(QColorToColorRef(QColor(1, 2, 3)), 0x030201u);
    EXPECT_EQ(QColorToColorRef(QColor(1, 2, 3, 4)), 0x030201u);
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), 0x302010u);
    EXPECT_EQ(GetGValue(0x302010), 0x20);
}

}  // namespace
