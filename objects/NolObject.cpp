#include "objects/NolObject.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/DrawHelpers.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr COLORREF kSelectedColour = 0xFF0000;
constexpr COLORREF kUnselectedColour = 0xC8C8C8;
constexpr int kRotateKnobHalf = 5;
constexpr int kTrackerHandle = 10;

} // namespace

CNolObject::CNolObject()
    : m_tracker(Rect{}, CObjectTracker::hatchedBorder | CObjectTracker::resizeOutside, 0)
{
    m_gradient.m_nKind = CGradient::kindOff;
}

CNolObject::~CNolObject() = default;

// ---- virtual operations: the defaults --------------------------------------------

Rect CNolObject::SetRect(const Rect& rect)
{
    Rect old = m_rcPosition;
    m_rcPosition = rect;
    return old;
}

BOOL CNolObject::HitTest(int x, int y, CViewContext* /*context*/)
{
    Rect r = NormalizeRect(m_rcPosition);
    AdjustHitRect(r);
    Point p{x, y};
    if (m_dAngle != 0.0)
        p = RotatePoint(x, y, (r.left + r.right) / 2, (r.top + r.bottom) / 2, -m_dAngle);
    return PtInRect(r, p) ? TRUE_ : FALSE_;
}

void CNolObject::AdjustHitRect(Rect& /*rect*/) {}
void CNolObject::OnRectScaled(const Rect& /*oldRect*/, const Rect& /*newRect*/) {}
void CNolObject::SaveLoadDefaults(BOOL /*save*/) {}
BOOL CNolObject::IsRotatable() { return TRUE_; }
void CNolObject::BuildOutlinePath(QPainterPath& /*path*/, CViewContext* /*context*/) {}
int CNolObject::GetRenderMode() { return m_nTransparency != 0 ? renderTransparent : renderPlain; }

int CNolObject::RenderSpecial(std::unique_ptr<QImage>& mask, CViewContext* /*context*/)
{
    mask.reset();
    return 0;
}

void CNolObject::SetAngle(double angle) { m_dAngle = angle; }
Rect CNolObject::GetBoundRect() { return GetBoundingRect(); }
void CNolObject::ClearBackground() { m_bBackground = 0; }
void CNolObject::SetBackground() { m_bBackground = 1; }

Size CNolObject::GetScaledSize(double factor)
{
    int w = int(m_rcPosition.Width() * factor), h = int(m_rcPosition.Height() * factor);
    return {std::abs(w), std::abs(h)};
}

Size CNolObject::GetDecorationExtent(double /*factor*/) { return {}; }

Size CNolObject::GetOuterSize()
{
    Rect r = GetOuterRect();
    return {r.Width(), r.Height()};
}

Rect CNolObject::GetOuterRect() { return m_rcPosition; }
Rect CNolObject::GetBoundingRect() { return m_rcPosition; }
void CNolObject::SerializeCurrent(CArchive& /*ar*/) {}

BOOL CNolObject::OnSetCursor(CObjectHost* view, int /*hitCode*/, int /*message*/, CViewContext* context)
{
    if (!context)
        return FALSE_;
    CObjectTracker tracker;
    GetTracker(tracker, context);
    const Point mouse = context->m_ptMouse;
    const Point inView{mouse.x + context->m_ptScroll.x, mouse.y + context->m_ptScroll.y};
    if (!m_bNoRotateHandle && PtInRect(m_rcRotateHandle, inView)) {
        m_bRotateDrag = 1;
        if (view)
            view->SetCursorShape(kRotateCursor);
        if (CObjectHost* main = CObjectHost::MainWindow())
            main->ShowHint(kRotateHint);
        return TRUE_;
    }
    m_bRotateDrag = 0;
    OffsetRect(tracker.m_rect, -context->m_ptScroll.x, -context->m_ptScroll.y);
    AdjustHitRect(tracker.m_rect);
    tracker.m_dAngle = GetAngle();
    return tracker.SetCursor(view, mouse);
}

void CNolObject::GetTracker(CObjectTracker& out, CViewContext* context)
{
    if (m_bLock) {
        m_tracker.m_rect = {};
    } else {
        const Rect& p = m_rcPosition;
        m_tracker.m_rect = ScaleRect(p.left, p.top, p.right, p.bottom, m_dZoom);
        m_tracker.m_rcSaved = m_tracker.m_rect;
        m_tracker.m_bKeepAspect = m_bKeepAspect;
        m_tracker.m_nHandleSize = kTrackerHandle;
        m_tracker.m_dAngle = GetAngle();
        m_tracker.m_pContext = context;
        if (context)
            context->m_pTrackedObject = this;
    }
    out = m_tracker;
}

