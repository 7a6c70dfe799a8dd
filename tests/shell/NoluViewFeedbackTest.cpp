// What a running gesture shows over the cached picture, and how the view
// sits with the main frame and the object list.

#include "NoluViewTestFakes.h"

#include "platform/ScriptedAnswerer.h"
#include "shell/MainFrame.h"

#include <QScrollBar>
#include <QSplitter>

#include <gtest/gtest.h>

namespace {

bool IsWhite(const QImage& image, int x, int y) { return PixelRef(image, x, y) == 0xFFFFFF; }

} // namespace

TEST(NoluViewFeedback, RubberBandIsPaintedInvertedAndGoneAfterTheRelease)
{
    ViewFixture f;
    f.doc.mode = 4;
    QTest::mousePress(f.Viewport(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(f.Viewport(), {80, 60});
    const QImage during = f.Grab();
    EXPECT_EQ(PixelRef(during, 20, 40), 0x000000u);  // white turned black on the left edge
    EXPECT_EQ(PixelRef(during, 50, 20), 0x000000u);  // and the top edge
    EXPECT_TRUE(IsWhite(during, 50, 40));            // hollow
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, {}, {80, 60});
    EXPECT_TRUE(IsWhite(f.Grab(), 20, 40));
}

TEST(NoluViewFeedback, KeyboardMoveOutlinesArePaintedWhereTheObjectsWillGo)
{
    ViewFixture f;
    f.doc.mode = 5;
    f.doc.AddBox({20, 20, 40, 40});
    f.doc.Objects()->SetSelection({0});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::sendEvent(f.view.get(), &press);
    const QImage shot = f.Grab();
    // The outline of (30, 20, 50, 40): its top edge beyond the object, and its right edge.
    EXPECT_FALSE(IsWhite(shot, 45, 20));
    EXPECT_TRUE(IsWhite(shot, 45, 30));
    EXPECT_TRUE(!IsWhite(shot, 49, 30) || !IsWhite(shot, 50, 30));
    EXPECT_TRUE(IsWhite(shot, 55, 30));
}

TEST(NoluViewFeedback, ObjectDragKeepsThePictureAndShowsTheTrackerOutline)
{
    ViewFixture f;
    f.doc.mode = 5;
    f.doc.AddBox({20, 20, 60, 60});
    f.doc.AddBox({100, 20, 140, 60});
    f.doc.Objects()->SetSelection({0, 1});
    f.doc.RedrawEditView(1);
    f.Grab();
    const int renders = f.view->RenderCount();
    QTest::mousePress(f.Viewport(), Qt::LeftButton, {}, {40, 40});
    ASSERT_TRUE(f.view->IsObjectDragRunning());
    QTest::mouseMove(f.Viewport(), {60, 100});
    QTest::mouseMove(f.Viewport(), {70, 110});
    const QImage during = f.Grab();
    EXPECT_EQ(f.view->RenderCount(), renders);  // the drag never re-renders the sticker
    // Both objects' outlines moved by (30, 70): the second one's left edge at x 130.
    bool outlineFound = false;
    for (int y = 95; y < 125 && !outlineFound; ++y)
        outlineFound = !IsWhite(during, 130, y);
    EXPECT_TRUE(outlineFound);
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, {}, {70, 110});
    EXPECT_EQ(f.doc.Objects()->GetAt(1)->m_rcPosition, (Rect{130, 90, 170, 130}));
}

TEST(NoluViewFeedback, DragAgainstTheEdgeScrollsAndFollowsInViewCoordinates)
{
    ViewFixture f;  // 400 x 300 canvas, 200 x 150 client
    f.doc.mode = 1;
    QTest::mousePress(f.Viewport(), Qt::LeftButton, {}, {50, 50});
    QTest::mouseMove(f.Viewport(), {250, 100});  // kept at x 200, the clip's last column
    const Point scroll = f.view->GetScrollPosition();
    EXPECT_GT(scroll.x, 0);
    EXPECT_EQ(scroll.y, 0);
    EXPECT_EQ(f.doc.drag.currentView, (Point{200 + scroll.x, 100}));
    EXPECT_EQ(f.doc.drag.pressClient, (Point{50 - scroll.x, 50}));
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, {}, {250, 100});
    EXPECT_EQ(f.doc.Current()->GetRect(), (Rect{50, 50, 200 + scroll.x, 100}));
}

