#pragma once
// The arithmetic of the editing view, free of the widget: the canvas and the
// print range at the zoom, the grid lines and the centre mark drawn over the
// sticker, the cursor clip of a drag, the scroll position that centres the
// print range, and the steps of the arrow-key moves.
//
// Coordinates: client pixels of the view's window; view coordinates are
// client coordinates plus the scroll position; picture coordinates are view
// coordinates divided by the zoom.

#include "platform/WinTypes.h"

#include <Qt>

#include <vector>

class CPaperInfo;

namespace NoluViewGeometry {

// The picture's size at the zoom (each side rounded).
Size CanvasSize(Size picturePx, double zoom);
// The placement rectangle at the zoom, view coordinates.
Rect PrintRange(const Rect& placementPx, double zoom);

// The millimetre grid inside the print range: the x of each vertical line and
// the y of each horizontal one. No lines for a step of 0 or less.
struct GridLines {
    std::vector<int> xs;
    std::vector<int> ys;
};
GridLines ComputeGridLines(const Rect& printRange, double innerWidthMm, double innerHeightMm, int gridStepMm,
                           double pixelsPerMm, double zoom);
// Width and height of the block less its inner margins, millimetres.
void InnerSizeMm(const CPaperInfo& block, double& widthMm, double& heightMm);
// The filled square at the print range's centre (right and bottom exclusive).
Rect CentreMark(const Rect& printRange);

// The rectangle a drag keeps the cursor in (client coordinates): the visible
// canvas, reaching one pixel past the client area so that a drag against the
// edge scrolls.
Rect CursorClip(double zoom, Size picturePx, Size clientPx);
// The point kept inside the clip rectangle (as a clipped cursor would be).
Point ClampToClip(Point client, const Rect& clip);
// The drag's press point in client coordinates pulled to just outside the
// visible canvas when it has scrolled out of sight.
Point PullInsideCanvas(Point client, Size clientPx, Size canvasPx);
// A view point minus the scroll position.
Point ViewToClient(Point view, Point scroll);

// The picture rectangle and the view rectangle a drag spans (both normalised).
Rect DragPictureRect(Point pressView, Point currentView, double zoom);
Rect DragViewRect(Point pressView, Point currentView);

// The scroll position along one axis that puts `targetPx` in the middle of
// the client area: 0 when the canvas is narrower than the client area.
int ScrollForTarget(int targetPx, int clientPx, int totalPx);
// The target of the layout: the print range's centre, or with keepRelative
// the same relative position (rx, ry) of the client centre as before.
Point LayoutTarget(const Rect& placementPx, double zoom, Size canvasPx, bool keepRelative, double rx, double ry);
// The relative position of the client centre in the old total size (0 when it was 0).
double RelativeCentre(int clientPx, int scrollPx, int oldTotalPx);

// Picture pixels one arrow key moves: 1, 5 with Ctrl, 10 with Shift, 50 with both.
int KeyStep(Qt::KeyboardModifiers modifiers);
// The movement of an arrow key (no movement for any other key).
Point KeyDelta(int key, int step);

} // namespace NoluViewGeometry
