#pragma once
// The sheet preview: the top pane of the right-hand column, a picture of the
// whole sheet of the current paper fitted to the pane, every sticker drawn as
// it will be printed, the stickers that will not be printed crossed out, the
// current sticker framed and link copies marked. Here the user picks the
// current sticker, switches stickers between printed and not printed, copies,
// moves, swaps and links them by dragging, drops picture files onto them and
// reaches the per-sticker commands through popup menus. An optional header
// strip above the sheet shows the paper's name and size and two buttons.
//
// The sheet is rendered off screen only when the document asks for a full
// redraw; that pass also stores each sticker's preview rectangle, index and
// fitted placement into the sticker, which the editing view, the status bar
// and printing read.
//
// Its implementation is split by concern: NoluPreView.cpp (construction,
// hit test, the interfaces), NoluPreViewPaint.cpp (rendering and the header),
// NoluPreViewMouse.cpp (mouse, cursor, dropped files), NoluPreViewCommands.cpp
// (the popup menus and their commands, sticker copies).

#include "document/DocumentHost.h"
#include "platform/WinTypes.h"
#include "shell/FramePanes.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class CNoluPreViewDocument;
class CPaperInfo;
class CSheel;
class QMenu;

class CNoluPreView : public QAbstractScrollArea, public CDocumentView, public CPreviewPane {
    Q_OBJECT
public:
    // Hit-test results that are not stickers.
    static constexpr int kHitNothing = -1;
    static constexpr int kHitPaperButton = -2;
    static constexpr int kHitDrawModeButton = -3;
    // Two left presses on one sticker closer than this (milliseconds) are a
    // double click, whatever the system's double-click time.
    static constexpr uint32_t kDoubleClickMs = 500;
    // The popup menus: on a sticker, and after a right drag to another one.
    static constexpr int kStickerMenu = 106;
    static constexpr int kDragMenu = 157;
    // The paper's own menu (rotation), on a right click on the header strip.
    static constexpr int kPaperMenu = 194;
    static constexpr int kHeaderHeightPx = 22;

    // Milliseconds of a monotonic clock; tests install their own.
    using Clock = std::function<uint32_t()>;
    // The print detail dialog for a sticker and its block, starting at the
    // alignment choice; true when it was closed with OK.
    using PrintDetailRunner = std::function<bool(QWidget* parent, CSheel* sticker, CPaperInfo* block, int alignChoice)>;
    static void SetPrintDetailRunner(PrintDetailRunner runner);

    explicit CNoluPreView(CNoluPreViewDocument* document, QWidget* parent = nullptr);
    ~CNoluPreView() override;

    CNoluPreViewDocument* Document() const { return m_doc; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // Whether the header strip shows; by default the main frame's paper
    // information flag.
    void SetPaperInfoSource(std::function<bool()> source) { m_paperInfo = std::move(source); }
    // The paper button: brings the paper browser into view (or makes it).
    void SetPaperBrowserOpener(std::function<void()> opener) { m_openPaperBrowser = std::move(opener); }
    // Whether the header shows the paper button (the browser is folded or hidden).
    void SetPaperButtonShown(std::function<bool()> shown) { m_paperButtonShown = std::move(shown); }

    void OnInitialUpdate();
    // Draws the view as it stands onto a painter over the viewport's client
    // area (the paint event's work; tests render into an image with it).
    void OnDraw(QPainter* dc);
    // The sticker under a client point, or one of the kHit codes.
    int HitTest(Point client) const;
    // The point lies on the header strip (while it is shown).
    bool IsInHeaderStrip(Point client) const;
    // The clipboard picture becomes the sticker's background, one undo step.
    void PasteBackground(int index);
    // Copies (or moves) sticker a over sticker b; false when nothing was done.
    bool CopySticker(int a, int b, bool copy);
    // A command of the popup menus; false for one the preview does not handle.
    bool OnCommand(int id);
    // The commands OnCommand carries out itself (the others take the main route).
    static bool Handles(int id);
    // Files dropped at a client point: documents open, pictures go into the
    // stickers from the one under the point on.
    void OnDropFiles(const QStringList& paths, Point client);

    // What the last gestures left for the popup commands.
    int ContextSticker() const { return m_nContext; }
    int PressedSticker() const { return m_nPressed; }
    int ReleasedSticker() const { return m_nReleased; }
    // Recorded by the last full redraw.
    const Rect& CurrentStickerRect() const { return m_rcCurrent; }
    const Rect& CurrentFittedRect() const { return m_rcCurrentFitted; }
    const QString& CurrentBlockName() const { return m_strCurrentBlock; }
    // The header's title: the paper's name, its sheet size and the current block.
    QString HeaderTitle() const;
    Size CanvasSize() const { return m_szCanvas; }
    Point CanvasOrigin() const { return m_ptOrigin; }
    Point ScrollPosition() const;
    bool IsCaptured() const { return m_bCaptured; }

    // The popup menus as the preview shows them.
    static std::unique_ptr<QMenu> CreateMenu(int menuId);

    // ---- CDocumentView ----
    int GetViewKind() const override { return preView; }
    void RedrawNow(bool erase) override;
    Size ClientSize() const override { return {viewport()->width(), viewport()->height()}; }
    // The scroll range follows the canvas: the next paint lays the sheet out anew.
    void UpdateScrollLayout(bool keepRelative) override;
    // The preview shows stickers, not object lists.
    void ShowObjectList(CObjectList* /*objects*/) override {}
    // Nothing is drawn while the document reads (IsDrawingSuspended).
    void HoldUpdates(bool /*hold*/) override {}

    // ---- CPreviewPane ----
    QWidget* PaneWidget() override { return this; }
    int HitTestSticker(Point client) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // NoluPreViewPaint.cpp
    bool renderSheet(const Size& clientPx, int xm, int ym);
    void renderSticker(QPainter& painter, CPaperInfo* block, int k, int n, double scale, bool singleMode);
    void placeCanvas(const Size& clientPx, int xm, int ym);
    void drawMarks(QPainter& dc);
    void drawHeader(QPainter& dc, int widthPx, int xm);
    void updateScrollRange(int xm, int ym);
    bool paperInfoShown() const;
    bool paperButtonShown() const;
    // NoluPreViewMouse.cpp
    void onLeftDown(Point client);
    void onLeftUp(Point client);
    void onRightDown(Point client);
    void onRightUp(Point client);
    void onDoubleClick(Point client);
    void onPaperButton();
    void updateCursorAndPrompt(Point client);
    void capture();
    void releaseCapture();
    // NoluPreViewCommands.cpp
    void trackMenu(int menuId, Point client);
    void setPrintFlags(int first, int last, int flag);
    void swapStickers(int a, int b);
    void linkCopy(int source, int target);
    void runPrintDetail(int index);
    void deleteSticker(int index);
    void unlinkSticker(int index);
    void copyBackground(int index);
    CPaperInfo* currentBlock();

    CNoluPreViewDocument* m_doc = nullptr;
    Clock m_clock;
    std::function<bool()> m_paperInfo;
    std::function<void()> m_openPaperBrowser;
    std::function<bool()> m_paperButtonShown;

    double m_dLastClickMs = -1e9;
    Rect m_rcCurrent;
    Rect m_rcCurrentFitted;
    QString m_strCurrentBlock;
    Size m_szCanvas;
    Point m_ptOrigin;
    QImage m_sheet;
    int m_nContext = 0;
    int m_nReleased = -1;
    int m_nPressed = -1;
    bool m_bCaptured = false;
};
