// Painting a text object: the rotatable text with the system's glyph
// rendering in a turned font, and the stretched, mirrored and arc texts from
// their outline path, each with its decorations.

#include "objects/NolText.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "objects/ObjGeom.h"
#include "objects/TextShaper.h"
#include "objects/ViewContext.h"
#include "platform/Codepage932.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;

// Lines longer than this (in bytes) get a fast polyline outline on screen.
constexpr int kLongTextSquared = 2000;

void FrameRect(QPainter* painter, const Rect& rect, int width, COLORREF color)
{
    painter->save();
    QPen pen(ColorRefToQColor(color));
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
    painter->restore();
}

QTransform LineTransform(QPointF origin, int escapementTenths)
{
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.rotate(-escapementTenths / 10.0);
    return t;
}

// The nearest point on a whole pixel of the painter's device. Glyphs drawn
// from there lie alike on the screen and on paper, where the same step lands
// on a printer's dot, and the outline, taken in whole units, stays on them.
QPointF OnWholePixels(const QPainter& painter, QPointF point)
{
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !toDevice.isInvertible())
        return point;
    const QPointF device = toDevice.map(point);
    return toDevice.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

}  // namespace

void CNolText::SetSoftFromDecoration(CGdiPath& path, const CTextDecoration& decoration) const
{
    path.m_nTransparency = decoration.m_nTransparency;
    path.m_nBlur = RoundToInt(decoration.m_nBlur * m_dZoom);
    path.m_bSoft = (path.m_nTransparency != 0 || path.m_nBlur != 0) ? 1 : 0;
}

QPointF CNolText::GetAlignOffset(const QRectF& glyphs, const Rect& position) const
{
    // A text reads from left to right in its own frame, whatever its escapement.
    const double middle = (position.top + position.bottom) / 2.0 - glyphs.center().y();
    switch (m_attr.m_nTextLocation) {
    case CTextAttr::locLeft:
    case CTextAttr::locJustify:  // justified lines start at the left as well
        return {position.left - glyphs.left(), middle};
    case CTextAttr::locRight:
        return {position.right - glyphs.right(), middle};
    case CTextAttr::locCenter:
        return {(position.left + position.right) / 2.0 - glyphs.center().x(), middle};
    default:
        return {};
    }
}

void CNolText::Draw(QPainter* painter, CViewContext* context)
{
    if (!painter || !IsUsable(m_attr.m_strText))
        return;
    if (GetLayoutMode() == layoutRotatable)
        DrawRotatableText(painter, context);
    else
        DrawPathText(painter, context);
}

