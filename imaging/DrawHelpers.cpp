#include "imaging/DrawHelpers.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "imaging/Dib.h"
#include "imaging/PainterScopes.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A solid pen as the window system makes one: width 0 is one device pixel,
// wider pens have round ends and joins.
QPen SolidPen(COLORREF color, int width)
{
    return QPen(ColorRefToQColor(color), std::max(width, 0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// One device pixel in logical units, across and down.
QPointF DevicePixel(const QPainter& painter)
{
    const QTransform& m = painter.deviceTransform();
    const double sx = std::hypot(m.m11(), m.m12());
    const double sy = std::hypot(m.m21(), m.m22());
    return QPointF(sx > 0 ? 1.0 / sx : 1.0, sy > 0 ? 1.0 / sy : 1.0);
}

// The rectangle a thin outline is drawn on, so that it covers left .. right - 1.
QRectF OutlineRect(const QPainter& painter, int l, int t, int r, int b)
{
    const Rect n = NormalizeRect(Rect{l, t, r, b});
    if (painter.pen().style() == Qt::NoPen)
        return QRectF(n.left, n.top, n.Width(), n.Height());
    const QPointF pixel = DevicePixel(painter);
    return QRectF(n.left, n.top, std::max(0.0, n.Width() - pixel.x()), std::max(0.0, n.Height() - pixel.y()));
}

QPoint Q(const Point& p)
{
    return QPoint(p.x, p.y);
}

} // namespace

// ---------------------------------------------------------------- headers

int GetDibNumColors(const BITMAPINFOHEADER* header)
{
    if (!header)
        return 0;
    int bitCount = header->biBitCount;
    if (header->biSize >= sizeof(BITMAPINFOHEADER)) {
        if (header->biClrUsed != 0)
            return int(std::min<DWORD>(header->biClrUsed, 1u << std::min(bitCount, 16)));
    } else {
        BITMAPCOREHEADER core;
        std::memcpy(static_cast<void*>(&core), header, sizeof core);
        bitCount = core.bcBitCount;
    }
    return CDib::ColorsForBitCount(bitCount);
}

DWORD GetDibHeaderSize(const BITMAPINFOHEADER* header)
{
    if (!header)
        return 0;
    const DWORD entry = header->biSize >= sizeof(BITMAPINFOHEADER) ? 4 : 3;
    return header->biSize + entry * DWORD(GetDibNumColors(header));
}

void DrawDib(QPainter* painter, const Rect& destination, const Rect& source, const BYTE* bits,
             const BITMAPINFO* header, const QString& /*mode*/)
{
    if (!painter || !bits || !header)
        return;
    const CDib view(const_cast<BYTE*>(bits), const_cast<BITMAPINFO*>(header));
    view.DrawFast(painter, destination, source);
}

// ---------------------------------------------------------------- primitives

void DrawGdiRectangle(QPainter& painter, int l, int t, int r, int b)
{
    painter.drawRect(OutlineRect(painter, l, t, r, b));
}

void DrawGdiEllipse(QPainter& painter, int l, int t, int r, int b)
{
    painter.drawEllipse(OutlineRect(painter, l, t, r, b));
}

void DrawGdiLine(QPainter& painter, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    QPointF end(x2, y2);
    if (x1 == x2 || y1 == y2) {
        // Lines stop one device pixel before their end point.
        const QPointF pixel = DevicePixel(painter);
        if (y1 == y2)
            end.rx() -= x2 > x1 ? pixel.x() : -pixel.x();
        else
            end.ry() -= y2 > y1 ? pixel.y() : -pixel.y();
    }
    painter.drawLine(QPointF(x1, y1), end);
}

// ---------------------------------------------------------------- outlines

void DrawRectFrame(QPainter& painter, int l, int t, int r, int b, COLORREF color, int width, bool filled)
{
    PenScope pen(painter, SolidPen(color, width));
    if (filled) {
        DrawGdiRectangle(painter, l, t, r, b);
        return;
    }
    const QPoint sides[] = {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}};
    painter.drawPolyline(sides, 5);
}

void DrawSunkenFrame(QPainter& painter, int l, int t, int r, int b, int width)
{
    // The classic button-shadow grey of the window system.
    constexpr COLORREF buttonShadow = 0x808080;
    BrushScope brush(painter, QBrush(Qt::white));
    {
        PenScope pen(painter, SolidPen(0x000000, width));
        DrawGdiRectangle(painter, l, t, r, b);
    }
    PenScope pen(painter, SolidPen(buttonShadow, width));
    DrawGdiRectangle(painter, l + width / 2, t + width / 2, r - width, b - width);
}

void DrawColorSwatch(QPainter& painter, const Rect& rect, bool raised, COLORREF color)
{
    const QColor light = raised ? Qt::white : Qt::black;
    const QColor dark = raised ? Qt::black : Qt::white;
    const int x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    painter.fillRect(QRect(x, y, cx - 1, 1), light);
    painter.fillRect(QRect(x, y, 1, cy - 1), light);
    painter.fillRect(QRect(x + cx - 1, y, 1, cy), dark);
    painter.fillRect(QRect(x, y + cy - 1, cx, 1), dark);
    painter.fillRect(QRect(x + 1, y + 1, cx - 2, cy - 2), ColorRefToQColor(color));
}

void DrawCornerMarks(QPainter& painter, const Rect& rect, int length, int width, COLORREF color)
{
    PenScope pen(painter, SolidPen(color, width));
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    DrawGdiLine(painter, l, t, l + length, t);
    DrawGdiLine(painter, l, t, l, t + length);
    DrawGdiLine(painter, r, t, r - length, t);
    DrawGdiLine(painter, r, t, r, t + length);
    DrawGdiLine(painter, r, b, r - length, b);
    DrawGdiLine(painter, r, b, r, b - length);
    DrawGdiLine(painter, l, b, l + length, b);
    DrawGdiLine(painter, l, b, l, b - length);
}

void DrawLineWithHandles(QPainter& painter, int x1, int y1, int x2, int y2, int halfSize)
{
    DrawGdiLine(painter, x1, y1, x2, y2);
    DrawGdiRectangle(painter, x1 - halfSize, y1 - halfSize, x1 + halfSize, y1 + halfSize);
    DrawGdiRectangle(painter, x2 - halfSize, y2 - halfSize, x2 + halfSize, y2 + halfSize);
}

void DrawCross(QPainter& painter, int x, int y, int halfLength)
{
    DrawGdiLine(painter, x - halfLength, y, x + halfLength, y);
    DrawGdiLine(painter, x, y - halfLength, x, y + halfLength);
}

void DrawDiamond(QPainter& painter, const Rect& rect)
{
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const QPoint points[] = {{cx, rect.top}, {rect.right, cy}, {cx, rect.bottom}, {rect.left, cy}};
    painter.drawPolygon(points, 4);
}

QPainterPath HeartPath(int l, int t, int r, int b)
{
    const int w = r - l, h = b - t, cx = (l + r) / 2, cy = (t + b) / 2;
    const auto tr = [](double v) { return TruncToInt(v); };
    const QPointF p[13] = {
        {double(cx), double(t + h / 5)},
        {double(l + tr(0.38 * w)), double(t - h / 11)},
        {double(l), double(t - h / 30)},
        {double(l), double(t + h / 3)},
        {double(l), double(cy + h / 9)},
        {double(l + tr(0.2040816326530612 * w)), double(b - tr(0.14814814814814814 * h))},
        {double(cx), double(b)},
        {double(r - tr(0.2040816326530612 * w)), double(b - tr(0.14836795252225518 * h))},
        {double(r), double(cy + h / 9)},
        {double(r), double(t + h / 3)},
        {double(r), double(t - h / 30)},
        {double(r - tr(0.38 * w)), double(t - h / 11)},
        {double(cx), double(t + h / 5)},
    };
    QPainterPath path(p[0]);
    for (int i = 1; i + 2 < 13; i += 3)
        path.cubicTo(p[i], p[i + 1], p[i + 2]);
    return path;
}

void DrawHeart(QPainter& painter, int l, int t, int r, int b)
{
    painter.strokePath(HeartPath(l, t, r, b), painter.pen());
}

QPolygon StarPolygon(int l, int t, int r, int b)
{
    const int w = r - l, h = b - t;
    const double t36 = std::tan(0.6283185307);
    const double t18 = std::tan(0.31415926535);
    const double f = t36 * 0.5555555555555556;
    const double k = (1 - t36 * 0.5) * t18;
    const auto tr = [](double v) { return TruncToInt(v); };
    QPolygon star;
    star << QPoint(w / 2, 0) << QPoint(tr(0.39 * w), tr(f * h)) << QPoint(0, tr(f * h))
         << QPoint(tr(0.32 * w), tr(0.62 * h)) << QPoint(tr(k * w), h) << QPoint(tr(0.5 * w), tr(0.775 * h))
         << QPoint(tr((1 - k) * w), h) << QPoint(tr(0.68 * w), tr(0.62 * h)) << QPoint(w, tr(f * h))
         << QPoint(tr(0.61 * w), tr(f * h)) << QPoint(w / 2, 0);
    star.translate(l, t);
    return star;
}

void DrawStar(QPainter& painter, int l, int t, int r, int b)
{
    painter.drawPolygon(StarPolygon(l, t, r, b));
}

void DrawDoubleArrow(QPainter& painter, int x1, int y1, int x2, int y2, COLORREF color, int width)
{
    PenScope pen(painter, SolidPen(color, width));
    DrawGdiLine(painter, x1, y1, x2, y2);
    const int along = x1 == x2 ? y1 - y2 : x1 - x2;
    const int s = std::min(std::abs(TruncToInt(along * 0.2857142857142857)), 5);
    if (x1 == x2) {
        DrawGdiLine(painter, x1, y1, x1 + s, y1 + s);
        DrawGdiLine(painter, x1, y1, x1 - s, y1 + s);
        DrawGdiLine(painter, x2, y2, x2 + s, y2 - s);
        DrawGdiLine(painter, x2, y2, x2 - s, y2 - s);
    } else {
        DrawGdiLine(painter, x1, y1, x1 + s, y1 + s);
        DrawGdiLine(painter, x1, y1, x1 + s, y1 - s);
        DrawGdiLine(painter, x2, y2, x2 - s, y2 + s);
        DrawGdiLine(painter, x2, y2, x2 - s, y2 - s);
    }
}

void DrawArrowHead(QPainter& painter, int x, int y, double length, double depthFactor, double angle,
                   double halfOpening, bool filled, COLORREF fillColor, COLORREF penColor, int penWidth)
{
    const Point base = SubtractPoints({x, y}, PolarToPoint(std::cos(halfOpening) * length * depthFactor, angle));
    const Point wing1 = AddPoints(base, PolarToPoint(length, angle + halfOpening));
    const Point wing2 = AddPoints(base, PolarToPoint(length, angle - halfOpening));

    PenScope pen(painter, SolidPen(penColor, filled ? 1 : penWidth));
    DrawGdiLine(painter, base.x, base.y, wing1.x, wing1.y);
    DrawGdiLine(painter, base.x, base.y, wing2.x, wing2.y);
    QPainterPath path(Q(base));
    path.lineTo(Q(wing1));
    path.lineTo(QPoint(x, y));
    path.lineTo(Q(wing2));
    path.closeSubpath();
    if (filled)
        painter.fillPath(path, ColorRefToQColor(fillColor));
    painter.strokePath(path, painter.pen());
}

void DrawArcGuide(QPainter& painter, int cx, int cy, double innerRadius, double bandWidth, double startAngle,
                  double sweep)
{
    const double outerRadius = innerRadius + bandWidth;
    const auto at = [cx, cy](double radius, double angle) {
        const Point p = PolarToPoint(radius, angle);
        return Point{cx + p.x, cy + p.y};
    };
    for (double angle : {startAngle, startAngle + sweep}) {
        const Point a = at(innerRadius, angle);
        const Point b = at(outerRadius, angle);
        DrawGdiLine(painter, a.x, a.y, b.x, b.y);
    }
    // Angles grow clockwise on the screen here (y points down); Qt counts
    // them counter-clockwise in sixteenths of a degree.
    for (double radius : {innerRadius, outerRadius}) {
        const int side = TruncToInt(2 * radius);
        const Rect box = RectFromCenter(cx, cy, side, side);
        const Point from = at(radius, startAngle);
        const Point to = at(radius, startAngle + sweep);
        const QRectF bounds = OutlineRect(painter, box.left, box.top, box.right, box.bottom);
        if (from == to) {
            // The window system draws the whole ellipse when both ends meet.
            painter.drawArc(bounds, 0, 360 * 16);
            continue;
        }
        const double degrees = 180.0 / M_PI;
        painter.drawArc(bounds, TruncToInt(-startAngle * degrees * 16), TruncToInt(-sweep * degrees * 16));
    }
}

Rect GetInnerRect(const Rect& rect)
{
    const int width = TruncToInt(rect.Width() * 0.3225806451612903);
    const int height = TruncToInt(rect.Height() * 0.3225806451612903);
    return RectFromCenter((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, width, height);
}

void TurnAbout(QPainter& painter, const Rect& rect, double angle)
{
    if (angle == 0.0)
        return;
    const QPointF centre((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    painter.translate(centre);
    painter.rotate(-angle * 180.0 / M_PI);
    painter.translate(-centre);
}
