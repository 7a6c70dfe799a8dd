#include "objects/LineTracker.h"
#include "objects/NolObject.h"
#include "objects/ObjectTracker.h"
#include "objects/ViewContext.h"

#include "support/RecordingHost.h"
#include "common/Geometry.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kHalfPi = M_PI / 2;

CObjectTracker MakeTracker(bool keepAspect, double angle = 0.0)
{
    CObjectTracker t(Rect{100, 100, 200, 150}, CObjectTracker::resizeOutside, keepAspect ? 1 : 0);
    t.m_nHandleSize = 10;
    t.m_dAngle = angle;
    return t;
}

struct Drag {
    Point press;
    Point release;
    Qt::KeyboardModifiers modifiers;
};

BOOL RunDrag(CObjectTracker& t, CViewContext& ctx, const Drag& d)
{
    if (!t.Track(&ctx, nullptr, d.press.x, d.press.y, TRUE_, d.modifiers))
        return -1;
    Point mid{(d.press.x + d.release.x) / 2, (d.press.y + d.release.y) / 2};
    t.TrackMove(mid.x, mid.y, d.modifiers);
    t.TrackMove(d.release.x, d.release.y, d.modifiers);
    return t.TrackEnd(d.release.x, d.release.y, d.modifiers);
}

} // namespace

TEST(ObjectTracker, UnrotatedDragTable)
{
    RecordingHost main;
    MainWindowScope scope(&main);
    struct Case {
        const char* what;
        bool keepAspect;
        Drag drag;
        Rect expected;
    };
    const Case cases[] = {
        {"move", false, {{150, 125}, {170, 135}, {}}, {120, 110, 220, 160}},
        {"right handle", false, {{204, 125}, {254, 125}, {}}, {100, 100, 250, 150}},
        {"left handle", false, {{95, 125}, {75, 125}, {}}, {80, 100, 200, 150}},
        {"bottom handle", false, {{150, 154}, {150, 174}, {}}, {100, 100, 200, 170}},
        {"top-left handle", false, {{95, 95}, {85, 75}, {}}, {90, 80, 200, 150}},
        {"corner keeps aspect", true, {{204, 154}, {304, 164}, {}}, {100, 100, 300, 200}},
        {"top-left keeps aspect", true, {{95, 95}, {45, 95}, {}}, {50, 75, 200, 150}},
        {"move with Ctrl", false, {{150, 125}, {163, 128}, Qt::ControlModifier}, {110, 100, 210, 150}},
        {"move with Shift", false, {{150, 125}, {163, 128}, Qt::ShiftModifier}, {110, 100, 210, 150}},
        {"move with Ctrl and Shift", false, {{150, 125}, {163, 128}, Qt::ControlModifier | Qt::ShiftModifier},
         {105, 90, 205, 140}},
        {"minimum size", false, {{204, 125}, {104, 125}, {}}, {100, 100, 110, 150}},
    };
    for (const Case& c : cases) {
        CViewContext ctx;
        CObjectTracker t = MakeTracker(c.keepAspect);
        EXPECT_EQ(RunDrag(t, ctx, c.drag), TRUE_) << c.what;
        EXPECT_EQ(t.m_rect, c.expected) << c.what;
        EXPECT_FALSE(t.IsTracking());
    }
    EXPECT_FALSE(main.dragRects.empty());
}

TEST(ObjectTracker, PressOutsideStartsNothing)
{
    CViewContext ctx;
    CObjectTracker t = MakeTracker(false);
    EXPECT_EQ(t.Track(&ctx, nullptr, 20, 20, TRUE_), FALSE_);
    EXPECT_FALSE(t.IsTracking());
    // A release where the press was changes nothing.
    ASSERT_EQ(t.Track(&ctx, nullptr, 150, 125, TRUE_), TRUE_);
    EXPECT_EQ(ctx.m_nDragMode, CObjectTracker::dragMove);
    EXPECT_EQ(t.TrackEnd(150, 125), FALSE_);
    EXPECT_EQ(t.m_rect, (Rect{100, 100, 200, 150}));
}

TEST(ObjectTracker, AltSnapsToGridLinesNearerThanTen)
{
    RecordingHost main;
    main.grid = {0, 0, 50.0, 1000.0, 10, 0, 1.0};
    MainWindowScope scope(&main);
    struct Case {
        int dx;
        int expectedLeft;
    };
    // Left 109 is 9 from the line at 100 and jumps onto it; 110 stays.
    const Case cases[] = {{9, 100}, {10, 110}, {-9, 100}, {45, 150}, {44, 150}, {39, 139}};
    for (const Case& c : cases) {
        CViewContext ctx;
        CObjectTracker t = MakeTracker(false);
        RunDrag(t, ctx, {{150, 125}, {150 + c.dx, 125}, Qt::AltModifier});
        EXPECT_EQ(t.m_rect.left, c.expectedLeft) << c.dx;
        EXPECT_EQ(t.m_rect.Width(), 100);
    }
}

