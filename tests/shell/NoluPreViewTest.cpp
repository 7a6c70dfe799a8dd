// The sheet preview against a document of its own: four stickers of one
// colour each on a 2 x 2 paper, rendered into an image and checked by
// pixels; hit tests, the half-second double click on a fake clock, clicks,
// drags, popup commands and dropped files.

#include "FrameFakes.h"
#include "PopupCommands.h"
#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/PopupMenu.h"
#include "common/ProfileHelper.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/Dib.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/NoluPreView.h"
#include "shell/NoluPreViewDocument.h"

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "support/DocumentWindowFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A COLORREF holds blue in its high byte and red in its low one, so these are dark red, green,
// blue and yellow. None equals the pure blue frame (0xFF0000) or the pure red link mark (0x0000FF)
// that the pixel checks look for.
constexpr COLORREF stickerColors[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};

// A sheet of 100 x 60 mm with 2 x 2 stickers of 40 x 20 mm, 5 mm from the
// top-left corner and 10 mm apart.
std::unique_ptr<CPolyPaper> makePaper()
{
    auto paper = std::make_unique<CPolyPaper>();
    auto block = std::make_unique<CPaperInfo>();
    block->m_nCols = 2;
    block->m_nRows = 2;
    block->m_fWidth = 40;
    block->m_fHeight = 20;
    block->m_fLeft = 5;
    block->m_fTop = 5;
    block->m_fGapH = 10;
    block->m_fGapV = 10;
    block->m_fSheetWidth = 100;
    block->m_fSheetHeight = 60;
    block->m_strName = QStringLiteral("ブロック");
    // The paper takes the block over here, so the local pointer is empty afterwards.
    paper->AddBlock(std::move(block), QStringLiteral("テスト用紙"), true);
    return paper;
}

// Stands in for the document behind the preview. Its state is plain public members that a test
// sets before a draw or a click and reads afterwards; calls that would edit, undo, open or redraw
// are written to the log instead, under their method name and arguments. RedrawPreview draws
// nothing itself, so a test has to call render() to see a change.
class PreviewDocument : public CNoluPreViewDocument {
public:
    PreviewDocument() : paper(makePaper())
    {
        for (COLORREF color : stickerColors) {
            auto* sticker = new CSheel;
            auto picture = std::make_unique<CDib>();
            picture->CreateBlank(80, 40, color);
            sticker->SetImage(std::move(picture));
            stickers.Add(sticker);
            // Read back through GetPixel rather than taken from stickerColors, so that pictureOf
            // compares two values in the same pixel format.
            originalPixels.append(sticker->GetImage()->GetPixel(1, 1));
        }
    }

    // Which sticker's picture this sticker holds now (-1 for none of them).
    int pictureOf(int i) const
    {
        // GetEffective goes through a link, so a link copy reports the picture of its source.
        // GetAt would give the copy itself.
        const CSheel* sticker = stickers.GetEffective(i);
        if (!sticker || !sticker->HasImage())
            return -1;
        // The pictures are of one colour, so a single pixel identifies them; indexOf gives -1 for
        // a colour that no sticker started with.
        return int(originalPixels.indexOf(sticker->GetImage()->GetPixel(1, 1)));
    }

    CSheelArray& Stickers() override { return stickers; }
    int GetCurrentIndex() const override { return current; }
    int SelectSticker(int i, int refreshOnly) override
    {
        // A negative index selects sticker 0, but the log keeps the number as it was passed.
        current = i < 0 ? 0 : i;
        log.append(QStringLiteral("SelectSticker %1 %2").arg(i).arg(refreshOnly));
        return 0;
    }
    void UpdateCanvasSize() override { log.append(QStringLiteral("UpdateCanvasSize")); }
    CPolyPaper* GetCurrentPaper() const override { return paper.get(); }
    CPolyPaper* GetOrientedPaper() override { return paper.get(); }
    int GetPreviewZoomIndex() const override { return zoom; }
    bool IsDrawingSuspended() const override { return busy; }
    int GetPreviewFullRedraw() const override { return fullRedraw; }
    void SetPreviewFullRedraw(int flag) override { fullRedraw = flag; }
    bool IsPreviewRedrawSuspended() const override { return false; }
    int GetLastEditedSticker() const override { return lastEdited; }
    void ClearPreviewRedrawFlags() override
    {
        // Both requests go together: a draw that has dealt with them leaves neither an edited
        // sticker nor a full redraw pending.
        lastEdited = -1;
        fullRedraw = 0;
    }
    bool IsWaitCursorSuppressed() const override { return true; }
    void RedrawPreview(int full) override
    {
        // A call with 0 leaves a full redraw that is already pending in place.
        if (full)
            fullRedraw = 1;
        log.append(QStringLiteral("RedrawPreview %1").arg(full));
    }
    void RedrawEditView(int full) override { log.append(QStringLiteral("RedrawEditView %1").arg(full)); }
    void SetModifiedFlag(bool modified) override
    {
        this->modified = modified;
        log.append(QStringLiteral("SetModifiedFlag"));
    }
    void SaveUndoSticker(int i) override { log.append(QStringLiteral("SaveUndoSticker %1").arg(i)); }
    void SaveUndoStickerList(const std::vector<int>& indexes) override
    {
        // The indexes keep the order in which the view passed them, so the tests fix that order
        // too: {2, 0} becomes "2,0".
        QStringList numbers;
        for (int i : indexes)
            numbers << QString::number(i);
        log.append(QStringLiteral("SaveUndoStickerList %1").arg(numbers.join(u',')));
    }
    void SaveUndoRange(int first, int count) override
    {
        log.append(QStringLiteral("SaveUndoRange %1 %2").arg(first).arg(count));
    }
    void DiscardUndo() override { log.append(QStringLiteral("DiscardUndo")); }
    void OnFileOpenImage() override { log.append(QStringLiteral("OnFileOpenImage")); }
    void PasteObjects() override { log.append(QStringLiteral("PasteObjects")); }
    void OpenImagesIntoStickers(int first) override
    {
        log.append(QStringLiteral("OpenImagesIntoStickers %1").arg(first));
    }
    // Decides by the ending alone, so a dropped "x.nol" is opened as a document and "a.png" goes
    // to SetDocNolFromFile.
    bool IsDocumentFile(const QString& path) const override { return path.endsWith(QLatin1String(".nol")); }
    bool OnOpenDocument(const QString& path) override
    {
        log.append(QStringLiteral("OnOpenDocument ") + path);
        return true;
    }
    bool SetDocNolFromFile(const QString& path, int i) override
    {
        // Logged before the result is known, so a refused file still shows up as tried. Names that
        // begin with "bad" play the files that can't be loaded.
        log.append(QStringLiteral("SetDocNolFromFile %1 %2").arg(path).arg(i));
        return !path.startsWith(QLatin1String("bad"));
    }

