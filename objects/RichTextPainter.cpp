#include "objects/RichTextPainter.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTransform>

#include <cmath>

namespace RichTextPainter {
namespace {

// FreeType's synthetic bold widens each glyph by a 24th of its size.
constexpr double kSyntheticBoldWidth = 1.0 / 24.0;

bool NeedsSyntheticBold(const QTextCharFormat& format, const QRawFont& font)
{
    return format.fontWeight() >= QFont::Bold && !QFontDatabase::bold(font.familyName(), font.styleName());
}

QColor ColorOf(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(Qt::black);
}

// The underline and strike-out of a run, from its first glyph to the end of its last.
void PaintDecorations(QPainter& painter, const QTextCharFormat& format, const QGlyphRun& run, const QColor& color)
{
    if (!format.fontUnderline() && !format.fontStrikeOut())
        return;
    const QList<QPointF> positions = run.positions();
    if (positions.isEmpty())
        return;
    const QRawFont font = run.rawFont();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{run.glyphIndexes().back()});
    const double left = positions.front().x();
    const double right = positions.back().x() + (advances.isEmpty() ? 0.0 : advances.front().x());
    const double baseline = positions.front().y();
    const double thickness = std::max(font.lineThickness(), font.pixelSize() / 20.0);
    const auto bar = [&](double centreY) {
        painter.fillRect(QRectF(left, centreY - thickness / 2, right - left, thickness), color);
    };
    if (format.fontUnderline())
        bar(baseline + std::max(font.underlinePosition(), thickness));
    if (format.fontStrikeOut())
        bar(baseline - font.ascent() / 3.0);
}

void PaintRun(QPainter& painter, const QTextCharFormat& format, QGlyphRun run, const QPointF& origin,
              const QTransform& toPainter, double scale)
{
    QRawFont font = run.rawFont();
    font.setPixelSize(font.pixelSize() * scale);
    QList<QPointF> positions = run.positions();
    for (QPointF& p : positions)
        p = toPainter.map(p + origin);
    run.setRawFont(font);
    run.setPositions(positions);
    run.setFlags({});
    const QColor color = ColorOf(format);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), run);
    if (NeedsSyntheticBold(format, font)) {
        QPainterPath outline;
        const QList<quint32> glyphs = run.glyphIndexes();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outline.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
        QPen pen(color, font.pixelSize() * kSyntheticBoldWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(outline, pen);
    }
    PaintDecorations(painter, format, run, color);
}

} // namespace

void Paint(QPainter& painter, const QTextDocument& document, const QTransform& layoutToPainter)
{
    // The transform is a scale and a shift; its scale is the glyphs' too.
    const double scale = std::sqrt(std::abs(layoutToPainter.determinant()));
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    painter.save();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const QPointF origin = layout->position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            for (const QGlyphRun& run : fragment.glyphRuns())
                PaintRun(painter, format, run, origin, layoutToPainter, scale);
        }
    }
    painter.restore();
}

} // namespace RichTextPainter
