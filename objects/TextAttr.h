#pragma once
// The attributes of a text object that its property dialog edits: the text,
// its five decorations and the layout words. Copied whole between the object
// and the dialog.

#include "objects/TextDecoration.h"
#include "platform/WinTypes.h"

#include <QString>

struct CTextAttr {
    enum Location { locLeft = 0, locRight = 1, locCenter = 2, locJustify = 3 };

    QString m_strText;            // lines separated by CR LF
    CTextDecoration m_fill;
    CTextDecoration m_shadow;
    CTextDecoration m_outline;
    CTextDecoration m_frame;
    CTextDecoration m_background;
    int32_t m_nCharExtra = 0;     // pixels at zoom 1 after each character
    int32_t m_nLineExtra = 0;     // pixels at zoom 1 between lines
    Point m_ptCircleCenter;       // centre of arc text, sticker coordinates
    int32_t m_bCircleText = 0;
    int32_t m_nCurveDirection = 0;  // 0 outward, 1 inward
    int32_t m_nTextLocation = 0;    // Location
    int32_t m_bKeepAspect = 1;
    int32_t m_bMirror = 0;
    int32_t m_bExpandPlaceholders = 1;

    // The attributes a new text starts with before the settings are read.
    void Reset();

    friend bool operator==(const CTextAttr&, const CTextAttr&) = default;
};
