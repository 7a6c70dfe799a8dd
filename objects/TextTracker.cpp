#include "objects/TextTracker.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/DrawHelpers.h"
#include "objects/NolText.h"
#include "objects/ViewContext.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

// ---- the arc drag -------------------------------------------------------------------

double CArcDrag::StartAngle() const
{
    return GetVectorAngle(m_ptAnchor.x, m_ptAnchor.y, m_ptCentre.x, m_ptCentre.y);
}

double CArcDrag::StartRadius() const
{
    return GetDistance(m_ptAnchor.x, m_ptAnchor.y, m_ptCentre.x, m_ptCentre.y);
}

double CArcDrag::SweepAt(double radius) const
{
    return radius == 0.0 ? 0.0 : m_dSweepRadius / radius;
}

Point CArcDrag::AnchorFor(Point mouse, bool shift, bool ctrl, double* radiusOut, double* angleOut) const
{
    const Point& c = m_ptCentre;
    const double r0 = StartRadius();
    // The mouse turns the anchor by the angle it turns around the centre and
    // moves it outward or inward by as much as it moves itself.
    const double turned = GetVectorAngle(mouse.x, mouse.y, c.x, c.y) - GetVectorAngle(m_ptPress.x, m_ptPress.y, c.x, c.y);
    double radius = r0 + GetDistance(mouse.x, mouse.y, c.x, c.y) - GetDistance(m_ptPress.x, m_ptPress.y, c.x, c.y);
    if (ctrl || radius < 0)
        radius = ctrl ? r0 : 0.0;
    // The middle of the text stays where the mouse puts it when the sweep
    // changes with the radius.
    double angle = StartAngle() + turned + (SweepAt(r0) - SweepAt(radius)) / 2;
    if (shift)
        angle = DegreesToRadians(RadiansToDegrees(angle) / 15 * 15);
    if (radiusOut)
        *radiusOut = radius;
    if (angleOut)
        *angleOut = angle;
    const Point d = PolarToPoint(radius, angle);
    return {c.x + d.x, c.y + d.y};
}

// ---- the tracker ----------------------------------------------------------------------

CTextTracker::CTextTracker() = default;

CTextTracker::CTextTracker(const CObjectTracker& base)
    : CObjectTracker(base)
{
}

CTextTracker::~CTextTracker() = default;

void CTextTracker::SetMode(int mode)
{
    m_nMode = mode;
    if (mode == modeRotate)
        m_nDragMode = dragRotate;
}

void CTextTracker::OnChangedRect()
{
    m_dArcAngle = 0.0;
    m_dArcRadiusNow = 0.0;
    m_dArcSweepNow = 0.0;
    m_rcArcResult = {};
}

bool CTextTracker::OwnerIsArc() const
{
    return m_pOwner && m_pOwner->GetLayoutMode() == CNolText::layoutArc;
}

double CTextTracker::Zoom() const
{
    if (m_pOwner && m_pOwner->m_dZoom != 0.0)
        return m_pOwner->m_dZoom;
    return 1.0;
}

Point CTextTracker::ScrollOrigin() const
{
    return m_pContext ? m_pContext->m_ptScroll : Point{};
}

int CTextTracker::HitTest(Point point)
{
    const int hit = CObjectTracker::HitTest(point);
    if (!OwnerIsArc())
        return hit;
    const double zoom = Zoom();
    const Point inSticker{TruncToInt(point.x / zoom), TruncToInt(point.y / zoom)};
    if (m_pOwner->HitTest(inSticker.x, inSticker.y, m_pContext))
        return hitMiddle;
    const Point a = m_pOwner->GetArcAnchor();
    const Point az = ScalePoint(a.x, a.y, zoom);
    if (GetDistance(point.x, point.y, az.x, az.y) <= kArcHitSlop)
        return hitMiddle;
    return hitNothing;
}

BOOL CTextTracker::TrackText(CViewContext* context, CObjectHost* view, int x, int y, int /*handleFlag*/,
                             Qt::KeyboardModifiers modifiers)
{
    if (context)
        context->m_ptMouse = {x, y};
    OnChangedRect();
    m_bArcDrag = false;
    m_previewOutline = QPainterPath();
    m_rcPreview = {};
    m_rcStart = m_rect;
    m_nStartWidth = m_rect.Width();
    if (!OwnerIsArc()) {
        if (context && view)
            context->m_pView = view;
        m_pContext = context;
        return CObjectTracker::Track(context, view, x, y, TRUE_, modifiers);
    }
    m_pContext = context;
    const Point scroll = context ? context->m_ptScroll : Point{};
    if (HitTest({x + scroll.x, y + scroll.y}) < 0)
        return FALSE_;
    // The arc drag rides on a move of the rectangle: it starts from the
    // rectangle's middle, and the mouse is shifted accordingly.
    const Rect r = NormalizeRect(m_rect);
    const Point middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    m_ptShift = {middle.x - x, middle.y - y};
    const double zoom = Zoom();
    const Point c = m_pOwner->m_attr.m_ptCircleCenter;
    m_ptArcCentre = {RoundToInt(c.x * zoom) - scroll.x, RoundToInt(c.y * zoom) - scroll.y};
    m_arc.m_ptCentre = m_ptArcCentre;
    m_arc.m_ptAnchor = {m_rect.left, m_rect.top};
    m_arc.m_ptPress = {x, y};
    const double r0 = m_arc.StartRadius();
    const double radius = m_pOwner->m_dArcRadius * zoom;
    m_arc.m_dSweepRadius = r0 == 0.0 ? 0.0 : m_pOwner->m_dArcSweep * radius;
    if (!CObjectTracker::Track(context, view, middle.x, middle.y, TRUE_, modifiers))
        return FALSE_;
    if (context)
        context->m_ptMouse = {x, y};
    m_bArcDrag = true;
    return TRUE_;
}

