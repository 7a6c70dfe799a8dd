#include "objects/ObjectTracker.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "imaging/DrawHelpers.h"
#include "objects/NolObject.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

// Where each handle sits on the rectangle: the edges it takes its x and y
// from, whether it is centred along an edge, and how it moves outward.
struct HandleInfo {
    int xEdge;   // 0 left, 1 right
    int yEdge;   // 0 top, 1 bottom
    int centreX; // 1: centred horizontally
    int centreY;
    int outX;    // -1/0: the handle's offset in handle sizes
    int outY;
    int invertX; // the handle it becomes when the rectangle is mirrored
    int invertY;
};

constexpr HandleInfo kHandles[8] = {
    {0, 0, 0, 0, 0, 0, 1, 3},   {1, 0, 0, 0, -1, 0, 0, 2}, {1, 1, 0, 0, -1, -1, 3, 1}, {0, 1, 0, 0, 0, -1, 2, 0},
    {0, 0, 1, 0, 0, 0, 4, 6},   {1, 0, 0, 1, -1, 0, 7, 5}, {0, 1, 1, 0, 0, -1, 6, 4},  {0, 0, 0, 1, 0, 0, 5, 7},
};

// The handle opposite each handle: it stays in place while the handle is dragged.
constexpr int kOpposite[8] = {2, 3, 0, 1, 6, 7, 4, 5};

// Which coordinates of the rectangle a handle moves.
struct Edges {
    int32_t* x = nullptr;
    int32_t* y = nullptr;
};

Edges EdgesOf(Rect& r, int hit)
{
    switch (hit) {
    case CObjectTracker::hitTopLeft: return {&r.left, &r.top};
    case CObjectTracker::hitTopRight: return {&r.right, &r.top};
    case CObjectTracker::hitBottomRight: return {&r.right, &r.bottom};
    case CObjectTracker::hitBottomLeft: return {&r.left, &r.bottom};
    case CObjectTracker::hitTop: return {nullptr, &r.top};
    case CObjectTracker::hitRight: return {&r.right, nullptr};
    case CObjectTracker::hitBottom: return {nullptr, &r.bottom};
    case CObjectTracker::hitLeft: return {&r.left, nullptr};
    case CObjectTracker::hitMiddle: return {&r.left, &r.top};
    default: return {};
    }
}

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

double Length(Point p) { return std::sqrt(double(p.x) * p.x + double(p.y) * p.y); }

} // namespace

CObjectTracker::CObjectTracker()
{
    InitCursorTable();
    m_sizeMin = {m_nHandleSize * 2, m_nHandleSize * 2};
}

CObjectTracker::CObjectTracker(const Rect& rect, UINT style, int keepAspect)
    : m_rect(rect), m_nStyle(style), m_rcSaved(rect), m_bKeepAspect(keepAspect)
{
    InitCursorTable();
    m_sizeMin = {m_nHandleSize * 2, m_nHandleSize * 2};
}

CObjectTracker::CObjectTracker(const CObjectTracker& other) { *this = other; }

CObjectTracker& CObjectTracker::operator=(const CObjectTracker& other)
{
    if (this == &other)
        return *this;
    m_rect = other.m_rect;
    m_nStyle = other.m_nStyle;
    m_sizeMin = other.m_sizeMin;
    m_nHandleSize = other.m_nHandleSize;
    m_bAllowInvert = other.m_bAllowInvert;
    m_rcSaved = other.m_rcSaved;
    m_bKeepAspect = other.m_bKeepAspect;
    m_bWidthChanged = other.m_bWidthChanged;
    m_bHeightChanged = other.m_bHeightChanged;
    m_bApplyMinSize = other.m_bApplyMinSize;
    m_nDragMode = other.m_nDragMode;
    m_dAngle = other.m_dAngle;
    std::copy(&other.m_cursorTable[0][0], &other.m_cursorTable[0][0] + 8 * kCursorCount, &m_cursorTable[0][0]);
    m_ptPress = other.m_ptPress;
    m_dStartAngle = other.m_dStartAngle;
    m_nAdjustedHandle = other.m_nAdjustedHandle;
    m_pContext = other.m_pContext;
    m_pDragGeom = other.m_pDragGeom ? std::make_unique<CObjGeom>(*other.m_pDragGeom) : nullptr;
    m_ptMoveDelta = other.m_ptMoveDelta;
    m_bFeedback = other.m_bFeedback;
    m_pView = other.m_pView;
    m_modifiers = other.m_modifiers;
    m_outlines = other.m_outlines;
    m_bGuides = other.m_bGuides;
    m_rcGuide = other.m_rcGuide;
    m_bPlainFrame = other.m_bPlainFrame;
    m_tracking = other.m_tracking;
    m_bMoved = other.m_bMoved;
    m_trackHandle = other.m_trackHandle;
    m_ptDiff = other.m_ptDiff;
    m_szMove = other.m_szMove;
    m_ptLastMouse = other.m_ptLastMouse;
    return *this;
}

