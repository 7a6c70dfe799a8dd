#pragma once
// A two-colour gradient painted into a rectangle in one of four patterns, in
// integer bands whose number grows with the width (about 255 per pass).
// Every object carries one; the shape fills itself through it.

#include "platform/WinTypes.h"

class QPainter;

class CGradient {
public:
    enum Kind {
        kindOff = 0,
        kindVertical = 1,   // "縦線": the colour changes from left to right
        kindHorizontal = 2, // "横線": from top to bottom
        kindFrame = 3,      // "枠": nested rectangles
        kindCircle = 4      // "円": nested ellipses
    };

    // Areas at least this large go through the small picture when the
    // setting asks for speed.
    static constexpr double kFastPathArea = 66536.0;
    static constexpr int kFastPathSide = 256;

    CGradient() = default;
    CGradient(const CGradient&) = default;
    CGradient& operator=(const CGradient&) = default;
    virtual ~CGradient() = default;

    void SetStartColor(COLORREF c) { m_crStart = c; }
    void SetEndColor(COLORREF c) { m_crEnd = c; }
    COLORREF GetStartColor() const { return m_crStart; }
    COLORREF GetEndColor() const { return m_crEnd; }

    // Paints the gradient; nothing for kind 0 or an empty rectangle. With the
    // setting GraSpeed (section Edit) a large area is painted into a
    // 256 x 256 picture that is then stretched over the rectangle.
    void Draw(QPainter* painter, const Rect& rect) const;
    // The painting itself, without the fast path.
    void DrawDirect(QPainter* painter, const Rect& rect) const;
    // Whether Draw takes the fast path for this rectangle.
    bool UsesFastPath(const Rect& rect) const;
    // The band step in pixels for a width.
    static int StepForWidth(int width);

    int m_nKind = kindVertical;
    COLORREF m_crStart = 0xFF00FF;
    COLORREF m_crEnd = 0x00FFFF;
};