    // Compares whole entries, not parts of them: "SaveUndoSticker 1" is not satisfied by
    // "SaveUndoStickerList 1" or "SaveUndoSticker 12".
    bool Logged(const QString& line) const { return log.contains(line); }

    std::unique_ptr<CPolyPaper> paper;
    CSheelArray stickers;
    int current = 0;
    int zoom = 1;
    bool busy = false;
    // Starts at 1, so the first draw of a test has a full redraw pending.
    int fullRedraw = 1;
    int lastEdited = -1;
    bool modified = false;
    QStringList log;
    QList<DWORD> originalPixels;
};

// The print image popup is the frame's; this one notes which sticker it showed.
class PopupFrame : public RecordingDocumentFrame {
public:
    // Keeps a reference to the document's log, so calls of the frame and of the document end up in
    // one list in the order they happen. The log must outlive this object.
    explicit PopupFrame(QStringList& log) : m_log(log) {}
    void ShowPrintImage(int sticker, const CPaperInfo* block) override
    {
        // A missing block changes the entry, so a test that looks for "ShowPrintImage 1" also
        // requires that a block was passed.
        m_log.append(QStringLiteral("ShowPrintImage %1%2").arg(sticker).arg(block ? "" : " without block"));
    }

private:
    QStringList& m_log;
};

// Joins the document, the popup frame and a view of 220 x 140 pixels. Tests usually call render()
// first, because the drawing gives the stickers the preview rectangles that centreOf and the hit
// tests rely on; then they send mouse events and read the document, its log or a new image.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() : popups(doc.log), view(&doc)
    {
        // The two callbacks read the members when they are called, so a test can switch the header
        // strip or move the clock later without setting them again.
        view.SetPaperInfoSource([this] { return paperInfo; });
        view.SetClock([this] { return nowMs; });
        // At 2 pixels per millimetre the 100 x 60 mm sheet takes 200 x 120 pixels, which leaves a
        // margin of 10 on each side.
        view.resize(220, 140);
        view.OnInitialUpdate();
        // Shown, so that the viewport takes the size at once.
        view.show();
    }
    // The runner is set through a free function and outlives the test, while the one set by
    // choose() captures this fixture. Left in place it would point to a destroyed object.
    ~PreviewTest() override { SetPopupMenuRunner(nullptr); }

    QImage render()
    {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        // A colour that the view doesn't use here, so pixels it left alone can be told from
        // painted ones.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        view.OnDraw(&painter);
        return image;
    }

    COLORREF pixel(const QImage& image, int x, int y) const { return QColorToColorRef(image.pixelColor(x, y)); }

    // A point in the middle of sticker i, in client coordinates (after a render).
    Point centreOf(int i) const
    {
        // The preview rectangle counts from the sheet's corner, so the origin has to be added:
        // sticker 0 at {10, 10, 90, 50} has its middle at (50, 30), which is (60, 40) in the pane.
        // The scroll position is not taken off, so the result holds for an unscrolled view.
        const Rect& r = doc.stickers.GetAt(i)->GetPreviewRect();
        const Point origin = view.CanvasOrigin();
        return {(r.left + r.right) / 2 + origin.x, (r.top + r.bottom) / 2 + origin.y};
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, Point at)
    {
        // As Qt reports it, the held buttons of a release no longer include the one that was let
        // go. sendEvent returns after the handlers have run, so results can be checked right after
        // this call.
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
    void click(Point at, uint32_t timeMs, Qt::MouseButton button = Qt::LeftButton)
    {
        // Press and release share one time, so the gap between two clicks is simply the difference
        // of their timeMs.
        nowMs = timeMs;
        mouse(QEvent::MouseButtonPress, button, at);
        mouse(QEvent::MouseButtonRelease, button, at);
    }
    void drag(Point from, Point to, Qt::MouseButton button = Qt::LeftButton)
    {
        // Ten seconds further on, so the press can't pair with an earlier click into a double
        // click.
        nowMs += 10000;
        mouse(QEvent::MouseButtonPress, button, from);
        mouse(QEvent::MouseButtonRelease, button, to);
    }
    // The next popup chooses this command.
    void choose(int command)
    {
        // Replaces the real popup, which would wait for a user. The runner stays set for later
        // popups until choose() or the destructor replaces it, and shownMenu counts separators
        // too, since they are actions of the menu.
        SetPopupMenuRunner([this, command](QMenu& menu, const QPoint&) -> QAction* {
            shownMenu = menu.actions().size();
            return FindPopupCommand(menu, command);
        });
    }

    // Members are built in this order and destroyed in reverse, so the settings are there before
    // the view and outlast it.
    IniSettings settings;
    // Has to stand before popups and view: the one takes a reference to its log, the other a
    // pointer to it, and both are used in the constructor's initialisers.
    PreviewDocument doc;
    PopupFrame popups;
    CNoluPreView view;
    bool paperInfo = false;
    uint32_t nowMs = 100000;
    qsizetype shownMenu = 0;
};