std::unique_ptr<CObjectTracker> CNolObject::CreateDragTracker(const CObjectTracker& filled)
{
    return std::make_unique<CObjectTracker>(filled);
}

BOOL CNolObject::Track(CViewContext* context, CObjectHost* view, int x, int y, int /*flag*/, int scrollX, int scrollY,
                       Qt::KeyboardModifiers modifiers)
{
    if (!context || m_bLock)
        return FALSE_;
    CObjectTracker filled;
    GetTracker(filled, context);
    m_pDrag = CreateDragTracker(filled);
    OffsetRect(m_pDrag->m_rect, -scrollX, -scrollY);
    m_pDrag->SnapRect(m_pDrag->m_rect, modifiers);
    if (m_bRotateDrag == 1) {
        m_pDrag->m_nDragMode = CObjectTracker::dragRotate;
        m_pDrag->m_dAngle = GetAngle();
    }
    m_ptDragScroll = {scrollX, scrollY};
    m_pDragView = view;
    if (!m_pDrag->Track(context, view, x, y, TRUE_, modifiers)) {
        m_pDrag.reset();
        return FALSE_;
    }
    return TRUE_;
}

void CNolObject::TrackMove(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (m_pDrag)
        m_pDrag->TrackMove(x, y, modifiers);
}

BOOL CNolObject::TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (!m_pDrag)
        return FALSE_;
    std::unique_ptr<CObjectTracker> drag = std::move(m_pDrag);
    const int mode = drag->m_nDragMode;
    CObjectHost* view = m_pDragView;
    if (!drag->TrackEnd(x, y, modifiers))
        return FALSE_;
    Rect r = drag->m_rect;
    if (!m_bAllowInvert)
        r = NormalizeRect(r);
    if (mode == CObjectTracker::dragRotate) {
        SetAngle(drag->m_dAngle);
        return TRUE_;
    }
    OffsetRect(r, m_ptDragScroll.x, m_ptDragScroll.y);
    const double back = m_dZoom == 0.0 ? 1.0 : 1.0 / m_dZoom;
    r = ScaleRect(r.left, r.top, r.right, r.bottom, back);
    SetRectFromTracker(r, x, y, view);
    m_nLastHit = mode;
    return TRUE_;
}

void CNolObject::TrackCancel()
{
    if (m_pDrag)
        m_pDrag->TrackCancel();
    m_pDrag.reset();
}

BOOL CNolObject::GetAntiAlias() { return m_bAntiAlias; }

void CNolObject::DrawSelection(QPainter* painter, CViewContext* context)
{
    if (!painter)
        return;
    const Rect& p = m_rcPosition;
    if (!m_bNoRotateHandle) {
        painter->save();
        painter->setBrush(Qt::white);
        painter->setPen(QPen(ColorRefToQColor(m_bSelected ? kSelectedColour : kUnselectedColour), 1));
        const int length = (p.right - p.left) / 5;
        const Point c{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
        Point k{c.x + int(std::cos(m_dAngle) * length + 0.5), c.y - int(std::sin(m_dAngle) * length + 0.5)};
        const Point cz = ScalePoint(c.x, c.y, m_dZoom);
        k = ScalePoint(k.x, k.y, m_dZoom);
        if (m_bSelected)
            DrawLineWithHandles(*painter, cz.x, cz.y, k.x, k.y, kRotateKnobHalf);
        m_rcRotateHandle = {k.x - kRotateKnobHalf, k.y - kRotateKnobHalf, k.x + kRotateKnobHalf, k.y + kRotateKnobHalf};
        painter->restore();
    }
    CObjectTracker tracker;
    GetTracker(tracker, context);
    const Point tl = ScalePoint(p.left, p.top, m_dZoom), br = ScalePoint(p.right, p.bottom, m_dZoom);
    tracker.m_rect = {tl.x, tl.y, br.x, br.y};
    tracker.m_rcSaved = tracker.m_rect;
    tracker.m_nStyle = CObjectTracker::resizeOutside;
    tracker.m_nHandleSize = CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("ObjectHanger"), 10);
    tracker.m_dAngle = GetAngle();
    tracker.m_pContext = context;
    if (m_bSelected) {
        // The handles are placed in client pixels, with the view's mapping undone.
        painter->save();
        painter->resetTransform();
        tracker.Draw(painter);
        painter->restore();
        return;
    }
    CObjGeom frame;
    frame.SetRectAngle(tracker.m_rect, GetAngle());
    frame.m_style.m_strShape = COutlineStyle::Rectangle();
    frame.m_style.m_bOwnPen = 1;
    frame.m_style.m_crPen = kUnselectedColour;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    frame.DrawOutline(painter);
    painter->restore();
}

