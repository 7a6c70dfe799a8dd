// Laying a text object out into its outline path: lines with character and
// line spacing and the four alignments, blank runs as margins, text along
// an arc character by character, and the rectangles that follow from it.

#include "objects/NolText.h"

#include "common/Geometry.h"
#include "objects/FontMetricCache.h"
#include "objects/MbsString.h"
#include "objects/TextLayout.h"
#include "objects/TextShaper.h"
#include "objects/ViewContext.h"

#include <QTransform>

#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kArcEscapementFactor = -572.9577951471996;

}  // namespace

LOGFONT CNolText::LayoutFont(int height) const
{
    LOGFONT font = m_logFont;
    font.lfHeight = height;
    font.lfEscapement = 0;
    return font;
}

int CNolText::GetTextAlign() const
{
    switch (m_attr.m_nTextLocation) {
    case CTextAttr::locRight:
        return TA_RIGHT;
    case CTextAttr::locCenter:
        return TA_CENTER;
    default:
        return TA_LEFT;
    }
}

Point CNolText::GetArcAnchor() const
{
    if (m_bArcAnchorValid)
        return {RoundToInt(m_ptArcAnchor.x * m_dZoom), RoundToInt(m_ptArcAnchor.y * m_dZoom)};
    return {m_rcPosition.left, m_rcPosition.top};
}

void CNolText::CountBlanks(const QStringList& lines, std::vector<int>& leading, std::vector<int>& trailing)
{
    if (!CFontMetricCache::Active())
        return;
    for (const QString& line : lines) {
        int front = 0;
        int i = 0;
        for (; i < line.size(); ++i) {
            if (line[i] == u' ')
                front += 1;
            else if (line[i] == u'　')
                front += 2;
            else
                break;
        }
        int back = 0;
        for (int j = int(line.size()) - 1; j >= i; --j) {
            if (line[j] == u' ')
                back += 1;
            else if (line[j] == u'　')
                back += 2;
            else
                break;
        }
        leading.push_back(front);
        trailing.push_back(back);
    }
}

int CNolText::GetDisplayFontHeight(const CViewContext* context) const
{
    if (GetLayoutMode() == layoutStretched) {
        const CTextShaper shaper(LogFontToQFont(m_logFont), IsVerticalFace(m_logFont));
        QStringList lines;
        SplitLines(lines, context);
        double tw = 0;
        for (const QString& line : lines)
            tw = std::max(tw, shaper.LineWidth(line, 0));
        const double th = shaper.CellHeight() * double(lines.size());
        const double rw = std::abs(m_rcPosition.Width());
        const double rh = std::abs(m_rcPosition.Height());
        if (rw * rh * tw * th > 0)
            return ClampFontHeight(m_logFont.lfHeight * std::max(rw / tw, rh / th));
    }
    return ClampFontHeight(m_dZoom * m_logFont.lfHeight);
}

QRectF CNolText::LaidOutText::Bounds() const
{
    return glyphs.adjusted(-margins.left, -margins.top, margins.right, margins.bottom);
}

void CNolText::LayoutText(int height, CGdiPath& out, const Rect& origin, CViewContext* context)
{
    const LaidOutText laid = LayOutGlyphs(height, origin, context, true);
    out.Clear();
    out.CaptureFrom(laid.path);
    out.m_dBold = laid.shaper->BoldWidth();
    out.SetMargins(laid.margins.left, laid.margins.top, laid.margins.right, laid.margins.bottom);
    if (m_attr.m_bMirror && !m_attr.m_bCircleText)
        out.MirrorX();
}

