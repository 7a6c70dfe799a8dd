#include "NoluViewTestFakes.h"

#include "common/PopupMenu.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

void Press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    QTest::mousePress(w, b, m, p);
}
void Release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    QTest::mouseRelease(w, b, m, p);
}
void Drag(QWidget* w, QPoint from, QPoint to)
{
    Press(w, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    Release(w, to);
}

// The paste menu is answered by the test: the entry with the command, or none.
struct MenuAnswer {
    int command = 0;
    int shown = 0;
    MenuAnswer()
    {
        SetPopupMenuRunner([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            for (QAction* action : menu.actions())
                if (MenuCommandOf(action) == command)
                    return action;
            return nullptr;
        });
    }
    ~MenuAnswer() { SetPopupMenuRunner(nullptr); }
};

struct ChooserAnswer {
    explicit ChooserAnswer(int result)
    {
        CNoluView::SetPrintRangeChooser([result](QWidget*) { return result; });
    }
    ~ChooserAnswer() { CNoluView::SetPrintRangeChooser(nullptr); }
};

} // namespace

TEST(NoluViewMouse, PrintRangeDragSetsThePlacementAtTheZoomAsAnUndoableChange)
{
    ViewFixture f;
    f.doc.mode = 1;
    f.doc.zoom = 2.0;
    Drag(f.Viewport(), {11, 9}, {51, 41});
    EXPECT_EQ(f.doc.Current()->GetRect(), (Rect{5, 4, 25, 20}));
    EXPECT_EQ(f.doc.Calls(QStringLiteral("undo ")).size(), 1);
    EXPECT_TRUE(f.doc.modified);
    EXPECT_EQ(f.doc.drag.pressView, (Point{11, 9}));
    EXPECT_EQ(f.doc.drag.currentView, (Point{51, 41}));
    EXPECT_EQ(f.doc.lastEdited, 0);
    EXPECT_FALSE(f.view->IsRubberBandShown());
    EXPECT_FALSE(f.view->HasMouseCapture());
}

TEST(NoluViewMouse, PrintRangeClickWithoutDragChangesNothing)
{
    ViewFixture f;
    f.doc.mode = 1;
    const Rect before = f.doc.Current()->GetRect();
    Press(f.Viewport(), {30, 30});
    Release(f.Viewport(), {30, 30});
    EXPECT_EQ(f.doc.Current()->GetRect(), before);
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("undo ")).isEmpty());
    EXPECT_FALSE(f.doc.modified);
}

TEST(NoluViewMouse, DragPointIsKeptInsideTheVisibleCanvas)
{
    ViewFixture f(100, 80);  // smaller than the 200 x 150 client area
    f.doc.mode = 1;
    Press(f.Viewport(), {10, 10});
    EXPECT_EQ(f.view->CursorClipRect(), (Rect{0, 0, 100, 80}));
    QTest::mouseMove(f.Viewport(), {150, 120});
    EXPECT_TRUE(f.view->IsRubberBandShown());
    EXPECT_EQ(f.view->RubberBand(), (Rect{10, 10, 99, 79}));
    Release(f.Viewport(), {150, 120});
    EXPECT_EQ(f.doc.Current()->GetRect(), (Rect{10, 10, 99, 79}));
}

TEST(NoluViewMouse, NewObjectsTakeThePictureRectangleOfTheDrag)
{
    struct Case {
        int mode;
        double zoom;
        Point scroll;
        QString call;
    };
    const Case cases[] = {
        {4, 1.0, {0, 0}, QStringLiteral("add 4 (20,10,60,40)")},
        {3, 2.0, {0, 0}, QStringLiteral("add 3 (10,5,30,20)")},
        {6, 1.0, {0, 0}, QStringLiteral("add 6 (20,10,60,40)")},
        {8, 1.0, {50, 40}, QStringLiteral("add 8 (70,50,110,80)")},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.doc.mode = c.mode;
        f.doc.zoom = c.zoom;
        f.doc.SetCanvasSize({});
        f.view->UpdateScrollLayout(false);
        f.view->ScrollToPosition(c.scroll);
        f.doc.log.clear();
        Drag(f.Viewport(), {20, 10}, {60, 40});
        EXPECT_EQ(f.doc.Calls(QStringLiteral("add")), QStringList{c.call}) << c.mode;
        EXPECT_TRUE(f.doc.Calls(QStringLiteral("redrawAll")).size() >= 1) << c.mode;
    }
}

TEST(NoluViewMouse, LineModeShowsALineWhileDragging)
{
    ViewFixture f;
    f.doc.mode = 6;
    Press(f.Viewport(), {20, 10});
    QTest::mouseMove(f.Viewport(), {60, 40});
    EXPECT_TRUE(f.view->IsRubberBandShown());
    EXPECT_EQ(f.view->RubberBand(), (Rect{20, 10, 60, 40}));
    Release(f.Viewport(), {60, 40});
}

