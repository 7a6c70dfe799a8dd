#pragma once
// Glyph placement for the text object: one line at a time, each character
// at its own advance plus the character extra (as the system's text output
// does), with the outline added to a path or the glyphs painted. Vertical
// faces ("@" + face) are emulated: full-width characters are turned a
// quarter counter-clockwise in their cell (the text is then turned back by
// its escapement), half-width ones are not, and punctuation takes its
// vertical form.

#include <QFont>
#include <QPen>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QTransform>

#include <vector>

class QPainter;

// Text alignments of the system's text output.
enum : int { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6 };

// The vertical presentation form of a full-width punctuation character, or
// the character itself; used when the font has the form.
QChar VerticalForm(QChar c);
// Characters written with two bytes in code page 932 (full-width).
bool IsFullWidthChar(const QString& character);
// Strokes the path; on a printer or PDF with its points rounded to
// sixteenths of the painter's unit.
void StrokeInWholeUnits(QPainter& painter, const QPainterPath& path, QPen pen);

class CTextShaper {
public:
    CTextShaper(const QFont& font, bool vertical);

    double Ascent() const { return m_ascent; }
    // Ascent plus descent: the height of one character cell.
    double CellHeight() const { return m_cellHeight; }
    // Advance of the line, the extra added after every character.
    double LineWidth(const QString& line, double charExtraPx) const;
    // Adds the outline of the line. The origin is the top of the cell, at the
    // left end (TA_LEFT), the right end (TA_RIGHT) or the middle (TA_CENTER).
    void AddLine(QPainterPath& path, const QString& line, QPointF origin, int align, double charExtraPx) const;
    // The bounds of the points of the outline AddLine would add (control
    // points included), without making the outline.
    QRectF LineBounds(const QString& line, QPointF origin, int align, double charExtraPx) const;
    // Paints the line with the painter's glyph rendering, placed as AddLine places it.
    void DrawLine(QPainter* painter, const QString& line, QPointF origin, int align, double charExtraPx,
                  const QColor& color) const;
    // The width of the stroke that makes the regular outlines of a face
    // without a bold style bold (0 when the face is drawn as it is). The
    // outlines AddLine gives are those of the regular face.
    double BoldWidth() const { return m_boldWidth; }
    QPen BoldPen(const QColor& color) const;

private:
    struct Glyph {
        const QRawFont* font = nullptr;
        quint32 index = 0;
        double advance = 0;
        bool turned = false;
        bool movedUpRight = false;
    };
    std::vector<Glyph> Shape(const QString& line) const;
    double StartX(const std::vector<Glyph>& glyphs, double x, int align, double charExtraPx) const;
    // The glyph's outline as its font has it (from the cache).
    QPainterPath FontOutline(const Glyph& glyph) const;
    // The glyph's own outline, moved within its cell and slanted as its kind asks.
    QPainterPath GlyphOutline(const Glyph& glyph) const;
    // Where the outline goes: turned in its cell, at the pen position.
    QTransform GlyphPlacement(const Glyph& glyph, double x, double top) const;
    QPainterPath GlyphPath(const Glyph& glyph, double x, double top) const;

    QRawFont m_primary;
    QRawFont m_fallback;
    QString m_primaryKey;
    QString m_fallbackKey;
    bool m_vertical;
    double m_boldWidth = 0;
    double m_slant = 0;
    double m_ascent = 0;
    double m_cellHeight = 0;
};