CNolText::LaidOutText CNolText::LayOutGlyphs(int height, const Rect& origin, CViewContext* context, bool outlines)
{
    LaidOutText laid;
    const int charExtra = RoundToInt(m_attr.m_nCharExtra * m_dZoom);
    if (height == 0)
        height = GetDisplayFontHeight(context);
    // The line steps follow the size the font is made in.
    height = ClampFontHeight(height);
    const LOGFONT font = LayoutFont(height);
    const QFont qfont = LogFontToQFont(font);
    const bool vertical = IsVerticalFace(font);
    laid.shaper = std::make_shared<const CTextShaper>(qfont, vertical);
    const CTextShaper& shaper = *laid.shaper;

    QStringList& lines = laid.lines;
    SplitLines(lines, context);
    std::vector<int> leading;
    std::vector<int> trailing;
    CountBlanks(lines, leading, trailing);
    CFontMetricCache* cache = CFontMetricCache::Active();
    const int blankWidth = cache ? cache->GetBlankWidth(font) : 0;
    auto leadingOf = [&](size_t i) { return i < leading.size() ? leading[i] : 0; };
    auto trailingOf = [&](size_t i) { return i < trailing.size() ? trailing[i] : 0; };

    std::vector<int> widths;
    int maxWidth = 0;
    if (IsJustified()) {
        for (size_t i = 0; i < size_t(lines.size()); ++i) {
            QPainterPath alone;
            shaper.AddLine(alone, lines[qsizetype(i)], {0, 0}, TA_LEFT, charExtra);
            CGdiPath measured;
            measured.CaptureFrom(alone);
            measured.SetMargins(leadingOf(i) * blankWidth, 0, trailingOf(i) * blankWidth, 0);
            widths.push_back(measured.GetBoundRect().Width());
            maxWidth = std::max(maxWidth, widths.back());
        }
    }

    QPainterPath& path = laid.path;
    const bool arc = m_attr.m_bCircleText != 0;
    if (!arc) {
        const int step = TruncToInt(double(TruncToInt(m_attr.m_nLineExtra * m_dZoom)) - double(height));
        for (size_t i = 0; i < size_t(lines.size()); ++i) {
            const QString& line = lines[qsizetype(i)];
            int extra = charExtra;
            if (IsJustified()) {
                int n = MbsCharCount(line);
                if (n == 1)
                    n = 2;
                extra = n > 1 ? RoundToInt(double(maxWidth - widths[i]) / (n - 1) + m_attr.m_nCharExtra)
                              : m_attr.m_nCharExtra;
            }
            if (context && context->m_pCharExtras)
                context->m_pCharExtras->push_back(extra);
            // Computed wide: a damaged spacing must not overflow.
            const Point lineOrigin{m_rcPosition.left, TruncToInt(double(m_rcPosition.top) + double(step) * double(i))};
            const QPointF at(lineOrigin.x, lineOrigin.y);
            if (outlines)
                shaper.AddLine(path, line, at, GetTextAlign(), extra);
            else
                laid.glyphs |= shaper.LineBounds(line, at, GetTextAlign(), extra);
            if (context && context->m_pLineOrigins)
                context->m_pLineOrigins->push_back(lineOrigin);
        }
    } else if (!lines.isEmpty()) {
        QStringList chars;
        MbsSplitChars(lines[0], chars);
        Point centre = m_attr.m_ptCircleCenter;
        if (!m_bArcAnchorValid) {
            centre.x -= origin.left;
            centre.y -= origin.top;
        }
        centre = {TruncToInt(centre.x * m_dZoom), TruncToInt(centre.y * m_dZoom)};
        const Point anchor = GetArcAnchor();
        const double dx = anchor.x - centre.x;
        const double dy = anchor.y - centre.y;
        const double radius = std::sqrt(dx * dx + dy * dy);
        const double start = GetVectorAngle(TruncToInt(dx), TruncToInt(dy), 0, 0);
        double current = start;
        const bool outward = m_attr.m_nCurveDirection == 0;
        for (const QString& c : chars) {
            const double a = ArcTextCharAngle(shaper, radius, c, charExtra);
            const double escapement = outward ? (current + a / 2 + kPi / 2) * kArcEscapementFactor
                                              : (current - kPi / 2 - a / 2) * kArcEscapementFactor;
            const double glyphRadius = outward ? radius - height : radius;
            const QPointF at(centre.x + TruncToInt(std::cos(current) * glyphRadius),
                             centre.y + TruncToInt(std::sin(current) * glyphRadius));
            QPainterPath glyph;
            shaper.AddLine(glyph, c, {0, 0}, TA_LEFT, charExtra);
            QTransform t;
            t.translate(at.x(), at.y());
            t.rotate(-TruncToInt(escapement) / 10.0);
            path.addPath(t.map(glyph));
            current = outward ? current + a : current - a;
        }
        m_dArcSweep = current - start;
        m_dArcRadius = radius;
    }
    if (outlines || arc)
        laid.glyphs = path.controlPointRect();
    if (!arc && !leading.empty() && !trailing.empty()) {
        const int minLeading = *std::min_element(leading.begin(), leading.end());
        const int minTrailing = *std::min_element(trailing.begin(), trailing.end());
        laid.margins = {minLeading * blankWidth, 0, minTrailing * blankWidth, 0};
    }
    return laid;
}