TEST_F(PreviewTest, StickersLandOnThePapersRectanglesAtTheFittedScale)
{
    render();
    // Scale 2 pixels per millimetre: the 200 x 120 sheet centred in the 220 x 140 pane.
    EXPECT_EQ(view.CanvasSize(), (Size{200, 120}));
    EXPECT_EQ(view.CanvasOrigin(), (Point{10, 10}));
    // Millimetres times 2: the first column starts at 5 mm, so at 10 pixels; the second at 5 + 40
    // + 10 = 55 mm, so at 110. The second row starts at 5 + 20 + 10 = 35 mm, so at 70.
    const Rect expected[] = {{10, 10, 90, 50}, {110, 10, 190, 50}, {10, 70, 90, 110}, {110, 70, 190, 110}};
    for (int i = 0; i < 4; ++i) {
        const CSheel* sticker = doc.stickers.GetAt(i);
        EXPECT_EQ(sticker->GetPreviewRect(), expected[i]) << i;
        EXPECT_EQ(sticker->GetIndex(), i);
        // The 80 x 40 picture has the size of a 40 x 20 mm sticker at 2 pixels per millimetre, so
        // it fills the sticker without borders.
        EXPECT_EQ(sticker->GetFittedPrintRect(), (Rect{0, 0, 80, 40})) << i;
    }
    EXPECT_EQ(view.CurrentStickerRect(), expected[0]);
    EXPECT_EQ(view.CurrentBlockName(), QStringLiteral("ブロック"));
    // A completed draw takes the pending request back.
    EXPECT_EQ(doc.fullRedraw, 0);
}

TEST_F(PreviewTest, RenderedSheetShowsEachStickersPictureFramesAndMarks)
{
    // The first index is the source, the second becomes the copy; sticker 3 gives up its own
    // colour for that of sticker 0.
    doc.stickers.MakeLinkCopy(0, 3);
    doc.current = 1;
    const QImage image = render();
    const Point origin = view.CanvasOrigin();
    // Contents: each sticker's colour in its middle; the link copy shows its source.
    const COLORREF shown[] = {stickerColors[0], stickerColors[1], stickerColors[2], stickerColors[0]};
    for (int i = 0; i < 4; ++i) {
        const Point c = centreOf(i);
        EXPECT_EQ(pixel(image, c.x, c.y), shown[i]) << i;
    }
    // The sheet between the stickers is white; outside it the pane's face.
    EXPECT_EQ(pixel(image, origin.x + 100, origin.y + 30), 0xFFFFFFu);
    // Makes sure that the button colour isn't white, as otherwise the next check could not tell
    // the pane from the sheet.
    EXPECT_NE(pixel(image, 2, 2), 0xFFFFFFu);
    EXPECT_EQ(pixel(image, 2, 2), QColorToColorRef(view.palette().color(QPalette::Button)));
    // The current sticker (1) is framed in blue; sticker 0 keeps its grey outline.
    const Rect one = doc.stickers.GetAt(1)->GetPreviewRect();
    // Tested halfway down the left edge, away from the corner, where a link mark would sit.
    EXPECT_EQ(pixel(image, one.left + origin.x, (one.top + one.bottom) / 2 + origin.y), 0xFF0000u);
    const Rect zero = doc.stickers.GetAt(0)->GetPreviewRect();
    EXPECT_EQ(pixel(image, zero.left + origin.x, (zero.top + zero.bottom) / 2 + origin.y), 0x969696u);
    // The link copy carries a red square on its top-left corner.
    const Rect three = doc.stickers.GetAt(3)->GetPreviewRect();
    // Three pixels up and left of the corner, so outside the sticker itself: the mark reaches over
    // the edge.
    EXPECT_EQ(pixel(image, three.left + origin.x - 3, three.top + origin.y - 3), 0x0000FFu);
    EXPECT_NE(pixel(image, zero.left + origin.x - 3, zero.top + origin.y - 3), 0x0000FFu);
}

