#pragma once
// Which outline a rotated rectangle draws and with which pen.

#include "platform/WinTypes.h"

#include <QString>

class COutlineStyle {
public:
    // The six outline names; any other name draws nothing.
    static QString Rectangle() { return QStringLiteral("四角形"); }
    static QString Heart() { return QStringLiteral("ハート型"); }
    static QString Diamond() { return QStringLiteral("菱形"); }
    static QString Star() { return QStringLiteral("星形"); }
    static QString Circle() { return QStringLiteral("円形"); }
    static QString RoundRect() { return QStringLiteral("角丸四角形"); }

    // 1: the outline is one path, stroked and filled with the painter's pen and brush.
    int m_bPath = 0;
    QString m_strShape = Rectangle();
    COLORREF m_crPen = 0;
    // 1: a solid 1-pixel pen in m_crPen is used for the drawing instead of the painter's.
    int m_bOwnPen = 0;
    // Corner radius of the rounded rectangle, percent of half the smaller side.
    int m_nRoundness = 50;
    int m_nReserved[3] = {0, 0, 0};
};
