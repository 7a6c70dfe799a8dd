#pragma once
// The tracker of a text object. While a straight text is dragged it shows
// the text's own outline at the tracked size (drawn inverting, so it shows
// on any background). Text along an arc is not resized: a drag turns its
// anchor around the circle centre, Shift snapping the angle to 15 degrees,
// Ctrl keeping the radius.

#include "objects/GdiPath.h"
#include "objects/ObjectTracker.h"

#include <QPainterPath>

class CNolText;

// Where a drag around a circle puts the anchor of arc text. All points are
// in one frame (client pixels). `sweepRadius` is the text's sweep times its
// radius (its length along the arc), which keeps the middle of the text
// where it was when the radius changes.
struct CArcDrag {
    Point m_ptCentre;
    Point m_ptAnchor;      // the anchor when the drag started
    Point m_ptPress;       // the press point
    double m_dSweepRadius = 0.0;

    double StartAngle() const;
    double StartRadius() const;
    double SweepAt(double radius) const;
    // The anchor for the mouse at `mouse`; the radius and angle reached.
    Point AnchorFor(Point mouse, bool shift, bool ctrl, double* radius = nullptr, double* angle = nullptr) const;
};

class CTextTracker : public CObjectTracker {
public:
    enum Mode { modeResize = 1, modeRotate = 2 };
    static constexpr int kArcHitSlop = 5;

    CTextTracker();
    explicit CTextTracker(const CObjectTracker& base);
    CTextTracker(const CTextTracker& other) = default;
    CTextTracker& operator=(const CTextTracker& other) = default;
    ~CTextTracker() override;

    void SetOwner(CNolText* owner) { m_pOwner = owner; }
    CNolText* GetOwner() const { return m_pOwner; }
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // The framework's rectangle changed: the remembered arc values go.
    void OnChangedRect();

    // Starts the drag at (x, y), client pixels (the text's tracking).
    BOOL TrackText(CViewContext* context, CObjectHost* view, int x, int y, int handleFlag,
                   Qt::KeyboardModifiers modifiers = {});
    BOOL Track(CViewContext* context, CObjectHost* view, int x, int y, BOOL allowInvert,
               Qt::KeyboardModifiers modifiers = {}) override;
    void TrackMove(int x, int y, Qt::KeyboardModifiers modifiers = {}) override;
    BOOL TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers = {}) override;
    // Arc text: the middle (8) on the glyph band or near the anchor, else -1.
    int HitTest(Point point) override;
    void DrawFeedback(QPainter* painter) const override;

    // The last preview (client pixels), for the view and for tests.
    const QPainterPath& GetPreviewOutline() const { return m_previewOutline; }
    Rect GetPreviewRect() const { return m_rcPreview; }
    Rect GetArcResult() const { return m_rcArcResult; }
    bool IsArcDrag() const { return m_bArcDrag; }

protected:
    void DrawTrackerRect(const Rect& rect) override;

private:
    bool OwnerIsArc() const;
    double Zoom() const;
    Point ScrollOrigin() const;
    void LayoutPreview(const Rect& r);
    void ArcStep(Point mouse);

    CNolText* m_pOwner = nullptr;
    QPainterPath m_previewOutline;
    Rect m_rcPreview;
    int m_nMode = modeResize;
    Rect m_rcStart;
    int m_nStartWidth = 0;

    // One arc drag.
    bool m_bArcDrag = false;
    CArcDrag m_arc;
    double m_dArcAngle = 0.0;
    double m_dArcRadiusNow = 0.0;
    double m_dArcSweepNow = 0.0;
    Point m_ptArcCentre;
    Rect m_rcArcResult;
    Point m_ptShift;
};
