#include "paper/StickerShapes.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/DrawHelpers.h"
#include "imaging/PainterScopes.h"
#include "imaging/StickerPlacement.h"
#include "paper/PaperInfo.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A solid white brush is what turns a shape drawing into a mask.
bool HasWhiteBrush(const QPainter& painter)
{
    const QBrush& brush = painter.brush();
    return brush.style() == Qt::SolidPattern && brush.color().rgb() == qRgb(255, 255, 255);
}

// Side of the centre hole in device units: the hole's diameter at the
// block's scale of device units per millimetre; 0 for a block without width.
int HoleSide(const CPaperInfo& block, int l, int r)
{
    if (block.m_fWidth == 0)
        return 0;
    return TruncToInt(double(float(r - l) / block.m_fWidth) * block.m_dHole);
}

Rect HoleRect(const CPaperInfo& block, int l, int t, int r, int b, bool defaultHole)
{
    if (block.m_dHole == 0)
        return defaultHole ? GetInnerRect(Rect{l, t, r, b}) : Rect{};
    const int d = HoleSide(block, l, r);
    const int left = (l + r) / 2 - d / 2;
    const int top = (t + b) / 2 - d / 2;
    return Rect{left, top, left + d, top + d};
}

void DrawHole(QPainter& painter, const Rect& hole)
{
    if (hole.Width() == 0 || hole.Height() == 0)
        return;
    if (HasWhiteBrush(painter)) {
        BrushScope black(painter, QBrush(Qt::black));
        DrawGdiEllipse(painter, hole.left, hole.top, hole.right, hole.bottom);
    } else {
        DrawGdiEllipse(painter, hole.left, hole.top, hole.right, hole.bottom);
    }
}

} // namespace

void DrawShape(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b)
{
    const QString& shape = block.m_strShape;
    if (shape == StickerShape::Diamond()) {
        DrawDiamond(painter, Rect{l, t, r, b});
    } else if (shape == StickerShape::Circle()) {
        DrawGdiEllipse(painter, l, t, r, b);
    } else if (shape == StickerShape::CdLabel()) {
        DrawGdiEllipse(painter, l, t, r, b);
        DrawHole(painter, HoleRect(block, l, t, r, b, true));
    } else if (shape == StickerShape::CardCdR()) {
        DrawGdiRectangle(painter, l, t, r, b);
        DrawHole(painter, HoleRect(block, l, t, r, b, false));
    } else if (shape == StickerShape::Heart()) {
        if (HasWhiteBrush(painter))
            painter.fillPath(HeartPath(l, t, r, b), painter.brush());
        else
            DrawHeart(painter, l, t, r, b);
    } else {
        DrawGdiRectangle(painter, l, t, r, b);
    }
}

void DrawOutline(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b, COLORREF color, int width)
{
    PenScope pen(painter, QPen(ColorRefToQColor(color), std::max(width, 0)));
    BrushScope hollow(painter, Qt::NoBrush);
    DrawShape(block, painter, l, t, r, b);
}

void DrawShapeMask(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b)
{
    const int width = std::abs(r - l);
    const int height = std::abs(b - t);
    BrushScope white(painter, QBrush(Qt::white));
    painter.fillRect(QRect(0, 0, width, height), Qt::black);
    DrawShape(block, painter, 0, 0, width, height);
}

namespace {

// The shape over the rectangle in the rectangle's own orientation: its first
// row is the rectangle's top edge, also where a negative vertical scale puts
// the top below the bottom.
QPainterPath ShapePath(const CPaperInfo& block, const Rect& sticker)
{
    const Rect box = NormalizeRect(sticker);
    const QRectF whole(box.left, box.top, box.Width(), box.Height());
    const QString& shape = block.m_strShape;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const auto addHole = [&](bool defaultHole) {
        const Rect hole = HoleRect(block, box.left, box.top, box.right, box.bottom, defaultHole);
        if (hole.Width() != 0 && hole.Height() != 0)
            path.addEllipse(QRectF(hole.left, hole.top, hole.Width(), hole.Height()));
    };
    if (shape == StickerShape::Diamond()) {
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        path.addPolygon(QPolygonF(QPolygon({QPoint(cx, box.top), QPoint(box.right, cy), QPoint(cx, box.bottom),
                                            QPoint(box.left, cy)})));
        path.closeSubpath();
    } else if (shape == StickerShape::Circle()) {
        path.addEllipse(whole);
    } else if (shape == StickerShape::CdLabel()) {
        path.addEllipse(whole);
        addHole(true);
    } else if (shape == StickerShape::CardCdR()) {
        path.addRect(whole);
        addHole(false);
    } else if (shape == StickerShape::Heart()) {
        path.addPath(HeartPath(box.left, box.top, box.right, box.bottom));
        path.closeSubpath();
    } else {
        path.addRect(whole);
    }
    const bool flipX = sticker.Width() < 0;
    const bool flipY = sticker.Height() < 0;
    if (!flipX && !flipY)
        return path;
    QTransform flip;
    flip.translate(flipX ? box.left + box.right : 0, flipY ? box.top + box.bottom : 0);
    flip.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    return flip.map(path);
}

} // namespace

QPainterPath StickerClipPath(const CPaperInfo* block, const Rect& sticker)
{
    if (!block || block->IsRectangle()
        || CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("IgnorePaperState"), 0) != 0)
        return {};
    return ShapePath(*block, sticker);
}

