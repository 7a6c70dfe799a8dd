#include "common/Geometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double piForAngles = 3.1415926535;
constexpr double radiansPerDegree = 0.01745328888888889;
constexpr double degreesPerRadian = 57.29579143313326;
constexpr double radiansPerTenthDegree = 0.0017453292519444444;
constexpr double pointsPerFontUnit = 0.7501875468867217;

int32_t clampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = double(std::numeric_limits<int32_t>::min());
    constexpr double hi = double(std::numeric_limits<int32_t>::max());
    return int32_t(std::clamp(value, lo, hi));
}

int32_t half(int64_t a, int64_t b)
{
    return int32_t((a + b) / 2);  // C++ division truncates toward zero
}

}  // namespace

// ---- Scalars -----------------------------------------------------------------

int32_t RoundToInt(double value)
{
    return clampToInt(std::trunc(value + 0.5));
}

int32_t TruncToInt(double value)
{
    return clampToInt(std::trunc(value));
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    int64_t product = int64_t(a) * int64_t(b);
    int64_t divisor = c;
    bool negative = (product < 0) != (divisor < 0);
    uint64_t p = product < 0 ? uint64_t(-(product + 1)) + 1 : uint64_t(product);
    uint64_t d = divisor < 0 ? uint64_t(-divisor) : uint64_t(divisor);
    uint64_t quotient = (p + d / 2) / d;  // half away from zero on magnitudes
    if (quotient > uint64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? int32_t(-int64_t(quotient)) : int32_t(quotient);
}

double SafeDivide(int32_t a, int32_t b)
{
    return b == 0 ? 0.0 : double(a) / double(b);
}

double AverageScale(const Rect& a, const Rect& b)
{
    return (SafeDivide(a.Width(), b.Width()) + SafeDivide(a.Height(), b.Height())) / 2.0;
}

double GetDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int64_t dx = int64_t(x1) - x2;
    int64_t dy = int64_t(y1) - y2;
    return std::sqrt(double(dx * dx + dy * dy));
}

double GetAspectRatio(int mode, double a, double b)
{
    if (a * b == 0)
        return 0;
    switch (mode) {
    case 0: return a / b;
    case 1: return b / a;
    default: return 0;
    }
}

double NormalizeToRange(double lo, double hi, double value, bool wrap)
{
    if (lo > hi)
        return value;
    double span = hi - lo;
    if (!wrap)
        return span == 0 ? 0.0 : (value - lo) / span;
    // A zero span or a value that is not finite could never come into range.
    if (span == 0 || !std::isfinite(value))
        return value;
    // Far-away values are brought near first, so the stepping below stays short.
    if (std::fabs(value - lo) > 1024 * span)
        value = lo + std::fmod(value - lo, span);
    while (value < lo || value > hi) {
        if (value <= lo)
            value += span;
        if (value >= hi)
            value -= span;
    }
    return value;
}

void WrapValue(int32_t& value, double period)
{
    double p = std::fabs(period);
    int32_t step = TruncToInt(p);
    if (step < 1)
        return;  // nothing sensible to wrap into, and no endless loop
    value = TruncToInt(double(value) - p * std::trunc(double(value) / p));
    while (value < 0)
        value += step;
}

QString FontHeightToPoints(int32_t height, int32_t* points)
{
    int32_t value = TruncToInt(0.5 - double(height) * pointsPerFontUnit);
    if (points)
        *points = value;
    return QString::asprintf("%d", value);
}

// ---- Angles ------------------------------------------------------------------

double AngleToRadians(double angle, double fullCircle)
{
    if (fullCircle == 0)
        return 0;
    return angle * piForAngles / (fullCircle * 0.5);
}

double DegreesToRadians(int32_t degrees)
{
    return double(degrees) * radiansPerDegree;
}

int32_t RadiansToDegrees(double radians)
{
    int64_t n = RoundToInt(radians * degreesPerRadian);
    if (n < 0)
        n += 360 * ((359 - n) / 360);
    else if (n > 360)
        n -= 360 * ((n - 1) / 360);
    return int32_t(n);
}

double GetVectorAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    double dx = double(x1) - double(x2);
    double dy = double(y1) - double(y2);
    if (dx != 0 && dy != 0)
        return std::atan2(dy, dx);
    if (dy == 0)
        return dx < 0 ? piForAngles : 0.0;
    return dy > 0 ? AngleToRadians(90, 360) : AngleToRadians(270, 360);
}

// ---- Vectors -----------------------------------------------------------------

CVector2D RectCenterVector(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {double(int64_t(l) + r) * 0.5, double(int64_t(t) + b) * 0.5};
}

CVector2D RotateVector(CVector2D& v, const CVector2D& centre, double angle)
{
    v = v - centre;
    double c = std::cos(-angle);
    double s = std::sin(-angle);
    return CVector2D(v.x * c - v.y * s, v.x * s + v.y * c) + centre;
}

void GetLineCoefficients(const CVector2D& a, const CVector2D& b, double& slope, double& intercept)
{
    if (b.x == a.x)
        return;
    slope = (b.y - a.y) / (b.x - a.x);
    intercept = b.y - slope * b.x;
}