void CNolText::DrawPathText(QPainter* painter, CViewContext* context)
{
    const Rect source = context ? context->m_rcSource : Rect{};
    const bool arc = m_attr.m_bCircleText != 0;
    const Rect& pos = m_rcPosition;
    if (!arc) {
        if (m_attr.m_background.m_bEnabled)
            painter->fillRect(ToQRect(pos), ColorRefToQColor(m_attr.m_background.m_color));
        if (m_attr.m_frame.m_bEnabled) {
            const int w = TruncToInt(m_attr.m_frame.m_nWidth * m_dZoom);
            Rect framed = pos;
            InflateRect(framed, w / 2, w / 2);
            FrameRect(painter, framed, w, m_attr.m_frame.m_color);
        }
    }

    // The outline is built at twice its size and fitted down, for smoother curves.
    int height = GetDisplayFontHeight(context);
    if (!arc)
        height *= 2;
    CGdiPath p;
    LayoutText(height, p, source, context);
    if (!arc) {
        p.RotateToFit(AngleToRadians(-m_logFont.lfEscapement, 3600), pos.left, pos.top, pos.Width(), pos.Height());
        p.CenterAt((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
        p.m_dBold /= 2;  // the outline was fitted down from twice its size
    }
    CGdiPath q;
    p.CopyTo(q);
    q.m_dBold = p.m_dBold;
    if (!p.IsValid())
        return;
    if (m_attr.m_shadow.m_bEnabled) {
        const int d = std::abs(TruncToInt(m_attr.m_shadow.m_nWidth * m_dZoom));
        p.Offset(d, d);
        SetSoftFromDecoration(p, m_attr.m_shadow);
        const CPathStyle style(m_attr.m_shadow.m_color, m_attr.m_shadow.m_color, d);
        p.DrawSoft(painter, CGdiPath::modeFill, &style, context);
        p.Offset(-d, -d);
    }
    if (m_attr.m_outline.m_bEnabled) {
        const int w = std::abs(TruncToInt(m_attr.m_outline.m_nWidth * m_dZoom));
        const CPathStyle style(m_attr.m_outline.m_color, m_attr.m_fill.m_color, w);
        q.Draw(painter, CGdiPath::modeStrokeAndFill, &style);
    }
    SetSoftFromDecoration(q, m_attr.m_fill);
    const CPathStyle fill(m_attr.m_outline.m_color, m_attr.m_fill.m_color, 1);
    q.DrawSoft(painter, CGdiPath::modeFill, &fill, context);
    // The object's rectangle is left as it is: drawing never moves or grows it.
}

void CNolText::DrawRotatableText(QPainter* painter, CViewContext* context)
{
    CViewContext local;
    CViewContext* ctx = context ? context : &local;
    const Rect& pos = m_rcPosition;
    const double angle = m_logFont.lfEscapement * kPi / 1800;

    std::vector<Point> origins;
    std::vector<int> extras;
    ctx->m_pLineOrigins = &origins;
    ctx->m_pCharExtras = &extras;

    // Every text is laid out and placed by the bounds of its glyphs, as its
    // rectangle was measured: the glyphs lie inside the rectangle, and a
    // plain text and the same text with a decoration coincide (the cell's
    // top is not the ink's, and the character spacing counts for both). The
    // line origins lie in the text's own, unturned frame and are turned about
    // the rectangle's centre afterwards, so they are aligned in that frame.
    const LaidOutText laid = LayOutGlyphs(0, ctx->m_rcSource, ctx, false);
    // The lines are drawn with the glyphs that were placed: one font a draw.
    const CTextShaper& shaper = *laid.shaper;
    // Blanks alone have no glyphs to place: they stand at the rectangle.
    const QRectF glyphBounds = laid.glyphs.isNull() ? QRectF(pos.left, pos.top, pos.Width(), pos.Height()) : laid.Bounds();
    ctx->m_rcText = {TruncToInt(glyphBounds.left()), TruncToInt(glyphBounds.top()), TruncToInt(glyphBounds.right()),
                     TruncToInt(glyphBounds.bottom())};
    ctx->m_pLineOrigins = nullptr;
    const QPointF offset = GetAlignOffset(glyphBounds, pos);

    // The lines as laid out: their placeholders are expanded once a draw.
    const QStringList& lines = laid.lines;
    const int align = GetTextAlign();
    const CVector2D centre((pos.left + pos.right) / 2.0, (pos.top + pos.bottom) / 2.0);
    std::vector<QPointF> turned;
    for (const Point& origin : origins) {
        CVector2D at(origin.x + offset.x(), origin.y + offset.y());
        const CVector2D about = RotateVector(at, centre, GetAngle());
        turned.push_back(OnWholePixels(*painter, {about.x, about.y}));
    }
    auto extraOf = [&](size_t i) { return i < extras.size() ? extras[i] : 0; };
    // The outline is needed only by the decorations painted from it.
    const bool needOutline = m_attr.m_shadow.m_bEnabled || m_attr.m_outline.m_bEnabled
                             || (m_attr.m_fill.m_bEnabled && m_attr.m_fill.m_nBlur != 0);
    CGdiPath outline;
    if (needOutline) {
        QPainterPath glyphs;
        for (size_t i = 0; i < turned.size() && i < size_t(lines.size()); ++i) {
            QPainterPath line;
            shaper.AddLine(line, lines[qsizetype(i)], {0, 0}, align, extraOf(i));
            glyphs.addPath(LineTransform(turned[i], m_logFont.lfEscapement).map(line));
        }
        outline.CaptureFrom(glyphs);
        outline.m_dBold = shaper.BoldWidth();
    }
    ctx->m_pCharExtras = nullptr;

    const QRectF placed = glyphBounds.translated(offset);
    const Rect t{RoundToInt(placed.left()), RoundToInt(placed.top()), RoundToInt(placed.right()),
                 RoundToInt(placed.bottom())};
    CObjGeom frameGeom;
    frameGeom.SetRectAngle(t, angle);
    frameGeom.m_style.m_bPath = 1;
    if (m_attr.m_background.m_bEnabled && !m_attr.m_bCircleText) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(ColorRefToQColor(m_attr.m_background.m_color));
        frameGeom.DrawOutline(painter);
        painter->restore();
    }
    if (m_attr.m_frame.m_bEnabled && !m_attr.m_bCircleText) {
        painter->save();
        QPen pen(ColorRefToQColor(m_attr.m_frame.m_color));
        pen.setWidth(TruncToInt(m_attr.m_frame.m_nWidth * m_dZoom));
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        frameGeom.DrawOutline(painter);
        painter->restore();
    }
    auto outputLines = [&](Point shift, COLORREF color) {
        const QColor colour = ColorRefToQColor(color);
        for (size_t i = 0; i < turned.size() && i < size_t(lines.size()); ++i) {
            painter->save();
            const QPointF at = turned[i] + QPointF(shift.x, shift.y);
            painter->setTransform(LineTransform(at, m_logFont.lfEscapement), true);
            shaper.DrawLine(painter, lines[qsizetype(i)], {0, 0}, align, extraOf(i), colour);
            painter->restore();
        }
    };
    if (m_attr.m_shadow.m_bEnabled) {
        const int d = std::abs(TruncToInt(m_attr.m_shadow.m_nWidth * m_dZoom));
        const Point shift = PolarToPoint(d, DegreesToRadians(360 - m_attr.m_shadow.m_nAngle));
        // Painted from the outline even when plain: on paper only the text
        // itself is text, and a copied name does not come out twice.
        SetSoftFromDecoration(outline, m_attr.m_shadow);
        outline.Offset(shift.x, shift.y);
        const CPathStyle style(m_attr.m_outline.m_color, m_attr.m_shadow.m_color, d);
        outline.DrawSoft(painter, CGdiPath::modeFill, &style, ctx);
        outline.Offset(-shift.x, -shift.y);
    }
    if (m_attr.m_outline.m_bEnabled) {
        const int w = std::abs(TruncToInt(m_attr.m_outline.m_nWidth * m_dZoom));
        const CPathStyle style(m_attr.m_outline.m_color, m_attr.m_fill.m_color, w);
        const int64_t bytes = Codepage932::ByteLength(m_attr.m_strText);
        if (bytes * bytes > kLongTextSquared && !ctx->m_bPrecise)
            outline.DrawLines(painter, CGdiPath::modeStroke, &style);
        else
            outline.Draw(painter, CGdiPath::modeStroke, &style);
    }
    if (m_attr.m_fill.m_bEnabled) {
        if (m_attr.m_fill.m_nBlur == 0) {
            outputLines({0, 0}, m_attr.m_fill.m_color);
        } else {
            SetSoftFromDecoration(outline, m_attr.m_fill);
            const CPathStyle style(m_attr.m_fill.m_color, m_attr.m_fill.m_color, 0);
            outline.DrawSoft(painter, CGdiPath::modeFill, &style, ctx);
        }
    }
}
