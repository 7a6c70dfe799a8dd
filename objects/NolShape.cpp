#include "objects/NolShape.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/Dib.h"
#include "imaging/DrawHelpers.h"
#include "objects/ObjGeom.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("Shape");
// A gradient over more pixels than this is painted into a smaller picture
// that the brush stretches (as the fast gradient setting does anyway), so
// that an absurd size or zoom never asks for gigabytes.
constexpr double kMaxGradientPixels = 1024.0 * 1024;
// Pens wider than this are drawn at this width.
constexpr int kMaxPenWidth = 32767;

// The rectangle a thin outline is drawn on, so that it covers left .. right - 1
// as the window system's figures do.
QRectF FigureRect(const QPainter& painter, const Rect& r)
{
    if (painter.pen().style() == Qt::NoPen)
        return QRectF(r.left, r.top, r.Width(), r.Height());
    const QTransform& m = painter.deviceTransform();
    const double sx = std::hypot(m.m11(), m.m12()), sy = std::hypot(m.m21(), m.m22());
    const double px = sx > 0 ? 1.0 / sx : 1.0, py = sy > 0 ? 1.0 / sy : 1.0;
    return QRectF(r.left, r.top, std::max(0.0, r.Width() - px), std::max(0.0, r.Height() - py));
}

} // namespace

QStringList CShapeStyle::Kinds()
{
    return {QStringLiteral("四角形"), QStringLiteral("角丸四角形"), QStringLiteral("円形"),
            QStringLiteral("菱形"),   QStringLiteral("ハート型"),   QStringLiteral("星形")};
}

QStringList CShapeStyle::DrawWays()
{
    return {OutlineOnly(), FillOnly(), QStringLiteral("境界線+塗りつぶし"), NoDrawing()};
}

CNolShape::CNolShape()
{
    m_strType = Tag();
    m_bKeepAspect = 0;
    m_tracker.m_bKeepAspect = 0;
    m_bAllowInvert = 1;
    m_bNoRotateHandle = 0;
    m_bAntiAlias = 0;
}

CNolShape::~CNolShape() = default;

void CNolShape::ExchangeDialogData(CShapeDlgData& data, BOOL toObject)
{
    if (toObject) {
        m_style = data.m_style;
        m_gradient.m_nKind = data.m_nGradientKind;
        m_gradient.SetStartColor(data.m_crGradientStart);
        m_gradient.SetEndColor(data.m_crGradientEnd);
        return;
    }
    data.m_style = m_style;
    data.m_nGradientKind = m_gradient.m_nKind;
    data.m_crGradientStart = m_gradient.GetStartColor();
    data.m_crGradientEnd = m_gradient.GetEndColor();
}

// ---- settings -------------------------------------------------------------------

void CNolShape::SaveLoadDefaults(BOOL save)
{
    if (!QCoreApplication::instance())
        return;
    CShapeStyle& s = m_style;
    if (save) {
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("BrushColor"), int(s.m_crBrush));
        CProfileHelper::WriteProfileString(kSection, QStringLiteral("DrawWay"), s.m_strDrawWay);
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("PenColor"), int(s.m_crPen));
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("PenWidth"), s.m_nPenWidth);
        CProfileHelper::WriteProfileString(kSection, QStringLiteral("Shape"), s.m_strShape);
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("EQ"), s.m_nEffect);
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("RGB1"), int(m_gradient.GetStartColor()));
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("RGB2"), int(m_gradient.GetEndColor()));
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("Type"), m_gradient.m_nKind);
        return;
    }
    s.m_crBrush = COLORREF(CProfileHelper::GetProfileInt(kSection, QStringLiteral("BrushColor"), 0xFFFFFF));
    s.m_strDrawWay = CProfileHelper::GetProfileString(kSection, QStringLiteral("DrawWay"), QStringLiteral("境界線"));
    s.m_crPen = COLORREF(CProfileHelper::GetProfileInt(kSection, QStringLiteral("PenColor"), 0));
    s.m_nPenWidth = CProfileHelper::GetProfileInt(kSection, QStringLiteral("PenWidth"), 5);
    s.m_strShape = CProfileHelper::GetProfileString(kSection, QStringLiteral("Shape"), QStringLiteral("四角形"));
    s.m_nEffect = CProfileHelper::GetProfileInt(kSection, QStringLiteral("EQ"), 5);
    m_gradient.SetStartColor(COLORREF(CProfileHelper::GetProfileInt(kSection, QStringLiteral("RGB1"), 255)));
    m_gradient.SetEndColor(COLORREF(CProfileHelper::GetProfileInt(kSection, QStringLiteral("RGB2"), 0xFFFF)));
    m_gradient.m_nKind = CProfileHelper::GetProfileInt(kSection, QStringLiteral("Type"), 0);
}

// ---- background mode ------------------------------------------------------------

void CNolShape::SetBackground()
{
    // Switching on twice would put the white stand-in over the kept settings.
    if (m_bBackground)
        return;
    CNolObject::SetBackground();
    m_savedStyle = m_style;
    m_rcSaved = m_rcPosition;
    m_style.m_strDrawWay = CShapeStyle::FillOnly();
    m_style.m_crPen = 0xFFFFFF;
    m_style.m_crBrush = 0xFFFFFF;
    m_rcPosition = {0, 0, m_rcSaved.Width(), m_rcSaved.Height()};
}