void GetRotatedCorners(int32_t l, int32_t t, int32_t r, int32_t b, double angle, CVector2D* corners)
{
    if (!corners)
        return;
    CVector2D pivot = RectCenterVector(l, t, r, b);
    CVector2D turned[4];
    for (int i = 0; i < 4; ++i) {
        Point p = GetAnchorPoint(l, t, r, b, i);
        CVector2D v(p.x, p.y);
        turned[i] = RotateVector(v, pivot, angle);
    }
    // Start from the infinities, so that no coordinate range can leave an
    // output unmatched.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double maxX = -inf, minX = inf, maxY = -inf, minY = inf;
    for (const CVector2D& v : turned) {
        maxX = std::max(maxX, v.x);
        minX = std::min(minX, v.x);
        maxY = std::max(maxY, v.y);
        minY = std::min(minY, v.y);
    }
    // Where several corners qualify, the last in anchor order wins.
    for (const CVector2D& v : turned) {
        if (v.y == maxY)
            corners[0] = v;
        if (v.x == maxX)
            corners[1] = v;
        if (v.y == minY)
            corners[2] = v;
        if (v.x == minX)
            corners[3] = v;
    }
    for (int i = 0; i < 4; ++i) {
        corners[i].x -= minX;
        corners[i].y -= minY;
    }
}

// ---- Points and rectangles ---------------------------------------------------

Point AddPoints(Point a, Point b)
{
    return {Rect::Saturated(int64_t(a.x) + b.x), Rect::Saturated(int64_t(a.y) + b.y)};
}

Point SubtractPoints(Point a, Point b)
{
    return {Rect::Saturated(int64_t(a.x) - b.x), Rect::Saturated(int64_t(a.y) - b.y)};
}

Point PolarToPoint(double radius, double angle)
{
    return {RoundToInt(radius * std::cos(angle)), RoundToInt(radius * std::sin(angle))};
}

Point ScalePoint(int32_t x, int32_t y, double factor)
{
    return {RoundToInt(x * factor), RoundToInt(y * factor)};
}

Size ScaleSize(int32_t cx, int32_t cy, double factor)
{
    return {RoundToInt(cx * factor), RoundToInt(cy * factor)};
}

Rect ScaleRect(int32_t l, int32_t t, int32_t r, int32_t b, double factor)
{
    // The size is taken wide: a rectangle from a damaged file may span more than an int.
    const Point origin = ScalePoint(l, t, factor);
    const int32_t width = RoundToInt((double(r) - l) * factor);
    const int32_t height = RoundToInt((double(b) - t) * factor);
    const Point end = AddPoints(origin, {width, height});
    return {origin.x, origin.y, end.x, end.y};
}

Point RotatePoint(int32_t x, int32_t y, int32_t cx, int32_t cy, double angle)
{
    double dx = double(x) - cx;
    double dy = double(y) - cy;
    double c = std::cos(-angle);
    double s = std::sin(-angle);
    return {cx + RoundToInt(dx * c - dy * s), cy + RoundToInt(dx * s + dy * c)};
}

Rect RotateRectCorners(const Rect& rect, int32_t degrees, int32_t cx, int32_t cy)
{
    double angle = DegreesToRadians(degrees);
    Point a = RotatePoint(rect.left, rect.top, cx, cy, angle);
    Point b = RotatePoint(rect.right, rect.bottom, cx, cy, angle);
    return NormalizeRect({a.x, a.y, b.x, b.y});
}

Rect GetRotatedExtent(const Rect& rect, double angle)
{
    double w = rect.Width();
    double h = rect.Height();
    double c = std::fabs(std::cos(angle));
    double s = std::fabs(std::sin(angle));
    Rect extent{0, 0, RoundToInt(std::fabs(w * c) + std::fabs(h * s)), RoundToInt(std::fabs(h * c) + std::fabs(w * s))};
    CenterRectOn(rect.left, rect.top, rect.right, rect.bottom, extent);
    return extent;
}

Point GetAnchorPoint(int32_t l, int32_t t, int32_t r, int32_t b, int index)
{
    switch (index) {
    case 1: return {r, t};
    case 2: return {r, b};
    case 3: return {l, b};
    case 4: return {half(l, r), t};
    case 5: return {r, half(t, b)};
    case 6: return {half(l, r), b};
    case 7: return {l, half(t, b)};
    default: return {l, t};
    }
}

void AlignRectAt(int32_t l, int32_t t, int32_t r, int32_t b, Rect& rect, int index)
{
    Point target = GetAnchorPoint(l, t, r, b, index);
    Point own = GetAnchorPoint(rect.left, rect.top, rect.right, rect.bottom, index);
    OffsetRect(rect, target.x - own.x, target.y - own.y);
}

void CenterRectOn(int32_t l, int32_t t, int32_t r, int32_t b, Rect& rect)
{
    OffsetRect(rect, half(l, r) - half(rect.left, rect.right), half(t, b) - half(rect.top, rect.bottom));
}

