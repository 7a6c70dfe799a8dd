#include "NoluViewTestFakes.h"

#include "common/ProfileHelper.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kOverlay = 0xFFC8C8;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0x808080;

// A 200 x 100 sticker whose print range is (20, 10, 116, 78), zoom 1.
struct PaintFixture : ViewFixture {
    PaintFixture() : ViewFixture(200, 100) { doc.Current()->SetRect({20, 10, 116, 78}); }
};

} // namespace

TEST(NoluViewPaint, PrintRangeFrameOverTheStickerAndGreyBeyondTheCanvas)
{
    PaintFixture f;
    const QImage shot = f.Grab();
    EXPECT_EQ(PixelRef(shot, 20, 40), kOverlay);   // left edge of the frame
    EXPECT_EQ(PixelRef(shot, 115, 40), kOverlay);  // right edge, exclusive rectangle
    EXPECT_EQ(PixelRef(shot, 60, 10), kOverlay);   // top edge
    EXPECT_EQ(PixelRef(shot, 60, 40), kWhite);     // inside, no grid
    EXPECT_EQ(PixelRef(shot, 10, 40), kWhite);     // sticker outside the range
    EXPECT_EQ(PixelRef(shot, 60, 120), kGrey);     // below the canvas
}

TEST(NoluViewPaint, CentreMarkWhenTheDocumentAsksForIt)
{
    PaintFixture f;
    EXPECT_EQ(PixelRef(f.Grab(), 68, 44), kWhite);
    f.doc.drawCentre = true;
    const QImage shot = f.Grab();
    // Centre (68, 44): the square covers 63..72 both ways.
    EXPECT_EQ(PixelRef(shot, 68, 44), kOverlay);
    EXPECT_EQ(PixelRef(shot, 63, 39), kOverlay);
    EXPECT_EQ(PixelRef(shot, 72, 48), kOverlay);
    EXPECT_EQ(PixelRef(shot, 73, 44), kWhite);
}

TEST(NoluViewPaint, MillimetreGridInsideThePrintRange)
{
    PaintFixture f;
    f.doc.gridStep = 5;      // 24 x 17 mm block, 4 px/mm: lines every 20 px
    const QImage shot = f.Grab();
    for (int x : {40, 60, 80, 100})
        EXPECT_EQ(PixelRef(shot, x, 55), kOverlay) << x;
    for (int y : {30, 50, 70})
        EXPECT_EQ(PixelRef(shot, 55, y), kOverlay) << y;
    EXPECT_EQ(PixelRef(shot, 50, 55), kWhite);
    EXPECT_EQ(PixelRef(shot, 130, 30), kWhite);  // the grid stays inside the range
}

TEST(NoluViewPaint, RuledLinesReplaceTheGrid)
{
    PaintFixture f;
    f.doc.gridStep = 5;
    f.doc.block.m_fLineCount = 2;
    f.doc.block.m_fLineTop = 5;
    f.doc.block.m_fLineSpacing = 5;
    f.doc.block.m_fLineLength = 20;
    const QImage shot = f.Grab();
    EXPECT_EQ(PixelRef(shot, 40, 55), kWhite);  // no grid column
}

TEST(NoluViewPaint, NothingOfThePrintRangeWhenItsDisplayIsOff)
{
    PaintFixture f;
    f.doc.gridStep = 5;
    f.doc.drawCentre = true;
    CProfileHelper::WriteProfileInt(QStringLiteral("Disp"), QStringLiteral("DrawSelectRect"), 0);
    const QImage shot = f.Grab();
    for (Point p : {Point{20, 40}, Point{40, 55}, Point{68, 44}})
        EXPECT_EQ(PixelRef(shot, p.x, p.y), kWhite) << p.x << "," << p.y;
}

TEST(NoluViewPaint, StickerIsRenderedOnlyWhenTheDocumentAsksForAFullRedraw)
{
    PaintFixture f;
    f.Grab();
    const int renders = f.view->RenderCount();
    f.doc.RedrawEditView(0);
    f.Grab();
    EXPECT_EQ(f.view->RenderCount(), renders);
    // A change made without a full redraw stays unseen: the cached picture is shown.
    f.doc.AddBox({30, 20, 50, 40});
    f.doc.drawAllFrames = false;
    EXPECT_EQ(PixelRef(f.Grab(), 40, 30), kWhite);
    f.doc.RedrawEditView(1);
    EXPECT_EQ(f.view->RenderCount(), renders + 1);
    EXPECT_EQ(PixelRef(f.Grab(), 40, 30), 0x0000FFu);
    EXPECT_EQ(f.doc.fullRedraw, 0);  // cleared by the paint
}

TEST(NoluViewPaint, ScrolledCanvasAtTwiceTheZoom)
{
    ViewFixture f(200, 100);
    f.doc.zoom = 2.0;
    f.doc.Current()->SetRect({20, 10, 116, 78});
    f.view->UpdateScrollLayout(false);
    f.view->ScrollToPosition({100, 20});
    f.doc.RedrawEditView(1);
    const QImage shot = f.Grab();
    // The frame's left edge at view x 40 lies off screen; its right edge 231 - 100 = 131 on it.
    EXPECT_EQ(PixelRef(shot, 131, 60), kOverlay);
    EXPECT_EQ(PixelRef(shot, 130, 60), kWhite);
    EXPECT_EQ(f.view->CachedPicture().size(), QSize(400, 200));
}

TEST(NoluViewPaint, SelectionFramesOfTheSelectedObjects)
{
    PaintFixture f;
    f.doc.AddBox({60, 30, 100, 60});
    f.doc.Objects()->Select(0, 0);
    f.doc.RedrawEditView(1);
    const QImage shot = f.Grab();
    // The tracker frame is drawn one pixel outside the object in blue.
    EXPECT_EQ(PixelRef(shot, 59, 45), 0xFF0000u);
}