TEST_F(PreviewTest, StickerNotPrintedIsCrossedOutWithoutContent)
{
    doc.stickers.GetAt(2)->SetPrintFlag(0);
    const QImage image = render();
    const Rect r = doc.stickers.GetAt(2)->GetPreviewRect();
    const Point o = view.CanvasOrigin();
    // Off the diagonals: the sheet's white; on them the grey cross.
    EXPECT_EQ(pixel(image, o.x + r.left + 40, o.y + r.top + 5), 0xFFFFFFu);
    // The sticker is 80 x 40 pixels, so its falling diagonal drops 1 pixel for every 2 to the
    // right and passes through (20, 10). At x = 40 both diagonals are at y = 20, so the point (40,
    // 5) above is clear of them.
    EXPECT_EQ(pixel(image, o.x + r.left + 20, o.y + r.top + 10), 0x969696u);
    const Point c = centreOf(1);
    EXPECT_EQ(pixel(image, c.x, c.y), stickerColors[1]);
}

TEST_F(PreviewTest, SimpleDrawShowsOutlinesOnly)
{
    // Written after the view was set up and still effective, so the setting is not fixed when the
    // view is created.
    CProfileHelper::WriteProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), 1);
    const QImage image = render();
    const Point c = centreOf(0);
    EXPECT_EQ(pixel(image, c.x, c.y), 0xFFFFFFu);
}

TEST_F(PreviewTest, ZoomIndexTwoDoublesTheSheetAndScrolls)
{
    // Index 1 is the fitted scale, index 2 twice that: 400 x 240 pixels no longer fit in 220 x
    // 140, so both scroll bars get a range. Sticker 3 goes from {110, 70, 190, 110} to twice these
    // numbers.
    doc.zoom = 2;
    render();
    EXPECT_EQ(view.CanvasSize(), (Size{400, 240}));
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(doc.stickers.GetAt(3)->GetPreviewRect(), (Rect{220, 140, 380, 220}));
}