void WhitenOutsideShape(QPainter& painter, const Rect& sticker, const QPainterPath& shape)
{
    if (shape.isEmpty())
        return;
    // The rectangle and the shape filled even-odd: what lies in the
    // rectangle only, and the shape's holes. The heart's lobes reach beyond
    // the rectangle, which the clip keeps white-free.
    const Rect box = NormalizeRect(sticker);
    const QRectF rect(box.left, box.top, box.Width(), box.Height());
    QPainterPath outside;
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(rect);
    outside.addPath(shape);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillPath(outside, Qt::white);
    painter.restore();
}

bool GetLineEnds(const CPaperInfo& block, int i, int l, int t, int r, int b, bool inner, Point& start, Point& end)
{
    start = Point{};
    end = Point{};
    if (b == t)
        return false;
    const int s = b - t > 0 ? 1 : -1;
    const float m = inner ? 1.0f : 0.0f;
    const float widthMm = block.m_fWidth - m * (block.m_fCutLeft + block.m_fCutRight);
    // Margins that take the whole width leave nothing to measure the lines by.
    if (!(std::abs(widthMm) > 0))
        return false;
    const float k = float(r - l) / widthMm;
    const int left = TruncToInt(l - m * block.m_fCutLeft * k);
    const int top = TruncToInt(t - m * block.m_fCutTop * k);
    const int right = TruncToInt(r + m * block.m_fCutRight * k);
    const int bottom = TruncToInt(b + m * block.m_fCutBottom * k);
    const int a = TruncToInt(block.m_fLineLeft * k);
    const int d = TruncToInt(block.m_fLineTop * k);
    const int n = TruncToInt(block.m_fLineLength * k);
    const int px = TruncToInt(block.m_fLineSpacing * k * i);
    const int py = TruncToInt(block.m_fLineSpacing * s * k * i);
    switch (block.m_nRotation) {
    case 0:
        start = Point{left + a, top + s * d + py};
        end = Point{start.x + n, start.y};
        return true;
    case 1:
        start = Point{right - d - px, top + s * a};
        end = Point{start.x, start.y + s * n};
        return true;
    case 2:
        start = Point{right - a, bottom - s * d - py};
        end = Point{start.x - n, start.y};
        return true;
    case 3:
        start = Point{left + d + px, bottom - s * a};
        end = Point{start.x, start.y - s * n};
        return true;
    default:
        return false;
    }
}

void DrawLines(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b, COLORREF color, bool inner)
{
    if (b == t || block.m_fWidth == 0)
        return;
    const int count = block.GetLineCount();
    for (int i = 0; i < count; ++i) {
        Point start;
        Point end;
        if (!GetLineEnds(block, i, l, t, r, b, inner, start, end))
            continue;
        PenScope pen(painter, QPen(ColorRefToQColor(color), 0));
        DrawGdiLine(painter, start.x, start.y, end.x, end.y);
    }
}

bool FitPictureRect(const CPaperInfo* block, Rect& rect, int mode)
{
    Rect raised{std::max(rect.left, 0), std::max(rect.top, 0), std::max(rect.right, 0), std::max(rect.bottom, 0)};
    if (raised.IsEmpty())
        return false;
    const double ratio = block ? block->GetInnerAspect(0) : 0.0;
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        // A block without an inner area has no shape to fit to.
        rect = raised;
        return true;
    }
    const float w = float(std::abs(raised.Width()));
    const float h = float(std::abs(raised.Height()));
    int width = 0;
    int height = 0;
    if (w / h > ratio) {
        width = TruncToInt(w);
        height = TruncToInt(w / ratio);
    } else {
        width = TruncToInt(h * ratio);
        height = TruncToInt(h);
    }
    const auto centred = [&raised](int cx, int cy) {
        Rect r{raised.left, raised.top, raised.left + cx, raised.top + cy};
        CenterRectOn(raised.left, raised.top, raised.right, raised.bottom, r);
        return r;
    };
    Rect fitted = centred(width, height);
    if (mode == 1) {
        const double k = std::max(width / double(w), height / double(h));
        fitted = centred(TruncToInt(width / k), TruncToInt(height / k));
    }
    rect = fitted;
    return true;
}

void InsetRectByMargins(const CPaperInfo* block, Rect& rect, double scale)
{
    if (!block)
        return;
    rect.top += TruncToInt(scale * block->m_fCutTop);
    rect.left += TruncToInt(std::abs(scale) * block->m_fCutLeft);
    rect.right -= TruncToInt(std::abs(scale) * block->m_fCutRight);
    rect.bottom -= TruncToInt(scale * block->m_fCutBottom);
}

void DrawStickerPicture(QPainter* painter, const Rect& destination, const Rect& source, const Rect& sticker,
                        const CPaperInfo* block, const BYTE* bits, const BITMAPINFO* header)
{
    if (!painter || !bits || !header)
        return;
    const QPainterPath shape = StickerClipPath(block, sticker);
    painter->save();
    if (!shape.isEmpty())
        painter->setClipPath(shape, Qt::IntersectClip);
    DrawDib(painter, destination, source, bits, header);
    painter->restore();
    WhitenOutsideShape(*painter, sticker, shape);
}
