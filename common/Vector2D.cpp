#include "common/Vector2D.h"

CVector2D::~CVector2D() = default;

CVector2D CVector2D::operator+(const CVector2D& other) const
{
    return {x + other.x, y + other.y};
}

CVector2D CVector2D::operator-(const CVector2D& other) const
{
    return {x - other.x, y - other.y};
}

CVector2D& CVector2D::operator=(const Point& point)
{
    x = point.x;
    y = point.y;
    return *this;
}

void CVector2D::Copy(const CVector2D& other)
{
    x = other.x;
    y = other.y;
}