Rect RectFromCenter(int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t left = x - width / 2;
    int32_t top = y - height / 2;
    return {left, top, left + width, top + height};
}

Rect MakeSizeRect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {0, 0, r - l, b - t};
}

Rect MirrorRect(int32_t l, int32_t t, int32_t r, int32_t b, bool flipX, bool flipY)
{
    if (flipX)
        std::swap(l, r);
    if (flipY)
        std::swap(t, b);
    return {l, t, r, b};
}

Rect TransposeRect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {t, l, b, r};
}

Rect UnionRects(std::span<const Rect> rects)
{
    if (rects.empty())
        return {};
    Rect result = rects[0];
    for (size_t i = 1; i < rects.size(); ++i)
        result = UnionRect(result, rects[i]);
    return result;
}

bool GetRectMargins(const Rect& outer, const Rect& inner, Rect& margins)
{
    margins = {std::max(0, inner.left - outer.left), std::max(0, inner.top - outer.top),
               std::max(0, outer.right - inner.right), std::max(0, outer.bottom - inner.bottom)};
    return margins.left != 0 || margins.top != 0 || margins.right != 0 || margins.bottom != 0;
}

bool RectInside(const Rect& rect, const Rect& bounds)
{
    return IntersectRect(rect, bounds) == rect;
}

bool RectInsideInflated(const Rect& rect, const Rect& bounds, int32_t margin)
{
    Rect grown = bounds;
    InflateRect(grown, margin, margin);
    return RectInside(rect, grown);
}

namespace {

Rect scaleAndCentre(const Rect& bounds, const Rect& picture, int32_t numerator, int32_t denominator)
{
    Rect scaled{MulDiv(picture.left, numerator, denominator), MulDiv(picture.top, numerator, denominator),
                MulDiv(picture.right, numerator, denominator), MulDiv(picture.bottom, numerator, denominator)};
    CenterRectOn(bounds.left, bounds.top, bounds.right, bounds.bottom, scaled);
    return scaled;
}

double ratioOf(const Rect& r)
{
    return double(r.Width()) / double(r.Height());
}

}  // namespace

Rect FitRectInside(const Rect& bounds, const Rect& picture)
{
    Rect b = NormalizeRect(bounds);
    Rect p = NormalizeRect(picture);
    if (b.IsEmpty() || p.IsEmpty())
        return {};
    if (ratioOf(p) > ratioOf(b))
        return scaleAndCentre(b, p, b.Width(), p.Width());
    return scaleAndCentre(b, p, b.Height(), p.Height());
}

Rect FitRectCover(const Rect& bounds, const Rect& picture)
{
    Rect b = NormalizeRect(bounds);
    Rect p = NormalizeRect(picture);
    if (b.IsEmpty() || p.IsEmpty())
        return {};
    if (ratioOf(p) >= ratioOf(b))
        return scaleAndCentre(b, p, b.Height(), p.Height());
    return scaleAndCentre(b, p, b.Width(), p.Width());
}

Rect RotatedTextRectFromExtent(int32_t widthPx, int32_t heightPx, int32_t escapementTenths, int32_t x, int32_t y)
{
    double angle = escapementTenths * radiansPerTenthDegree;
    double s = std::sin(angle);
    double c = std::cos(angle);
    Point p0{x, y};
    Point p1{p0.x + TruncToInt(s * heightPx), p0.y + TruncToInt(c * heightPx)};
    Point p2{p1.x + TruncToInt(c * widthPx), p1.y + TruncToInt(-s * widthPx)};
    Point p3{p2.x + TruncToInt(-s * heightPx), p2.y + TruncToInt(-c * heightPx)};
    Rect box{std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y}),
             std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y})};
    return NormalizeRect(box);
}

Rect CalcRotatedTextRect(QPaintDevice* device, const QFont& font, int32_t escapementTenths, const QString& text,
                         int32_t x, int32_t y, int32_t charExtraPx)
{
    if (text.isEmpty())
        return {};
    QFont measured = font;
    if (charExtraPx != 0)
        measured.setLetterSpacing(QFont::AbsoluteSpacing, charExtraPx);
    QFontMetrics metrics = device ? QFontMetrics(measured, device) : QFontMetrics(measured);
    QRect block = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::TextExpandTabs, text);
    return RotatedTextRectFromExtent(block.width(), block.height(), escapementTenths, x, y);
}

// ---- Windows-style rectangle operations ---------------------------------------

Rect NormalizeRect(const Rect& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

void OffsetRect(Rect& rect, int32_t dx, int32_t dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

void InflateRect(Rect& rect, int32_t dx, int32_t dy)
{
    rect.left -= dx;
    rect.right += dx;
    rect.top -= dy;
    rect.bottom += dy;
}

Rect IntersectRect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.IsEmpty())
        return {};
    return r;
}

Rect UnionRect(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b.IsEmpty() ? Rect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool PtInRect(const Rect& rect, const Point& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

QRect ToQRect(const Rect& rect)
{
    return QRect(QPoint(rect.left, rect.top), QSize(rect.Width(), rect.Height()));
}

Rect FromQRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}