CObjectTracker::~CObjectTracker() = default;

void CObjectTracker::InitCursorTable()
{
    for (int o = 0; o < 8; ++o)
        for (int h = 0; h < kCursorCount; ++h)
            m_cursorTable[o][h] = h;
    // At each eighth of a turn the resize cursors move on by one diagonal.
    const int turned[4][8] = {
        {0, 1, 2, 3, 4, 5, 6, 7},
        {5, 4, 5, 4, 0, 1, 0, 1},
        {1, 0, 1, 0, 5, 4, 5, 4},
        {4, 5, 4, 5, 1, 0, 1, 0},
    };
    for (int o = 0; o < 8; ++o)
        for (int h = 0; h < 8; ++h)
            m_cursorTable[o][h] = turned[o % 4][h];
}

CObjectHost* CObjectTracker::MainHost() const { return CObjectHost::MainWindow(); }

// ---- hit tests --------------------------------------------------------------

Rect CObjectTracker::GetTrueRect() const
{
    Rect r = NormalizeRect(m_rect);
    int inflate = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        inflate += m_nHandleSize - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++inflate;
    InflateRect(r, inflate, inflate);
    return r;
}

UINT CObjectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;
    const int size = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

int CObjectTracker::NormalizeHit(int hit) const
{
    if (hit < 0 || hit > 7)
        return hit;
    if (m_rect.Width() < 0)
        hit = kHandles[hit].invertX;
    if (m_rect.Height() < 0)
        hit = kHandles[hit].invertY;
    return hit;
}

Rect CObjectTracker::GetHandleRect(int hit) const
{
    Rect t = NormalizeRect(m_rect);
    if (m_nStyle & (solidLine | dottedLine))
        InflateRect(t, 1, 1);
    hit = NormalizeHit(hit);
    if (hit < 0 || hit > 7)
        return {};
    const int size = m_nHandleSize;
    if (m_nStyle & resizeOutside)
        InflateRect(t, size - 1, size - 1);
    const HandleInfo& h = kHandles[hit];
    int left = h.xEdge ? t.right : t.left;
    int top = h.yEdge ? t.bottom : t.top;
    left += size * h.outX + h.centreX * (t.Width() - size) / 2;
    top += size * h.outY + h.centreY * (t.Height() - size) / 2;
    return {left, top, left + size, top + size};
}

int CObjectTracker::HitTestHandles(Point point) const
{
    if (!PtInRect(GetTrueRect(), point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i)
            if ((mask & (1u << i)) && PtInRect(GetHandleRect(i), point))
                return i;
    }
    if (!(m_nStyle & hatchedBorder)) {
        Rect r = NormalizeRect(m_rect);
        if (m_nStyle & (solidLine | dottedLine))
            InflateRect(r, 1, 1);
        if (!PtInRect(r, point))
            return hitNothing;
    }
    return hitMiddle;
}

int CObjectTracker::HitTest(Point point)
{
    int hit = hitNothing;
    if (PtInRect(GetTrueRect(), point))
        hit = (m_nStyle & (resizeInside | resizeOutside)) ? HitTestHandles(point) : int(hitMiddle);
    if (hit >= 0 && hit <= 7)
        m_nDragMode = dragResize;
    else if (hit == hitMiddle)
        m_nDragMode = dragMove;
    return hit;
}

int CObjectTracker::CursorIndexFor(int hit) const
{
    const int eighth = (RadiansToDegrees(m_dAngle) + 22) / 45;
    if (hit < 0 || hit >= kCursorCount)
        return hit;
    return eighth < 8 ? m_cursorTable[eighth][hit] : hit;
}