TEST_F(PreviewTest, HeaderStripMovesTheSheetDownAndRight)
{
    paperInfo = true;
    // 10 pixels wider and 25 higher than the fixture's pane, which is what the strip takes away,
    // so the scale stays at 2 and just the origin moves.
    view.resize(230, 165);
    const QImage image = render();
    // Scale min((230 - 30) / 100, (165 - 45) / 60) = 2; origin ((230-10-200)/2 + 5, (165-25-120)/2 + 25).
    EXPECT_EQ(view.CanvasSize(), (Size{200, 120}));
    EXPECT_EQ(view.CanvasOrigin(), (Point{15, 35}));
    // The header's raised edge: white on top, black at its bottom line.
    EXPECT_EQ(pixel(image, 150, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(image, 150, 21), 0x000000u);
}

TEST_F(PreviewTest, NothingIsDrawnWhileTheDocumentIsBusy)
{
    doc.busy = true;
    const QImage image = render();
    // This point lies within sticker 0 in a normal draw, so magenta here means that OnDraw painted
    // nothing. The full redraw stays pending for a draw after the document is free again.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::magenta));
    EXPECT_EQ(doc.fullRedraw, 1);
}

TEST_F(PreviewTest, HitTestFindsStickersAndTheHeaderButtons)
{
    render();
    // HitTest answers with a sticker index, -1 for nothing, -2 for the paper button and -3 for the
    // draw mode button. Right and bottom edges don't belong to a sticker: 90 + 10 = 100 is already
    // outside sticker 0, while 99 is inside.
    struct Case {
        Point at;
        int expected;
    } cases[] = {
        // The sheet starts at (10, 10): sticker 0 covers (20, 20) to (99, 59).
        // Without the header strip its buttons' corner is the sheet's margin.
        {{20, 20}, 0},   {{99, 59}, 0},   {{100, 59}, -1}, {{120, 20}, 1}, {{20, 80}, 2},
        {{199, 119}, 3}, {{110, 70}, -1}, {{10, 10}, -1},  {{70, 10}, -1}, {{64, 10}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.HitTest(c.at), c.expected) << c.at.x << "," << c.at.y;
    // The frame's status panes see only stickers.
    EXPECT_EQ(view.HitTestSticker({10, 10}), -1);
    EXPECT_EQ(view.HitTestSticker({120, 20}), 1);

    // With the strip shown, its two buttons answer where they are drawn.
    paperInfo = true;
    render();
    EXPECT_EQ(view.HitTest({10, 10}), -2);
    EXPECT_EQ(view.HitTest({70, 10}), -3);
    // A point in the gap between the two buttons.
    EXPECT_EQ(view.HitTest({64, 10}), -1);
    EXPECT_EQ(view.HitTestSticker({10, 10}), -1);
    // The paper button is drawn (and hit) only while the browser is folded or hidden.
    bool browserHidden = false;
    // The callback is asked on each hit test: the answer changes below with browserHidden,
    // although nothing is rendered in between.
    view.SetPaperButtonShown([&] { return browserHidden; });
    EXPECT_EQ(view.HitTest({10, 10}), -1);
    browserHidden = true;
    EXPECT_EQ(view.HitTest({10, 10}), -2);
}

TEST_F(PreviewTest, TwoPressesOnOneStickerWithinHalfASecondAreADoubleClick)
{
    render();
    struct Case {
        int first;
        int second;
        uint32_t gapMs;
        bool doubleClick;
    } cases[] = {
        {1, 1, 499, true},
        {1, 1, 500, false},
        {1, 2, 100, false},
    };
    // The limit is exclusive: a gap of 499 ms counts, 500 doesn't. Two quick presses on different
    // stickers are two single clicks.
    for (const Case& c : cases) {
        doc.log.clear();
        click(centreOf(c.first), 100000);
        click(centreOf(c.second), 100000 + c.gapMs);
        EXPECT_EQ(doc.Logged(QStringLiteral("ShowPrintImage %1").arg(c.second)), c.doubleClick)
            << c.first << " " << c.second << " " << c.gapMs;
        nowMs = 200000;
        // Sticker 3 occurs in none of the cases, so the first press of the next case can't pair
        // with this one, even though the clock goes back to 100000.
        click(centreOf(3), 300000);  // resets the released sticker
    }
}

TEST_F(PreviewTest, DoubleClickOpensThePrintDetailWhenSetSo)
{
    CProfileHelper::WriteProfileInt(QStringLiteral("Preview"), QStringLiteral("act_DBClick"), 0);
    int shown = 0;
    // Changes the sticker before it reports a cancel, so the test can see that the view restores
    // it. The view saves an undo step before the dialog and discards it again when the answer is
    // false.
    CNoluPreView::SetPrintDetailRunner([&](QWidget*, CSheel* sticker, CPaperInfo*, int alignChoice) {
        ++shown;
        EXPECT_EQ(alignChoice, 2);
        sticker->SetPrintAlign(1);
        return false;  // cancelled: the sticker comes back as it was
    });
    render();
    click(centreOf(2), 1000);
    click(centreOf(2), 1200);
    // The runner is static and captures a local variable by reference, so it must not outlive this
    // test.
    CNoluPreView::SetPrintDetailRunner(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.stickers.GetAt(2)->GetPrintAlign(), 0);
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoSticker 2")));
    EXPECT_TRUE(doc.Logged(QStringLiteral("DiscardUndo")));
}

TEST_F(PreviewTest, DoubleClickOnABlankCurrentStickerOpensPictures)
{
    doc.stickers.ResetAt(0);
    render();
    click(centreOf(1), 1000);
    // The first click has selected sticker 1, so sticker 0, which is blank, is made current again.
    // The view goes by the current sticker being blank; the pressed one, which still has its
    // picture, says where the pictures go.
    doc.current = 0;
    click(centreOf(1), 1100);
    EXPECT_TRUE(doc.Logged(QStringLiteral("OpenImagesIntoStickers 1")));
}

TEST_F(PreviewTest, ClickSelectsOrTogglesThePrintFlag)
{
    render();
    click(centreOf(2), 1000);
    EXPECT_TRUE(doc.Logged(QStringLiteral("SelectSticker 2 1")));
    EXPECT_EQ(doc.current, 2);

    CProfileHelper::WriteProfileInt(QStringLiteral("Preview"), QStringLiteral("act_Click"), 0);
    // The clicks of this test are 4 seconds apart, so the second one on sticker 1 toggles the flag
    // back instead of counting as a double click.
    click(centreOf(1), 5000);
    EXPECT_EQ(doc.stickers.GetAt(1)->GetPrintFlag(), 0);
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoSticker 1")));
    click(centreOf(1), 9000);
    EXPECT_EQ(doc.stickers.GetAt(1)->GetPrintFlag(), 1);
}

TEST_F(PreviewTest, DraggingCopiesMovesOrLinksBySetting)
{
    // act_DD 0 copies, 1 moves and 2 makes a link copy. In all three the target ends up showing
    // the source's picture.
    struct Case {
        int action;
        bool sourceKeepsPicture;
        bool targetLinked;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        // A drag changes the pictures and links, so every case gets a document and a view of its
        // own. The fixture's helpers are tied to its own view, hence the drawing and the mouse
        // events by hand.
        PreviewDocument fresh;
        CNoluPreView preview(&fresh);
        preview.SetPaperInfoSource([] { return false; });
        preview.resize(220, 140);
        preview.show();
        QImage image(preview.viewport()->size(), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            preview.OnDraw(&painter);
        }
        CProfileHelper::WriteProfileInt(QStringLiteral("Preview"), QStringLiteral("act_DD"), c.action);
        const auto send = [&](QEvent::Type type, Point at) {
            QMouseEvent event(type, QPointF(at.x, at.y), QPointF(at.x, at.y), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(preview.viewport(), &event);
        };
        // With the origin at (10, 10), sticker 0 covers (20, 20) to (99, 59) and sticker 3 covers
        // (120, 80) to (199, 119).
        send(QEvent::MouseButtonPress, {50, 30});
        send(QEvent::MouseButtonRelease, {150, 90});
        const CSheel* source = fresh.stickers.GetAt(0);
        const CSheel* target = fresh.stickers.GetEffective(3);
        EXPECT_EQ(source->HasImage(), c.sourceKeepsPicture) << c.action;
        EXPECT_EQ(fresh.stickers.GetAt(3)->IsLinked(), c.targetLinked) << c.action;
        ASSERT_TRUE(target);
        // Holds for the link as well, because pictureOf looks through it to sticker 0.
        EXPECT_EQ(fresh.pictureOf(3), 0) << c.action;
        EXPECT_TRUE(fresh.modified) << c.action;
        if (c.action == 1) {
            EXPECT_EQ(fresh.current, 3);
        }
    }
}

TEST_F(PreviewTest, DraggingOntoThePaperButtonClearsTheSticker)
{
    paperInfo = true;
    render();
    // The drop point is on the paper button, where HitTest answers -2 instead of a sticker index.
    // The clearing is an edit like others, with an undo step and the modified mark.
    drag(centreOf(1), {10, 10});
    EXPECT_FALSE(doc.stickers.GetAt(1)->HasImage());
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoSticker 1")));
    EXPECT_TRUE(doc.modified);
}

TEST_F(PreviewTest, DrawModeButtonFlipsSimpleDraw)
{
    paperInfo = true;
    render();
    // The button writes its state to the settings, where the next draw finds it, instead of
    // keeping it in the view.
    click({70, 10}, 1000);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), 0), 1);
    click({70, 10}, 5000);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), 0), 0);
}

