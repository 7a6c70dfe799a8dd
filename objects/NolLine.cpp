#include "objects/NolLine.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/DrawHelpers.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Line");
constexpr int kHandleSize = 10;
// Pens wider than this (only a damaged record or an absurd zoom asks for
// them) are drawn at this width.
constexpr int kMaxPenWidth = 32767;
constexpr int kMaxLength = 1 << 20;
constexpr int kMaxPercent = 100000;

QPointF Q(Point p) { return QPointF(p.x, p.y); }

} // namespace

CNolLine::CNolLine()
{
    m_strType = Tag();
    m_bKeepAspect = 0;
    m_tracker.m_bKeepAspect = 0;
    m_bAllowInvert = 1;
    m_bAntiAlias = 1;
    m_tracker.m_sizeMin = {0, 0};
    m_lineTracker.m_sizeMin = {0, 0};
}

CNolLine::~CNolLine() = default;

// ---- settings -------------------------------------------------------------------

void CNolLine::SaveLoadDefaults(BOOL save)
{
    if (!QCoreApplication::instance())
        return;
    if (save) {
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("PenColor"), int(m_style.m_crPen));
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("PenWidth"), m_style.m_nPenWidth);
        return;
    }
    m_style.m_crPen = COLORREF(CProfileHelper::GetProfileInt(kSection, QStringLiteral("PenColor"), 0));
    m_style.m_nPenWidth = CProfileHelper::GetProfileInt(kSection, QStringLiteral("PenWidth"), 5);
}

// ---- geometry, tracking and description -------------------------------------------

BOOL CNolLine::HitTest(int x, int y, CViewContext* /*context*/)
{
    // The bare rectangle of a horizontal or vertical line has no area: the
    // line is hit where it is drawn, its rectangle widened by the pen (at
    // least a couple of pixels, so that a hairline can be picked).
    Rect r = NormalizeRect(m_rcPosition);
    const int e = std::clamp(m_style.m_nPenWidth, 2, kMaxPenWidth);
    InflateRect(r, e, e);
    AdjustHitRect(r);
    return PtInRect(r, Point{x, y}) ? TRUE_ : FALSE_;
}

Rect CNolLine::GetBoundingRect()
{
    const int e = ClampRecordValue(m_style.m_nPenWidth);
    Rect r = m_rcPosition;
    const int ex = r.right < r.left ? -e : e;
    const int ey = r.bottom < r.top ? -e : e;
    r.left -= ex;
    r.right += ex;
    r.top -= ey;
    r.bottom += ey;
    return r;
}

Size CNolLine::GetSize()
{
    const Rect r = GetBoundingRect();
    return {r.Width(), r.Height()};
}

void CNolLine::GetTracker(CObjectTracker& out, CViewContext* context)
{
    CObjectTracker base;
    CNolObject::GetTracker(base, context);
    m_lineTracker.m_rect = m_tracker.m_rect;
    m_lineTracker.m_rcSaved = m_tracker.m_rcSaved;
    m_lineTracker.m_nStyle = m_tracker.m_nStyle;
    m_lineTracker.m_nHandleSize = kHandleSize;
    m_lineTracker.m_bKeepAspect = 0;
    m_lineTracker.m_dAngle = m_tracker.m_dAngle;
    m_lineTracker.m_pContext = context;
    out = m_lineTracker;
}

BOOL CNolLine::Track(CViewContext* context, CObjectHost* view, int x, int y, int /*flag*/, int scrollX, int scrollY,
                     Qt::KeyboardModifiers modifiers)
{
    if (!context || m_bLock)
        return FALSE_;
    CObjectTracker filled;
    GetTracker(filled, context);
    auto drag = std::make_unique<CLineTracker>(m_lineTracker);
    if (CObjectHost* main = CObjectHost::MainWindow())
        main->ShowDragRect(drag->m_rect);
    // A line is not snapped: the modifier keys keep its length or turn it in steps.
    OffsetRect(drag->m_rect, -scrollX, -scrollY);
    m_ptDragScroll = {scrollX, scrollY};
    m_pDragView = view;
    m_pDrag = std::move(drag);
    if (!m_pDrag->Track(context, view, x, y, TRUE_, modifiers)) {
        m_pDrag.reset();
        return FALSE_;
    }
    return TRUE_;
}

