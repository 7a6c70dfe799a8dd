#include "shell/NoluViewGeometry.h"

#include "common/Geometry.h"
#include "paper/PaperInfo.h"

#include <algorithm>

namespace NoluViewGeometry {

Size CanvasSize(Size picturePx, double zoom) { return ScaleSize(picturePx.cx, picturePx.cy, zoom); }

Rect PrintRange(const Rect& placementPx, double zoom)
{
    return ScaleRect(placementPx.left, placementPx.top, placementPx.right, placementPx.bottom, zoom);
}

GridLines ComputeGridLines(const Rect& printRange, double innerWidthMm, double innerHeightMm, int gridStepMm,
                           double pixelsPerMm, double zoom)
{
    GridLines lines;
    if (gridStepMm <= 0)
        return lines;
    const double g = gridStepMm;
    const double s = pixelsPerMm * g * zoom;
    // A step below one pixel would only paint the range solid (and take long).
    if (!(s >= 1.0))
        return lines;
    for (int i = 0; i < innerWidthMm / g; ++i)
        lines.xs.push_back(printRange.left + TruncToInt(i * s));
    for (int j = 0; j < innerHeightMm / g; ++j)
        lines.ys.push_back(printRange.top + TruncToInt(j * s));
    return lines;
}

void InnerSizeMm(const CPaperInfo& block, double& widthMm, double& heightMm)
{
    widthMm = double(block.m_fWidth) - block.m_fCutLeft - block.m_fCutRight;
    heightMm = double(block.m_fHeight) - block.m_fCutTop - block.m_fCutBottom;
}

Rect CentreMark(const Rect& r)
{
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    return {cx - 5, cy - 5, cx + 5, cy + 5};
}

Rect CursorClip(double zoom, Size picturePx, Size clientPx)
{
    return {0, 0, std::min(TruncToInt(zoom * picturePx.cx), clientPx.cx + 1),
            std::min(TruncToInt(zoom * picturePx.cy), clientPx.cy + 1)};
}

Point ClampToClip(Point p, const Rect& clip)
{
    if (clip.IsEmpty())
        return p;
    return {std::clamp(p.x, clip.left, clip.right - 1), std::clamp(p.y, clip.top, clip.bottom - 1)};
}

namespace {

int pullAxis(int v, int clientExtent, int canvasExtent)
{
    const int limit = std::min(clientExtent, canvasExtent);
    if (v < 0)
        return -1;
    if (v > limit)
        return limit + 1;
    return v;
}

} // namespace

Point PullInsideCanvas(Point p, Size clientPx, Size canvasPx)
{
    const bool outsideClient = p.x < 0 || p.y < 0 || p.x >= clientPx.cx || p.y >= clientPx.cy;
    const bool outsideCanvas = p.x < 0 || p.y < 0 || p.x >= canvasPx.cx || p.y >= canvasPx.cy;
    if (!outsideClient && !outsideCanvas)
        return p;
    return {pullAxis(p.x, clientPx.cx, canvasPx.cx), pullAxis(p.y, clientPx.cy, canvasPx.cy)};
}

Point ViewToClient(Point view, Point scroll) { return {view.x - scroll.x, view.y - scroll.y}; }

Rect DragPictureRect(Point a, Point b, double zoom)
{
    const double z = zoom == 0.0 ? 1.0 : zoom;
    return NormalizeRect({TruncToInt(a.x / z), TruncToInt(a.y / z), TruncToInt(b.x / z), TruncToInt(b.y / z)});
}

Rect DragViewRect(Point a, Point b) { return NormalizeRect({a.x, a.y, b.x, b.y}); }

int ScrollForTarget(int target, int client, int total)
{
    if (total < client)
        return 0;
    const int half = client / 2;
    const int limit = total - half;
    int scroll = target - half;
    if (limit <= 0)
        return 0;
    scroll = std::clamp(scroll, 0, limit);
    // The scroll bar cannot go past the end of the canvas.
    return std::min(scroll, std::max(0, total - client));
}

Point LayoutTarget(const Rect& placement, double zoom, Size canvas, bool keepRelative, double rx, double ry)
{
    if (keepRelative)
        return {TruncToInt(canvas.cx * rx), TruncToInt(canvas.cy * ry)};
    return ScalePoint((placement.left + placement.right) / 2, (placement.top + placement.bottom) / 2, zoom);
}

double RelativeCentre(int client, int scroll, int oldTotal)
{
    if (oldTotal == 0)
        return 0.0;
    return (client / 2 + scroll) / double(oldTotal);
}

int KeyStep(Qt::KeyboardModifiers m)
{
    const bool ctrl = m & Qt::ControlModifier;
    const bool shift = m & Qt::ShiftModifier;
    if (ctrl && shift)
        return 50;
    if (shift)
        return 10;
    if (ctrl)
        return 5;
    return 1;
}

Point KeyDelta(int key, int step)
{
    switch (key) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}

} // namespace NoluViewGeometry
