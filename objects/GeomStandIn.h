#pragma once
// Plane geometry the objects need until the shared geometry helpers are in
// the tree; every function keeps the rounding rules of the program
// ("rounded" = +0.5 then truncation toward zero, also for negatives).

#include "platform/WinTypes.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace objgeom {

inline int Rounded(double v) { return int(v + 0.5); }

inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t p = int64_t(a) * b;
    int64_t q = p / c;
    int64_t r = p % c;
    if (2 * std::llabs(r) >= std::llabs(int64_t(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return int(q);
}

inline QColor ToQColor(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline COLORREF ToColorRef(const QColor& c)
{
    return COLORREF(c.red()) | (COLORREF(c.green()) << 8) | (COLORREF(c.blue()) << 16);
}
inline COLORREF Rgb(int r, int g, int b) { return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16); }

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

inline Vec RectCenterVector(int l, int t, int r, int b) { return {(l + r) * 0.5, (t + b) * 0.5}; }

// v becomes v - centre; the result is v turned by the angle (counter-clockwise on a y-down screen) plus centre.
inline Vec RotateVector(Vec& v, const Vec& c, double angle)
{
    v.x -= c.x;
    v.y -= c.y;
    double cs = std::cos(-angle), sn = std::sin(-angle);
    return {v.x * cs - v.y * sn + c.x, v.x * sn + v.y * cs + c.y};
}

inline Point RotatePoint(int x, int y, int cx, int cy, double angle)
{
    double dx = x - cx, dy = y - cy;
    double cs = std::cos(-angle), sn = std::sin(-angle);
    return {cx + Rounded(dx * cs - dy * sn), cy + Rounded(dx * sn + dy * cs)};
}

inline double AngleToRadians(double angle, double full)
{
    return full == 0 ? 0.0 : angle * 3.1415926535 / (full * 0.5);
}

inline double DegreesToRadians(int degrees) { return degrees * 0.01745328888888889; }

inline int RadiansToDegrees(double radians)
{
    int n = Rounded(radians * 57.29579143313326);
    if (n < 0)
        n += 360 * ((359 - n) / 360);
    else if (n > 360)
        n -= 360 * ((n - 1) / 360);
    return n;
}

inline double GetVectorAngle(int x1, int y1, int x2, int y2)
{
    int dx = x1 - x2, dy = y1 - y2;
    if (double(dx) * dy != 0)
        return std::atan2(double(dy), double(dx));
    if (dy == 0)
        return dx < 0 ? 3.1415926535 : 0.0;
    return dy > 0 ? AngleToRadians(90, 360) : AngleToRadians(270, 360);
}

inline double SafeDivide(int a, int b) { return b == 0 ? 0.0 : double(a) / double(b); }

inline double AverageScale(const Rect& a, const Rect& b)
{
    return (SafeDivide(a.Width(), b.Width()) + SafeDivide(a.Height(), b.Height())) * 0.5;
}

inline Point PolarToPoint(double r, double angle) { return {Rounded(r * std::cos(angle)), Rounded(r * std::sin(angle))}; }

inline Point ScalePoint(int x, int y, double f) { return {Rounded(x * f), Rounded(y * f)}; }
inline Size ScaleSize(int cx, int cy, double f) { return {Rounded(cx * f), Rounded(cy * f)}; }
inline Rect ScaleRect(const Rect& r, double f)
{
    Point o = ScalePoint(r.left, r.top, f);
    Size s = ScaleSize(r.Width(), r.Height(), f);
    return {o.x, o.y, o.x + s.cx, o.y + s.cy};
}

inline Point GetAnchorPoint(int l, int t, int r, int b, int index)
{
    switch (index) {
    case 1: return {r, t};
    case 2: return {r, b};
    case 3: return {l, b};
    case 4: return {(l + r) / 2, t};
    case 5: return {r, (t + b) / 2};
    case 6: return {(l + r) / 2, b};
    case 7: return {l, (t + b) / 2};
    default: return {l, t};
    }
}

inline void OffsetRect(Rect& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

inline void InflateRect(Rect& r, int dx, int dy)
{
    r.left -= dx;
    r.right += dx;
    r.top -= dy;
    r.bottom += dy;
}

inline Rect Normalized(Rect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

inline bool PtInRect(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

inline void AlignRectAt(int l, int t, int r, int b, Rect& rect, int index)
{
    Point want = GetAnchorPoint(l, t, r, b, index);
    Point have = GetAnchorPoint(rect.left, rect.top, rect.right, rect.bottom, index);
    OffsetRect(rect, want.x - have.x, want.y - have.y);
}

inline void CenterRectOn(int l, int t, int r, int b, Rect& rect)
{
    OffsetRect(rect, (l + r) / 2 - (rect.left + rect.right) / 2, (t + b) / 2 - (rect.top + rect.bottom) / 2);
}

inline Rect RectFromCenter(int x, int y, int w, int h)
{
    int l = x - w / 2, t = y - h / 2;
    return {l, t, l + w, t + h};
}

inline Rect IntersectRect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.IsEmpty())
        return {};
    return r;
}

inline Rect UnionRect(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b.IsEmpty() ? Rect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

inline bool RectInside(const Rect& r, const Rect& bounds) { return IntersectRect(r, bounds) == r; }

inline bool RectInsideInflated(const Rect& r, Rect bounds, int margin)
{
    InflateRect(bounds, margin, margin);
    return RectInside(r, bounds);
}

inline Rect GetRotatedExtent(const Rect& r, double angle)
{
    double w = r.Width(), h = r.Height();
    double c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
    Rect e{0, 0, Rounded(w * c + h * s), Rounded(h * c + w * s)};
    CenterRectOn(r.left, r.top, r.right, r.bottom, e);
    return e;
}

inline Rect ScaleByMulDiv(const Rect& p, int num, int den)
{
    return {MulDiv(p.left, num, den), MulDiv(p.top, num, den), MulDiv(p.right, num, den), MulDiv(p.bottom, num, den)};
}

inline Rect FitRect(Rect b, Rect p, bool cover)
{
    b = Normalized(b);
    p = Normalized(p);
    if (b.IsEmpty() || p.IsEmpty())
        return {};
    double rp = double(p.Width()) / p.Height(), rb = double(b.Width()) / b.Height();
    bool byWidth = cover ? !(rp >= rb) : (rp > rb);
    Rect s = byWidth ? ScaleByMulDiv(p, b.Width(), p.Width()) : ScaleByMulDiv(p, b.Height(), p.Height());
    CenterRectOn(b.left, b.top, b.right, b.bottom, s);
    return s;
}
inline Rect FitRectInside(const Rect& bounds, const Rect& pic) { return FitRect(bounds, pic, false); }
inline Rect FitRectCover(const Rect& bounds, const Rect& pic) { return FitRect(bounds, pic, true); }

} // namespace objgeom
