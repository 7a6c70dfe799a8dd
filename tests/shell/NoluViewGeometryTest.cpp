#include "shell/NoluViewGeometry.h"

#include <gtest/gtest.h>

using namespace NoluViewGeometry;

TEST(NoluViewGeometry, GridLinesStepByTruncatedMultiplesFromTheRangeCorner)
{
    struct Case {
        Rect range;
        double widthMm, heightMm;
        int stepMm;
        double pixelsPerMm, zoom;
        std::vector<int> xs, ys;
    };
    const Case cases[] = {
        // 24 x 17 mm at 4 px/mm, 5 mm: 5 columns (i < 4.8) and 4 rows (j < 3.4).
        {{20, 10, 116, 78}, 24, 17, 5, 4.0, 1.0, {20, 40, 60, 80, 100}, {10, 30, 50, 70}},
        // The zoom scales the step; fractional steps are truncated per line.
        {{0, 0, 100, 100}, 10, 5, 3, 2.5, 1.5, {0, 11, 22, 33}, {0, 11}},
        // An exact multiple stops before the far edge.
        {{5, 5, 45, 25}, 10, 5, 5, 4.0, 1.0, {5, 25}, {5}},
        // No grid.
        {{0, 0, 100, 100}, 10, 10, 0, 4.0, 1.0, {}, {}},
        // Less than a pixel apart: nothing rather than a solid block.
        {{0, 0, 100, 100}, 10, 10, 1, 0.1, 1.0, {}, {}},
    };
    for (const Case& c : cases) {
        const GridLines lines = ComputeGridLines(c.range, c.widthMm, c.heightMm, c.stepMm, c.pixelsPerMm, c.zoom);
        EXPECT_EQ(lines.xs, c.xs) << c.stepMm << " " << c.zoom;
        EXPECT_EQ(lines.ys, c.ys) << c.stepMm << " " << c.zoom;
    }
}

TEST(NoluViewGeometry, CentreMarkIsTenPixelsAroundTheIntegerCentre)
{
    EXPECT_EQ(CentreMark({0, 0, 101, 51}), (Rect{45, 20, 55, 30}));
    EXPECT_EQ(CentreMark({-10, -10, -1, -1}), (Rect{-10, -10, 0, 0}));
}

TEST(NoluViewGeometry, ScrollCentresTheTargetWithinTheCanvas)
{
    struct Case {
        int target, client, total, scroll;
    };
    const Case cases[] = {
        {200, 200, 400, 100},  // plain centring
        {50, 200, 400, 0},     // not before the start
        {390, 200, 400, 200},  // not past the end
        {100, 200, 200, 0},    // canvas as wide as the client
        {100, 200, 150, 0},    // narrower canvas: no scrolling
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollForTarget(c.target, c.client, c.total), c.scroll) << c.target << " " << c.total;
}

TEST(NoluViewGeometry, LayoutTargetIsThePrintRangeCentreOrTheKeptRelativePoint)
{
    EXPECT_EQ(LayoutTarget({100, 100, 300, 200}, 2.0, {800, 600}, false, 0, 0), (Point{400, 300}));
    EXPECT_EQ(LayoutTarget({100, 100, 300, 200}, 2.0, {800, 600}, true, 0.25, 0.5), (Point{200, 300}));
    EXPECT_DOUBLE_EQ(RelativeCentre(200, 100, 400), 0.5);
    EXPECT_DOUBLE_EQ(RelativeCentre(200, 100, 0), 0.0);
}

TEST(NoluViewGeometry, CursorClipCoversTheVisibleCanvasAndOnePixelBeyondTheClient)
{
    EXPECT_EQ(CursorClip(1.0, {100, 80}, {200, 150}), (Rect{0, 0, 100, 80}));
    EXPECT_EQ(CursorClip(2.0, {400, 300}, {200, 150}), (Rect{0, 0, 201, 151}));
    EXPECT_EQ(CursorClip(0.3, {101, 10}, {200, 150}), (Rect{0, 0, 30, 3}));
    EXPECT_EQ(ClampToClip({150, -5}, {0, 0, 100, 80}), (Point{99, 0}));
    EXPECT_EQ(ClampToClip({150, -5}, {}), (Point{150, -5}));
}

TEST(NoluViewGeometry, PressPointScrolledOutOfSightIsPulledToTheEdge)
{
    struct Case {
        Point in;
        Point out;
    };
    const Size client{200, 150}, canvas{400, 100};
    const Case cases[] = {
        {{50, 50}, {50, 50}},
        {{-30, 50}, {-1, 50}},
        {{250, 50}, {201, 50}},
        {{50, 120}, {50, 101}},
        {{-3, -4}, {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PullInsideCanvas(c.in, client, canvas), c.out) << c.in.x << "," << c.in.y;
}

TEST(NoluViewGeometry, DragRectanglesAreNormalisedAndTruncatedToPicturePixels)
{
    EXPECT_EQ(DragPictureRect({51, 41}, {11, 9}, 2.0), (Rect{5, 4, 25, 20}));
    EXPECT_EQ(DragViewRect({51, 41}, {11, 9}), (Rect{11, 9, 51, 41}));
}

TEST(NoluViewGeometry, KeyStepsFollowCtrlAndShift)
{
    EXPECT_EQ(KeyStep({}), 1);
    EXPECT_EQ(KeyStep(Qt::ControlModifier), 5);
    EXPECT_EQ(KeyStep(Qt::ShiftModifier), 10);
    EXPECT_EQ(KeyStep(Qt::ControlModifier | Qt::ShiftModifier), 50);
    EXPECT_EQ(KeyDelta(Qt::Key_Left, 5), (Point{-5, 0}));
    EXPECT_EQ(KeyDelta(Qt::Key_Right, 5), (Point{5, 0}));
    EXPECT_EQ(KeyDelta(Qt::Key_Up, 5), (Point{0, -5}));
    EXPECT_EQ(KeyDelta(Qt::Key_Down, 5), (Point{0, 5}));
    EXPECT_EQ(KeyDelta(Qt::Key_Shift, 5), (Point{0, 0}));
}