BOOL CObjectTracker::SetCursor(CObjectHost* view, Point cursorClient)
{
    Point c = Centre(NormalizeRect(m_rect));
    Point back = m_dAngle == 0.0 ? cursorClient : RotatePoint(cursorClient.x, cursorClient.y, c.x, c.y, -m_dAngle);
    int hit = HitTestHandles(back);
    if (hit < 0)
        return FALSE_;
    hit = NormalizeHit(hit);
    if (hit == hitMiddle && !PtInRect(NormalizeRect(m_rect), back) && (m_nStyle & hatchedBorder))
        hit = 9;
    if (view)
        view->SetCursorShape(CursorIndexFor(hit));
    return TRUE_;
}

// ---- the drag -----------------------------------------------------------------

BOOL CObjectTracker::Track(CViewContext* context, CObjectHost* view, int x, int y, BOOL allowInvert,
                           Qt::KeyboardModifiers modifiers)
{
    // Without a context this is the plain rectangle tracker (no adjustment,
    // the dragged rectangle itself as feedback).
    if (context)
        context->m_ptMouse = {x, y};
    m_rcSaved = m_rect;
    m_pContext = context;
    m_pView = view ? view : (context ? context->m_pView : nullptr);
    m_ptPress = {x, y};
    m_dStartAngle = m_dAngle;
    m_outlines.clear();
    m_bGuides = false;
    m_pDragGeom.reset();
    m_ptMoveDelta = {};
    m_modifiers = modifiers;

    Point c = Centre(m_rect);
    Point back = m_dAngle == 0.0 ? Point{x, y} : RotatePoint(x, y, c.x, c.y, -m_dAngle);
    int hit = HitTestHandles(back);
    CNolObject* tracked = context ? context->m_pTrackedObject : nullptr;
    if (tracked && tracked->m_bRotateDrag == 1) {
        m_nDragMode = dragRotate;
        hit = hitMiddle;
    } else if (hit == hitMiddle) {
        m_nDragMode = dragMove;
    } else if (hit >= 0) {
        m_nDragMode = dragResize;
    } else {
        FinishDrag();
        return FALSE_;
    }
    if (context)
        context->m_nDragMode = m_nDragMode;
    m_pDragGeom = std::make_unique<CObjGeom>();
    m_bAllowInvert = allowInvert;

    // The framework's loop: remember how far the press lies from the edges
    // the handle moves, so the edges follow the mouse without a jump.
    m_trackHandle = hit;
    Rect r = m_rect;
    Edges e = EdgesOf(r, hit);
    m_ptDiff = {e.x ? x - *e.x : 0, e.y ? y - *e.y : 0};
    m_szMove = {m_rect.Width(), m_rect.Height()};
    m_ptLastMouse = {x, y};
    m_bMoved = false;
    m_tracking = true;
    return TRUE_;
}

void CObjectTracker::MoveTo(int x, int y, bool final)
{
    const Rect old = m_rect;
    Edges e = EdgesOf(m_rect, m_trackHandle);
    if (e.x)
        *e.x = x - m_ptDiff.x;
    if (e.y)
        *e.y = y - m_ptDiff.y;
    if (m_trackHandle == hitMiddle) {
        m_rect.right = m_rect.left + m_szMove.cx;
        m_rect.bottom = m_rect.top + m_szMove.cy;
    }
    if (m_pContext)
        m_pContext->m_ptMouse = {x, y};
    AdjustRect(m_trackHandle, m_rect);
    // A turned rectangle is dragged in its own frame, which the plain
    // rectangle does not follow: there every move of the mouse counts.
    const bool turned = m_dAngle != 0.0 || m_nDragMode == dragRotate;
    const bool changed = !(old == m_rect) || (turned && !(Point{x, y} == m_ptLastMouse));
    m_ptLastMouse = {x, y};
    // A release away from the last move counts as a move too (the view may
    // not have seen a move event in between).
    if (changed)
        m_bMoved = true;
    if (changed && !final)
        DrawTrackerRect(m_rect);
}

void CObjectTracker::TrackMove(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (!m_tracking)
        return;
    m_modifiers = modifiers;
    MoveTo(x, y, false);
}

