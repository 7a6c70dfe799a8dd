#include "objects/NolText.h"
#include "support/RecordingHost.h"
#include "objects/TextTracker.h"
#include "objects/ViewContext.h"

#include "common/Geometry.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

LOGFONT IpaFont(LONG height)
{
    LOGFONT f;
    f.lfHeight = height;
    f.lfWeight = 400;
    f.lfCharSet = 128;
    SetFaceName(f, QStringLiteral("IPAGothic"));
    return f;
}

// Arc text whose anchor is at (200, 100) on a circle around (100, 100),
// sweeping one radian.
std::unique_ptr<CNolText> ArcText(double sweep = 1.0)
{
    auto t = std::make_unique<CNolText>();
    t->m_attr.m_strText = QStringLiteral("円弧");
    t->m_logFont = IpaFont(-20);
    t->m_attr.m_bCircleText = 1;
    t->m_attr.m_ptCircleCenter = {100, 100};
    t->m_rcPosition = {200, 100, 260, 140};
    t->m_rcOutline = t->m_rcPosition;
    t->m_dArcSweep = sweep;
    t->m_dArcRadius = 100;
    return t;
}

Point OnCircle(double radius, double angle)
{
    return {100 + TruncToInt(radius * std::cos(angle)), 100 + TruncToInt(radius * std::sin(angle))};
}

TEST(TextTrackerTest, ArcBandHitTest)
{
    auto text = ArcText();
    const struct {
        double radius, angle;
        bool hit;
    } cases[] = {
        {110, 0.5, true},  {119, 0.9, true},   {90, 0.5, false},   {125, 0.5, false},
        {110, -0.2, false}, {110, 1.2, false}, {110, 3.5, false},
    };
    for (const auto& c : cases) {
        const Point p = OnCircle(c.radius, c.angle);
        EXPECT_EQ(text->HitTest(p.x, p.y, nullptr) != 0, c.hit) << c.radius << " " << c.angle;
    }
    // A text sweeping back over the zero angle is hit on both sides of it.
    auto back = ArcText(-0.6);
    for (double angle : {-0.3, 6.1})
        EXPECT_TRUE(back->HitTest(OnCircle(110, angle).x, OnCircle(110, angle).y, nullptr)) << angle;
    // No radius, no hit.
    text->m_attr.m_ptCircleCenter = {200, 100};
    EXPECT_FALSE(text->HitTest(205, 105, nullptr));
}

