#include "objects/ObjGeom.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>


void CObjGeom::SetRect(const Rect& rect)
{
    Set((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, rect.Width(), rect.Height(), 0.0);
}

void CObjGeom::Set(int cx, int cy, int width, int height, double angle)
{
    m_x = cx;
    m_y = cy;
    m_cx = width;
    m_cy = height;
    m_dAngle = angle;
}

void CObjGeom::SetRectAngle(const Rect& rect, double angle)
{
    Set((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, rect.Width(), rect.Height(), angle);
}

void CObjGeom::Offset(int dx, int dy)
{
    m_x += dx;
    m_y += dy;
}

Rect CObjGeom::GetRect() const { return RectFromCenter(m_x, m_y, m_cx, m_cy); }

Point CObjGeom::GetHandlePoint(int index) const
{
    if (index < 0 || index > 7)
        return {};
    Rect r = GetRect();
    Point a = GetAnchorPoint(r.left, r.top, r.right, r.bottom, index);
    CVector2D v(a.x, a.y);
    CVector2D turned = RotateVector(v, RectCenterVector(r.left, r.top, r.right, r.bottom), m_dAngle);
    return {RoundToInt(turned.x), RoundToInt(turned.y)};
}

bool CObjGeom::PtInGeom(Point p) const
{
    // Without a turn the point is used as it is: the half-up rounding of a
    // rotation would move points left of or above the centre by one pixel.
    Point back = m_dAngle == 0.0 ? p : RotatePoint(p.x, p.y, m_x, m_y, -m_dAngle);
    return PtInRect(GetRect(), back);
}

namespace {

enum class Figure { none, polyline, bezier, polygon, roundRect };

Figure FigureOf(const QString& name)
{
    if (name == COutlineStyle::Rectangle())
        return Figure::polyline;
    if (name == COutlineStyle::Heart() || name == COutlineStyle::Circle())
        return Figure::bezier;
    if (name == COutlineStyle::Diamond())
        return Figure::polyline;
    if (name == COutlineStyle::Star())
        return Figure::polygon;
    if (name == COutlineStyle::RoundRect())
        return Figure::roundRect;
    return Figure::none;
}

} // namespace

std::vector<Point> CObjGeom::GetOutlinePoints() const
{
    const QString& name = m_style.m_strShape;
    Rect rc = GetRect();
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    const int W = R - L, H = B - T;
    const int cx = (L + R) / 2, cy = (T + B) / 2;
    std::vector<Point> pts;

    if (name == COutlineStyle::Rectangle()) {
        // The corners go through the handle rounding, not RotatePoint's.
        Point h[4];
        for (int i = 0; i < 4; ++i)
            h[i] = GetHandlePoint(i);
        return {h[0], h[0], h[1], h[2], h[3], h[0]};
    }
    if (name == COutlineStyle::Heart()) {
        pts = {{cx, T + H / 5},
               {L - int(-0.38 * W), T - H / 11},
               {L, T - H / 30},
               {L, T + H / 3},
               {L, cy + H / 9},
               {L - int(-0.2040816326530612 * W), B - int(0.14814814814814814 * H)},
               {cx, B},
               {R - int(0.2040816326530612 * W), B - int(0.14836795252225518 * H)},
               {R, cy + H / 9},
               {R, T + H / 3},
               {R, T - H / 30},
               {R - int(0.38 * W), T - H / 11},
               {cx, T + H / 5}};
    } else if (name == COutlineStyle::Diamond()) {
        pts = {{cx, T}, {L, cy}, {cx, B}, {R, cy}, {cx, T}};
    } else if (name == COutlineStyle::Star()) {
        const double t36 = std::tan(0.6283185307000001);
        const double t18 = std::tan(0.31415926535000005);
        const int k = int(H * t36 * 0.5555555555555556);
        const double a = t18 * (1 - 0.5 * t36);
        Point rel[11] = {{W / 2, 0},
                         {int(0.39 * W), k},
                         {0, k},
                         {int(0.32 * W), int(0.62 * H)},
                         {int(a * W), H},
                         {int(0.5 * W), int(0.775 * H)},
                         {int((1 - a) * W), H},
                         {int(0.68 * W), int(0.62 * H)},
                         {W, k},
                         {int(0.61 * W), k},
                         {W / 2, 0}};
        for (const Point& p : rel)
            pts.push_back({L + p.x, T + p.y});
    } else if (name == COutlineStyle::Circle()) {
        Size k = ScaleSize(W, H, 0.2761423749154);
        const int kx = k.cx, ky = k.cy;
        pts = {{cx, T},      {cx - kx, T}, {L, cy - ky}, {L, cy},      {L, cy + ky}, {cx - kx, B}, {cx, B},
               {cx + kx, B}, {R, cy + ky}, {R, cy},      {R, cy - ky}, {cx + kx, T}, {cx, T}};
    } else if (name == COutlineStyle::RoundRect()) {
        const int r = std::min(W, H) * m_style.m_nRoundness / 200;
        const int k = ScaleSize(r, r, 0.5522847498308).cx;
        pts = {{L + r, T},
               {L + r - k, T}, {L, T + r - k}, {L, T + r},
               {L, B - r},
               {L, B - r + k}, {L + r - k, B}, {L + r, B},
               {R - r, B},
               {R - r + k, B}, {R, B - r + k}, {R, B - r},
               {R, T + r},
               {R, T + r - k}, {R - r + k, T}, {R - r, T},
               {L + r, T}};
    } else {
        return {};
    }
    if (m_dAngle != 0.0) {
        for (Point& p : pts)
            p = RotatePoint(p.x, p.y, m_x, m_y, m_dAngle);
    }
    return pts;
}

QPainterPath CObjGeom::GetOutlinePath() const
{
    QPainterPath path;
    std::vector<Point> p = GetOutlinePoints();
    if (p.empty())
        return path;
    auto q = [&](size_t i) { return QPointF(p[i].x, p[i].y); };
    switch (FigureOf(m_style.m_strShape)) {
    case Figure::polyline:
    case Figure::polygon:
        path.moveTo(q(0));
        for (size_t i = 1; i < p.size(); ++i)
            path.lineTo(q(i));
        break;
    case Figure::bezier:
        path.moveTo(q(0));
        for (size_t i = 1; i + 2 < p.size(); i += 3)
            path.cubicTo(q(i), q(i + 1), q(i + 2));
        break;
    case Figure::roundRect:
        path.moveTo(q(0));
        for (size_t i = 1; i < p.size();) {
            path.cubicTo(q(i), q(i + 1), q(i + 2));
            path.lineTo(q(i + 3));
            i += 4;
        }
        path.closeSubpath();
        break;
    case Figure::none:
        break;
    }
    return path;
}

void CObjGeom::DrawOutline(QPainter* painter) const
{
    if (!painter)
        return;
    painter->save();
    if (m_style.m_bOwnPen)
        painter->setPen(QPen(ColorRefToQColor(m_style.m_crPen), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QPainterPath path = GetOutlinePath();
    if (m_style.m_bPath) {
        // One closed figure, stroked and filled with the painter's pen and brush.
        path.closeSubpath();
        painter->drawPath(path);
    } else if (FigureOf(m_style.m_strShape) == Figure::polygon) {
        // A polygon fills with the current brush even outside a path.
        painter->drawPath(path);
    } else {
        painter->strokePath(path, painter->pen());
    }
    painter->restore();
}