BOOL CObjectTracker::TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (!m_tracking)
        return FALSE_;
    m_modifiers = modifiers;
    MoveTo(x, y, true);
    if (!m_bMoved)
        m_rect = m_rcSaved;
    const double startAngle = m_dStartAngle;
    if (m_nDragMode == dragRotate && m_bMoved)
        m_dAngle = ComputeDragGeometry({x, y}).m_dAngle;
    if (m_dAngle != 0.0 && m_bMoved) {
        // The turned rectangle follows the last mouse point, also when the
        // framework's rectangle stopped changing before it.
        if (m_nDragMode != dragRotate && m_pDragGeom)
            *m_pDragGeom = ComputeDragGeometry({x, y});
        if (m_nDragMode == dragMove) {
            m_rect = m_rcSaved;
            OffsetRect(m_rect, m_ptMoveDelta.x, m_ptMoveDelta.y);
        } else if (m_nDragMode == dragResize && m_pDragGeom) {
            m_rect = m_pDragGeom->GetRect();
        }
    }
    const BOOL changed = !(m_rect == m_rcSaved) || (m_nDragMode == dragRotate && m_dAngle != startAngle);
    FinishDrag();
    return changed;
}

void CObjectTracker::TrackCancel()
{
    if (!m_tracking)
        return;
    m_rect = m_rcSaved;
    m_dAngle = m_dStartAngle;
    FinishDrag();
}

void CObjectTracker::FinishDrag()
{
    m_tracking = false;
    m_pDragGeom.reset();
    m_rcSaved = {};
    m_pContext = nullptr;
    m_outlines.clear();
    m_bGuides = false;
    m_bPlainFrame = false;
}

// ---- adjustment and snapping ----------------------------------------------------

void CObjectTracker::AdjustRect(int handle, Rect& rect)
{
    if (!m_pContext)
        return;
    m_nDragMode = m_pContext->m_nDragMode;
    m_nAdjustedHandle = handle;
    const int sw = m_rcSaved.Width(), sh = m_rcSaved.Height();
    if (handle >= 0 && handle < hitMiddle && m_bKeepAspect && sw != 0 && sh != 0) {
        const double h = double(rect.Height()) / sh;
        const double w = double(rect.Width()) / sw;
        double factor = std::max(h, w);
        if (handle == hitTop || handle == hitBottom)
            factor = h;
        else if (handle == hitRight || handle == hitLeft)
            factor = w;
        Size s = ScaleSize(sw, sh, factor);
        Rect r{0, 0, s.cx, s.cy};
        AlignRectAt(m_rcSaved.left, m_rcSaved.top, m_rcSaved.right, m_rcSaved.bottom, r, kOpposite[handle]);
        rect = r;
    }
    SnapRect(rect, m_modifiers);
    if (CObjectHost* main = MainHost())
        main->ShowDragRect(rect);
    if (m_bApplyMinSize)
        ApplyMinimumSize(handle, rect);
}

void CObjectTracker::ApplyMinimumSize(int handle, Rect& rect) const
{
    if (handle == hitMiddle || handle < 0)
        return;
    Edges e = EdgesOf(rect, handle);
    auto enforce = [&](int32_t* edge, int32_t& low, int32_t& high, int minimum) {
        int extent = high - low;
        int absExtent = m_bAllowInvert ? std::abs(extent) : extent;
        if (!edge || absExtent >= minimum)
            return;
        int sign = absExtent != 0 ? extent / absExtent : 1;
        if (edge == &low)
            low = high - sign * minimum;
        else
            high = low + sign * minimum;
    };
    enforce(e.x, rect.left, rect.right, m_sizeMin.cx);
    enforce(e.y, rect.top, rect.bottom, m_sizeMin.cy);
}

void CObjectTracker::SnapRect(Rect& r, Qt::KeyboardModifiers modifiers) const
{
    if (modifiers & Qt::AltModifier) {
        CObjectHost* main = MainHost();
        if (!main)
            return;
        const CGridInfo g = main->GetGrid();
        auto line = [](int i, double step, int origin, double scale) {
            return int((int(i * step) + origin) * scale);
        };
        auto snapAxis = [&](int32_t& low, int32_t& high, int lines, double step, int origin, bool highFirst) {
            const int32_t first = highFirst ? high : low;
            const int32_t second = highFirst ? low : high;
            for (int pass = 0; pass < 2; ++pass) {
                const int32_t edge = pass == 0 ? first : second;
                for (int i = 0; i <= lines; ++i) {
                    const int gl = line(i, step, origin, g.scale);
                    if (std::abs(gl - edge) < 10) {
                        const int d = gl - edge;
                        low += d;
                        high += d;
                        return;
                    }
                }
            }
        };
        snapAxis(r.left, r.right, g.linesAcross, g.xStep, g.xOrigin, false);
        snapAxis(r.top, r.bottom, g.linesDown, g.yStep, g.yOrigin, true);
        return;
    }
    int step = 1;
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    if (ctrl && shift)
        step = 15;
    else if (ctrl)
        step = 5;
    else if (shift)
        step = 10;
    const int w = r.Width(), h = r.Height();
    r.left = r.left / step * step;
    r.top = r.top / step * step;
    r.right = r.left + w;
    r.bottom = r.top + h;
}