TEST_F(PreviewTest, PaperButtonOpensTheBrowser)
{
    int opened = 0;
    view.SetPaperBrowserOpener([&] { ++opened; });
    paperInfo = true;
    render();
    click({10, 10}, 1000);
    EXPECT_EQ(opened, 1);
}

TEST_F(PreviewTest, PrintFlagCommandsOfTheStickerMenu)
{
    struct Case {
        // 32784 stops printing the clicked sticker, 32785 that one and those after it, 32963 those
        // before it. With sticker 0 clicked, the last has nothing to change, so it must leave
        // neither an undo step nor the modified mark.
        int command;
        int context;
        int flags[4];
        const char* undo;   // the one undo step, of the stickers that change; none when nothing does
    } cases[] = {
        {32784, 1, {1, 0, 1, 1}, "SaveUndoStickerList 1"},
        {32785, 1, {1, 0, 0, 0}, "SaveUndoStickerList 1,2,3"},
        {32963, 2, {0, 0, 1, 1}, "SaveUndoStickerList 0,1"},
        {32963, 0, {1, 1, 1, 1}, nullptr},
    };
    render();
    for (const Case& c : cases) {
        // Starts from four printed stickers again, so the flags left by one case don't reach the
        // next.
        for (int i = 0; i < 4; ++i)
            doc.stickers.GetAt(i)->SetPrintFlag(1);
        doc.log.clear();
        doc.modified = false;
        choose(c.command);
        const Point at = centreOf(c.context);
        mouse(QEvent::MouseButtonPress, Qt::RightButton, at);
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, at);
        EXPECT_EQ(view.ContextSticker(), c.context);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(doc.stickers.GetAt(i)->GetPrintFlag(), c.flags[i]) << c.command << " sticker " << i;
        // The filter matches part of an entry, so it catches the single, list and range forms of
        // undo. Comparing the whole list shows that no second step was saved.
        const QStringList steps = doc.log.filter(QStringLiteral("SaveUndo"));
        EXPECT_EQ(steps, c.undo ? QStringList{QString::fromLatin1(c.undo)} : QStringList()) << c.command;
        EXPECT_EQ(doc.modified, c.undo != nullptr) << c.command;
    }
    // Printing again from sticker 1 on.
    choose(32787);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, centreOf(1));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, centreOf(1));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(doc.stickers.GetAt(i)->GetPrintFlag(), 1);
}

TEST_F(PreviewTest, RightDragOffersTheDragMenuAndSwapsWithLinksFollowing)
{
    doc.stickers.MakeLinkCopy(0, 3);
    render();
    // 32802 is the swap. Releasing the right button over another sticker than the pressed one
    // brings up the drag menu instead of the sticker menu.
    choose(32802);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, centreOf(0));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, centreOf(1));
    EXPECT_EQ(shownMenu, 4);  // the drag menu: copy, move, swap, link copy
    EXPECT_EQ(doc.pictureOf(0), 1);
    EXPECT_EQ(doc.pictureOf(1), 0);
    // The index belongs to the place on the sheet, so it doesn't travel with the picture. The link
    // does: sticker 3 pointed to 0 and now points to 1, where its picture went.
    EXPECT_EQ(doc.stickers.GetAt(0)->GetIndex(), 0);
    EXPECT_EQ(doc.stickers.GetAt(3)->GetLink(), 1);
    EXPECT_TRUE(doc.stickers.LinksAreSound());
    EXPECT_EQ(doc.current, 1);
    // One undo step holds both stickers and the link copy whose source moved.
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoStickerList 0,1,3")));
    EXPECT_TRUE(doc.modified);
}

