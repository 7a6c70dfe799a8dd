#include "objects/TextShaper.h"

#include "platform/Codepage932.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>

QChar VerticalForm(QChar c)
{
    static const QHash<char16_t, char16_t> forms = {
        {u'、', u'\uFE11'}, {u'。', u'\uFE12'}, {u'，', u'\uFE10'}, {u'：', u'\uFE13'}, {u'；', u'\uFE14'},
        {u'！', u'\uFE15'}, {u'？', u'\uFE16'}, {u'…', u'\uFE19'}, {u'‥', u'\uFE30'}, {u'（', u'\uFE35'},
        {u'）', u'\uFE36'}, {u'｛', u'\uFE37'}, {u'｝', u'\uFE38'}, {u'〔', u'\uFE39'}, {u'〕', u'\uFE3A'},
        {u'【', u'\uFE3B'}, {u'】', u'\uFE3C'}, {u'《', u'\uFE3D'}, {u'》', u'\uFE3E'}, {u'〈', u'\uFE3F'},
        {u'〉', u'\uFE40'}, {u'「', u'\uFE41'}, {u'」', u'\uFE42'}, {u'『', u'\uFE43'}, {u'』', u'\uFE44'},
        {u'［', u'\uFE47'}, {u'］', u'\uFE48'},
    };
    return QChar(forms.value(c.unicode(), c.unicode()));
}

bool IsFullWidthChar(const QString& character)
{
    return Codepage932::ByteLength(character) >= 2;
}

namespace {

// Full-width characters that vertical text shows turned, like the half-width
// ones: long vowel marks, dashes, waves, arrows, and the brackets and dots
// whose vertical form is their horizontal one turned a quarter.
bool StaysSideways(QChar c)
{
    static const QString sideways = QStringLiteral("ー－―‐～〜＝→←…‥（）｛｝〔〕【】《》〈〉「」『』［］");
    return sideways.contains(c);
}

// Commas and full stops move from the lower left of their cell to the upper right.
bool MovesUpRight(QChar c)
{
    static const QString marks = QStringLiteral("、。，．");
    return marks.contains(c);
}

// The slant a synthesized italic gives the glyphs: about 12 degrees.
constexpr double kSyntheticSlant = 0.2126;

// Finding the font file behind a QFont is slow; a sheet uses few fonts.
// A bold or italic asked of a face that has no such style is not left to
// the device (the screen's font engine emboldens and slants glyphs its own
// way, a PDF its own): the regular face is drawn, and the shaper adds the
// weight and the slant itself, the same way on every device.
struct ShaperFont {
    QRawFont raw;
    bool addBold = false;
    bool addSlant = false;
};

ShaperFont CachedShaperFont(const QFont& font)
{
    static QHash<QString, ShaperFont> cache;
    const QString key = font.families().join(u',') + u'|' + QString::number(font.pixelSize()) + u'|'
                        + QString::number(font.weight()) + u'|' + QString::number(int(font.italic())) + u'|'
                        + QString::number(font.stretch()) + u'|' + QString::number(int(font.styleStrategy()));
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 256)
        cache.clear();
    ShaperFont shaped;
    // Unhinted, as glyphs reach paper: hinting would move the screen's
    // edges to whole pixels that a printer of another resolution does not share.
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    shaped.raw = QRawFont::fromFont(unhinted);
    const QString family = shaped.raw.familyName();
    const QString style = shaped.raw.styleName();
    shaped.addBold = font.weight() >= QFont::Bold && QFontDatabase::weight(family, style) < QFont::DemiBold;
    shaped.addSlant = font.italic() && !QFontDatabase::italic(family, style);
    if (shaped.addBold || shaped.addSlant) {
        QFont regular = unhinted;
        if (shaped.addBold)
            regular.setWeight(QFont::Normal);
        if (shaped.addSlant)
            regular.setItalic(false);
        shaped.raw = QRawFont::fromFont(regular);
    }
    cache.insert(key, shaped);
    return shaped;
}

// Loading a glyph's outline runs the font's hinting program: each outline
// is loaded once per font and size.
QString RawFontKey(const QRawFont& font)
{
    return QStringLiteral("%1|%2|%3|%4").arg(font.familyName(), font.styleName()).arg(font.pixelSize()).arg(font.weight());
}