TEST(ObjectTracker, RightHandleOfQuarterTurnChangesWidthOnly)
{
    CViewContext ctx;
    CObjectTracker t = MakeTracker(false, kHalfPi);
    // The right handle of the turned rectangle sits above the centre.
    CObjGeom before;
    before.SetRectAngle({100, 100, 200, 150}, kHalfPi);
    EXPECT_EQ(before.GetHandlePoint(5), (Point{150, 75}));
    ASSERT_EQ(RunDrag(t, ctx, {{150, 75}, {150, 55}, {}}), TRUE_);
    EXPECT_EQ(t.m_rect.Height(), 50);
    EXPECT_NEAR(t.m_rect.Width(), 120, 1);
    CObjGeom after;
    after.SetRectAngle(t.m_rect, kHalfPi);
    // The left edge (the handle opposite) stays where it was on the screen.
    EXPECT_NEAR(after.GetHandlePoint(7).x, 150, 1);
    EXPECT_NEAR(after.GetHandlePoint(7).y, 175, 1);
}

TEST(ObjectTracker, RotatedMoveOffsetsTheSavedRectangle)
{
    CViewContext ctx;
    CObjectTracker t = MakeTracker(false, 0.3);
    ASSERT_EQ(RunDrag(t, ctx, {{150, 125}, {180, 105}, {}}), TRUE_);
    EXPECT_EQ(t.m_rect, (Rect{130, 80, 230, 130}));
}

TEST(ObjectTracker, RotationFollowsTheCursorAndShiftSnapsTo15Degrees)
{
    struct Case {
        double cursorDegrees;
        Qt::KeyboardModifiers modifiers;
        double expectedDegrees;
    };
    const Case cases[] = {{37, {}, 37}, {37, Qt::ShiftModifier, 30}, {104, Qt::ShiftModifier, 90},
                          {-20, Qt::ShiftModifier, 330}};
    for (const Case& c : cases) {
        CNolObject object;
        object.m_bRotateDrag = 1;
        CViewContext ctx;
        ctx.m_pTrackedObject = &object;
        CObjectTracker t = MakeTracker(false);
        const double a = c.cursorDegrees * M_PI / 180;
        Point cursor{150 + int(std::lround(std::cos(a) * 100)), 125 - int(std::lround(std::sin(a) * 100))};
        ASSERT_EQ(t.Track(&ctx, nullptr, 150, 125, TRUE_, c.modifiers), TRUE_);
        EXPECT_EQ(ctx.m_nDragMode, CObjectTracker::dragRotate);
        t.TrackMove(cursor.x, cursor.y, c.modifiers);
        EXPECT_EQ(t.TrackEnd(cursor.x, cursor.y, c.modifiers), TRUE_);
        double degrees = std::fmod(t.m_dAngle * 180 / M_PI + 720.0, 360.0);
        EXPECT_NEAR(degrees, c.expectedDegrees, 0.6) << c.cursorDegrees;
    }
}

TEST(ObjectTracker, FollowerRectangles)
{
    struct Case {
        Rect oldRect, newRect, follower;
        int mode;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {10, 20, 110, 70}, {200, 200, 240, 220}, 2, {210, 220, 250, 240}},
        // The right side moved by half the width: the follower's right by half its width.
        {{0, 0, 100, 50}, {0, 0, 150, 50}, {200, 200, 240, 220}, 1, {200, 200, 260, 220}},
        {{0, 0, 100, 50}, {-10, -5, 100, 50}, {200, 200, 240, 220}, 1, {196, 198, 240, 220}},
        {{0, 0, 0, 0}, {0, 0, 10, 10}, {200, 200, 240, 220}, 1, {200, 200, 240, 220}},
        {{0, 0, 100, 50}, {10, 10, 110, 60}, {200, 200, 240, 220}, 3, {200, 200, 240, 220}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CObjectTracker::GetFollowerRect(c.oldRect, c.newRect, c.follower, c.mode), c.expected);
}

TEST(ObjectTracker, FeedbackOutlinesForEverySelectedObject)
{
    CViewContext ctx;
    std::vector<Rect> rects{{100, 100, 200, 150}, {300, 100, 340, 120}};
    std::vector<double> angles{0.0, 0.5};
    ctx.m_pRectAccumulator = &rects;
    ctx.m_pAngleList = &angles;
    ctx.m_ptScroll = {10, 0};
    CObjectTracker t = MakeTracker(false);
    ASSERT_EQ(t.Track(&ctx, nullptr, 150, 125, TRUE_), TRUE_);
    t.TrackMove(160, 135);
    ASSERT_EQ(t.GetFeedbackOutlines().size(), 2u);
    EXPECT_FALSE(t.HasGuideLines());
    EXPECT_EQ(t.GetFeedbackOutlines()[1].GetRect(), (Rect{300, 110, 340, 130}));
    EXPECT_DOUBLE_EQ(t.GetFeedbackOutlines()[1].m_dAngle, 0.5);
    t.TrackEnd(160, 135);
    EXPECT_TRUE(t.GetFeedbackOutlines().empty());

    // One unrotated object: four guide lines along the dragged rectangle.
    CViewContext single;
    CObjectTracker u = MakeTracker(false);
    ASSERT_EQ(u.Track(&single, nullptr, 150, 125, TRUE_), TRUE_);
    u.TrackMove(160, 125);
    EXPECT_TRUE(u.HasGuideLines());
    EXPECT_EQ(u.GetGuideRect(), (Rect{110, 100, 210, 150}));
}