TEST_F(PreviewTest, RightClickOnTheHeaderStripOffersThePaperMenu)
{
    paperInfo = true;
    render();
    choose(32837);
    // Cleared so that the count below can come from no other popup than this one.
    shownMenu = 0;
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {160, 10});
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, {160, 10});
    EXPECT_EQ(shownMenu, 5);  // turn the paper, a separator, the three directions
    const std::unique_ptr<QMenu> menu = CNoluPreView::CreateMenu(CNoluPreView::kPaperMenu);
    EXPECT_NE(FindPopupCommand(*menu, 32820), nullptr);

    // Off the strip and off the stickers no menu opens.
    shownMenu = 0;
    // Near the bottom right corner of the 220 x 140 pane; shownMenu staying 0 shows that the
    // runner was not called.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {215, 135});
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, {215, 135});
    EXPECT_EQ(shownMenu, 0);
}

TEST_F(PreviewTest, DeleteAndUnlinkCommands)
{
    doc.stickers.MakeLinkCopy(0, 3);
    render();
    // 32896 cuts the link of the clicked copy; 32792 below deletes the clicked sticker's content.
    choose(32896);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, centreOf(3));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, centreOf(3));
    EXPECT_FALSE(doc.stickers.GetAt(3)->IsLinked());
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoSticker 3")));

    choose(32792);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, centreOf(2));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, centreOf(2));
    EXPECT_FALSE(doc.stickers.GetAt(2)->HasImage());
    EXPECT_TRUE(doc.Logged(QStringLiteral("SelectSticker 0 1")));
    EXPECT_TRUE(doc.modified);
}

TEST_F(PreviewTest, CopyStickerRefusesBadIndexes)
{
    struct Case {
        int a;
        // Refused are negative indexes, a sticker onto itself and, with four stickers, index 4 on
        // either side. The empty log shows that the check comes before an undo step is saved.
        int b;
    } cases[] = {{-1, 1}, {1, -1}, {2, 2}, {0, 4}, {4, 0}};
    for (const Case& c : cases)
        EXPECT_FALSE(view.CopySticker(c.a, c.b, true)) << c.a << "," << c.b;
    EXPECT_TRUE(doc.log.isEmpty());
    EXPECT_TRUE(view.CopySticker(2, 0, true));
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoStickerList 2,0")));
    EXPECT_EQ(doc.pictureOf(0), 2);
    // The copy has an image object of its own, so the two stickers don't share one picture.
    EXPECT_NE(doc.stickers.GetAt(0)->GetImage(), doc.stickers.GetAt(2)->GetImage());
}

TEST_F(PreviewTest, DroppedFilesFillStickersFromTheOneUnderThePoint)
{
    render();
    view.OnDropFiles({QStringLiteral("a.png"), QStringLiteral("b.png")}, centreOf(1));
    // The undo step is a first sticker and a count, saved once for both files rather than per
    // file.
    EXPECT_TRUE(doc.Logged(QStringLiteral("SaveUndoRange 1 2")));
    EXPECT_TRUE(doc.Logged(QStringLiteral("SetDocNolFromFile a.png 1")));
    EXPECT_TRUE(doc.Logged(QStringLiteral("SetDocNolFromFile b.png 2")));
    EXPECT_EQ(doc.log.last(), QStringLiteral("RedrawPreview 1"));

    doc.log.clear();
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    // x = 0 is left of the sheet, so no sticker is under the point. The document is opened, the
    // refused file brings up the message, and the run ends there: c.png is not tried and the
    // closing redraw is not asked for.
    view.OnDropFiles({QStringLiteral("x.nol"), QStringLiteral("bad.txt"), QStringLiteral("c.png")}, {0, 130});
    EXPECT_TRUE(doc.Logged(QStringLiteral("OnOpenDocument x.nol")));
    EXPECT_TRUE(doc.Logged(QStringLiteral("SetDocNolFromFile bad.txt 1")));
    EXPECT_FALSE(doc.Logged(QStringLiteral("SetDocNolFromFile c.png 2")));
    EXPECT_FALSE(doc.Logged(QStringLiteral("RedrawPreview 1")));
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("ノルク対応ファイルではありません")});
}

TEST_F(PreviewTest, SizeChangeAsksForAFullRedraw)
{
    render();
    EXPECT_EQ(doc.fullRedraw, 0);
    view.resize(300, 200);
    // No render comes between, so the resize itself must have raised the flag.
    EXPECT_EQ(doc.fullRedraw, 1);
}

TEST_F(PreviewTest, HeaderTitleNamesThePaperItsSizeAndTheCurrentBlock)
{
    paperInfo = true;
    render();
    EXPECT_EQ(view.HeaderTitle(), QStringLiteral("テスト用紙(100mm×60mm)：ブロック"));
}

