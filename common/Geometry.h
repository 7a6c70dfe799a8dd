#pragma once
// Plane geometry shared by objects, trackers, text layout, picture transforms,
// previews and printing: rounding, MulDiv, angles, rotation of points and
// rectangles, fitting one rectangle into or over another, anchoring, and the
// Windows-style rectangle operations (right and bottom exclusive, y down).
//
// Rounding: "rounded" means 0.5 added, then truncated toward zero, also for
// negative values (2.5 -> 3, -2.5 -> -2). RoundToInt is the one helper for it.
// The three different approximations of pi are deliberate: each operation
// keeps the constant its results have always been computed with.

#include "common/Vector2D.h"
#include "platform/WinTypes.h"

#include <QRect>
#include <QString>

#include <span>

// ---- Scalars -----------------------------------------------------------------

// value + 0.5, truncated toward zero; clamped to the int range (never undefined).
int32_t RoundToInt(double value);
// Truncation toward zero, clamped to the int range; NaN gives 0.
int32_t TruncToInt(double value);
// a x b / c with a 64-bit intermediate, rounded half away from zero.
// -1 when c is 0 or the result does not fit an int, as the system's MulDiv.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// a / b as a double; 0 when b is 0.
double SafeDivide(int32_t a, int32_t b);
// Mean of SafeDivide(width a, width b) and SafeDivide(height a, height b).
double AverageScale(const Rect& a, const Rect& b);
// Square root of dx^2 + dy^2 (summed in 64 bits, so far points cannot overflow).
double GetDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 0 when a x b is 0; a / b for mode 0, b / a for mode 1, 0 for other modes.
double GetAspectRatio(int mode, double a, double b);
// See the definition: maps or wraps value into lo..hi.
double NormalizeToRange(double lo, double hi, double value, bool wrap);
// Brings value into 0 .. |period| (a period below 1 leaves it unchanged).
void WrapValue(int32_t& value, double period);
// Points of a logical font height (-14 gives 11), as "%d" text and optionally a number.
QString FontHeightToPoints(int32_t height, int32_t* points = nullptr);

// ---- Angles ------------------------------------------------------------------

// angle x 3.1415926535 / (fullCircle x 0.5); 0 when fullCircle is 0.
double AngleToRadians(double angle, double fullCircle);
double DegreesToRadians(int32_t degrees);
// Rounded whole degrees brought into 0..360 (-10 -> 350, 720 -> 360, 721 -> 1).
int32_t RadiansToDegrees(double radians);
// Angle of (x1 - x2, y1 - y2): atan2 for the general case, 0 or pi on the
// x axis, and the positive quarter and three-quarter turns on the y axis.
double GetVectorAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// ---- Vectors -----------------------------------------------------------------

// ((l + r) x 0.5, (t + b) x 0.5).
CVector2D RectCenterVector(int32_t l, int32_t t, int32_t r, int32_t b);
// v becomes v - centre (callers rely on that); returns v turned by angle
// (counter-clockwise on the screen for a positive angle) plus centre.
CVector2D RotateVector(CVector2D& v, const CVector2D& centre, double angle);
// Slope and intercept of the line through a and b; both left alone for a vertical line.
void GetLineCoefficients(const CVector2D& a, const CVector2D& b, double& slope, double& intercept);
// The four corners of the rectangle turned by angle, ordered bottom-most,
// right-most, top-most, left-most, shifted so the shape touches both axes.
// Does nothing when corners is null; otherwise corners holds four vectors.
void GetRotatedCorners(int32_t l, int32_t t, int32_t r, int32_t b, double angle, CVector2D* corners);

// ---- Points and rectangles ---------------------------------------------------

