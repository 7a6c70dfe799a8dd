/*
 * Drives CMainFrame with fake views and a fake document, and checks where the frame passes on what
 * it is told. Messages enter through the Msg methods; the fakes log the calls that come out, and
 * the tests compare those logs or the status bar text. The information panes depend on cursor
 * position, scroll, zoom and drag state, which the tests set directly in the fakes before calling
 * UpdateInfoPanes. The idle refresh is stopped so that it cannot overwrite a pane between two
 * checks.
 */
#include "FrameFakes.h"

#include "shell/FrameStatusBar.h"
#include "shell/MainFrame.h"
#include "shell/StatusMessage.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The frame is the last member, so it is built after the fakes and destroyed before them. The
// destructor relies on this order when it takes the fakes out of the frame.
struct RelayFrame {
    IniSettings settings;
    FakeFrameDocument document;
    FakeEditView edit;
    FakeObjectView objects;
    FakePreview preview;
    FakeTransparencyBar alpha;
    CMainFrame frame;

    RelayFrame()
    {
        frame.InstallEditView(&edit);
        frame.InstallObjectView(&objects);
        frame.InstallPreview(&preview);
        frame.InstallTransparencyBar(&alpha);
        frame.SetDocument(&document);
        // The panes are updated by the tests alone.
        frame.Router().StopIdleRefresh();
    }
    ~RelayFrame()
    {
        // Runs while all members still exist. The views are members, not heap objects, and Qt
        // deletes the children of a destroyed widget; left inside the frame they would be deleted
        // there and then destroyed again as members.
        frame.SetDocument(nullptr);
        for (QWidget* view : std::initializer_list<QWidget*>{&edit, &objects, &preview, &alpha})
            view->setParent(nullptr);
    }

    // The fixed geometry gives the views a real place on the screen, which the tests need to turn
    // view points into global cursor points.
    void show()
    {
        frame.setGeometry(0, 0, 1000, 800);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    QString pane(int index) const { return frame.StatusBar()->PaneText(index); }
};

// The handle of a dragged object, as a sender without an object would hand it.
CNolObject* someObject()
{
    // Only the address matters. There is no CNolObject behind it, so the pointer may be passed on
    // and compared but must not be dereferenced.
    static int storage;
    return reinterpret_cast<CNolObject*>(&storage);
}

}  // namespace