TEST_F(PreviewTest, AnEditedStickerIsRenderedAloneIntoTheKeptSheet)
{
    render();
    // Both stickers change, but the document names only sticker 1 as edited.
    for (int i : {0, 1}) {
        auto picture = std::make_unique<CDib>();
        // A colour that no sticker started with, so old and new content can't be confused.
        picture->CreateBlank(80, 40, 0x808000);
        doc.stickers.GetAt(i)->SetImage(std::move(picture));
    }
    doc.lastEdited = 1;
    // Both requests are set: the edited sticker narrows the redraw to itself, and sticker 0 keeps
    // its old colour from the sheet picture that was drawn before.
    doc.fullRedraw = 1;
    const QImage image = render();
    EXPECT_EQ(pixel(image, centreOf(1).x, centreOf(1).y), 0x808000u);
    EXPECT_EQ(pixel(image, centreOf(0).x, centreOf(0).y), stickerColors[0]);
    EXPECT_EQ(doc.lastEdited, -1);
    // A full redraw brings the other one up to date.
    doc.fullRedraw = 1;
    const QImage again = render();
    EXPECT_EQ(pixel(again, centreOf(0).x, centreOf(0).y), 0x808000u);
}

TEST_F(PreviewTest, HitTestFollowsTheScrollPosition)
{
    doc.zoom = 2;
    render();
    view.horizontalScrollBar()->setValue(100);
    view.verticalScrollBar()->setValue(50);
    const Rect& r = doc.stickers.GetAt(3)->GetPreviewRect();
    const Point origin = view.CanvasOrigin();
    // From sheet to pane: add the origin, take off the scroll position, then go 5 pixels into the
    // sticker. Without the subtraction the point would miss by (100, 50).
    const Point client{r.left + origin.x - 100 + 5, r.top + origin.y - 50 + 5};
    EXPECT_EQ(view.HitTest(client), 3);
    const QImage image = render();
    EXPECT_EQ(pixel(image, client.x + 20, client.y + 20), stickerColors[3]);
}

TEST_F(PreviewTest, BackgroundCopiesToTheClipboardAndPastesIntoAnotherSticker)
{
    render();
    // 32831 copies the clicked sticker's background to the clipboard.
    choose(32831);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, centreOf(2));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, centreOf(2));
    doc.log.clear();
    view.PasteBackground(0);
    EXPECT_EQ(doc.pictureOf(0), 2);
    EXPECT_EQ(doc.stickers.GetAt(0)->GetImageSize(), (Size{80, 40}));
    // A new background is an edit: one undo step of that sticker, the modified mark.
    EXPECT_EQ(doc.log, (QStringList{QStringLiteral("SaveUndoSticker 0"), QStringLiteral("SetModifiedFlag"),
                                    QStringLiteral("RedrawEditView 1"),
                                    QStringLiteral("RedrawPreview 1")}));
    EXPECT_TRUE(doc.modified);
}

TEST_F(PreviewTest, ZoomsThatLeaveNoSheetDrawNothingAndAskNoMore)
{
    for (int zoom : {0, -1, -15}) {
        doc.zoom = zoom;
        doc.fullRedraw = 1;
        const QImage image = render();
        // The request is dropped although nothing could be drawn; if it stayed pending, the view
        // would go on asking for a redraw that can't succeed.
        EXPECT_EQ(doc.fullRedraw, 0) << zoom;
        const Point c = centreOf(0);
        EXPECT_NE(pixel(image, c.x, c.y), stickerColors[0]) << zoom;
    }
}

TEST_F(PreviewTest, PaperWithoutSheetOrBlocksDrawsNothing)
{
    doc.paper->RemoveAllBlocks();
    QImage image = render();
    EXPECT_EQ(view.CanvasSize(), (Size{0, 0}));
    // Both paper getters now return null, which drawing and hit testing have to bear. (50, 30)
    // would be on sticker 0 in the normal layout.
    doc.paper.reset();
    image = render();
    EXPECT_EQ(view.HitTest({50, 30}), -1);
}

TEST_F(PreviewTest, HighZoomOnABigPaneKeepsTheSheetPictureBounded)
{
    doc.zoom = 15;
    view.resize(2000, 1400);
    render();
    const Size canvas = view.CanvasSize();
    // Multiplied as double, since the product of two large int sizes could overflow. The limit of
    // 50 million pixels lowers the scale, yet the sheet must still be wider than the pane.
    EXPECT_LE(double(canvas.cx) * canvas.cy, 50.0e6);
    EXPECT_GT(canvas.cx, 2000);
    // The stickers still sit on the sheet in proportion.
    const Rect& last = doc.stickers.GetAt(3)->GetPreviewRect();
    // The right column ends at 55 + 40 = 95 mm of the 100 mm sheet, so at 0.95 of its width
    // whatever the scale; the tolerance takes up the rounding to pixels.
    EXPECT_NEAR(double(last.right) / canvas.cx, 0.95, 0.01);
}

}  // namespace