void CNolLine::DrawSelection(QPainter* painter, CViewContext* context)
{
    if (!painter || !m_bSelected)
        return;
    CLineTracker tracker(m_lineTracker);
    const Rect& p = m_rcPosition;
    const Point tl = ScalePoint(p.left, p.top, m_dZoom), br = ScalePoint(p.right, p.bottom, m_dZoom);
    tracker.m_rect = {tl.x, tl.y, br.x, br.y};
    tracker.m_rcSaved = tracker.m_rect;
    tracker.m_nStyle = CObjectTracker::resizeOutside;
    tracker.m_nHandleSize = CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("ObjectHanger"), 10);
    tracker.m_dAngle = GetAngle();
    tracker.m_pContext = context;
    // The handles are placed in client pixels, with the view's mapping undone.
    painter->save();
    painter->resetTransform();
    tracker.Draw(painter);
    painter->restore();
}

BOOL CNolLine::Rotate(double /*angle*/) { return FALSE_; }

void CNolLine::SetDefaultName(int number) { m_strName = QStringLiteral("ライン%1").arg(number); }

void CNolLine::GetInfoStrings(QStringList& out)
{
    out.clear();
    const COLORREF c = m_style.m_crPen;
    out << m_strName << GetTransparencyText() << QStringLiteral("Line")
        << QString::asprintf("太さ%d : RGB(%d,%d,%d)", m_style.m_nPenWidth, GetRValue(c), GetGValue(c), GetBValue(c));
}

void CNolLine::Clone(CNolObject*& object)
{
    auto* copy = new CNolLine;
    copy->m_style = m_style;
    copy->m_rcPosition = m_rcPosition;
    copy->m_strName = m_strName;
    object = copy;
}

// ---- the record ------------------------------------------------------------------

void CNolLine::Serialize(CArchive& ar, int /*sectionVersion*/, int /*flag*/)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CNolLine::Store(CArchive& ar)
{
    const CLineStyle& s = m_style;
    ar << int32_t(kRecordVersion) << m_rcPosition << m_strName;
    ar << uint32_t(s.m_crPen) << int32_t(s.m_nPenWidth);
    ar << int32_t(m_nTransparency) << int32_t(m_bLock);
    ar << int32_t(s.m_nKind) << int32_t(s.m_nCurlAngle) << int32_t(s.m_nCurlHeight) << int32_t(s.m_nCurlWidth);
    ar << int32_t(s.m_bArrowStart) << int32_t(s.m_bArrowEnd) << int32_t(s.m_nArrowAngle)
       << int32_t(s.m_nArrowLength) << int32_t(s.m_nArrowWidth) << int32_t(s.m_bArrowFilled)
       << int32_t(s.m_bArrowLineColor) << uint32_t(s.m_crArrowFill);
}

void CNolLine::Load(CArchive& ar)
{
    // Read into locals: a record that ends early leaves the line as it was.
    const int version = ReadRecordVersion(ar, kRecordVersion);
    CLineStyle s;
    const Rect position = ar.Get<Rect>();
    const QString name = ar.ReadString();
    s.m_crPen = ar.Get<uint32_t>();
    s.m_nPenWidth = ar.Get<int32_t>();
    int transparency = 0, lock = 0;
    if (version >= 1) {
        transparency = ar.Get<int32_t>();
        lock = ar.Get<int32_t>();
    }
    if (version >= 2) {
        s.m_nKind = ar.Get<int32_t>();
        s.m_nCurlAngle = ar.Get<int32_t>();
        s.m_nCurlHeight = ar.Get<int32_t>();
        s.m_nCurlWidth = ar.Get<int32_t>();
        s.m_bArrowStart = ar.Get<int32_t>();
        s.m_bArrowEnd = ar.Get<int32_t>();
        s.m_nArrowAngle = ar.Get<int32_t>();
        s.m_nArrowLength = ar.Get<int32_t>();
        s.m_nArrowWidth = ar.Get<int32_t>();
        s.m_bArrowFilled = ar.Get<int32_t>();
        s.m_bArrowLineColor = ar.Get<int32_t>();
        s.m_crArrowFill = ar.Get<uint32_t>();
    }
    m_rcPosition = ClampRecordRect(position);
    m_strName = name;
    m_style = s;
    m_nTransparency = std::clamp(transparency, 0, 100);
    m_bLock = lock;
}

