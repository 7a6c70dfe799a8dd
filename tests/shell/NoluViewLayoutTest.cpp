#include "NoluViewTestFakes.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

// A 400 x 300 picture whose print range (100, 100, 300, 200) is centred in a
// 200 x 150 client area at each zoom.
TEST(NoluViewLayout, PrintRangeIsCentredAtEachZoom)
{
    struct Case {
        double zoom;
        Size canvas;
        Point scroll;
    };
    const Case cases[] = {
        {1.0, {400, 300}, {100, 75}},
        {2.0, {800, 600}, {300, 225}},
        {0.75, {300, 225}, {50, 38}},  // the centre (150, 112.5) is rounded
        {0.5, {200, 150}, {0, 0}},
        {0.25, {100, 75}, {0, 0}},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.doc.Current()->SetRect({100, 100, 300, 200});
        f.doc.zoom = c.zoom;
        f.view->UpdateScrollLayout(false);
        EXPECT_EQ(f.doc.GetCanvasSize(), c.canvas) << c.zoom;
        EXPECT_EQ(f.view->GetScrollPosition(), c.scroll) << c.zoom;
        EXPECT_EQ(f.view->horizontalScrollBar()->maximum(), std::max(0, c.canvas.cx - 200)) << c.zoom;
        EXPECT_EQ(f.view->verticalScrollBar()->maximum(), std::max(0, c.canvas.cy - 150)) << c.zoom;
        EXPECT_EQ(f.view->CachedPicture().size(), QSize(c.canvas.cx, c.canvas.cy)) << c.zoom;
    }
}

TEST(NoluViewLayout, KeepRelativeHoldsTheClientCentreWhereItWas)
{
    ViewFixture f;
    f.doc.Current()->SetRect({100, 100, 300, 200});
    f.view->UpdateScrollLayout(false);
    f.view->ScrollToPosition({0, 0});   // client centre at (100, 75) of 400 x 300
    f.doc.zoom = 2.0;
    f.view->UpdateScrollLayout(true);   // (0.25, 0.25) of 800 x 600 is (200, 150)
    EXPECT_EQ(f.view->GetScrollPosition(), (Point{100, 75}));
}

TEST(NoluViewLayout, InitialUpdateTakesTheCanvasAndLaysOutOnItsTimers)
{
    ViewFixture f;
    f.doc.Current()->SetRect({100, 100, 300, 200});
    f.doc.zoom = 2.0;
    f.view->OnInitialUpdate();
    EXPECT_EQ(f.doc.GetCanvasSize(), (Size{800, 600}));
    QTest::qWait(80);
    EXPECT_EQ(f.view->GetScrollPosition(), (Point{300, 225}));
}

TEST(NoluViewLayout, WithoutAStickerNothingIsLaidOutAndTheClientIsGrey)
{
    ViewFixture f;
    f.view->ScrollToPosition({30, 20});
    f.doc.current = 3;
    f.view->UpdateScrollLayout(false);
    EXPECT_EQ(f.view->GetScrollPosition(), (Point{30, 20}));
    EXPECT_EQ(PixelRef(f.Grab(), 50, 50), 0x808080u);
}

namespace {

// Counts the resizes of a widget.
struct ResizeCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

}  // namespace

// A canvas that fits the view only without scroll bars: the bars settle
// (none shown) instead of coming and going for ever, each change laying
// the view out again.
TEST(NoluViewLayout, ScrollBarsSettleWhereTheCanvasFitsOnlyWithoutThem)
{
    ViewFixture f;  // a 400 x 300 canvas at zoom 1
    f.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    f.view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int bar = f.view->verticalScrollBar()->sizeHint().width();
    const int frame = 2 * f.view->frameWidth();
    // First only the vertical bar is needed, then the view grows by less than a bar.
    f.view->resize(450 + frame, 295 + frame);
    QTest::qWait(50);
    f.view->resize(400 + bar / 2 + frame, 300 + bar / 2 + frame);
    QTest::qWait(50);

    ResizeCounter resizes;
    f.Viewport()->installEventFilter(&resizes);
    QTest::qWait(200);
    EXPECT_LE(resizes.count, 1);
    EXPECT_FALSE(f.view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(f.view->verticalScrollBar()->isVisible());
    EXPECT_EQ(f.Viewport()->size(), QSize(400 + bar / 2, 300 + bar / 2));
}
