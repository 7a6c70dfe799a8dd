#pragma once
// One decoration of a text (fill, shadow, outline, frame or background):
// six words, of which each decoration uses the ones it needs; the others
// are carried and copied along.

#include "platform/WinTypes.h"

struct CTextDecoration {
    COLORREF m_color = 0;
    int32_t m_nWidth = 0;         // pixels at zoom 1
    int32_t m_bEnabled = 0;
    int32_t m_nAngle = 0;         // degrees; the shadow's direction
    int32_t m_nBlur = 0;          // radius in pixels at zoom 1
    int32_t m_nTransparency = 0;  // percent, 0 opaque

    friend bool operator==(const CTextDecoration&, const CTextDecoration&) = default;
};
