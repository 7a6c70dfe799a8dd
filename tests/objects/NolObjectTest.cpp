#include "objects/NolObject.h"
#include "objects/ViewContext.h"

#include "support/RecordingHost.h"
#include "TestKind.h"
#include "platform/ArchiveException.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

TEST(NolObject, Defaults)
{
    CNolObject o;
    EXPECT_EQ(o.m_strType, QStringLiteral("NOTHING"));
    EXPECT_EQ(o.m_bNoRotateHandle, 1);
    EXPECT_EQ(o.m_bKeepAspect, 1);
    EXPECT_EQ(o.m_gradient.m_nKind, 0);
    EXPECT_EQ(o.m_gradient.GetStartColor(), 0xFF00FFu);
    EXPECT_EQ(o.m_dZoom, 1.0);
    EXPECT_EQ(o.GetRenderMode(), 0);
    o.m_nTransparency = 30;
    EXPECT_EQ(o.GetRenderMode(), 2);
    EXPECT_EQ(o.GetTransparencyText(), QStringLiteral("30%"));
    QStringList info;
    o.m_strName = QStringLiteral("名前");
    o.GetInfoStrings(info);
    EXPECT_EQ(info, (QStringList{QStringLiteral("名前"), QStringLiteral("Object"), QStringLiteral("なし")}));
}

TEST(NolObject, MoveToAndOffsetKeepCoordinatesBelowTheSentinel)
{
    struct Case {
        bool move;
        int a, b;
        Rect expected;
    };
    const Case cases[] = {
        {true, -10000, 5, {10, 5, 30, 15}},   {true, 0, -10000, {0, 10, 20, 20}},
        {true, -9999, -9999, {-9999, -9999, -9979, -9989}},
        {false, -10000, 5, {10, 15, 30, 25}}, {false, 3, -10000, {13, 10, 33, 20}},
        {false, -9999, 0, {-9989, 10, -9969, 20}},
    };
    for (const Case& c : cases) {
        CNolObject o;
        o.m_rcPosition = {10, 10, 30, 20};
        Rect previous = c.move ? o.MoveTo(c.a, c.b) : o.Offset(c.a, c.b);
        EXPECT_EQ(previous, (Rect{10, 10, 30, 20}));
        EXPECT_EQ(o.m_rcPosition, c.expected) << c.move << " " << c.a << "," << c.b;
    }
}

TEST(NolObject, RotatedHitTest)
{
    CNolObject o;
    o.m_rcPosition = {0, 0, 100, 20};
    o.SetAngle(M_PI / 2);
    // Inside the upright bar, outside the flat one.
    EXPECT_TRUE(o.HitTest(50, -30, nullptr));
    // A corner of the flat rectangle that the turn moved away.
    EXPECT_FALSE(o.HitTest(2, 2, nullptr));
    o.SetAngle(0.0);
    EXPECT_TRUE(o.HitTest(2, 2, nullptr));
    EXPECT_FALSE(o.HitTest(50, -30, nullptr));
}

TEST(NolObject, LockedObjectHasEmptyTrackerAndIsNeverTracked)
{
    CViewContext ctx;
    CNolObject o;
    o.m_rcPosition = {10, 10, 60, 40};
    o.m_bLock = 1;
    CObjectTracker t;
    o.GetTracker(t, &ctx);
    EXPECT_TRUE(t.m_rect.IsEmpty());
    EXPECT_EQ(o.Track(&ctx, nullptr, 30, 20, 1, 0, 0), FALSE_);
    EXPECT_FALSE(o.IsTracking());
}

TEST(NolObject, TrackerFollowsZoomAndNamesTheTrackedObject)
{
    CViewContext ctx;
    CNolObject o;
    o.m_rcPosition = {10, 10, 60, 40};
    o.SetZoom(2.0);
    o.SetAngle(0.25);
    CObjectTracker t;
    o.GetTracker(t, &ctx);
    EXPECT_EQ(t.m_rect, (Rect{20, 20, 120, 80}));
    EXPECT_EQ(t.m_nHandleSize, 10);
    EXPECT_DOUBLE_EQ(t.m_dAngle, 0.25);
    EXPECT_EQ(ctx.m_pTrackedObject, &o);
}