TEST(ObjectTracker, CursorTableTurnsWithTheAngle)
{
    struct Case {
        int degrees;
        int hit;
        int cursor;
    };
    const Case cases[] = {{0, 0, 0},  {45, 0, 5},  {45, 4, 0},  {90, 0, 1}, {90, 5, 4}, {135, 1, 5},
                          {180, 0, 0}, {225, 7, 1}, {359, 2, 2}, {45, 8, 8}, {45, 9, 9}};
    for (const Case& c : cases) {
        CObjectTracker t = MakeTracker(false, c.degrees * 0.01745328888888889);
        EXPECT_EQ(t.CursorIndexFor(c.hit), c.cursor) << c.degrees << " " << c.hit;
    }
    // The top-left handle of a rectangle turned by 45 degrees shows the horizontal cursor.
    RecordingHost view;
    CObjectTracker t = MakeTracker(false, M_PI / 4);
    // Inside the top-left handle square (outside the corner), turned onto the screen.
    Point handle = RotatePoint(96, 96, 150, 125, M_PI / 4);
    ASSERT_EQ(t.SetCursor(&view, handle), TRUE_);
    EXPECT_EQ(view.cursors.back(), 5);
    EXPECT_EQ(t.SetCursor(&view, {10, 10}), FALSE_);
}

TEST(ObjectTracker, HandlesAreDrawnAtTheTurnedPositions)
{
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    CViewContext ctx;
    CObjectTracker t = MakeTracker(false, kHalfPi);
    t.m_pContext = &ctx;
    {
        QPainter p(&img);
        t.Draw(&p);
    }
    // The right handle of the quarter-turned rectangle lies above the centre.
    EXPECT_EQ(img.pixel(150, 71), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(205, 125), qRgb(255, 255, 255));
}

TEST(LineTracker, CtrlTurnsInStepsOf15AndKeepsTheLength)
{
    RecordingHost main;
    MainWindowScope scope(&main);
    CViewContext ctx;
    CLineTracker t(MakeTracker(false));
    ASSERT_EQ(t.Track(&ctx, nullptr, 204, 154, TRUE_, Qt::ControlModifier), TRUE_);
    t.TrackMove(210, 170, Qt::ControlModifier);
    ASSERT_EQ(t.TrackEnd(210, 170, Qt::ControlModifier), TRUE_);
    const Rect& r = t.m_rect;
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    const double degrees = std::atan2(double(r.bottom - r.top), double(r.right - r.left)) * 180 / M_PI;
    EXPECT_NEAR(degrees, 30.0, 0.5);
    EXPECT_NEAR(GetDistance(r.left, r.top, r.right, r.bottom), std::hypot(106.0, 66.0), 1.0);
    EXPECT_EQ(main.statusIds.back(), CLineTracker::kPromptId);
}

TEST(LineTracker, ShiftKeepsTheReferenceLength)
{
    CViewContext ctx;
    CLineTracker t(MakeTracker(false));
    ASSERT_EQ(t.Track(&ctx, nullptr, 204, 154, TRUE_), TRUE_);
    t.TrackMove(304, 104, Qt::ShiftModifier);
    t.TrackEnd(304, 104, Qt::ShiftModifier);
    EXPECT_NEAR(GetDistance(t.m_rect.left, t.m_rect.top, t.m_rect.right, t.m_rect.bottom), std::hypot(100.0, 50.0),
                1.0);
    EXPECT_EQ(t.m_rect.top, t.m_rect.bottom); // pointing right along the x axis
}

TEST(ObjectTracker, WithoutAContextItIsThePlainRectangleTracker)
{
    CObjectTracker t = MakeTracker(true);
    ASSERT_EQ(t.Track(nullptr, nullptr, 204, 125, TRUE_), TRUE_);
    t.TrackMove(254, 125);
    EXPECT_TRUE(t.IsTracking());
    ASSERT_EQ(t.TrackEnd(254, 125), TRUE_);
    // No adjustment runs without a context: the proportions are not kept.
    EXPECT_EQ(t.m_rect, (Rect{100, 100, 250, 150}));
}