TEST(NoluViewMouse, TextClickInsertsATenPixelBoxAtThePicturePoint)
{
    ViewFixture f;
    f.doc.mode = 2;
    f.doc.zoom = 2.0;
    Press(f.Viewport(), {41, 21});
    Release(f.Viewport(), {41, 21});
    // 41 / 2 = 20.5 and 21 / 2 = 10.5 are rounded.
    EXPECT_EQ(f.doc.Calls(QStringLiteral("add")), QStringList{QStringLiteral("add 2 (21,11,31,21)")});
}

TEST(NoluViewMouse, TextClickOnAnObjectInsertsNothing)
{
    ViewFixture f;
    f.doc.mode = 2;
    f.doc.AddBox({40, 40, 80, 80});
    Press(f.Viewport(), {60, 60});
    Release(f.Viewport(), {60, 60});
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("add")).isEmpty());
    EXPECT_EQ(f.doc.Objects()->GetFirstSelected(), 0);
}

TEST(NoluViewMouse, MoveModeRubberBandSelectsTheObjectsInside)
{
    ViewFixture f;
    f.doc.mode = 5;
    f.doc.AddBox({20, 20, 40, 40});
    f.doc.AddBox({100, 20, 120, 40});
    f.doc.AddBox({50, 50, 70, 70});
    f.doc.RedrawEditView(1);
    f.Grab();
    // Objects are hit up to 10 pixels outside them; the band starts clear of that.
    Drag(f.Viewport(), {4, 4}, {80, 80});
    EXPECT_EQ(f.doc.Objects()->Selection(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(f.doc.modified);
}

TEST(NoluViewMouse, DraggingAnObjectMovesItAsOneUndoableChange)
{
    ViewFixture f;
    f.doc.mode = 5;
    f.doc.zoom = 2.0;
    BoxObject* box = f.doc.AddBox({20, 20, 40, 40});  // (40, 40, 80, 80) on the screen
    f.doc.RedrawEditView(1);
    f.Grab();
    Press(f.Viewport(), {60, 60});
    EXPECT_TRUE(f.view->IsObjectDragRunning());
    QTest::mouseMove(f.Viewport(), {70, 66});
    QTest::mouseMove(f.Viewport(), {80, 70});
    Release(f.Viewport(), {80, 70});
    EXPECT_FALSE(f.view->IsObjectDragRunning());
    EXPECT_EQ(box->m_rcPosition, (Rect{30, 25, 50, 45}));
    EXPECT_EQ(f.doc.Calls(QStringLiteral("undo ")).size(), 1);
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("discardUndo")).isEmpty());
    EXPECT_TRUE(f.doc.modified);
    EXPECT_FALSE(f.doc.Calls(QStringLiteral("redrawAll")).isEmpty());
}

TEST(NoluViewMouse, ClickOnAnObjectWithoutMovingThrowsTheUndoStepAway)
{
    ViewFixture f;
    f.doc.mode = 5;
    BoxObject* box = f.doc.AddBox({20, 20, 40, 40});
    Press(f.Viewport(), {30, 30});
    Release(f.Viewport(), {30, 30});
    EXPECT_EQ(box->m_rcPosition, (Rect{20, 20, 40, 40}));
    EXPECT_EQ(f.doc.Calls(QStringLiteral("discardUndo")).size(), 1);
    EXPECT_FALSE(f.doc.modified);
    EXPECT_TRUE(f.doc.pressState);
}

TEST(NoluViewMouse, SecondPressWithinTwoHundredFiftyMillisecondsOpensTheProperties)
{
    struct Case {
        uint32_t gapMs;
        bool onObject;
        int dialogs;
    };
    const Case cases[] = {{100, true, 1}, {249, true, 1}, {250, true, 0}, {400, true, 0}, {100, false, 0}};
    for (const Case& c : cases) {
        ViewFixture f;
        f.doc.mode = 5;
        BoxObject* box = f.doc.AddBox({20, 20, 40, 40});
        const QPoint p = c.onObject ? QPoint(30, 30) : QPoint(150, 120);
        Press(f.Viewport(), p);
        Release(f.Viewport(), p);
        f.nowMs += c.gapMs;
        Press(f.Viewport(), p);
        Release(f.Viewport(), p);
        EXPECT_EQ(box->propertyDialogs, c.dialogs) << c.gapMs << " " << c.onObject;
        if (c.dialogs) {
            EXPECT_TRUE(f.doc.modified);
        }
    }
}