BOOL CTextTracker::Track(CViewContext* context, CObjectHost* view, int x, int y, BOOL /*allowInvert*/,
                         Qt::KeyboardModifiers modifiers)
{
    return TrackText(context, view, x, y, 1, modifiers);
}

void CTextTracker::TrackMove(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (!m_bArcDrag) {
        CObjectTracker::TrackMove(x, y, modifiers);
        return;
    }
    m_modifiers = modifiers;
    CObjectTracker::TrackMove(x + m_ptShift.x, y + m_ptShift.y, modifiers);
    ArcStep({x, y});
}

BOOL CTextTracker::TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (!m_bArcDrag)
        return CObjectTracker::TrackEnd(x, y, modifiers);
    TrackMove(x, y, modifiers);
    CObjectTracker::TrackEnd(x + m_ptShift.x, y + m_ptShift.y, modifiers);
    m_bArcDrag = false;
    if (!m_rcArcResult.IsEmpty())
        m_rect = m_rcArcResult;
    else
        m_rect = m_rcStart;
    return m_rect == m_rcStart ? FALSE_ : TRUE_;
}

void CTextTracker::ArcStep(Point mouse)
{
    const bool shift = m_modifiers & Qt::ShiftModifier;
    const bool ctrl = m_modifiers & Qt::ControlModifier;
    const Point anchor = m_arc.AnchorFor(mouse, shift, ctrl, &m_dArcRadiusNow, &m_dArcAngle);
    m_dArcSweepNow = m_arc.SweepAt(m_dArcRadiusNow);
    Rect r = m_rcStart;
    OffsetRect(r, anchor.x - r.left, anchor.y - r.top);
    m_rcArcResult = r;
    m_rcPreview = r;
}

void CTextTracker::DrawTrackerRect(const Rect& rect)
{
    if (!m_pOwner || !m_pContext || !m_pContext->IsLive()) {
        CObjectTracker::DrawTrackerRect(rect);
        return;
    }
    if (m_bArcDrag)
        return;  // the arc step works from the mouse itself
    m_rcPreview = rect;
    if (CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("bDrawPreviewTextObject"), 1) != 0)
        LayoutPreview(rect);
    const double angle = m_nMode == modeRotate ? m_dAngle : m_pOwner->GetAngle();
    // An unturned text shows its own preview only; the other selected
    // objects still show where they go.
    const std::vector<Rect>* rects = m_pContext->m_pRectAccumulator;
    const bool several = rects && rects->size() > 1;
    m_bFeedback = angle != 0.0 || m_nDragMode == dragRotate || several ? 1 : 0;
    CObjectTracker::DrawTrackerRect(rect);
}

// The text laid out again for the tracked rectangle r, as flattened lines.
void CTextTracker::LayoutPreview(const Rect& tracked)
{
    const Rect r = NormalizeRect(tracked);
    CViewContext* ctx = m_pContext;
    const double zoom = Zoom();
    int height = m_pOwner->GetDisplayFontHeight(ctx);
    if (m_nDragMode == dragResize && m_nStartWidth != 0)
        height = ClampFontHeight(double(r.Width()) / m_nStartWidth * m_pOwner->m_logFont.lfHeight * zoom - 0.5);
    const Rect saved = m_pOwner->m_rcPosition;
    m_pOwner->m_rcPosition = r;
    CGdiPath laid;
    m_pOwner->LayoutText(height, laid, Rect{}, ctx);
    m_pOwner->m_rcPosition = saved;
    QPainterPath path = laid.ToPainterPath();
    if (path.isEmpty()) {
        m_previewOutline = QPainterPath();
        return;
    }
    const double angle =
        m_nMode == modeRotate ? -m_dAngle : -AngleToRadians(m_pOwner->m_logFont.lfEscapement, 3600);
    const QRectF bounds = path.boundingRect();
    QTransform turn;
    turn.translate(bounds.center().x(), bounds.center().y());
    turn.rotate(angle * 180.0 / 3.14159265358979323846);
    turn.translate(-bounds.center().x(), -bounds.center().y());
    path = turn.map(path);
    const QRectF turned = path.boundingRect();
    QTransform fit;
    const QPointF centre((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    fit.translate(centre.x(), centre.y());
    if (!m_bKeepAspect && turned.width() > 0 && turned.height() > 0)
        fit.scale(r.Width() / turned.width(), r.Height() / turned.height());
    fit.translate(-turned.center().x(), -turned.center().y());
    m_previewOutline = fit.map(path);
}

void CTextTracker::DrawFeedback(QPainter* painter) const
{
    if (!painter || !IsTracking())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::RasterOp_NotDestination);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::black, 1));
    if (m_bArcDrag && m_pOwner) {
        const int band = -m_pOwner->GetDisplayFontHeight(m_pContext);
        DrawArcGuide(*painter, m_ptArcCentre.x, m_ptArcCentre.y, m_dArcRadiusNow, band, m_dArcAngle,
                     m_dArcSweepNow);
    } else if (!m_previewOutline.isEmpty()) {
        for (const QPolygonF& line : m_previewOutline.toSubpathPolygons())
            painter->drawPolyline(line);
    }
    painter->restore();
    if (!m_bArcDrag && m_bFeedback)
        CObjectTracker::DrawFeedback(painter);
}
