#pragma once
// How an outline path is painted: pen colour, brush colour, pen width.

#include "platform/WinTypes.h"

struct CPathStyle {
    CPathStyle() = default;
    CPathStyle(COLORREF pen, COLORREF brush, int32_t width) : m_penColor(pen), m_brushColor(brush), m_nPenWidth(width) {}

    COLORREF m_penColor = 0;
    COLORREF m_brushColor = 0;
    int32_t m_nPenWidth = 0;
};