QPainterPath CachedGlyphPath(const QRawFont& font, const QString& fontKey, quint32 index)
{
    static QHash<QPair<QString, quint32>, QPainterPath> cache;
    const QPair<QString, quint32> key(fontKey, index);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 8192)
        cache.clear();
    QPainterPath path = font.pathForGlyph(index);
    cache.insert(key, path);
    return path;
}

}  // namespace

CTextShaper::CTextShaper(const QFont& font, bool vertical)
    : m_vertical(vertical)
{
    const ShaperFont primary = CachedShaperFont(font);
    m_primary = primary.raw;
    QFont fallback = font;
    fallback.setFamilies({QStringLiteral("IPAPGothic")});
    m_fallback = CachedShaperFont(fallback).raw;
    // The emboldening of the system's font engine: the outline grows by a
    // 24th of the pixel size.
    m_boldWidth = primary.addBold ? m_primary.pixelSize() / 24.0 : 0.0;
    m_slant = primary.addSlant ? kSyntheticSlant : 0.0;
    m_primaryKey = RawFontKey(m_primary);
    m_fallbackKey = RawFontKey(m_fallback);
    m_ascent = m_primary.ascent();
    m_cellHeight = m_primary.ascent() + m_primary.descent();
}

std::vector<CTextShaper::Glyph> CTextShaper::Shape(const QString& line) const
{
    std::vector<Glyph> glyphs;
    glyphs.reserve(size_t(line.size()));
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype length = (line[i].isHighSurrogate() && i + 1 < line.size()) ? 2 : 1;
        QString character = line.mid(i, length);
        i += length;
        if (character[0].unicode() < 0x20)
            continue;  // line ends and other control characters draw nothing
        Glyph glyph;
        if (m_vertical && IsFullWidthChar(character)) {
            // The font's own vertical form when it has one (the IPA faces have none).
            const QChar form = VerticalForm(character[0]);
            if (form != character[0] && m_primary.supportsCharacter(form)) {
                glyph.turned = true;
                character = QString(form);
            } else if (!StaysSideways(character[0])) {
                glyph.turned = true;
                glyph.movedUpRight = MovesUpRight(character[0]);
            }
        }
        for (const QRawFont* font : {&m_primary, &m_fallback}) {
            const QList<quint32> indexes = font->glyphIndexesForString(character);
            if (!indexes.isEmpty() && indexes[0] != 0) {
                glyph.font = font;
                glyph.index = indexes[0];
                break;
            }
        }
        if (!glyph.font) {
            glyph.font = &m_primary;
            const QList<quint32> indexes = m_primary.glyphIndexesForString(character);
            glyph.index = indexes.isEmpty() ? 0 : indexes[0];
        }
        const QList<QPointF> advances = glyph.font->advancesForGlyphIndexes(QList<quint32>{glyph.index});
        glyph.advance = advances.isEmpty() ? 0.0 : advances[0].x();
        glyphs.push_back(glyph);
    }
    return glyphs;
}

double CTextShaper::LineWidth(const QString& line, double charExtraPx) const
{
    double width = 0;
    for (const Glyph& g : Shape(line))
        width += g.advance + charExtraPx;
    return width;
}

double CTextShaper::StartX(const std::vector<Glyph>& glyphs, double x, int align, double charExtraPx) const
{
    if (align != TA_RIGHT && align != TA_CENTER)
        return x;
    double width = 0;
    for (const Glyph& g : glyphs)
        width += g.advance + charExtraPx;
    return align == TA_RIGHT ? x - width : x - width / 2;
}

QPainterPath CTextShaper::FontOutline(const Glyph& glyph) const
{
    return CachedGlyphPath(*glyph.font, glyph.font == &m_primary ? m_primaryKey : m_fallbackKey, glyph.index);
}

QPainterPath CTextShaper::GlyphOutline(const Glyph& glyph) const
{
    QPainterPath path = FontOutline(glyph);
    if (glyph.movedUpRight) {
        // Into the upper right corner of the character's square.
        const QRectF ink = path.boundingRect();
        path.translate(glyph.advance * 0.92 - ink.right(), glyph.advance * 0.08 - m_ascent - ink.top());
    }
    if (m_slant != 0.0)
        path = QTransform(1, 0, -m_slant, 1, 0, 0).map(path);
    return path;
}

QTransform CTextShaper::GlyphPlacement(const Glyph& glyph, double x, double top) const
{
    QTransform t;
    if (glyph.turned) {
        // Turned a quarter counter-clockwise about the centre of its cell.
        const QPointF pivot(x + glyph.advance / 2, top + m_cellHeight / 2);
        t.translate(pivot.x(), pivot.y());
        t.rotate(-90);
        t.translate(-pivot.x(), -pivot.y());
    }
    t.translate(x, top + m_ascent);
    return t;
}

