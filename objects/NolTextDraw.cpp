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

QTransform LineTransform(Point origin, int escapementTenths)
{
    QTransform t;
    t.translate(origin.x, origin.y);
    t.rotate(-escapementTenths / 10.0);
    return t;
}

}  // namespace

void CNolText::SetSoftFromDecoration(CGdiPath& path, const CTextDecoration& decoration) const
{
    path.m_nTransparency = decoration.m_nTransparency;
    path.m_nBlur = RoundToInt(decoration.m_nBlur * m_dZoom);
    path.m_bSoft = (path.m_nTransparency != 0 || path.m_nBlur != 0) ? 1 : 0;
}

BOOL CNolText::IsSimpleText() const
{
    const CTextAttr& a = m_attr;
    const bool noBackground = !a.m_background.m_bEnabled || a.m_bCircleText;
    const bool noFrame = !a.m_frame.m_bEnabled || a.m_bCircleText;
    return noBackground && noFrame && !a.m_shadow.m_bEnabled && !a.m_outline.m_bEnabled
           && !(a.m_fill.m_bEnabled && a.m_fill.m_nBlur != 0) && a.m_nLineExtra == 0 && !HasLineBreak();
}

Point CNolText::GetAlignOffset(const CObjGeom& object, const CObjGeom& text, const Rect& position) const
{
    auto difference = [&](int handle) {
        const Point a = object.GetHandlePoint(handle);
        const Point b = text.GetHandlePoint(handle);
        return Point{a.x - b.x, a.y - b.y};
    };
    const bool upright = m_logFont.lfEscapement == 900 || m_logFont.lfEscapement == 2700;
    switch (m_attr.m_nTextLocation) {
    case CTextAttr::locLeft:
        return difference(upright ? 3 : 7);
    case CTextAttr::locRight:
        return difference(5);
    case CTextAttr::locCenter:
        return {(position.left + position.right) / 2 - text.m_x, (position.top + position.bottom) / 2 - text.m_y};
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
    }
    CGdiPath q;
    p.CopyTo(q);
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
    CObjGeom objectGeom;
    objectGeom.SetRectAngle(pos, angle);

    std::vector<Point> origins;
    std::vector<int> extras;
    ctx->m_pLineOrigins = &origins;
    ctx->m_pCharExtras = &extras;

    const int displayHeight = GetDisplayFontHeight(ctx);
    const LOGFONT font = LayoutFont(displayHeight);
    const CTextShaper shaper(LogFontToQFont(font), IsVerticalFace(font));

    CGdiPath outline;
    Rect r;
    const bool simple = IsSimpleText();
    if (simple) {
        origins.push_back({pos.left, pos.top});
        extras.push_back(0);
        r = pos;
    } else {
        LayoutText(GetAngle() == 0.0 ? 0 : displayHeight, outline, ctx->m_rcSource, ctx);
        r = outline.GetBoundRect();
    }
    ctx->m_rcText = r;
    ctx->m_pLineOrigins = nullptr;
    CObjGeom textGeom;
    textGeom.Set((r.left + r.right) / 2, (r.top + r.bottom) / 2, r.Width(), r.Height(), angle);
    const Point offset = GetAlignOffset(objectGeom, textGeom, pos);
    outline.Clear();

    QStringList lines;
    SplitLines(lines, ctx);
    const int align = GetTextAlign();
    const Point centre{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
    std::vector<Point> turned;
    for (size_t i = 0; i < origins.size(); ++i)
        turned.push_back(RotatePoint(origins[i].x + offset.x, origins[i].y + offset.y, centre.x, centre.y, GetAngle()));
    auto extraOf = [&](size_t i) { return i < extras.size() ? extras[i] : 0; };
    // The outline is needed only by the decorations painted from it.
    const bool needOutline = (m_attr.m_shadow.m_bEnabled && (m_attr.m_shadow.m_nBlur || m_attr.m_shadow.m_nTransparency))
                             || m_attr.m_outline.m_bEnabled
                             || (m_attr.m_fill.m_bEnabled && m_attr.m_fill.m_nBlur != 0);
    if (!simple && needOutline) {
        QPainterPath glyphs;
        for (size_t i = 0; i < turned.size() && i < size_t(lines.size()); ++i) {
            QPainterPath line;
            shaper.AddLine(line, lines[qsizetype(i)], {0, 0}, align, extraOf(i));
            glyphs.addPath(LineTransform(turned[i], m_logFont.lfEscapement).map(line));
        }
        outline.CaptureFrom(glyphs);
    }
    ctx->m_pCharExtras = nullptr;

    Rect t = RectFromCenter((r.left + r.right) / 2 + offset.x, (r.top + r.bottom) / 2 + offset.y, r.Width(), r.Height());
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
            const Point at{turned[i].x + shift.x, turned[i].y + shift.y};
            painter->setTransform(LineTransform(at, m_logFont.lfEscapement), true);
            shaper.DrawLine(painter, lines[qsizetype(i)], {0, 0}, align, extraOf(i), colour);
            painter->restore();
        }
    };
    if (m_attr.m_shadow.m_bEnabled) {
        const int d = std::abs(TruncToInt(m_attr.m_shadow.m_nWidth * m_dZoom));
        const Point shift = PolarToPoint(d, DegreesToRadians(360 - m_attr.m_shadow.m_nAngle));
        SetSoftFromDecoration(outline, m_attr.m_shadow);
        if (outline.m_bSoft) {
            outline.Offset(shift.x, shift.y);
            const CPathStyle style(m_attr.m_outline.m_color, m_attr.m_shadow.m_color, d);
            outline.DrawSoft(painter, CGdiPath::modeFill, &style, ctx);
            outline.Offset(-shift.x, -shift.y);
        } else {
            // A plain shadow is the glyphs again in the shadow colour: the same
            // shape as the outline, painted through the glyph cache.
            outputLines(shift, m_attr.m_shadow.m_color);
        }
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
