#pragma once
// Colours are stored as 0x00BBGGRR (red in the lowest byte) everywhere in the
// data; they become QColor only at the painter, through these two helpers.

#include "platform/WinTypes.h"

#include <QColor>

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// Opaque colour of the low three bytes; the high byte is ignored.
QColor ColorRefToQColor(COLORREF color);
// The colour's red, green and blue as 0x00BBGGRR; alpha is dropped.
COLORREF QColorToColorRef(const QColor& color);