QPainterPath CTextShaper::GlyphPath(const Glyph& glyph, double x, double top) const
{
    return GlyphPlacement(glyph, x, top).map(GlyphOutline(glyph));
}

QRectF CTextShaper::LineBounds(const QString& line, QPointF origin, int align, double charExtraPx) const
{
    const std::vector<Glyph> glyphs = Shape(line);
    double x = StartX(glyphs, origin.x(), align, charExtraPx);
    QRectF bounds;
    for (const Glyph& g : glyphs) {
        // Moving and turning by quarters take the box of the points to the
        // box of the moved points: the outline itself need not be made.
        bounds |= GlyphPlacement(g, x, origin.y()).mapRect(GlyphOutline(g).controlPointRect());
        x += g.advance + charExtraPx;
    }
    return bounds;
}

void CTextShaper::AddLine(QPainterPath& path, const QString& line, QPointF origin, int align, double charExtraPx) const
{
    const std::vector<Glyph> glyphs = Shape(line);
    double x = StartX(glyphs, origin.x(), align, charExtraPx);
    for (const Glyph& g : glyphs) {
        path.addPath(GlyphPath(g, x, origin.y()));
        x += g.advance + charExtraPx;
    }
}

void CTextShaper::DrawLine(QPainter* painter, const QString& line, QPointF origin, int align, double charExtraPx,
                           const QColor& color) const
{
    const std::vector<Glyph> glyphs = Shape(line);
    double x = StartX(glyphs, origin.x(), align, charExtraPx);
    const double baseline = origin.y() + m_ascent;
    painter->save();
    painter->setPen(color);
    // Glyphs stay glyphs (text in a PDF); an added slant slants the whole
    // run about its baseline, an added weight strokes the outlines over it.
    if (m_slant != 0.0)
        painter->setTransform(QTransform(1, 0, -m_slant, 1, m_slant * baseline, 0), true);
    QGlyphRun run;
    QList<quint32> indexes;
    QList<QPointF> positions;
    const QRawFont* runFont = nullptr;
    QPainterPath bold;
    auto flush = [&] {
        if (indexes.isEmpty())
            return;
        run.setRawFont(*runFont);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter->drawGlyphRun(QPointF(0, 0), run);
        indexes.clear();
        positions.clear();
    };
    for (const Glyph& g : glyphs) {
        if (g.turned || g.movedUpRight) {
            flush();
            // Slanted like the rest of the line by the painter already.
            QPainterPath path = GlyphPath(g, x, origin.y());
            if (m_slant != 0.0)
                path = QTransform(1, 0, m_slant, 1, -m_slant * baseline, 0).map(path);
            painter->fillPath(path, color);
            if (m_boldWidth > 0)
                bold.addPath(path);
        } else {
            if (runFont != g.font)
                flush();
            runFont = g.font;
            indexes.append(g.index);
            positions.append(QPointF(x, baseline));
            if (m_boldWidth > 0)
                bold.addPath(FontOutline(g).translated(x, baseline));
        }
        x += g.advance + charExtraPx;
    }
    flush();
    if (m_boldWidth > 0)
        StrokeInWholeUnits(*painter, bold, BoldPen(color));
    painter->restore();
}

void StrokeInWholeUnits(QPainter& painter, const QPainterPath& path, QPen pen)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() == QPaintEngine::Raster) {
        painter.strokePath(path, pen);
        return;
    }
    // On paper the outline goes in sixteenths of the painter's unit, as
    // whole numbers: a PDF stores a third of the digits, finer than any
    // printer's dot, and still the same numbers for the same text on every
    // sticker, which its compression finds again.
    constexpr double kSteps = 16.0;
    QPainterPath steps = QTransform::fromScale(kSteps, kSteps).map(path);
    for (int i = 0; i < steps.elementCount(); ++i) {
        const QPainterPath::Element e = steps.elementAt(i);
        steps.setElementPositionAt(i, std::round(e.x), std::round(e.y));
    }
    pen.setWidthF(pen.widthF() * kSteps);
    painter.save();
    painter.scale(1 / kSteps, 1 / kSteps);
    painter.strokePath(steps, pen);
    painter.restore();
}

QPen CTextShaper::BoldPen(const QColor& color) const
{
    QPen pen(color, m_boldWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}
