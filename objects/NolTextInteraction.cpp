// The text object on the editing view: its tracker, the hit test of arc
// text, the cursor, the selection guide of arc text and the drag hooks.

#include "objects/NolText.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "imaging/DrawHelpers.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

constexpr COLORREF kSelectedGuide = 0xFF0000;
constexpr COLORREF kUnselectedGuide = 0xB4B4B4;
constexpr double kFullTurn = 6.283184;
constexpr int kTrackerHandle = 10;
constexpr int kSizeAllCursor = 9;

double Normalized(double angle)
{
    return NormalizeToRange(0.0, kFullTurn, angle, true);
}

}  // namespace

Rect CNolText::SetRect(const Rect& rect, BOOL scaleFont)
{
    if (scaleFont) {
        const Rect old = m_rcPosition;
        const double h = SafeDivide(rect.Height(), old.Height());
        const double w = SafeDivide(rect.Width(), old.Width());
        m_logFont.lfHeight = ClampFontHeight((h + w) * 0.5 * m_logFont.lfHeight - 0.5);
    }
    return CNolObject::SetRect(rect);
}

BOOL CNolText::HitTest(int x, int y, CViewContext* context)
{
    if (GetLayoutMode() != layoutArc)
        return CNolObject::HitTest(x, y, context);
    return HitTestArcBand(x, y);
}

BOOL CNolText::HitTestArcBand(int x, int y) const
{
    const double band = -m_logFont.lfHeight;
    const Point a = GetArcAnchor();
    const Point c = m_attr.m_ptCircleCenter;
    const double radius = GetDistance(a.x, a.y, c.x, c.y);
    if (radius == 0.0)
        return FALSE_;
    const double zoom = m_dZoom == 0.0 ? 1.0 : m_dZoom;
    const double sweep = m_dArcSweep / radius * m_dArcRadius / zoom;
    const double start = Normalized(GetVectorAngle(a.x, a.y, c.x, c.y));
    const double d = GetDistance(x, y, c.x, c.y);
    const double q = Normalized(GetVectorAngle(x, y, c.x, c.y));
    const double lo = std::min(start, start + sweep);
    const double hi = std::max(start, start + sweep);
    if (!(d > radius && d < radius + band))
        return FALSE_;
    // A text across the zero angle continues past the full turn.
    for (double turn : {0.0, kFullTurn, -kFullTurn})
        if (q + turn > lo && q + turn < hi)
            return TRUE_;
    return FALSE_;
}

BOOL CNolText::OnSetCursor(CObjectHost* view, int hitCode, int message, CViewContext* context)
{
    if (!context)
        return FALSE_;
    const Point mouse = context->m_ptMouse;
    const Point inView{mouse.x + context->m_ptScroll.x, mouse.y + context->m_ptScroll.y};
    if (!m_bNoRotateHandle && PtInRect(m_rcRotateHandle, inView)) {
        m_textTracker.SetMode(CTextTracker::modeRotate);
        m_bRotateDrag = 1;
        if (view)
            view->SetCursorShape(kRotateCursor);
        if (CObjectHost* main = CObjectHost::MainWindow())
            main->ShowHint(kRotateHint);
        return TRUE_;
    }
    m_bRotateDrag = 0;
    m_textTracker.SetMode(CTextTracker::modeResize);
    if (GetLayoutMode() == layoutArc) {
        CObjectTracker filled;
        GetTracker(filled, context);
        const double zoom = m_dZoom == 0.0 ? 1.0 : m_dZoom;
        const Point p{TruncToInt(inView.x / zoom), TruncToInt(inView.y / zoom)};
        const bool onTracker = m_textTracker.HitTest(inView) >= 0;
        if (!onTracker && !HitTest(p.x, p.y, context))
            return FALSE_;
        if (view)
            view->SetCursorShape(kSizeAllCursor);
        return TRUE_;
    }
    return CNolObject::OnSetCursor(view, hitCode, message, context);
}

void CNolText::GetTracker(CObjectTracker& out, CViewContext* context)
{
    CObjectTracker base;
    CNolObject::GetTracker(base, context);
    const int mode = m_textTracker.GetMode();
    m_textTracker.m_nHandleSize = kTrackerHandle;
    m_textTracker.m_nStyle = base.m_nStyle;
    m_textTracker.m_rect = base.m_rect;
    m_textTracker.m_rcSaved = m_rcOutline;
    m_textTracker.SetOwner(this);
    m_textTracker.m_dAngle = GetAngle();
    m_textTracker.m_pContext = context;
    const bool alt = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    m_textTracker.m_bKeepAspect = alt || m_attr.m_bKeepAspect ? 1 : 0;
    m_textTracker.SetMode(mode);
    out = m_textTracker;
}

