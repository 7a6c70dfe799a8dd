#pragma once
// An outline path as integer points with Windows point types (move, line,
// Bezier, close figure): text layout captures glyph outlines into it, and
// the text object moves, fits, mirrors and paints it, plainly or "soft"
// (blurred and/or translucent over what lies beneath).

#include "objects/PathStyle.h"
#include "platform/WinTypes.h"

#include <QPainterPath>

#include <vector>

class QPainter;
class CViewContext;

class CGdiPath {
public:
    enum PointType : BYTE { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
    enum DrawMode { modeStroke = 1, modeFill = 2, modeStrokeAndFill = 3, modeInvert = 4, modeLines = 5 };
    static constexpr int kMaxBlur = 15;

    CGdiPath() = default;
    virtual ~CGdiPath() = default;
    CGdiPath(const CGdiPath&) = default;
    CGdiPath& operator=(const CGdiPath&) = default;

    void Clear();
    bool IsValid() const { return !m_points.empty(); }
    int GetCount() const { return int(m_points.size()); }
    const std::vector<Point>& Points() const { return m_points; }
    const std::vector<BYTE>& Types() const { return m_types; }

    // Takes the outline of a painter path, coordinates truncated to integers
    // as a device path holds them; appended to what the path holds.
    void CaptureFrom(const QPainterPath& path);
    // The points and types as a painter path (winding fill).
    QPainterPath ToPainterPath() const;
    // Points, types and count only; not the margins or the soft settings.
    void CopyTo(CGdiPath& destination) const;

    void Offset(int dx, int dy);
    // x := trunc((x - ox) sx + ox + 0.5) unless sx is 1.0; y likewise.
    void Scale(double sx, double sy, int ox, int oy);
    // Turns about (cx, cy), clockwise on the screen for a positive angle.
    void Rotate(double angle, int cx, int cy);
    // Turns about the origin and scales so that the bounds become width x height.
    void RotateToFit(double angle, int ox, int oy, int width, int height);
    // Mirrors left to right about the centre of the bounds; margins swap sides.
    void MirrorX();
    // Moves the path so that the centre of its bounds (integer halves) is (x, y).
    void CenterAt(int x, int y);
    // Bounds of the points grown by the margins.
    Rect GetBoundRect() const;
    void SetMargins(int left, int top, int right, int bottom) { m_margins = {left, top, right, bottom}; }
    Rect GetMargins() const { return m_margins; }

    // Paints the path in one of the five modes with the style's pen and
    // brush, or with the painter's when style is null.
    void Draw(QPainter* painter, int mode, const CPathStyle* style) const;
    // Replays the points as straight lines with the style's pen.
    void DrawLines(QPainter* painter, int mode, const CPathStyle* style) const;
    // Paints through the soft settings (blur, transparency); without the soft
    // flag exactly Draw.
    void DrawSoft(QPainter* painter, int mode, const CPathStyle* style, const CViewContext* context) const;

    int m_bSoft = 0;
    int m_nTransparency = 100;  // percent, 0 opaque
    int m_nBlur = 0;            // pixels
    // The width of the stroke that makes outlines of a regular face bold:
    // fills are stroked in their own colour, strokes grow by it (0 for none).
    double m_dBold = 0;

private:
    void DrawBlurred(QPainter* painter, int mode, const CPathStyle& style, double layerShare) const;

    std::vector<Point> m_points;
    std::vector<BYTE> m_types;
    Rect m_margins;
};
