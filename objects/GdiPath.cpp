#include "objects/GdiPath.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "objects/ObjectLayer.h"
#include "objects/ViewContext.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

void CGdiPath::Clear()
{
    m_points.clear();
    m_types.clear();
}

void CGdiPath::CaptureFrom(const QPainterPath& path)
{
    m_points.reserve(m_points.size() + size_t(path.elementCount()));
    m_types.reserve(m_types.size() + size_t(path.elementCount()));
    size_t figureStart = m_points.size();
    auto closeFigure = [&] {
        if (m_points.size() > figureStart + 1 && m_points.back() == m_points[figureStart])
            m_types.back() |= PT_CLOSEFIGURE;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const Point p{TruncToInt(e.x), TruncToInt(e.y)};
        BYTE type = PT_LINETO;
        if (e.type == QPainterPath::MoveToElement) {
            closeFigure();
            figureStart = m_points.size();
            type = PT_MOVETO;
        } else if (e.type == QPainterPath::CurveToElement || e.type == QPainterPath::CurveToDataElement) {
            type = PT_BEZIERTO;
        }
        m_points.push_back(p);
        m_types.push_back(type);
    }
    closeFigure();
}

QPainterPath CGdiPath::ToPainterPath() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const BYTE type = m_types[i] & ~PT_CLOSEFIGURE;
        const QPointF p(m_points[i].x, m_points[i].y);
        if (type == PT_MOVETO) {
            path.moveTo(p);
        } else if (type == PT_BEZIERTO && i + 2 < n) {
            path.cubicTo(p, QPointF(m_points[i + 1].x, m_points[i + 1].y), QPointF(m_points[i + 2].x, m_points[i + 2].y));
            i += 2;
        } else {
            path.lineTo(p);
        }
        if (m_types[i] & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
    return path;
}

void CGdiPath::CopyTo(CGdiPath& destination) const
{
    destination.m_points = m_points;
    destination.m_types = m_types;
}

void CGdiPath::Offset(int dx, int dy)
{
    for (Point& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
}

void CGdiPath::Scale(double sx, double sy, int ox, int oy)
{
    for (Point& p : m_points) {
        if (sx != 1.0)
            p.x = TruncToInt((p.x - ox) * sx + ox + 0.5);
        if (sy != 1.0)
            p.y = TruncToInt((p.y - oy) * sy + oy + 0.5);
    }
}

void CGdiPath::Rotate(double angle, int cx, int cy)
{
    if (angle == 0.0)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (Point& p : m_points) {
        const double dx = p.x - cx;
        const double dy = p.y - cy;
        p = {TruncToInt(dx * c - dy * s + cx + 0.5), TruncToInt(dx * s + dy * c + cy + 0.5)};
    }
}

void CGdiPath::RotateToFit(double angle, int ox, int oy, int width, int height)
{
    if (m_points.empty())
        return;
    const double w = std::abs(double(width));
    const double h = std::abs(double(height));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    std::vector<double> xs(m_points.size());
    std::vector<double> ys(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i) {
        const double dx = m_points[i].x - ox;
        const double dy = m_points[i].y - oy;
        xs[i] = angle == 0.0 ? m_points[i].x : dx * c - dy * s + ox;
        ys[i] = angle == 0.0 ? m_points[i].y : dx * s + dy * c + oy;
    }
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    // A path without width or height cannot be stretched: it keeps its size.
    const double sx = *maxX > *minX ? w / (*maxX - *minX) : 1.0;
    const double sy = *maxY > *minY ? h / (*maxY - *minY) : 1.0;
    for (size_t i = 0; i < m_points.size(); ++i) {
        m_points[i].x = sx == 1.0 ? TruncToInt(xs[i]) : TruncToInt((xs[i] - ox) * sx + ox);
        m_points[i].y = sy == 1.0 ? TruncToInt(ys[i]) : TruncToInt((ys[i] - oy) * sy + oy);
    }
}

void CGdiPath::MirrorX()
{
    if (m_points.empty())
        return;
    const Rect bounds = GetBoundRect();
    const int c = (bounds.left + bounds.right) / 2;
    for (Point& p : m_points)
        p.x = 2 * c - p.x;
    std::swap(m_margins.left, m_margins.right);
}

void CGdiPath::CenterAt(int x, int y)
{
    const Rect bounds = GetBoundRect();
    Offset(x - (bounds.left + bounds.right) / 2, y - (bounds.top + bounds.bottom) / 2);
}

Rect CGdiPath::GetBoundRect() const
{
    Rect r;
    if (!m_points.empty()) {
        r = {m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
        for (const Point& p : m_points) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
        }
    }
    return {r.left - m_margins.left, r.top - m_margins.top, r.right + m_margins.right, r.bottom + m_margins.bottom};
}

namespace {

QPen RoundPen(const QColor& color, double width)
{
    QPen pen(color);
    pen.setWidthF(std::max(0.0, width));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QPen StylePen(const CPathStyle& style, double bold)
{
    return RoundPen(ColorRefToQColor(style.m_penColor), std::max(0, style.m_nPenWidth) + bold);
}

void ReplayLines(QPainter* painter, const std::vector<Point>& points, const std::vector<BYTE>& types)
{
    QPointF figureStart;
    QPointF current;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF p(points[i].x, points[i].y);
        if ((types[i] & ~CGdiPath::PT_CLOSEFIGURE) == CGdiPath::PT_MOVETO) {
            figureStart = p;
        } else {
            painter->drawLine(current, p);
        }
        current = p;
        if (types[i] & CGdiPath::PT_CLOSEFIGURE) {
            painter->drawLine(current, figureStart);
            current = figureStart;
        }
    }
}

// A box blur over the 8-bit image, horizontally then vertically.
void BoxBlur(QImage& image, int radius)
{
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(size_t(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int length = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        const int window = 2 * radius + 1;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> uchar& {
                return horizontal ? image.scanLine(l)[i] : image.scanLine(i)[l];
            };
            for (int i = 0; i < length; ++i)
                line[size_t(i)] = at(i);
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < length) ? line[size_t(i)] : 0;
            for (int i = 0; i < length; ++i) {
                at(i) = uchar(sum / window);
                const int out = i - radius;
                const int in = i + radius + 1;
                if (out >= 0)
                    sum -= line[size_t(out)];
                if (in < length)
                    sum += line[size_t(in)];
            }
        }
    };
    pass(true);
    pass(false);
}

}  // namespace