TEST(NoluViewFeedback, NothingIsPaintedWhileTheDocumentIsBusy)
{
    ViewFixture f;
    f.Grab();
    const int renders = f.view->RenderCount();
    f.doc.suspended = true;
    f.doc.RedrawEditView(1);
    f.Grab();
    EXPECT_EQ(f.view->RenderCount(), renders);
    EXPECT_EQ(f.doc.fullRedraw, 1);  // kept for the paint after the work
}

TEST(NoluViewFeedback, BackgroundCommandFlattensTheMarkedObjects)
{
    ViewFixture f;
    f.view->ExecuteViewCommand(1036);
    EXPECT_EQ(f.doc.Calls(QStringLiteral("flatten")).size(), 1);
    EXPECT_TRUE(f.doc.modified);
}

TEST(NoluViewFeedback, AnObjectMenuDismissedSwallowsTheNextPress)
{
    ViewFixture f;
    f.doc.mode = 4;
    f.doc.AddBox({20, 20, 60, 60});
    f.doc.Objects()->SetSelection({0});
    int menus = 0;
    CObjectList::SetMenuRunner([&](CObjectHost*, Point) {
        ++menus;
        return 0;
    });
    QTest::mousePress(f.Viewport(), Qt::RightButton, {}, {40, 40});
    f.nowMs += 800;  // the object menu took its time: no paste menu after it
    QTest::mouseRelease(f.Viewport(), Qt::RightButton, {}, {40, 40});
    CObjectList::SetMenuRunner(nullptr);
    EXPECT_EQ(menus, 1);
    f.doc.log.clear();
    QTest::mousePress(f.Viewport(), Qt::LeftButton, {}, {150, 120});
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, {}, {150, 120});
    EXPECT_TRUE(f.doc.log.filter(QStringLiteral("undo")).isEmpty());
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("add")).isEmpty());
}

TEST(NoluViewFeedback, InstalledAsTheMainFrameEditingPane)
{
    ViewSettings settings;
    FakeViewDocument doc;
    doc.AddSticker(0, 100, 100);
    CMainFrame frame;
    auto* view = new CNoluView(&doc);
    frame.InstallEditView(view);
    EXPECT_EQ(frame.EditViewWidget(), view);
    EXPECT_EQ(frame.MainSplitter()->widget(0), view);
    EXPECT_FALSE(view->HasMouseCapture());
}

TEST(NoluViewFeedback, DamagedFileHalfWayThroughAGestureEndsItWithAMessage)
{
    ViewFixture f;
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    f.doc.mode = 4;
    f.doc.addThrows = true;
    QTest::mousePress(f.Viewport(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(f.Viewport(), {80, 60});
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, {}, {80, 60});
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_FALSE(f.view->HasMouseCapture());
    EXPECT_FALSE(f.view->IsRubberBandShown());
}

TEST(NoluViewFeedback, PrintCommandsGoToTheInstalledPrintLoop)
{
    ViewFixture f;
    EXPECT_FALSE(f.view->handles(CNoluView::kPrintCommand));
    QList<int> ran;
    CNoluView::SetPrintRunner([&](int command, QWidget* view) {
        EXPECT_EQ(view, f.view.get());
        ran.append(command);
    });
    EXPECT_TRUE(f.view->handles(CNoluView::kPrintCommand));
    EXPECT_TRUE(f.view->handles(CNoluView::kPrintPreviewCommand));
    EXPECT_FALSE(f.view->handles(32771));
    f.view->execute(CNoluView::kPrintPreviewCommand);
    f.view->execute(CNoluView::kPrintCommand);
    CNoluView::SetPrintRunner(nullptr);
    EXPECT_EQ(ran, (QList<int>{57609, 57607}));
}