// ---- drawing -----------------------------------------------------------------------

void CNolLine::Draw(QPainter* painter, CViewContext* /*context*/)
{
    if (!painter)
        return;
    const CLineStyle& s = m_style;
    const double z = m_dZoom;
    // Lengths beyond any sticker (only a damaged record or an absurd entry
    // holds them) are drawn at a bound, so that no arithmetic overflows.
    const int penWidth = std::clamp(s.m_nPenWidth, 0, kMaxLength);
    const int w = std::clamp(TruncToInt(penWidth * z + 0.5), 1, kMaxPenWidth);
    painter->save();
    painter->setPen(QPen(ColorRefToQColor(s.m_crPen), w, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);

    const Point a{m_rcPosition.left, m_rcPosition.top}, b{m_rcPosition.right, m_rcPosition.bottom};
    const double q = GetVectorAngle(b.x, b.y, a.x, a.y);
    double t = 0.0;
    if (s.m_nKind == CLineStyle::kindCurly) {
        const double length = GetDistance(a.x, a.y, b.x, b.y);
        const double side = std::clamp(s.m_nCurlHeight, 1, kMaxLength) * z;
        const double f = std::clamp(s.m_nCurlWidth, 1, kMaxPercent) / 100.0;
        t = DegreesToRadians(s.m_nCurlAngle);
        const Point mid = ScalePoint(a.x + b.x, a.y + b.y, 0.5);
        const Point m = AddPoints(mid, PolarToPoint(side, q - DegreesToRadians(90)));
        QPainterPath path(Q(a));
        path.cubicTo(Q(AddPoints(a, PolarToPoint(3 * f * length, q + t))),
                     Q(AddPoints(m, PolarToPoint(f * length, q))), Q(m));
        path.cubicTo(Q(SubtractPoints(m, PolarToPoint(f * length, q))),
                     Q(AddPoints(b, PolarToPoint(3 * f * length, q + DegreesToRadians(180) - t))), Q(b));
        painter->strokePath(path, painter->pen());
    } else if (!(a == b)) {
        painter->drawLine(Q(a), Q(b));
    }

    const int headLength = TruncToInt((double(std::clamp(s.m_nArrowLength, -kMaxLength, kMaxLength)) + penWidth) * z);
    const double widthFactor = std::clamp(s.m_nArrowWidth, -kMaxPercent, kMaxPercent) / 100.0;
    const double headAngle = DegreesToRadians(s.m_nArrowAngle);
    const COLORREF fill = s.m_bArrowLineColor ? s.m_crPen : s.m_crArrowFill;
    const int u = w / 2 - 1;
    if (s.m_bArrowStart) {
        const Point p = SubtractPoints(a, PolarToPoint(u, q + t));
        DrawArrowHead(*painter, p.x, p.y, headLength, widthFactor, q + t, headAngle, s.m_bArrowFilled != 0, fill,
                      s.m_crPen, w);
    }
    if (s.m_bArrowEnd) {
        const Point p = AddPoints(b, PolarToPoint(u, q - t));
        DrawArrowHead(*painter, p.x, p.y, headLength, widthFactor, q + DegreesToRadians(180) - t, headAngle,
                      s.m_bArrowFilled != 0, fill, s.m_crPen, w);
    }
    painter->restore();
}

// ---- property editing ---------------------------------------------------------------

int CNolLine::EditProperties(CViewContext* context)
{
    return EditThroughDialog(context);
}

BOOL CNolLine::RunPropertyDialog(CViewContext* context)
{
    if (context) {
        context->m_ptMouse.x += context->m_ptScroll.x;
        context->m_ptMouse.y += context->m_ptScroll.y;
    }
    CLineDlgData data;
    data.m_style = m_style;
    data.m_dPreviewZoom = context && context->m_dScale > 0 ? context->m_dScale : 1.0;
    if (!RunLineDialog(data))
        return FALSE_;
    m_style = data.m_style;
    const Point mouse = context ? context->m_ptMouse : Point{};
    SetRectFromTracker(m_rcPosition, mouse.x, mouse.y, context ? context->m_pView : nullptr);
    return TRUE_;
}
