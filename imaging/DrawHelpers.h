#pragma once
// Small drawing routines shared by the views, the sheet previews, printing
// and the label objects. Routines that need a pen or brush of their own set
// it for the call and put the painter's previous one back; the others draw
// with the painter's current pen and brush.
//
// Coordinates are the painter's logical units; rectangles have exclusive
// right and bottom edges, and the GDI-style primitives below keep that:
// a rectangle or ellipse outlined with a thin pen covers left .. right - 1.

#include "imaging/BitmapInfo.h"
#include "platform/WinTypes.h"

#include <QPainterPath>
#include <QString>

class QPainter;

// ---- Picture headers ----------------------------------------------------------

// Colour-table entries of a header: the used-colour count of an info header
// when non-zero, else 2, 16 or 256 for 1, 4 or 8 bits and 0 for other depths;
// a 12-byte core header is read with its own layout. 0 for no header.
int GetDibNumColors(const BITMAPINFOHEADER* header);
// The header's own size plus its colour table (four bytes an entry, three
// behind a core header); 0 for no header.
DWORD GetDibHeaderSize(const BITMAPINFOHEADER* header);

// Plain stretch of the source part (picture pixels, y downwards) of the
// picture held in the two blocks onto the destination; nothing without
// pixels or header. The mode text is kept for callers and not used.
void DrawDib(QPainter* painter, const Rect& destination, const Rect& source, const BYTE* bits,
             const BITMAPINFO* header, const QString& mode = {});

// ---- GDI-style primitives -----------------------------------------------------

// Outline with the current pen and fill with the current brush, right and
// bottom edges excluded as the program's rectangles are.
void DrawGdiRectangle(QPainter& painter, int l, int t, int r, int b);
void DrawGdiEllipse(QPainter& painter, int l, int t, int r, int b);
// A line with the current pen; the end point itself is not drawn.
void DrawGdiLine(QPainter& painter, int x1, int y1, int x2, int y2);

// ---- Outlines (colours are 0x00BBGGRR; every pen is solid) ----------------------

void DrawRectFrame(QPainter& painter, int l, int t, int r, int b, COLORREF color, int width, bool filled);
void DrawSunkenFrame(QPainter& painter, int l, int t, int r, int b, int width);
void DrawColorSwatch(QPainter& painter, const Rect& rect, bool raised, COLORREF color);
void DrawCornerMarks(QPainter& painter, const Rect& rect, int length, int width, COLORREF color);
void DrawLineWithHandles(QPainter& painter, int x1, int y1, int x2, int y2, int halfSize);
void DrawCross(QPainter& painter, int x, int y, int halfLength);
void DrawDiamond(QPainter& painter, const Rect& rect);
// The heart's outline (four Bézier segments; the top lobes reach above t).
QPainterPath HeartPath(int l, int t, int r, int b);
void DrawHeart(QPainter& painter, int l, int t, int r, int b);
// The eleven corner points of the star, offset by (l, t).
QPolygon StarPolygon(int l, int t, int r, int b);
void DrawStar(QPainter& painter, int l, int t, int r, int b);
void DrawDoubleArrow(QPainter& painter, int x1, int y1, int x2, int y2, COLORREF color, int width);
void DrawArrowHead(QPainter& painter, int x, int y, double length, double depthFactor, double angle,
                   double halfOpening, bool filled, COLORREF fillColor, COLORREF penColor, int penWidth);
void DrawArcGuide(QPainter& painter, int cx, int cy, double innerRadius, double bandWidth, double startAngle,
                  double sweep);
// 10/31 of the width and height, truncated, centred on the rectangle's integer centre.
Rect GetInnerRect(const Rect& rect);
// Turns the painter about the rectangle's centre by the angle (radians,
// counter-clockwise on the screen); nothing for no angle.
void TurnAbout(QPainter& painter, const Rect& rect, double angle);
