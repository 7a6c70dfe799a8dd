#pragma once
// The drag rectangle with eight handles through which an object is moved,
// resized and rotated on the editing canvas. It works on a rotated rectangle:
// handles sit at the turned positions, resizing is measured in the object's
// own frame and keeps the opposite handle in place, corners may keep the
// proportions, and the modifier keys snap the result.
//
// A drag is a small state machine driven by the view's mouse events:
// Track (press) starts it, TrackMove follows the mouse, TrackEnd (release)
// finishes it and says whether anything changed. While it runs the tracker
// keeps its feedback (the outlines of every selected object, or four guide
// lines) as state, which the view paints over its cached picture.

#include "objects/ObjGeom.h"
#include "platform/WinTypes.h"

#include <QPainterPath>
#include <Qt>

#include <memory>
#include <vector>

class QPainter;
class CViewContext;
class CObjectHost;

class CObjectTracker {
public:
    // The rectangle tracker's styles.
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Hit codes: the handles clockwise from top-left, then the edges, then the middle.
    enum Hit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };
    enum DragMode { dragNone = 0, dragResize = 1, dragMove = 2, dragRotate = 3 };
    // Cursor indexes: 0 NW-SE, 1 NE-SW, 2 NW-SE, 3 NE-SW, 4 vertical,
    // 5 horizontal, 6 vertical, 7 horizontal, 8 four-way track, 9 four-way move.
    static constexpr int kCursorCount = 10;

    CObjectTracker();
    CObjectTracker(const Rect& rect, UINT style, int keepAspect);
    CObjectTracker(const CObjectTracker& other);
    CObjectTracker& operator=(const CObjectTracker& other);
    virtual ~CObjectTracker();

    // --- the drag ---
    // Press at (x, y), client pixels. FALSE when the point hits no handle
    // and no inside (no drag starts).
    virtual BOOL Track(CViewContext* context, CObjectHost* view, int x, int y, BOOL allowInvert,
                       Qt::KeyboardModifiers modifiers = {});
    virtual void TrackMove(int x, int y, Qt::KeyboardModifiers modifiers = {});
    // Release: TRUE when the rectangle or the angle changed.
    virtual BOOL TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers = {});
    // Escape or the right button: the rectangle goes back, FALSE.
    void TrackCancel();
    bool IsTracking() const { return m_tracking; }

    // --- hit tests and cursor ---
    // The plain handle hit test on the unrotated rectangle; a handle sets the
    // drag mode to resize, the middle to move.
    virtual int HitTest(Point point);
    int HitTestHandles(Point point) const;
    int NormalizeHit(int hit) const;
    // Sets the cursor for a point of the client area (turned back by the
    // angle); FALSE when no handle and no inside is under it.
    BOOL SetCursor(CObjectHost* view, Point cursorClient);
    // The cursor index that hit code shows at the tracker's angle.
    int CursorIndexFor(int hit) const;

    // --- geometry ---
    Rect GetHandleRect(int hit) const;
    UINT GetHandleMask() const;
    int GetHandleSize() const { return m_nHandleSize; }
    Rect GetTrueRect() const;
    // The rectangle of another selected object when the dragged one went from
    // oldRect to newRect (mode 2 move, 1 resize).
    static Rect GetFollowerRect(const Rect& oldRect, const Rect& newRect, const Rect& follower, int mode);
    // The rotated rectangle of the drag for a cursor position (client pixels).
    CObjGeom ComputeDragGeometry(Point cursor);
    // Snaps r: Alt to the grid lines, else Ctrl 5, Shift 10, both 15 pixels.
    void SnapRect(Rect& r, Qt::KeyboardModifiers modifiers) const;

    // --- drawing ---
    // The frame and handles of a selected object (turned by the angle).
    virtual void Draw(QPainter* painter) const;
    // The drag feedback, for the view to paint over its picture.
    virtual void DrawFeedback(QPainter* painter) const;
    const std::vector<CObjGeom>& GetFeedbackOutlines() const { return m_outlines; }
    bool HasGuideLines() const { return m_bGuides; }
    Rect GetGuideRect() const { return m_rcGuide; }

    // The rectangle tracker's own state.
    Rect m_rect;
    UINT m_nStyle = 0;
    Size m_sizeMin;
    int m_nHandleSize = 5;
    BOOL m_bAllowInvert = FALSE_;

    Rect m_rcSaved;
    int m_bKeepAspect = 1;
    int m_bWidthChanged = 0;
    int m_bHeightChanged = 0;
    int m_bApplyMinSize = 1;
    int m_nDragMode = dragNone;
    double m_dAngle = 0.0;
    int m_cursorTable[8][kCursorCount];
    Point m_ptPress;
    double m_dStartAngle = 0.0;
    int m_nAdjustedHandle = 0;
    CViewContext* m_pContext = nullptr;
    std::unique_ptr<CObjGeom> m_pDragGeom;
    Point m_ptMoveDelta;
    int m_bFeedback = 1;

protected:
    virtual void AdjustRect(int handle, Rect& rect);
    // Works out the feedback for the rectangle the drag reached.
    virtual void DrawTrackerRect(const Rect& rect);
    // The framework's minimum-size rule for the moving edges.
    void ApplyMinimumSize(int handle, Rect& rect) const;
    CObjectHost* MainHost() const;

    CObjectHost* m_pView = nullptr;
    Qt::KeyboardModifiers m_modifiers;
    std::vector<CObjGeom> m_outlines;
    bool m_bGuides = false;
    bool m_bPlainFrame = false; // without a context: the dragged rectangle itself
    Rect m_rcGuide;

private:
    void InitCursorTable();
    void MoveTo(int x, int y, bool final);
    void FinishDrag();

    bool m_tracking = false;
    bool m_bMoved = false;
    int m_trackHandle = hitNothing;
    Point m_ptDiff;
    Size m_szMove;
    Point m_ptLastMouse;
};