TEST(TextTrackerTest, ArcTrackerHitsNearTheAnchor)
{
    auto text = ArcText();
    CViewContext context;
    CObjectTracker filled;
    text->GetTracker(filled, &context);
    CTextTracker& tracker = text->GetTextTracker();
    EXPECT_EQ(tracker.GetOwner(), text.get());
    const struct {
        Point p;
        int hit;
    } cases[] = {{{203, 96}, 8}, {{196, 100}, 8}, {{190, 100}, -1}, {OnCircle(110, 0.5), 8}, {{100, 20}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(tracker.HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST(TextTrackerTest, ArcDragSnapsAndKeepsTheRadius)
{
    CArcDrag drag;
    drag.m_ptCentre = {100, 100};
    drag.m_ptAnchor = {200, 100};
    drag.m_ptPress = {200, 100};
    drag.m_dSweepRadius = 100;  // one radian at radius 100
    double radius = 0, angle = 0;
    // Plain: the anchor follows the mouse.
    Point a = drag.AnchorFor({100, 200}, false, false, &radius, &angle);
    EXPECT_NEAR(radius, 100, 1e-9);
    EXPECT_EQ(a, (Point{100, 200}));
    // Shift: whole 15 degree steps.
    a = drag.AnchorFor({190, 140}, true, false, &radius, &angle);
    const int degrees = RadiansToDegrees(angle);
    EXPECT_EQ(degrees % 15, 0) << degrees;
    EXPECT_NEAR(angle, DegreesToRadians(degrees), 1e-9);
    // Ctrl: the start radius, wherever the mouse goes.
    a = drag.AnchorFor({250, 150}, false, true, &radius, &angle);
    EXPECT_NEAR(radius, 100, 1e-9);
    EXPECT_NEAR(GetDistance(a.x, a.y, 100, 100), 100, 1.0);
    // Further out the sweep shrinks; the middle of the text stays put.
    a = drag.AnchorFor({250, 100}, false, false, &radius, &angle);
    EXPECT_NEAR(radius, 150, 1e-9);
    EXPECT_NEAR(angle + drag.SweepAt(radius) / 2, 0.5, 1e-9);
}

TEST(TextTrackerTest, ArcTextDragMovesTheAnchorAroundTheCentre)
{
    TempProgramFolder folder;
    auto text = ArcText();
    CViewContext context;
    ASSERT_TRUE(text->Track(&context, nullptr, 200, 100, 1, 0, 0));
    ASSERT_TRUE(text->IsTracking());
    text->TrackMove(150, 150, Qt::ShiftModifier);
    ASSERT_TRUE(text->TrackEnd(100, 200, Qt::ShiftModifier));
    const Point a{text->m_rcPosition.left, text->m_rcPosition.top};
    EXPECT_NEAR(GetDistance(a.x, a.y, 100, 100), 100, 1.0);
    EXPECT_EQ(RadiansToDegrees(GetVectorAngle(a.x, a.y, 100, 100)) % 15, 0);
    EXPECT_EQ(text->m_rcPosition.Width(), 60);
    EXPECT_EQ(text->m_logFont.lfHeight, -20);
}

TEST(TextTrackerTest, SetRectCanScaleTheFont)
{
    CNolText text;
    text.m_logFont = IpaFont(-14);
    text.m_rcPosition = {0, 0, 100, 20};
    const Rect old = text.SetRect({0, 0, 200, 40}, TRUE_);
    EXPECT_EQ(old, (Rect{0, 0, 100, 20}));
    EXPECT_EQ(text.m_logFont.lfHeight, -28);
    text.SetRect({0, 0, 100, 20});
    EXPECT_EQ(text.m_logFont.lfHeight, -28);
    // An empty old rectangle counts as ratio 0.
    text.m_rcPosition = {};
    text.SetRect({0, 0, 10, 10}, TRUE_);
    EXPECT_EQ(text.m_logFont.lfHeight, 0);
}

TEST(TextTrackerTest, ResizingAStraightTextPreviewsAndScalesTheFont)
{
    TempProgramFolder folder;
    CNolText text;
    text.m_attr.m_strText = QStringLiteral("ノルク");
    text.m_logFont = IpaFont(-14);
    text.m_rcPosition = {10, 10, 110, 30};
    text.m_rcOutline = text.m_rcPosition;
    CViewContext context;
    CObjectTracker filled;
    text.GetTracker(filled, &context);
    const Rect handle = text.GetTextTracker().GetHandleRect(CObjectTracker::hitBottomRight);
    const Point press{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    ASSERT_TRUE(text.Track(&context, nullptr, press.x, press.y, 1, 0, 0));
    text.TrackMove(press.x + 100, press.y + 20);
    auto* drag = dynamic_cast<CTextTracker*>(text.GetDragTracker());
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->GetPreviewOutline().isEmpty());
    const QRectF preview = drag->GetPreviewOutline().boundingRect();
    const Rect tracked = NormalizeRect(drag->GetPreviewRect());
    EXPECT_NEAR(preview.center().x(), (tracked.left + tracked.right) / 2.0, 2.0);
    ASSERT_TRUE(text.TrackEnd(press.x + 100, press.y + 20));
    const int width = text.m_rcPosition.Width();
    EXPECT_GT(width, 150);
    EXPECT_EQ(text.m_logFont.lfHeight, TruncToInt(width / 100.0 * -14 - 0.5));
}

TEST(TextTrackerTest, DragHooksMoveTheCircleCentre)
{
    auto text = ArcText();
    text->BeginDrag(5, 7);
    EXPECT_EQ(text->m_bArcAnchorValid, 1);
    EXPECT_EQ(text->m_ptArcAnchor, (Point{195, 93}));
    EXPECT_EQ(text->m_attr.m_ptCircleCenter, (Point{95, 93}));
    text->EndDrag(5, 7);
    EXPECT_EQ(text->m_bArcAnchorValid, 0);
    EXPECT_EQ(text->m_attr.m_ptCircleCenter, (Point{100, 100}));
}

}  // namespace

namespace {

TEST(TextTrackerTest, BoundRectGrowsByTheWidestDecoration)
{
    CNolText text;
    text.m_attr.Reset();
    text.m_rcPosition = {10, 10, 110, 40};
    text.m_attr.m_shadow = {0, 5, 1, 0, 0, 0};
    text.m_attr.m_outline = {0, 3, 1, 0, 0, 0};
    text.m_attr.m_frame = {0, 9, 0, 0, 0, 0};
    EXPECT_EQ(text.GetBoundRect(), (Rect{5, 5, 115, 45}));
    EXPECT_EQ(text.GetDecorationExtent(2.0), (Size{10, 10}));
}

}  // namespace

namespace {

TEST(TextTrackerTest, ArcTextCursorOnlyOverTheTextOrItsAnchor)
{
    auto text = ArcText();
    RecordingHost view;
    CViewContext context;
    const struct {
        Point mouse;
        bool over;
    } cases[] = {{OnCircle(110, 0.5), true}, {{202, 101}, true}, {{100, 20}, false}, {OnCircle(110, 2.0), false}};
    for (const auto& c : cases) {
        view.cursors.clear();
        context.m_ptMouse = c.mouse;
        EXPECT_EQ(text->OnSetCursor(&view, 0, 0, &context) != 0, c.over) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(view.cursors, c.over ? std::vector<int>{9} : std::vector<int>{});
    }
}

}  // namespace