// ---- drag geometry and feedback --------------------------------------------------

CObjGeom CObjectTracker::ComputeDragGeometry(Point cursor)
{
    const Rect& S = m_rcSaved;
    const Point c = Centre(S);
    const double a = m_dAngle;
    CObjGeom g;
    switch (m_nDragMode) {
    case dragMove: {
        Point d{cursor.x - m_ptPress.x, cursor.y - m_ptPress.y};
        g.SetRectAngle(S, a);
        g.Offset(d.x, d.y);
        m_ptMoveDelta = d;
        break;
    }
    case dragRotate: {
        double angle = -GetVectorAngle(cursor.x, cursor.y, c.x, c.y);
        if (m_modifiers & Qt::ShiftModifier)
            angle = DegreesToRadians(RadiansToDegrees(angle) / 15 * 15);
        g.SetRectAngle(S, angle);
        break;
    }
    case dragResize: {
        const int h = m_nAdjustedHandle;
        if (h < 0 || h > 7) {
            g.SetRectAngle(S, a);
            break;
        }
        CObjGeom p;
        p.SetRectAngle(S, a);
        const Point H = p.GetHandlePoint(h);
        Point v = RotatePoint(H.x - cursor.x, H.y - cursor.y, 0, 0, -a);
        const bool inward = GetDistance(cursor.x, cursor.y, c.x, c.y) < GetDistance(H.x, H.y, c.x, c.y);
        if (h == hitTop || h == hitBottom)
            v.x = 0;
        else if (h == hitRight || h == hitLeft)
            v.y = 0;
        else if (m_bKeepAspect && S.Width() != 0) {
            const double k = double(S.Height()) / S.Width();
            Point byX{v.x, int(k * v.x)};
            Point byY{k == 0 ? v.x : int(v.y / k), v.y};
            const bool xLonger = Length(byX) >= Length(byY);
            v = (inward ? !xLonger : xLonger) ? byX : byY;
        }
        Point back = RotatePoint(v.x, v.y, 0, 0, a);
        Point half = ScalePoint(back.x, back.y, 0.5);
        // How the size changes for each handle: the handle's own edges move.
        static constexpr int sx[8] = {-1, 1, 1, -1, 1, 1, -1, -1};
        static constexpr int sy[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
        int width = S.Width() - sx[h] * v.x;
        int height = S.Height() - sy[h] * v.y;
        if (m_bKeepAspect) {
            Rect tentative = RectFromCenter(c.x, c.y, width, height);
            Rect fitted = inward ? FitRectInside(tentative, S) : FitRectCover(tentative, S);
            width = fitted.Width();
            height = fitted.Height();
        }
        g.Set(c.x - half.x, c.y - half.y, width, height, a);
        const int o = kOpposite[h];
        Point want = p.GetHandlePoint(o), have = g.GetHandlePoint(o);
        g.Offset(want.x - have.x, want.y - have.y);
        break;
    }
    default:
        g.SetRectAngle(S, a);
        break;
    }
    return g;
}

void CObjectTracker::DrawTrackerRect(const Rect& rect)
{
    if (!m_pContext) {
        m_bPlainFrame = true;
        m_rcGuide = rect;
        return;
    }
    if (m_pView && !m_pView->IsAlive())
        return;
    Rect drawn = rect;
    const Point cursor = m_pContext->m_ptMouse;
    if (m_nDragMode == dragRotate) {
        CObjGeom g = ComputeDragGeometry(cursor);
        m_dAngle = g.m_dAngle;
        drawn = m_rcSaved;
    } else if (m_dAngle != 0.0) {
        CObjGeom g = ComputeDragGeometry(cursor);
        *m_pDragGeom = g;
        drawn = g.GetRect();
    }
    if (!m_bFeedback)
        return;
    std::vector<Rect>* rects = m_pContext->m_pRectAccumulator;
    std::vector<double>* angles = m_pContext->m_pAngleList;
    const bool several = rects && rects->size() > 1;
    m_outlines.clear();
    m_bGuides = false;
    if (several || m_dAngle != 0.0 || m_nDragMode == dragRotate) {
        CNolObject* tracked = m_pContext->m_pTrackedObject;
        const bool rotatable = !tracked || tracked->IsRotatable();
        std::vector<Rect> single{m_rcSaved};
        const std::vector<Rect>& list = rects && !rects->empty() ? *rects : single;
        for (size_t i = 0; i < list.size(); ++i) {
            double start = angles && i < angles->size() ? (*angles)[i] : m_dStartAngle;
            double angle = rotatable ? start + (m_dAngle - m_dStartAngle) : 0.0;
            Rect r = list[i];
            if (m_nDragMode != dragRotate)
                r = GetFollowerRect(m_rcSaved, drawn, r, m_nDragMode);
            OffsetRect(r, -m_pContext->m_ptScroll.x, -m_pContext->m_ptScroll.y);
            CObjGeom g;
            g.SetRectAngle(r, angle);
            m_outlines.push_back(g);
        }
    } else {
        m_bGuides = true;
        m_rcGuide = drawn;
    }
}

Rect CObjectTracker::GetFollowerRect(const Rect& oldRect, const Rect& newRect, const Rect& follower, int mode)
{
    Rect r = follower;
    if (mode == dragMove) {
        OffsetRect(r, newRect.left - oldRect.left, newRect.top - oldRect.top);
    } else if (mode == dragResize) {
        const int fw = follower.Width(), fh = follower.Height();
        const int ow = oldRect.Width(), oh = oldRect.Height();
        auto part = [](int size, int moved, int old) { return old == 0 ? 0 : int(double(size) * moved / old); };
        r.left += part(fw, newRect.left - oldRect.left, ow);
        r.right += part(fw, newRect.right - oldRect.right, ow);
        r.top += part(fh, newRect.top - oldRect.top, oh);
        r.bottom += part(fh, newRect.bottom - oldRect.bottom, oh);
    }
    return r;
}

// ---- drawing ----------------------------------------------------------------------

void CObjectTracker::Draw(QPainter* painter) const
{
    if (!painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const Point scroll = m_pContext ? m_pContext->m_ptScroll : Point{};
    const double angle = m_pContext ? m_dAngle : 0.0;
    Rect r = NormalizeRect(m_rect);
    InflateRect(r, 1, 1);
    OffsetRect(r, -scroll.x, -scroll.y);
    CObjGeom frame;
    frame.SetRectAngle(r, angle);
    frame.m_style.m_bOwnPen = 1;
    frame.m_style.m_crPen = 0xFF0000;
    painter->setBrush(Qt::NoBrush);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    frame.DrawOutline(painter);
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        const Rect pivotRect = m_rcSaved.IsEmpty() ? NormalizeRect(m_rect) : m_rcSaved;
        const Point pivot = Centre(pivotRect);
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            Rect h = GetHandleRect(i);
            Point hc = Centre(h);
            Point turned = angle == 0.0 ? hc : RotatePoint(hc.x, hc.y, pivot.x, pivot.y, angle);
            OffsetRect(h, turned.x - hc.x - scroll.x, turned.y - hc.y - scroll.y);
            painter->fillRect(ToQRect(h), ColorRefToQColor(0xFF0000));
            DrawRectFrame(*painter, h.left, h.top, h.right, h.bottom, 0xFFFFFF, 1, false);
        }
    }
    painter->restore();
}

void CObjectTracker::DrawFeedback(QPainter* painter) const
{
    if (!painter || !m_tracking)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (const CObjGeom& g : m_outlines)
        g.DrawOutline(painter);
    if (m_bPlainFrame) {
        const QRect r = ToQRect(NormalizeRect(m_rcGuide));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (m_bGuides) {
        const Size client = m_pView ? m_pView->ClientSize() : Size{};
        const Point scroll = m_pContext ? m_pContext->m_ptScroll : Point{};
        Rect r = m_rcGuide;
        OffsetRect(r, -scroll.x, -scroll.y);
        painter->drawLine(r.left, 0, r.left, client.cy);
        painter->drawLine(r.right, 0, r.right, client.cy);
        painter->drawLine(0, r.top, client.cx, r.top);
        painter->drawLine(0, r.bottom, client.cx, r.bottom);
    }
    painter->restore();
}