TEST(MainFrameRelay, MessagesReachTheirDocumentOperations)
{
    RelayFrame f;
    // Deliberately not in ascending order, so the expected [2,0] also shows that the relay keeps
    // the sender's order.
    const std::vector<int> list{2, 0};
    struct Case {
        std::function<void(CFrameRelay&)> send;
        QString call;
    };
    // For the add messages the handle is not null, yet the document is expected to receive a null
    // object. In the CenterObjects calls the first two figures are the horizontal and vertical
    // switches: 0 1 centres vertically, 1 0 horizontally, 1 1 both ways.
    const Case cases[] = {
        {[](CFrameRelay& r) { r.Msg175ObjectProperties(); }, "OnObjectMessage 175 [] 0"},
        {[&](CFrameRelay& r) { r.Msg177ObjectsToBackground(list); }, "OnObjectMessage 177 [2,0] 0"},
        {[&](CFrameRelay& r) { r.Msg178CopyObjects(list); }, "OnObjectMessage 178 [2,0] 0"},
        {[](CFrameRelay& r) { r.Msg179PasteObjects(); }, "OnObjectMessage 179 [] 0"},
        {[](CFrameRelay& r) { r.Msg181AddTextObject(someObject()); }, "AddNewObject 2 null object"},
        {[](CFrameRelay& r) { r.Msg182AddImageObject(someObject()); }, "AddNewObject 3 null object"},
        {[](CFrameRelay& r) { r.Msg183MoveInZOrder(2, -3); }, "MoveObjectInZOrder 2 -3"},
        {[](CFrameRelay& r) { r.Msg1524SetTransparency(35); }, "OnObjectMessage 1524 [] 35"},
        {[&](CFrameRelay& r) { r.Msg32880SetPosition(list); }, "SetObjectPosition [2,0]"},
        {[](CFrameRelay& r) { r.Msg32881CopyPosition(someObject()); }, "CopyObjectPosition"},
        {[&](CFrameRelay& r) { r.Msg32882ApplyPosition(list); }, "ApplyObjectPosition [2,0]"},
        {[&](CFrameRelay& r) { r.Msg32916CenterVertically(list); }, "CenterObjects [2,0] 0 1 1"},
        {[&](CFrameRelay& r) { r.Msg32917CenterHorizontally(list); }, "CenterObjects [2,0] 1 0 1"},
        {[&](CFrameRelay& r) { r.Msg32918CenterBoth(list); }, "CenterObjects [2,0] 1 1 1"},
        {[&](CFrameRelay& r) { r.Msg32945Lock(list); }, "LockObjects [2,0]"},
        {[&](CFrameRelay& r) { r.Msg32946Unlock(list); }, "UnlockObjects [2,0]"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison also fails when a message causes a second call.
        f.document.calls.clear();
        c.send(f.frame);
        EXPECT_EQ(f.document.calls, QStringList{c.call});
    }
}

TEST(MainFrameRelay, NothingIsRelayedWithoutAnEditingViewOrADocument)
{
    IniSettings settings;
    FakeFrameDocument document;
    CMainFrame frame;
    // This frame has a document but no installed views; the object and drag messages must stop
    // before the document. The second half turns it round: views are present, the document is
    // gone, and the object list hears nothing.
    frame.SetDocument(&document);
    frame.Msg177ObjectsToBackground({1});
    frame.Msg183MoveInZOrder(1, 0);
    frame.Msg62002DragRect({1, 2, 3, 4});
    EXPECT_TRUE(document.calls.isEmpty());
    EXPECT_FALSE(frame.IsDragStatusShown());
    frame.SetDocument(nullptr);

    RelayFrame f;
    f.frame.SetDocument(nullptr);
    f.frame.Msg173SelectObject();
    f.frame.Msg1124SetObjectList(nullptr);
    EXPECT_TRUE(f.objects.log.isEmpty());
}

TEST(MainFrameRelay, SelectionGoesToTheObjectListAndTheTransparencyBar)
{
    RelayFrame f;
    // With -1 there is no transparency to show: the object list is still told of the selection,
    // but the bar is left alone.
    f.document.selectedTransparency = -1;
    f.frame.Msg173SelectObject();
    EXPECT_EQ(f.objects.log, QStringList{"OnDocumentSelection"});
    EXPECT_TRUE(f.alpha.shown.isEmpty());

    f.document.selectedTransparency = 42;
    f.frame.Msg173SelectObject();
    EXPECT_EQ(f.alpha.shown, QList<int>{42});
}

TEST(MainFrameRelay, ObjectListOperationsOfTheFrame)
{
    RelayFrame f;
    f.frame.Msg1124SetObjectList(nullptr);
    f.frame.SetObjectViewFlag(1);
    f.frame.NotifyObjectView(nullptr);
    EXPECT_EQ(f.objects.log, (QStringList{"SetObjectList null", "SetUpdatingFlag 1", "SetObjectList null"}));
    // Of the three calls, together they mark the document as modified exactly once.
    EXPECT_EQ(f.document.calls, QStringList{"SetModifiedFlag 1"});
}

TEST(MainFrameRelay, DragRectangleHoldsThePanesForHalfASecond)
{
    RelayFrame f;
    f.show();
    // The scroll offset is added to both corners: 10 + 5 and 20 + 10 give (15 , 30), 110 + 5 and
    // 220 + 10 give (115 , 230). The millimetres are a tenth of these.
    f.edit.scroll = {5, 10};
    f.frame.Msg62002DragRect({10, 20, 110, 220});
    EXPECT_EQ(f.frame.StatusBar()->MessageText(),
              QStringLiteral("オブジェクト移動：Altでグリッド強制。Ctrlで5ピクセルずつ。Shiftで10ピクセルずつ。"));
    EXPECT_EQ(f.pane(1), QStringLiteral("(15 , 30)->(115 , 230)"));
    EXPECT_EQ(f.pane(2), QStringLiteral("(1.5mm,3.0mm)->(11.5mm,23.0mm)"));
    EXPECT_TRUE(f.frame.IsDragStatusShown());

    // The idle update leaves the panes alone while the drag status holds.
    QPoint overEdit = f.edit.mapToGlobal(QPoint(10, 20));
    f.frame.UpdateInfoPanes(overEdit);
    f.frame.OnDragStatusTimer();
    EXPECT_TRUE(f.frame.IsDragStatusShown());
    EXPECT_EQ(f.pane(1), QStringLiteral("(15 , 30)->(115 , 230)"));

    // Slightly longer than the half second, so the next timer call ends the hold and the panes
    // follow the cursor again.
    QTest::qWait(520);
    f.frame.OnDragStatusTimer();
    EXPECT_FALSE(f.frame.IsDragStatusShown());
    f.frame.UpdateInfoPanes(overEdit);
    EXPECT_EQ(f.pane(1), QStringLiteral("( 15 , 30 )"));
}

TEST(MainFrameRelay, InformationPanesFollowTheCursor)
{
    RelayFrame f;
    f.show();
    f.document.zoom = 2.0;
    f.document.picture = {640, 480, 24, 921654, false};
    f.document.totalBytes = 1234567;
    // Press and current point are divided by the zoom of 2 and cut to whole pixels: (30, 50)
    // becomes (15 , 25) and (11, 91) becomes (5 , 45). The size is the absolute difference, 10 ×
    // 20, although the drag runs leftwards. The scroll is not added here.
    f.document.dragPress = {30, 50};
    f.document.dragCurrent = {11, 91};
    f.edit.scroll = {4, 0};
    QPoint overEdit = f.edit.mapToGlobal(QPoint(10, 20));
    QPoint overSticker = f.preview.mapToGlobal(QPoint(10, 10));
    QPoint besideStickers = f.preview.mapToGlobal(QPoint(60, 10));

    // The cursor point takes the scroll first and the zoom second: (10 + 4) / 2 = 7 and 20 / 2 =
    // 10.
    f.frame.UpdateInfoPanes(overEdit);
    EXPECT_EQ(f.pane(1), QStringLiteral("( 7 , 10 )"));
    EXPECT_EQ(f.pane(2), QStringLiteral("表示倍率 200%  ( 1.4mm , 2.0mm )"));

    f.edit.captured = true;
    f.frame.UpdateInfoPanes(overEdit);
    EXPECT_EQ(f.pane(2), QStringLiteral("(15 , 25)->(5 , 45)=(10 × 20)"));

    f.preview.hitSticker = 3;
    f.frame.UpdateInfoPanes(overSticker);
    // Kilobytes are counted as 1000 bytes and cut, so 921654 gives 921; the total of 1234567 below
    // gives 1234 in the same way.
    EXPECT_EQ(f.pane(1), QStringLiteral("画像: 640 × 480 × 24bit (921KB)"));
    EXPECT_EQ(f.pane(2), QStringLiteral("用紙を選択してください。"));
    // The sticker under the cursor now has a paper block, so its measurements replace the request
    // to choose a paper.
    f.document.stickerWithBlock = 3;
    f.frame.UpdateInfoPanes(overSticker);
    EXPECT_EQ(f.pane(2), QStringLiteral("[4.0pixel/mm]  SheelSize(86.0mm,54.5mm)"));
    f.frame.UpdateInfoPanes(besideStickers);
    EXPECT_EQ(f.pane(2), QStringLiteral("総使用メモリ 1234KB"));

    f.document.picture.placementDiffersFromPrint = true;
    f.frame.UpdateInfoPanes(besideStickers);
    EXPECT_EQ(f.pane(1), QStringLiteral("印刷するとこのシールには余白ができます"));

    // Without a picture the image pane keeps what it showed; without a sticker nothing changes.
    f.document.picture = {};
    f.frame.UpdateInfoPanes(besideStickers);
    EXPECT_EQ(f.pane(1), QStringLiteral("印刷するとこのシールには余白ができます"));
    // Even over the editing view, which would otherwise show the cursor position, both panes are
    // left as they were.
    f.document.hasSticker = false;
    f.frame.UpdateInfoPanes(overEdit);
    EXPECT_EQ(f.pane(2), QStringLiteral("総使用メモリ 1234KB"));
}

TEST(MainFrameRelay, StatusMessageGoesToTheMainWindow)
{
    ShowStatusMessage(1012);   // no main window: nothing happens
    RelayFrame f;
    // The free function finds the frame by itself; the test hands it no window.
    ShowStatusMessage(1012);
    EXPECT_EQ(f.frame.StatusBar()->MessageText(), QStringLiteral("テキストを挿入"));
    ShowStatusMessage(0);
    EXPECT_EQ(f.frame.StatusBar()->MessageText(), QStringLiteral("待機中･･･"));
}