BOOL CNolText::Track(CViewContext* context, CObjectHost* view, int x, int y, int /*flag*/, int scrollX, int scrollY,
                     Qt::KeyboardModifiers modifiers)
{
    if (!context || m_bLock)
        return FALSE_;
    CObjectTracker filled;
    GetTracker(filled, context);
    auto drag = std::make_unique<CTextTracker>(m_textTracker);
    if (CObjectHost* main = CObjectHost::MainWindow())
        main->ShowDragRect(drag->m_rect);
    OffsetRect(drag->m_rect, -scrollX, -scrollY);
    drag->SnapRect(drag->m_rect, modifiers);
    if (m_bRotateDrag == 1 || drag->GetMode() == CTextTracker::modeRotate) {
        drag->m_nDragMode = CObjectTracker::dragRotate;
        drag->m_dAngle = GetAngle();
    }
    m_nTrackStartWidth = drag->m_rect.Width();
    m_ptDragScroll = {scrollX, scrollY};
    m_pDragView = view;
    m_pDrag = std::move(drag);
    if (!static_cast<CTextTracker*>(m_pDrag.get())->TrackText(context, view, x, y, 1, modifiers)) {
        m_pDrag.reset();
        return FALSE_;
    }
    return TRUE_;
}

BOOL CNolText::TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (!m_pDrag)
        return FALSE_;
    std::unique_ptr<CObjectTracker> drag = std::move(m_pDrag);
    auto* text = static_cast<CTextTracker*>(drag.get());
    CObjectHost* view = m_pDragView;
    const int mode = text->GetMode();
    if (!drag->TrackEnd(x, y, modifiers))
        return FALSE_;
    m_nLastHit = drag->m_nDragMode;
    if (mode != CTextTracker::modeResize || drag->m_nDragMode == CObjectTracker::dragRotate) {
        SetAngle(drag->m_dAngle);
        m_textTracker.SetMode(CTextTracker::modeResize);
        return TRUE_;
    }
    const int newWidth = drag->m_rect.Width();
    Rect r = NormalizeRect(drag->m_rect);
    OffsetRect(r, m_ptDragScroll.x, m_ptDragScroll.y);
    const double back = m_dZoom == 0.0 ? 1.0 : 1.0 / m_dZoom;
    r = ScaleRect(r.left, r.top, r.right, r.bottom, back);
    SetRectFromTracker(r, x, y, view);
    if (GetLayoutMode() != layoutArc && newWidth != m_nTrackStartWidth)
        m_logFont.lfHeight = ClampFontHeight(SafeDivide(newWidth, m_nTrackStartWidth) * m_logFont.lfHeight - 0.5);
    m_rcOutline = m_rcPosition;
    return TRUE_;
}

void CNolText::DrawSelection(QPainter* painter, CViewContext* context)
{
    if (GetLayoutMode() != layoutArc) {
        CNolObject::DrawSelection(painter, context);
        return;
    }
    DrawArcSelection(painter, context);
}

void CNolText::DrawArcSelection(QPainter* painter, CViewContext* context)
{
    if (!painter)
        return;
    const QColor colour = ColorRefToQColor(m_bSelected ? kSelectedGuide : kUnselectedGuide);
    const Point a = GetArcAnchor();
    const Point c = m_attr.m_ptCircleCenter;
    const Point p = ScalePoint(a.x, a.y, m_dZoom);
    const Point cz = ScalePoint(c.x, c.y, m_dZoom);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, 1));
    // The glyphs as this sticker shows them, its placeholders expanded.
    const Rect extent = GetGlyphExtent(context);
    const Rect e = ScaleRect(extent.left, extent.top, extent.right, extent.bottom, m_dZoom);
    painter->save();
    painter->setPen(QPen(colour, 1, Qt::DotLine));
    painter->drawRect(ToQRect(NormalizeRect(e)).adjusted(0, 0, -1, -1));
    painter->restore();
    painter->drawLine(p.x, p.y, cz.x, cz.y);
    DrawCross(*painter, cz.x, cz.y, 5);
    painter->drawEllipse(QPoint(p.x, p.y), 5, 5);
    const double radius = GetDistance(p.x, p.y, cz.x, cz.y);
    const double sweep = radius == 0.0 ? 0.0 : m_dArcSweep / radius * m_dArcRadius;
    DrawArcGuide(*painter, cz.x, cz.y, radius, -GetDisplayFontHeight(context),
                 GetVectorAngle(p.x, p.y, cz.x, cz.y), sweep);
    painter->restore();
}

void CNolText::EndDrag(int dx, int dy)
{
    m_bArcAnchorValid = 0;
    m_attr.m_ptCircleCenter.x += dx;
    m_attr.m_ptCircleCenter.y += dy;
    CNolObject::EndDrag(dx, dy);
}

void CNolText::BeginDrag(int dx, int dy)
{
    const Point a = GetArcAnchor();
    m_ptArcAnchor = {a.x - dx, a.y - dy};
    m_bArcAnchorValid = 1;
    m_attr.m_ptCircleCenter.x -= dx;
    m_attr.m_ptCircleCenter.y -= dy;
    CNolObject::BeginDrag(dx, dy);
}