void CNolShape::ClearBackground()
{
    if (!m_bBackground)
        return;
    CNolObject::ClearBackground();
    m_style = m_savedStyle;
    m_rcPosition = m_rcSaved;
}

// ---- geometry and description ---------------------------------------------------

Rect CNolShape::GetBoundingRect()
{
    const int e = TruncToInt(ClampRecordValue(m_style.m_nPenWidth) * m_dZoom);
    Rect r = m_rcPosition;
    const int ex = r.right < r.left ? -e : e;
    const int ey = r.bottom < r.top ? -e : e;
    r.left -= ex;
    r.right += ex;
    r.top -= ey;
    r.bottom += ey;
    return r;
}

Size CNolShape::GetSize()
{
    const Rect r = GetBoundingRect();
    return {r.Width(), r.Height()};
}

BOOL CNolShape::Rotate(double /*angle*/) { return FALSE_; }

void CNolShape::SetDefaultName(int number) { m_strName = QStringLiteral("図形%1").arg(number); }

void CNolShape::GetInfoStrings(QStringList& out)
{
    out.clear();
    const QString description = m_gradient.m_nKind != CGradient::kindOff
        ? QStringLiteral("%1 : グラデーション").arg(m_style.m_strShape)
        : QStringLiteral("%1 : %2").arg(m_style.m_strShape, m_style.m_strDrawWay);
    out << m_strName << GetTransparencyText() << QStringLiteral("Shape") << description;
}

void CNolShape::Clone(CNolObject*& object)
{
    auto* copy = new CNolShape;
    copy->m_style = m_style;
    copy->m_rcPosition = m_rcPosition;
    copy->m_strName = m_strName;
    copy->m_gradient = m_gradient;
    copy->m_dAngle = m_dAngle;
    object = copy;
}

// ---- the record ------------------------------------------------------------------

void CNolShape::Serialize(CArchive& ar, int /*sectionVersion*/, int /*flag*/)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CNolShape::Store(CArchive& ar)
{
    const CShapeStyle& s = m_style;
    ar << int32_t(kRecordVersion) << m_rcPosition << m_strName;
    ar << uint32_t(s.m_crBrush) << s.m_strDrawWay << uint32_t(s.m_crPen) << int32_t(s.m_nPenWidth);
    ar << s.m_strShape << int32_t(s.m_nEffect);
    ar << uint32_t(m_gradient.GetStartColor()) << uint32_t(m_gradient.GetEndColor()) << int32_t(m_gradient.m_nKind);
    ar << int32_t(m_nTransparency) << int32_t(m_bLock);
    ar << m_dAngle;
}

void CNolShape::Load(CArchive& ar)
{
    // Read into locals: a record that ends early leaves the shape as it was.
    const int version = ReadRecordVersion(ar, kRecordVersion);
    CShapeStyle s;
    const Rect position = ar.Get<Rect>();
    const QString name = ar.ReadString();
    s.m_crBrush = ar.Get<uint32_t>();
    s.m_strDrawWay = ar.ReadString();
    s.m_crPen = ar.Get<uint32_t>();
    s.m_nPenWidth = ar.Get<int32_t>();
    s.m_strShape = ar.ReadString();
    s.m_nEffect = ar.Get<int32_t>();
    CGradient gradient = m_gradient;
    gradient.m_nKind = CGradient::kindOff;
    if (version >= 1) {
        gradient.SetStartColor(ar.Get<uint32_t>());
        gradient.SetEndColor(ar.Get<uint32_t>());
        gradient.m_nKind = ar.Get<int32_t>();
    }
    int transparency = 0, lock = 0;
    if (version >= 2) {
        transparency = ar.Get<int32_t>();
        lock = ar.Get<int32_t>();
    }
    double angle = 0.0;
    if (version >= 3)
        angle = ar.Get<double>();
    if (!std::isfinite(angle))
        angle = 0.0;

    m_rcPosition = ClampRecordRect(position);
    m_strName = name;
    m_style = s;
    m_gradient = gradient;
    m_nTransparency = std::clamp(transparency, 0, 100);
    m_bLock = lock;
    m_dAngle = angle;
}

// ---- drawing -----------------------------------------------------------------------