double CNolObject::GetAngle() { return m_dAngle; }
void CNolObject::SetZoom(double zoom) { m_dZoom = zoom; }
BOOL CNolObject::Rotate(double /*angle*/) { return TRUE_; }
void CNolObject::SetDefaultName(int /*number*/) {}
void CNolObject::EndDrag(int /*a*/, int /*b*/) { m_ptDragAnchor = {}; }
void CNolObject::BeginDrag(int a, int b) { m_ptDragAnchor = {a, b}; }
BOOL CNolObject::CanResize() { return TRUE_; }

void CNolObject::GetInfoStrings(QStringList& out)
{
    out.clear();
    out << m_strName << QStringLiteral("Object") << QStringLiteral("なし");
}

void CNolObject::Clone(CNolObject*& object)
{
    if (!object)
        return;
    object->m_bLock = m_bLock;
    object->m_nTransparency = m_nTransparency;
    object->m_rcPosition = m_rcPosition;
    object->m_strName = m_strName;
}

Size CNolObject::GetSize() { return {m_rcPosition.Width(), m_rcPosition.Height()}; }
void CNolObject::Serialize(CArchive& /*ar*/, int /*sectionVersion*/, int /*flag*/) {}
void CNolObject::Draw(QPainter* /*painter*/, CViewContext* /*context*/) {}

int CNolObject::EditProperties(CViewContext* context)
{
    if (context && context->m_pView)
        context->m_pView->Invalidate();
    return 0;
}

int CNolObject::EditThroughDialog(CViewContext* context)
{
    if (!RunPropertyDialog(context))
        return 0;
    if (context && context->m_pView)
        context->m_pView->Invalidate();
    SaveLoadDefaults(TRUE_);
    return 1;
}

void CNolObject::SetRectFromTracker(const Rect& rect, int /*x*/, int /*y*/, CObjectHost* /*view*/)
{
    m_rcPosition = m_bAllowInvert ? rect : NormalizeRect(rect);
}

BOOL CNolObject::RunPropertyDialog(CViewContext* /*context*/) { return FALSE_; }

// ---- plain operations ------------------------------------------------------------

Rect CNolObject::MoveTo(int x, int y)
{
    Rect old = m_rcPosition;
    const int nx = x < kKeepCoordinate ? old.left : x;
    const int ny = y < kKeepCoordinate ? old.top : y;
    m_rcPosition = {nx, ny, nx + old.Width(), ny + old.Height()};
    return old;
}

Rect CNolObject::Offset(int dx, int dy)
{
    Rect old = m_rcPosition;
    OffsetRect(m_rcPosition, dx < kKeepCoordinate ? 0 : dx, dy < kKeepCoordinate ? 0 : dy);
    return old;
}

Rect CNolObject::GetViewRect(const CViewContext* context)
{
    Rect r = GetBoundingRect();
    if (!context)
        return r;
    const double scale = AverageScale(context->m_rcDest, context->m_rcSource);
    OffsetRect(r, -context->m_rcSource.left, -context->m_rcSource.top);
    r = ScaleRect(r.left, r.top, r.right, r.bottom, scale);
    OffsetRect(r, context->m_ptScroll.x, context->m_ptScroll.y);
    return r;
}

QString CNolObject::GetTransparencyText() const
{
    return QString::asprintf("%d%s", m_nTransparency, "%");
}

int CNolObject::ClampRecordValue(int value)
{
    return std::clamp(value, -kMaxRecordCoordinate, kMaxRecordCoordinate);
}

Point CNolObject::ClampRecordPoint(const Point& point)
{
    return {ClampRecordValue(point.x), ClampRecordValue(point.y)};
}

Rect CNolObject::ClampRecordRect(const Rect& rect)
{
    return {ClampRecordValue(rect.left), ClampRecordValue(rect.top), ClampRecordValue(rect.right),
            ClampRecordValue(rect.bottom)};
}

int CNolObject::ReadRecordVersion(CArchive& ar, int newestKnown)
{
    int32_t version = 0;
    ar >> version;
    if (version < 0 || version > newestKnown)
        throw CArchiveException(CArchiveException::badFormat,
                                QStringLiteral("object record version %1 is not known").arg(version));
    return version;
}
