#pragma once
// A rotated rectangle (centre, size, angle) with an outline style: the
// trackers, the selection frames and the shapes draw and hit-test through it.
// Angles are radians, positive counter-clockwise on the (y-down) screen.

#include "objects/OutlineStyle.h"
#include "platform/WinTypes.h"

#include <QPainterPath>

#include <vector>

class QPainter;

class CObjGeom {
public:
    CObjGeom() = default;
    CObjGeom(const CObjGeom&) = default;
    CObjGeom& operator=(const CObjGeom&) = default;
    virtual ~CObjGeom() = default;

    void SetRect(const Rect& rect);
    void SetAngle(double angle) { m_dAngle = angle; }
    void Set(int cx, int cy, int width, int height, double angle);
    void SetRectAngle(const Rect& rect, double angle);
    void Offset(int dx, int dy);

    Rect GetRect() const;
    // Handle i of the rotated rectangle (0 top-left, 1 top-right, 2 bottom-right,
    // 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left); (0, 0) for other indexes.
    Point GetHandlePoint(int index) const;
    bool PtInGeom(Point p) const;

    // The points of the named outline, rotated, in drawing order. The segments
    // they form depend on the shape (see GetOutlinePath); empty for an unknown name.
    std::vector<Point> GetOutlinePoints() const;
    // The outline as a path: lines, cubic curves, or nothing for an unknown name.
    QPainterPath GetOutlinePath() const;
    // Draws the outline (see COutlineStyle for the pen and path flags).
    void DrawOutline(QPainter* painter) const;

    int m_x = 0;
    int m_y = 0;
    int m_cx = 0;
    int m_cy = 0;
    double m_dAngle = 0.0;
    COutlineStyle m_style;
};
