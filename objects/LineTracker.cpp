#include "objects/LineTracker.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "objects/NolObject.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"

#include <QPainter>

#include <cmath>

CLineTracker::~CLineTracker() = default;

BOOL CLineTracker::Track(CViewContext* context, CObjectHost* view, int x, int y, BOOL /*allowInvert*/,
                         Qt::KeyboardModifiers modifiers)
{
    m_bFirstDraw = 1;
    m_bApplyMinSize = 0;
    m_pLine = context ? context->m_pTrackedObject : nullptr;
    m_rcReference = m_rect;
    m_rcLast = m_rect;
    return CObjectTracker::Track(context, view, x, y, TRUE_, modifiers);
}

void CLineTracker::AdjustRect(int /*handle*/, Rect& rect)
{
    if (CObjectHost* main = MainHost())
        main->ShowStatusMessage(kPromptId, Prompt());
    const bool shift = m_modifiers & Qt::ShiftModifier, ctrl = m_modifiers & Qt::ControlModifier;
    if (!shift && !ctrl) {
        m_rcReference = rect;
        return;
    }
    const Rect& ref = m_rcReference;
    double length = GetDistance(rect.left, rect.top, rect.right, rect.bottom);
    if (shift)
        length = GetDistance(ref.left, ref.top, ref.right, ref.bottom);
    double direction = GetVectorAngle(rect.right, rect.bottom, rect.left, rect.top);
    if (ctrl)
        direction = DegreesToRadians(RadiansToDegrees(direction) / 15 * 15);
    const Point d = PolarToPoint(length, direction);
    if (rect.left == ref.left && rect.top == ref.top) {
        rect.right = rect.left + d.x;
        rect.bottom = rect.top + d.y;
    } else if (rect.right == ref.right && rect.bottom == ref.bottom) {
        rect.left = rect.right - d.x;
        rect.top = rect.bottom - d.y;
    }
}

void CLineTracker::DrawTrackerRect(const Rect& rect)
{
    m_rcLast = rect;
    m_bFirstDraw = 0;
}

void CLineTracker::DrawFeedback(QPainter* painter) const
{
    if (!painter || !IsTracking() || m_bFirstDraw)
        return;
    if (!m_pLine) {
        painter->drawLine(m_rcLast.left, m_rcLast.top, m_rcLast.right, m_rcLast.bottom);
        return;
    }
    // A temporary copy of the line with its settings, at the dragged place.
    CNolObject* copy = nullptr;
    m_pLine->Clone(copy);
    if (!copy)
        return;
    std::unique_ptr<CNolObject> owned(copy);
    const double zoom = m_pContext ? m_pContext->m_dScale : 1.0;
    const double back = zoom == 0.0 ? 1.0 : 1.0 / zoom;
    owned->m_rcPosition = ScaleRect(m_rcLast.left, m_rcLast.top, m_rcLast.right, m_rcLast.bottom, back);
    owned->SetZoom(zoom);
    CViewContext plain;
    plain.m_pDC = painter;
    owned->Draw(painter, &plain);
}

void CLineTracker::Draw(QPainter* painter) const
{
    if (!painter)
        return;
    const Point scroll = m_pContext ? m_pContext->m_ptScroll : Point{};
    const Rect& r = m_rect;
    const double direction = GetVectorAngle(r.right, r.bottom, r.left, r.top);
    const Point half = PolarToPoint(m_nHandleSize / 2.0, direction);
    const Point centres[2] = {{r.left - half.x, r.top - half.y}, {r.right + half.x, r.bottom + half.y}};
    painter->save();
    for (Point c : centres) {
        Rect h = RectFromCenter(c.x - scroll.x, c.y - scroll.y, m_nHandleSize, m_nHandleSize);
        painter->fillRect(ToQRect(h), ColorRefToQColor(0xFF0000));
    }
    painter->restore();
}