Point PolarToPoint(double radius, double angle);
// a + b and a - b, each coordinate kept to the int range: points far out (a
// damaged record, a long line's handles) never overflow.
Point AddPoints(Point a, Point b);
Point SubtractPoints(Point a, Point b);
Point ScalePoint(int32_t x, int32_t y, double factor);
Size ScaleSize(int32_t cx, int32_t cy, double factor);
// Origin and size are scaled (and rounded) independently.
Rect ScaleRect(int32_t l, int32_t t, int32_t r, int32_t b, double factor);
// (x, y) turned about (cx, cy), counter-clockwise on the screen for a positive angle.
Point RotatePoint(int32_t x, int32_t y, int32_t cx, int32_t cy, double angle);
// The normalised rectangle spanned by the top-left and bottom-right corners turned by degrees.
Rect RotateRectCorners(const Rect& rect, int32_t degrees, int32_t cx, int32_t cy);
// The bounding size of the rectangle turned by angle, centred on it.
Rect GetRotatedExtent(const Rect& rect, double angle);
// 0..3 the corners clockwise from top-left, 4..7 the edge midpoints
// (top, right, bottom, left); any other index the top-left corner.
Point GetAnchorPoint(int32_t l, int32_t t, int32_t r, int32_t b, int index);
// Moves rect so that its anchor `index` lies on the same anchor of (l, t, r, b).
void AlignRectAt(int32_t l, int32_t t, int32_t r, int32_t b, Rect& rect, int index);
// Moves rect so that its integer centre lies on that of (l, t, r, b).
void CenterRectOn(int32_t l, int32_t t, int32_t r, int32_t b, Rect& rect);
Rect RectFromCenter(int32_t x, int32_t y, int32_t width, int32_t height);
// (0, 0, r - l, b - t).
Rect MakeSizeRect(int32_t l, int32_t t, int32_t r, int32_t b);
Rect MirrorRect(int32_t l, int32_t t, int32_t r, int32_t b, bool flipX, bool flipY);
// (t, l, b, r).
Rect TransposeRect(int32_t l, int32_t t, int32_t r, int32_t b);
// The first rectangle joined with each further one; the empty rectangle for none.
Rect UnionRects(std::span<const Rect> rects);
// Inner's distances from outer's edges, each at least 0; true when any is non-zero.
bool GetRectMargins(const Rect& outer, const Rect& inner, Rect& margins);
// True when the intersection of rect and bounds is rect itself.
bool RectInside(const Rect& rect, const Rect& bounds);
bool RectInsideInflated(const Rect& rect, const Rect& bounds, int32_t margin);
// The picture scaled (aspect kept) to fit inside bounds, centred on it.
Rect FitRectInside(const Rect& bounds, const Rect& picture);
// The picture scaled (aspect kept) to cover bounds, centred on it.
Rect FitRectCover(const Rect& bounds, const Rect& picture);

// The bounding rectangle of a text block w x h px drawn from (x, y) with the
// font escapement in tenths of a degree (the measurement step is the caller's:
// see CalcRotatedTextRect). Each step along the edges is truncated on its own.
Rect RotatedTextRectFromExtent(int32_t widthPx, int32_t heightPx, int32_t escapementTenths, int32_t x, int32_t y);

// ---- Windows-style rectangle operations ---------------------------------------

// Left <= right and top <= bottom.
Rect NormalizeRect(const Rect& rect);
void OffsetRect(Rect& rect, int32_t dx, int32_t dy);
void InflateRect(Rect& rect, int32_t dx, int32_t dy);
// The common part; the empty rectangle (0, 0, 0, 0) when there is none.
Rect IntersectRect(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one does not count.
Rect UnionRect(const Rect& a, const Rect& b);
bool PtInRect(const Rect& rect, const Point& point);

// Qt's QRect keeps right() = left + width - 1: these two are the only place
// where the exclusive right and bottom meet it.
QRect ToQRect(const Rect& rect);
Rect FromQRect(const QRect& rect);

class QFont;
class QPaintDevice;

// The bounding rectangle of text drawn at (x, y) in the font, turned by the
// escapement (tenths of a degree), with charExtraPx added after every
// character; several lines measure as one block. Metrics come from device
// (the screen when null). An empty text gives (0, 0, 0, 0).
Rect CalcRotatedTextRect(QPaintDevice* device, const QFont& font, int32_t escapementTenths, const QString& text,
                         int32_t x, int32_t y, int32_t charExtraPx);