QBrush CNolShape::MakeFillBrush(QPainter* painter) const
{
    const QBrush solid(ColorRefToQColor(m_style.m_crBrush));
    if (m_gradient.m_nKind == CGradient::kindOff)
        return solid;
    const Rect extent = GetRotatedExtent(NormalizeRect(m_rcPosition), m_dAngle);
    const int w = extent.Width(), h = extent.Height();
    if (w <= 0 || h <= 0)
        return solid;
    const double area = double(w) * h;
    if (area <= kMaxGradientPixels) {
        CDib picture;
        QPainter* p = picture.BeginDibSectionDC(painter, w, h);
        if (!p)
            return solid;
        m_gradient.Draw(p, {0, 0, w, h});
        picture.EndDibSectionDC();
        QBrush pattern;
        if (!picture.CreatePatternBrush(painter, extent, 1.0, &pattern))
            return solid;
        return pattern;
    }
    const double shrink = std::sqrt(kMaxGradientPixels / area);
    const int sw = std::max(1, TruncToInt(w * shrink)), sh = std::max(1, TruncToInt(h * shrink));
    QImage small(sw, sh, QImage::Format_RGB32);
    small.fill(Qt::white);
    {
        QPainter p(&small);
        m_gradient.Draw(&p, {0, 0, sw, sh});
    }
    QBrush pattern(small);
    pattern.setTransform(QTransform::fromTranslate(extent.left, extent.top).scale(double(w) / sw, double(h) / sh));
    return pattern;
}

QPainterPath CNolShape::FigurePath(const QPainter& painter, const Rect& r) const
{
    QPainterPath path;
    if (m_dAngle != 0.0) {
        CObjGeom outline;
        outline.SetRectAngle(r, m_dAngle);
        outline.m_style.m_strShape = m_style.m_strShape;
        path = outline.GetOutlinePath();
        path.closeSubpath();
        return path;
    }
    const QString& kind = m_style.m_strShape;
    if (kind == COutlineStyle::Rectangle()) {
        path.addRect(FigureRect(painter, r));
    } else if (kind == COutlineStyle::RoundRect()) {
        const double corner = std::clamp(TruncToInt(m_style.m_nEffect * m_dZoom), 0, kMaxRecordCoordinate) / 2.0;
        path.addRoundedRect(FigureRect(painter, r), corner, corner);
    } else if (kind == COutlineStyle::Circle()) {
        path.addEllipse(FigureRect(painter, r));
    } else if (kind == COutlineStyle::Diamond()) {
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        path.addPolygon(QPolygonF(QPolygon({QPoint(cx, r.top), QPoint(r.left, cy), QPoint(cx, r.bottom),
                                            QPoint(r.right, cy), QPoint(cx, r.top)})));
    } else if (kind == COutlineStyle::Heart()) {
        path = HeartPath(r.left, r.top, r.right, r.bottom);
    } else if (kind == COutlineStyle::Star()) {
        path.addPolygon(QPolygonF(StarPolygon(r.left, r.top, r.right, r.bottom)));
        path.setFillRule(Qt::WindingFill);
    }
    if (!path.isEmpty())
        path.closeSubpath();
    return path;
}

void CNolShape::DrawUnrotated(QPainter* painter, const Rect& r) const
{
    const QString& kind = m_style.m_strShape;
    if (kind == COutlineStyle::Rectangle())
        DrawGdiRectangle(*painter, r.left, r.top, r.right, r.bottom);
    else if (kind == COutlineStyle::Circle())
        DrawGdiEllipse(*painter, r.left, r.top, r.right, r.bottom);
    else
        painter->drawPath(FigurePath(*painter, r));
}

void CNolShape::Draw(QPainter* painter, CViewContext* /*context*/)
{
    const QString& way = m_style.m_strDrawWay;
    if (!painter || way == CShapeStyle::NoDrawing())
        return;
    painter->save();
    QPen pen(Qt::NoPen);
    if (way != CShapeStyle::FillOnly()) {
        const int width = std::clamp(TruncToInt(m_style.m_nPenWidth * m_dZoom), 0, kMaxPenWidth);
        pen = QPen(ColorRefToQColor(m_style.m_crPen), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    painter->setPen(pen);
    const Rect r = NormalizeRect(m_rcPosition);
    // On paper the gradient's bands stay vectors, cut to the figure: a
    // picture of it at the printer's resolution would be large and soft.
    const bool bandsOnPaper = m_gradient.m_nKind != CGradient::kindOff && painter->paintEngine()
                              && painter->paintEngine()->type() != QPaintEngine::Raster;
    QBrush brush = bandsOnPaper ? QBrush(Qt::NoBrush) : MakeFillBrush(painter);
    if (way == CShapeStyle::OutlineOnly())
        brush = Qt::NoBrush;
    else if (bandsOnPaper) {
        painter->save();
        painter->setClipPath(FigurePath(*painter, r), Qt::IntersectClip);
        m_gradient.Draw(painter, GetRotatedExtent(r, m_dAngle));
        painter->restore();
    }
    painter->setBrush(brush);
    if (m_dAngle != 0.0)
        painter->drawPath(FigurePath(*painter, r));
    else
        DrawUnrotated(painter, r);
    painter->restore();
}

// ---- property editing ---------------------------------------------------------------

int CNolShape::EditProperties(CViewContext* context)
{
    return EditThroughDialog(context);
}

BOOL CNolShape::RunPropertyDialog(CViewContext* context)
{
    CShapeDlgData data;
    ExchangeDialogData(data, FALSE_);
    if (!RunShapeDialog(data))
        return FALSE_;
    ExchangeDialogData(data, TRUE_);
    const Point mouse = context ? context->m_ptMouse : Point{};
    SetRectFromTracker(m_rcPosition, mouse.x, mouse.y, context ? context->m_pView : nullptr);
    return TRUE_;
}