TEST(NolObject, DragAtZoomWithScrollStoresStickerCoordinates)
{
    CViewContext ctx;
    CNolObject o;
    o.m_rcPosition = {10, 10, 60, 40};
    o.SetZoom(2.0);
    // The object lies at (20, 20)-(120, 80) in the view, (0, 10)-(100, 70) on the client.
    ASSERT_EQ(o.Track(&ctx, nullptr, 50, 40, 1, 20, 10), TRUE_);
    o.TrackMove(60, 50);
    ASSERT_EQ(o.TrackEnd(70, 60), TRUE_);
    EXPECT_EQ(o.m_rcPosition, (Rect{20, 20, 70, 50}));
    EXPECT_EQ(o.m_nLastHit, CObjectTracker::dragMove);
}

TEST(NolObject, RotationHandleSitsAFifthOfTheWidthRightOfTheCentre)
{
    TempProgramFolder folder;
    CViewContext ctx;
    CNolObject o;
    o.m_bNoRotateHandle = 0;
    o.m_rcPosition = {100, 100, 200, 150};
    o.SetSelected(TRUE_);
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        o.DrawSelection(&p, &ctx);
    }
    EXPECT_EQ(o.m_rcRotateHandle, (Rect{165, 120, 175, 130}));
    // The stick from the centre to the knob is drawn in the selected colour.
    EXPECT_EQ(img.pixel(160, 125), qRgb(0, 0, 255));

    // The cursor over the knob selects rotation and shows the hint once.
    RecordingHost view, main;
    MainWindowScope scope(&main);
    ctx.m_ptMouse = {170, 125};
    EXPECT_EQ(o.OnSetCursor(&view, 1, 0, &ctx), TRUE_);
    EXPECT_EQ(o.m_bRotateDrag, 1);
    EXPECT_EQ(view.cursors.back(), CNolObject::kRotateCursor);
    EXPECT_EQ(main.hints.back(), CNolObject::kRotateHint);
    ctx.m_ptMouse = {20, 20};
    EXPECT_EQ(o.OnSetCursor(&view, 1, 0, &ctx), FALSE_);
    EXPECT_EQ(o.m_bRotateDrag, 0);
}

TEST(NolObject, UnselectedFrameIsGrey)
{
    TempProgramFolder folder;
    CViewContext ctx;
    CNolObject o;
    o.m_rcPosition = {10, 10, 50, 40};
    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        o.DrawSelection(&p, &ctx);
    }
    EXPECT_EQ(img.pixel(30, 10), qRgb(0xC8, 0xC8, 0xC8));
    EXPECT_EQ(img.pixel(30, 25), qRgb(255, 255, 255));
}

TEST(NolObject, ViewRectIsScaledFromTheSourceAndScrolled)
{
    CViewContext ctx;
    ctx.m_rcDest = {0, 0, 200, 100};
    ctx.m_rcSource = {0, 0, 100, 50};
    ctx.m_ptScroll = {10, 20};
    CNolObject o;
    o.m_rcPosition = {10, 10, 30, 20};
    EXPECT_EQ(o.GetViewRect(&ctx), (Rect{30, 40, 70, 60}));
}

TEST(NolObject, CloneCopiesTheCommonFields)
{
    CTestKind a;
    a.m_rcPosition = {1, 2, 3, 4};
    a.m_strName = QStringLiteral("甲");
    a.m_bLock = 1;
    a.m_nTransparency = 40;
    CNolObject* copy = nullptr;
    a.Clone(copy);
    std::unique_ptr<CNolObject> owned(copy);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->m_rcPosition, a.m_rcPosition);
    EXPECT_EQ(owned->m_strName, a.m_strName);
    EXPECT_EQ(owned->m_bLock, 1);
    EXPECT_EQ(owned->m_nTransparency, 40);
    EXPECT_EQ(owned->GetTypeTag(), CTestKind::Tag());
}

TEST(NolObjectDamaged, NewerRecordVersionEndsTheLoad)
{
    QByteArray bytes = Bytes().i32(CTestKind::kVersion + 1).rect(1, 2, 3, 4).sjis(QStringLiteral("x")).u32(0);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    CTestKind o;
    try {
        o.Serialize(ar, 2, 0);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::badFormat);
    }
    EXPECT_EQ(o.m_rcPosition, Rect{});
}
