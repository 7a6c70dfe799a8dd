#pragma once
// A plane vector of doubles: the corners, centres and pivots that object
// rotation and hit testing work with before they are rounded to pixels.

#include "platform/WinTypes.h"

class CVector2D {
public:
    CVector2D() = default;
    CVector2D(double xValue, double yValue) : x(xValue), y(yValue) {}
    CVector2D(const CVector2D&) = default;
    CVector2D& operator=(const CVector2D&) = default;
    virtual ~CVector2D();

    CVector2D operator+(const CVector2D& other) const;
    CVector2D operator-(const CVector2D& other) const;
    // Takes the coordinates of an integer point.
    CVector2D& operator=(const Point& point);
    void Copy(const CVector2D& other);

    friend bool operator==(const CVector2D& a, const CVector2D& b) { return a.x == b.x && a.y == b.y; }

    double x = 0;
    double y = 0;
};