void CGdiPath::DrawLines(QPainter* painter, int /*mode*/, const CPathStyle* style) const
{
    if (!IsValid())
        return;
    painter->save();
    if (style) {
        painter->setPen(StylePen(*style, m_dBold));
        painter->setBrush(ColorRefToQColor(style->m_brushColor));
    }
    ReplayLines(painter, m_points, m_types);
    painter->restore();
}

void CGdiPath::Draw(QPainter* painter, int mode, const CPathStyle* style) const
{
    if (!IsValid())
        return;
    if (mode == modeLines) {
        ReplayLines(painter, m_points, m_types);
        return;
    }
    const QPainterPath path = ToPainterPath();
    QPen pen = style ? StylePen(*style, m_dBold) : painter->pen();
    if (!style && m_dBold > 0)
        pen.setWidthF(pen.widthF() + m_dBold);
    const QBrush brush = style ? QBrush(ColorRefToQColor(style->m_brushColor)) : painter->brush();
    const auto fill = [&] {
        if (m_dBold <= 0) {
            painter->fillPath(path, brush);
            return;
        }
        // One path filled and stroked in its colour: a PDF holds it once.
        painter->save();
        painter->setPen(RoundPen(brush.color(), m_dBold));
        painter->setBrush(brush);
        painter->drawPath(path);
        painter->restore();
    };
    switch (mode) {
    case modeStroke:
        painter->strokePath(path, pen);
        break;
    case modeFill:
        fill();
        break;
    case modeStrokeAndFill:
        fill();
        painter->strokePath(path, pen);
        break;
    case modeInvert: {
        const QPainter::CompositionMode old = painter->compositionMode();
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter->strokePath(path, pen);
        painter->setCompositionMode(old);
        break;
    }
    default:
        break;
    }
}

void CGdiPath::DrawSoft(QPainter* painter, int mode, const CPathStyle* style, const CViewContext* context) const
{
    if (!m_bSoft) {
        Draw(painter, mode, style);
        return;
    }
    if (!IsValid())
        return;
    const CPathStyle used = style ? *style : CPathStyle(QColorToColorRef(painter->pen().color()),
                                                         QColorToColorRef(painter->brush().color()),
                                                         painter->pen().width());
    if (std::min(m_nBlur, kMaxBlur) > 0) {
        DrawBlurred(painter, mode, used, context ? context->m_dLayerShare : 1.0);
        return;
    }
    // Translucent without blur: the drawn colour over what lies beneath in
    // proportion to the opacity.
    const int transparency = std::clamp(m_nTransparency, 0, 100);
    if (transparency >= 100)
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * (100 - transparency) / 100.0);
    Draw(painter, mode, &used);
    painter->restore();
}

void CGdiPath::DrawBlurred(QPainter* painter, int mode, const CPathStyle& style, double layerShare) const
{
    const int r = std::min(m_nBlur, kMaxBlur);
    Rect b = GetBoundRect();
    InflateRect(b, r, r);
    if (b.Width() <= 0 || b.Height() <= 0)
        return;
    // Only the part of the blurred shape that can be seen is made, at the
    // device's resolution: the path's own extent may be anything a file says.
    CObjectLayer layer(*painter, QRectF(b.left, b.top, b.Width(), b.Height()), layerShare);
    if (layer.IsNull())
        return;
    QImage mask(layer.Image().size(), QImage::Format_Grayscale8);
    if (mask.isNull())
        return;
    CGdiPath plain(*this);
    plain.m_bSoft = 0;

    // The shape, widened so that the blurred edge keeps its visual size.
    const CPathStyle widened(style.m_brushColor, style.m_brushColor, style.m_nPenWidth + 2 * r + 1);
    {
        QPainter p;
        layer.Begin(p);
        plain.Draw(&p, mode == modeFill ? modeStrokeAndFill : mode, &widened);
    }

    // How much of the colour shows: the unwidened shape in the grey of the
    // opacity, blurred.
    const int transparency = std::clamp(m_nTransparency, 0, 100);
    const int grey = 255 - TruncToInt(transparency * 2.55);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHints(painter->renderHints());
        p.setTransform(layer.Transform());
        const COLORREF g = RGB(BYTE(grey), BYTE(grey), BYTE(grey));
        const CPathStyle maskStyle(g, g, 0);
        plain.Draw(&p, mode, &maskStyle);
    }
    BoxBlur(mask, std::max(1, RoundToInt(r * layer.PixelsPerUnit())));

    QImage& pixels = layer.Image();
    for (int y = 0; y < pixels.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            const int a = m[x];
            const QRgb c = px[x];
            px[x] = qRgba(qRed(c) * a / 255, qGreen(c) * a / 255, qBlue(c) * a / 255, qAlpha(c) * a / 255);
        }
    }
    layer.DrawOnto(*painter);
}