TEST(NoluViewMouse, PropertiesByDoubleClickKeepTheirUndoStepAndRefreshTheListOnlyWhenChanged)
{
    struct Case {
        bool changes;
        QStringList log;
    };
    const Case cases[] = {
        {false, {QStringLiteral("undo 0"), QStringLiteral("discardUndo")}},
        // The object list's columns show what the dialog changed.
        {true, {QStringLiteral("undo 0"), QStringLiteral("redrawAll"), QStringLiteral("refreshObjectList")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        ViewFixture f;
        f.doc.mode = 5;
        BoxObject* box = f.doc.AddBox({20, 20, 40, 40});
        box->propertiesChange = c.changes;
        Press(f.Viewport(), {30, 30});
        Release(f.Viewport(), {30, 30});
        f.doc.log.clear();
        f.nowMs += 100;
        Press(f.Viewport(), {30, 30});
        EXPECT_EQ(box->propertyDialogs, 1);
        EXPECT_EQ(f.doc.log, c.log);
    }
}

TEST(NoluViewMouse, ZoomModeStepsInWithTheLeftAndOutWithTheRightButton)
{
    ViewFixture f;
    f.doc.mode = 7;
    Press(f.Viewport(), {30, 30});
    Release(f.Viewport(), {30, 30});
    Press(f.Viewport(), {30, 30}, Qt::RightButton);
    Release(f.Viewport(), {30, 30}, Qt::RightButton);
    EXPECT_EQ(f.doc.Calls(QStringLiteral("stepZoom")),
              (QStringList{QStringLiteral("stepZoom 0 0"), QStringLiteral("stepZoom 1 0")}));
}

TEST(NoluViewMouse, RightClickInPrintRangeModeSetsAnAutomaticRange)
{
    {
        ViewFixture f;
        f.doc.mode = 1;
        f.doc.Current()->SetRect({10, 10, 20, 20});
        ChooserAnswer whole(CNoluView::kWholeBackground);
        MenuAnswer menu;
        Press(f.Viewport(), {30, 30}, Qt::RightButton);
        Release(f.Viewport(), {30, 30}, Qt::RightButton);
        EXPECT_EQ(f.doc.Current()->GetRect(), (Rect{0, 0, 400, 300}));
        EXPECT_EQ(f.doc.Calls(QStringLiteral("undo ")).size(), 1);
        EXPECT_TRUE(f.doc.modified);
        EXPECT_EQ(menu.shown, 0);  // no paste menu in this mode
    }
    {
        ViewFixture f;
        f.doc.mode = 1;
        f.doc.Current()->SetRect({10, 10, 20, 20});
        ChooserAnswer cancel(2);
        Press(f.Viewport(), {30, 30}, Qt::RightButton);
        Release(f.Viewport(), {30, 30}, Qt::RightButton);
        EXPECT_EQ(f.doc.Current()->GetRect(), (Rect{10, 10, 20, 20}));
        EXPECT_FALSE(f.doc.modified);
    }
}

TEST(NoluViewMouse, QuickRightClickOffersThePasteMenuAtThePoint)
{
    struct Case {
        int command;
        uint32_t heldMs;
        int shown;
        QStringList messages;
    };
    const Case cases[] = {
        {57637, 100, 1, {QStringLiteral("message 179 (30,40)")}},
        {32965, 100, 1, {QStringLiteral("message 32965 (30,40)")}},
        {0, 100, 1, {}},
        {57637, 501, 0, {}},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.doc.mode = 4;
        MenuAnswer menu;
        menu.command = c.command;
        Press(f.Viewport(), {30, 40}, Qt::RightButton);
        f.nowMs += c.heldMs;
        Release(f.Viewport(), {30, 40}, Qt::RightButton);
        EXPECT_EQ(menu.shown, c.shown) << c.command << " " << c.heldMs;
        EXPECT_EQ(f.doc.Calls(QStringLiteral("message")), c.messages) << c.command << " " << c.heldMs;
    }
}

TEST(NoluViewMouse, CursorAndPromptFollowTheEditMode)
{
    struct Case {
        int mode;
        bool sticker;
        int prompt;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {1, true, 1038, Qt::CrossCursor}, {2, true, 57346, Qt::IBeamCursor}, {3, true, 61454, Qt::PointingHandCursor},
        {4, true, 61455, Qt::CrossCursor}, {5, true, 61456, Qt::ArrowCursor}, {6, true, 0, Qt::CrossCursor},
        {0, true, 1041, Qt::ArrowCursor}, {1, false, 119, Qt::ArrowCursor}, {4, false, 61454, Qt::IBeamCursor},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.doc.mode = c.mode;
        if (!c.sticker)
            f.doc.current = 5;
        QTest::mouseMove(f.Viewport(), {50, 50});
        QTest::mouseMove(f.Viewport(), {51, 50});
        EXPECT_EQ(f.view->LastPrompt(), c.prompt) << c.mode << " " << c.sticker;
        EXPECT_EQ(f.Viewport()->cursor().shape(), c.shape) << c.mode << " " << c.sticker;
    }
}
