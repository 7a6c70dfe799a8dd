#pragma once
// The editing view: the left pane of the main window, where the current
// sticker is shown at the editing zoom and edited with the mouse and the
// keyboard. The sticker is rendered into a cached picture only when the
// document asks for it; every other paint copies that picture and draws the
// cheap overlays on top (print range, sticker outline, ruled lines or the
// millimetre grid, centre mark, selection frames, and the feedback of a
// running drag or arrow-key move, which are state of the view rather than
// inverted pixels on the screen).
//
// Its implementation is split by concern: NoluView.cpp (construction, scroll
// layout, the interfaces the document, the objects and the main frame use),
// NoluViewPaint.cpp (rendering and overlays), NoluViewMouse.cpp (the mouse by
// edit mode, cursors and prompts, the menus), NoluViewKeys.cpp (arrow-key
// moves), NoluViewDrop.cpp (dropped files).

#include "document/DocumentHost.h"
#include "document/EditViewAccess.h"
#include "objects/ObjGeom.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "platform/WinTypes.h"
#include "shell/FramePanes.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

class CNoluViewDocument;
class CObjectList;
class CObjectTracker;
class CSheel;

class CNoluView : public QAbstractScrollArea,
                  public CDocumentView,
                  public CEditViewPane,
                  public CObjectHost,
                  public CEditViewAccess {
    Q_OBJECT
public:
    // Two left presses closer than this (milliseconds) are a double click,
    // whatever the system's double-click time.
    static constexpr uint32_t kDoubleClickMs = 250;
    // A right click held longer than this opens no paste menu.
    static constexpr uint32_t kContextMenuMs = 500;
    // The results of the automatic print-range choice.
    static constexpr int kOptimalPrintRange = 1312;
    static constexpr int kWholeBackground = 1313;
    // Milliseconds of a monotonic clock; tests install their own.
    using Clock = std::function<uint32_t()>;
    // Shows the automatic print-range choice and returns 1312, 1313 or IDCANCEL.
    using PrintRangeChooser = std::function<int(QWidget* parent)>;
    static void SetPrintRangeChooser(PrintRangeChooser chooser);
    static const PrintRangeChooser& PrintRangeChooserInstalled();
    // Runs print (57607) or print preview (57609) of the sheet for this view;
    // the view offers both commands while one is installed.
    using PrintRunner = std::function<void(int command, QWidget* view)>;
    static void SetPrintRunner(PrintRunner runner);
    static constexpr int kPrintCommand = 57607;
    static constexpr int kPrintPreviewCommand = 57609;

    explicit CNoluView(CNoluViewDocument* document, QWidget* parent = nullptr);
    ~CNoluView() override;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    CNoluViewDocument* Document() const { return m_doc; }

    // The document's current sticker becomes the canvas; the first layouts
    // follow on three timers (the window settles its size meanwhile).
    void OnInitialUpdate();
    // Recomputes the scroll range from the zoom and centres the print range
    // (or keeps the client centre where it was, relative to the canvas).
    void UpdateScrollLayout(bool keepRelative) override;
    void ScrollToPosition(Point scroll);
    // Message 172: both views redrawn in full.
    int Msg172RedrawAll();

    // ---- CDocumentView ----
    int GetViewKind() const override { return editView; }
    void RedrawNow(bool erase) override;

    // ---- CEditViewPane ----
    QWidget* PaneWidget() override { return this; }
    Point ScrollPosition() const override { return GetScrollPosition(); }

    // --- what the document's object commands ask of the editing view ---
    Point GetScrollPosition() const override;
    CObjectHost* GetObjectHost() override { return this; }
    bool IsMouseCapturedElsewhere() const override;
    void ClearTrackedObject() override;
    void FillContext(CViewContext& context) const override;
    bool HasMouseCapture() override { return m_bCaptured; }
    bool handles(int id) const override;
    void execute(int id) override;
    bool updateState(int id, bool& enabled, bool& checked) override;

    // ---- CDocumentView: the object list's part is not the editing view's ----
    void ShowObjectList(CObjectList* objects) override;
    void HoldUpdates(bool hold) override;

    // ---- CObjectHost: the view's part ----
    void Invalidate() override;
    void OnObjectsDeleted() override;
    void SetCursorShape(int cursorIndex) override;
    void ExecuteViewCommand(int command) override;
    Size ClientSize() const override;
    Point ClientToScreen(Point p) const override;
    bool IsAlive() const override;
    // ---- CObjectHost: the main window's part, handed on to the main window ----
    void OnSelectionChanged(int index, CNolObject* selected) override;
    void CopyObjects(const std::vector<int>& indexes) override;
    void RelayIndexCommand(int command, const std::vector<int>& indexes) override;
    void RouteCommand(int command) override;
    void ShowDragRect(const Rect& rect) override;
    void ShowStatusMessage(int id, const QString& text) override;
    void ShowHint(int id) override;
    CGridInfo GetGrid() const override;

    // ---- state the tests look at ----
    const QImage& CachedPicture() const { return m_cache; }
    int RenderCount() const { return m_nRenders; }
    const CViewContext& KeptContext() const { return m_context; }
    bool IsRubberBandShown() const { return m_bRubberShown != 0; }
    Rect RubberBand() const { return m_rcRubber; }
    bool IsKeyboardMoveRunning() const { return m_bKeyMoveRunning; }
    Rect KeyboardMoveRect() const { return m_rcKeyMove; }
    const std::vector<CObjGeom>& ShownOutlines() const { return m_shownOutlines; }
    bool IsObjectDragRunning() const { return m_bObjectDrag; }
    Rect CursorClipRect() const { return m_rcClip; }
    // The status prompt the cursor last asked for (0: none).
    int LastPrompt() const { return m_nLastPrompt; }
    // Files dragged onto the view. Public because Qt hands drop events only
    // to a drag in progress, so tests call these with their own events.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // NoluView.cpp
    uint32_t now() const;
    // The main window the objects' requests of it go to; null without one.
    CObjectHost* mainWindowHost() const;
    void onLayoutTimer();
    void setScrollSizes(Size total);
    void showNeededScrollBars(Size total);
    Size clientSize() const { return ClientSize(); }
    // A copy of the kept context for the object list: the point, this view
    // and the current scroll origin.
    CViewContext contextAt(Point client);
    CViewContext baseContext() const;
    CObjectList* ownObjects() const;
    void releaseCapture();
    // The editing zoom (1.0 should the document ever give none).
    double zoom() const;
    // Runs an event's handler; an archive error ends the gesture with a message.
    void guarded(const std::function<void()>& handler);
    static void ForgetScratch(CViewContext& context);

    // NoluViewPaint.cpp
    void renderSticker(CSheel* own, Size canvas, double zoom);
    // What the composed client area was made from.
    struct ComposedKey {
        int renders = -1;
        Point scroll;
        Size client;
        Rect printRange;
        bool showRange = false;
        const void* block = nullptr;
        int gridStep = 0;
        double pixelsPerMm = 0.0;
        bool centre = false;
        double zoom = 0.0;
        // Non-zero while objects are dragged: the selection frames of the
        // press are part of the composed picture until the release.
        int frozenSelection = 0;
        friend bool operator==(const ComposedKey&, const ComposedKey&) = default;
    };
    // The print range, sticker outline, ruled lines or grid and centre mark
    // (view coordinates); visible: the part of the view that is shown.
    void paintFixedOverlays(QPainter& painter, const Rect& range, const Rect& visible);
    void paintSelection(QPainter& painter, CSheel* own, double zoom);
    // The client area: the cached picture, the fixed overlays, grey beyond the canvas.
    void composeClient(const ComposedKey& key, bool showRange, CSheel* own);
    void paintFeedback(QPainter& painter);

    // NoluViewMouse.cpp
    void onLeftDown(Point client, Qt::KeyboardModifiers modifiers);
    void onLeftUp(Point client, Qt::KeyboardModifiers modifiers);
    void onDragMove(Point client, Qt::KeyboardModifiers modifiers);
    void onRightDown(Point client);
    void onRightUp(Point client);
    void onContextMenu(Point client);
    void onDoubleClick();
    void objectPressDone(bool changed);
    void finishObjectDrag(Point client, Qt::KeyboardModifiers modifiers);
    void updateCursor(Point client);
    void applyAutoPrintRange();

    // NoluViewKeys.cpp
    void onKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void onKeyUp(int key);
    void endKeyboardMove();

    // NoluViewDrop.cpp
    void onDropFiles(const QStringList& paths);

    CNoluViewDocument* m_doc;
    Clock m_clock;

    int m_bPrintRangeSet = 0;
    int m_bRubberShown = 0;
    // The rectangle, or the line's two end points, of the drag feedback (client coordinates).
    Rect m_rcRubber;
    bool m_bRubberIsLine = false;
    QImage m_cache;
    QImage m_composed;
    ComposedKey m_composedKey;
    // False once the view is being destroyed: trackers holding it stop.
    bool m_bAlive = true;
    int m_nRenders = 0;
    uint32_t m_nLastLeftPress = 0;
    bool m_bHadLeftPress = false;
    bool m_bKeyMoveRunning = false;
    Rect m_rcKeyMove;
    std::vector<CObjGeom> m_shownOutlines;
    std::vector<CObjGeom> m_movedOutlines;
    uint32_t m_nRightPress = 0;
    int m_bLayoutGuard = 0;
    int m_bSwallowNextPress = 0;
    CViewContext m_context;

    // The drag's capture (Qt's implicit grab) and the rectangle its point is kept in.
    bool m_bCaptured = false;
    Rect m_rcClip;
    // A drag of objects runs in the object list from press to release.
    bool m_bObjectDrag = false;
    int m_nDragGeneration = 0;
    bool m_bObjectPressHit = false;
    CViewContext m_dragContext;
    bool m_bHasScrollSizes = false;
    // The bar policies this view chose last (the bars are shown as needed).
    Qt::ScrollBarPolicy m_hBarPolicy = Qt::ScrollBarAsNeeded;
    Qt::ScrollBarPolicy m_vBarPolicy = Qt::ScrollBarAsNeeded;
    Size m_totalSize;
    int m_nLastPrompt = 0;
};
