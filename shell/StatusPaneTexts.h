#pragma once
// The texts of the two information panes of the status bar: the image pane
// (pane 1) and the coordinate pane (pane 2), and the samples that set their
// least width.

#include "platform/WinTypes.h"
#include "shell/FrameDocument.h"

#include <QString>

namespace StatusPaneTexts {

QString ImagePaneSample();        // "画像: 1000 × 1000 × 24bit (80000KB)"
QString CoordinatePaneSample();   // "(100.0mm,100.0mm)->(100.0mm,100.0mm)"

// The picture pixel under the cursor: the view point (client plus scroll)
// scaled by 1 / zoom, each coordinate rounded.
Point PicturePixel(Point viewPoint, double zoom);
QString CursorPixel(Point picturePixel);
// The picture's size and depth, or the margin warning when the sticker is
// placed differently from how it prints.
QString PictureInfo(const CStickerPictureInfo& info);

// A drag in the editing view: the points in view coordinates, divided by the
// zoom and truncated.
QString DragPoints(Point pressView, Point currentView, double zoom);
QString ZoomAndPosition(double zoom, double xMm, double yMm);
QString ChooseStickerPrompt();
QString StickerScale(double pixelsPerMm, double widthMm, double heightMm);
QString TotalMemory(DWORD totalBytes);

// The rectangle of a dragged object, in pixels and in millimetres.
QString DragRectPixels(const Rect& rect);
QString DragRectMillimetres(double leftMm, double topMm, double rightMm, double bottomMm);

}  // namespace StatusPaneTexts
