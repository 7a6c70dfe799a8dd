#include "objects/TextShaper.h"

#include "platform/Codepage932.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTransform>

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
// ones: long vowel marks, dashes, waves and arrows along the line.
bool StaysSideways(QChar c)
{
    static const QString sideways = QStringLiteral("ー－―‐～〜＝→←");
    return sideways.contains(c);
}

}  // namespace

CTextShaper::CTextShaper(const QFont& font, bool vertical)
    : m_primary(QRawFont::fromFont(font))
    , m_vertical(vertical)
{
    QFont fallback = font;
    fallback.setFamilies({QStringLiteral("IPAPGothic")});
    m_fallback = QRawFont::fromFont(fallback);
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
        if (m_vertical && IsFullWidthChar(character) && !StaysSideways(character[0])) {
            glyph.turned = true;
            character = QString(VerticalForm(character[0]));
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

QPainterPath CTextShaper::GlyphPath(const Glyph& glyph, double x, double top) const
{
    QPainterPath path = glyph.font->pathForGlyph(glyph.index);
    QTransform t;
    if (glyph.turned) {
        // Turned a quarter counter-clockwise about the centre of its cell.
        const QPointF pivot(x + glyph.advance / 2, top + m_cellHeight / 2);
        t.translate(pivot.x(), pivot.y());
        t.rotate(-90);
        t.translate(-pivot.x(), -pivot.y());
    }
    t.translate(x, top + m_ascent);
    return t.map(path);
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
    QGlyphRun run;
    QList<quint32> indexes;
    QList<QPointF> positions;
    const QRawFont* runFont = nullptr;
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
        if (g.turned) {
            flush();
            painter->fillPath(GlyphPath(g, x, origin.y()), color);
        } else {
            if (runFont != g.font)
                flush();
            runFont = g.font;
            indexes.append(g.index);
            positions.append(QPointF(x, baseline));
        }
        x += g.advance + charExtraPx;
    }
    flush();
    painter->restore();
}