Rect CNolText::GetGlyphExtent(CViewContext* context)
{
    // Laid out as at zoom 1, in sticker coordinates, whatever view is
    // drawing; the results of the last real layout stay.
    const double zoom = m_dZoom;
    const double sweep = m_dArcSweep;
    const double radius = m_dArcRadius;
    m_dZoom = 1.0;
    const int mode = GetLayoutMode();
    const LaidOutText laid = LayOutGlyphs(m_logFont.lfHeight, Rect{}, context, mode == layoutArc);
    m_dZoom = zoom;
    m_dArcSweep = sweep;
    m_dArcRadius = radius;
    if (mode == layoutStretched || mode == layoutMirrored || laid.glyphs.isNull())
        return m_rcPosition;  // fitted into the rectangle
    QRectF glyphs = laid.Bounds();
    if (mode == layoutRotatable) {
        const Rect& pos = m_rcPosition;
        glyphs.translate(GetAlignOffset(glyphs, pos));
        // Turned with the text about its rectangle's centre.
        QTransform turn;
        turn.translate((pos.left + pos.right) / 2.0, (pos.top + pos.bottom) / 2.0);
        turn.rotate(-GetAngle() * 180.0 / kPi);
        turn.translate(-(pos.left + pos.right) / 2.0, -(pos.top + pos.bottom) / 2.0);
        glyphs = turn.mapRect(glyphs);
    }
    return {TruncToInt(std::floor(glyphs.left())), TruncToInt(std::floor(glyphs.top())),
            TruncToInt(std::ceil(glyphs.right())), TruncToInt(std::ceil(glyphs.bottom()))};
}

void CNolText::RecalcExtent(CViewContext* context)
{
    const Rect zero;
    if (m_attr.m_bCircleText) {
        // The position's top-left is the arc's anchor: it keeps its place,
        // or every recomputation would move the text along its circle.
        CGdiPath path;
        LayoutText(m_logFont.lfHeight, path, zero, context);
        m_rcExtent = path.GetBoundRect();
        m_rcPosition = {m_rcPosition.left, m_rcPosition.top, m_rcPosition.left + m_rcExtent.Width(),
                        m_rcPosition.top + m_rcExtent.Height()};
        m_rcOutline = m_rcPosition;
        return;
    }
    CGdiPath path;
    if (!m_attr.m_bKeepAspect) {
        const Point topLeft{m_rcPosition.left, m_rcPosition.top};
        LayoutText(m_logFont.lfHeight, path, zero, context);
        const Rect bounds = path.GetBoundRect();
        path.Rotate(AngleToRadians(-m_logFont.lfEscapement, 3600), (bounds.left + bounds.right) / 2,
                    (bounds.top + bounds.bottom) / 2);
        const Rect turned = path.GetBoundRect();
        m_rcPosition = {topLeft.x, topLeft.y, topLeft.x + turned.Width(), topLeft.y + turned.Height()};
    } else {
        LayoutText(m_logFont.lfHeight, path, zero, context);
        Rect bounds = path.GetBoundRect();
        InflateRect(bounds, 1, 1);
        m_rcPosition = bounds;
    }
    m_rcOutline = m_rcPosition;
}
