// Drawing the objects of a list into a drawing context: plainly, at their
// transparency, or through an object's own mask. Everything is drawn
// straight onto the device where that gives the same picture; what has to be
// composited goes through a layer of the object's visible area only, put
// over what lies beneath without reading it back, so that the same drawing
// serves the screen, the previews and a printer.

#include "objects/ObjectList.h"

#include "common/Geometry.h"
#include "imaging/DrawHelpers.h"
#include "objects/GdiPath.h"
#include "objects/NolImage.h"
#include "objects/NolText.h"
#include "objects/ObjectLayer.h"
#include "objects/ViewContext.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Room around an object's rectangle for what it draws beyond it (pen width,
// shadows, outline decorations, a blurred edge) when only its area is composited.
constexpr int kBlendMargin = 8 + CGdiPath::kMaxBlur;

// The weight the drawn object keeps over what lies beneath: the blend of
// each byte as (q x before + (256 - q) x after) / 256, q = int(percent x 2.56).
double OpacityOfTransparency(int percent)
{
    const int q = int(std::clamp(percent, 0, 100) * 2.56);
    return (256 - q) / 256.0;
}

double ScaleOf(const CViewContext* context)
{
    return std::abs(SafeDivide(context->m_rcDest.Width(), context->m_rcSource.Width()));
}

// An object's rectangle mapped as the plain drawing maps its position.
Rect MappedRect(const Rect& rect, const CViewContext* context)
{
    Rect moved = rect;
    OffsetRect(moved, -context->m_rcSource.left, -context->m_rcSource.top);
    return ScaleRect(moved.left, moved.top, moved.right, moved.bottom, ScaleOf(context));
}

bool IsImage(const CNolObject* object)
{
    return object->m_strType == CNolImage::Tag();
}

// Premultiplied pixels of the layer times the mask's coverage: the mask
// (white = what lies beneath shows, grey = opaque to that degree) drawn over
// the extent in the layer's grid.
void ApplyMask(CObjectLayer& layer, const QImage& mask, const Rect& extent, bool copyMode)
{
    QImage coverage(layer.Image().size(), QImage::Format_RGB32);
    if (coverage.isNull())
        return;
    coverage.fill(Qt::white);
    {
        QPainter p(&coverage);
        p.setTransform(layer.Transform());
        p.drawImage(ToQRect(extent), mask);
    }
    QImage& image = layer.Image();
    for (int y = 0; y < image.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qRed(m[x]);
            // The copy mode keeps the object only where the mask is black.
            const int a = copyMode ? (grey == 0 ? 255 : 0) : 255 - grey;
            const QRgb c = px[x];
            px[x] = qRgba(qRed(c) * a / 255, qGreen(c) * a / 255, qBlue(c) * a / 255, qAlpha(c) * a / 255);
        }
    }
}

} // namespace

void CObjectList::Draw(QPainter* painter, CViewContext* context)
{
    if (!painter || !context)
        return;
    for (CNolObject* object : m_objects) {
        const Rect r = object->GetViewRect(context);
        if (r.IsEmpty() && object->m_strType != QStringLiteral("NOLLINE"))
            continue;
        const int mode = object->GetRenderMode();
        if (mode == CNolObject::renderPlain)
            DrawPlain(painter, object, context);
        else if (mode == CNolObject::renderTransparent)
            DrawTransparent(painter, object, context);
        else
            DrawSpecial(painter, object, context, r, mode);
    }
    if (!m_objects.empty())
        DrawSelection(painter, context, context->m_nSelectMode, 1.0);
}

void CObjectList::DrawMapped(QPainter* painter, CNolObject* object, CViewContext* context,
                             const std::function<void()>& draw)
{
    const double s = ScaleOf(context);
    const Rect saved = object->m_rcPosition;
    const Point savedScroll = context->m_ptScroll;
    QPainter* savedDC = context->m_pDC;
    Rect moved = saved;
    OffsetRect(moved, -context->m_rcSource.left, -context->m_rcSource.top);
    object->m_rcPosition = ScaleRect(moved.left, moved.top, moved.right, moved.bottom, s);
    object->SetZoom(s);
    object->m_pCurrentContext = context;
    context->m_rcText = {};
    context->m_ptScroll = {};
    context->m_pDC = painter;
    draw();
    context->m_pDC = savedDC;
    context->m_ptScroll = savedScroll;
    object->m_rcPosition = saved;
    object->m_pCurrentContext = nullptr;
    object->SetZoom(1.0);
}

void CObjectList::DrawPlain(QPainter* painter, CNolObject* object, CViewContext* context)
{
    DrawMapped(painter, object, context, [&] { object->Draw(painter, context); });
}

void CObjectList::DrawTransparent(QPainter* painter, CNolObject* object, CViewContext* context)
{
    const double opacity = OpacityOfTransparency(object->m_nTransparency);
    if (IsImage(object)) {
        // One picture: nothing of it lies over itself, so the painter's
        // opacity is the blend, and the picture keeps its own resolution.
        painter->save();
        painter->setOpacity(painter->opacity() * opacity);
        DrawPlain(painter, object, context);
        painter->restore();
        return;
    }
    // The object's area (its drawn rectangle with what it draws around it,
    // turned) as one layer, so that its parts blend once, as a whole.
    Rect drawn = UnionRect(NormalizeRect(object->GetBoundingRect()), NormalizeRect(object->GetOuterRect()));
    drawn = GetRotatedExtent(MappedRect(drawn, context), object->GetAngle());
    if (auto* text = dynamic_cast<CNolText*>(object)) {
        // Its placeholders take this sticker's values, which may run longer
        // than the text its rectangles were measured with.
        Rect glyphs = text->GetGlyphExtent(context);
        const int decorations = text->GetDecorationExtent(1.0).cx;
        InflateRect(glyphs, decorations, decorations);
        drawn = UnionRect(drawn, MappedRect(glyphs, context));
    }
    InflateRect(drawn, kBlendMargin, kBlendMargin);
    CObjectLayer layer(*painter, QRectF(ToQRect(drawn)), context->m_dLayerShare);
    if (layer.IsNull())
        return;
    {
        QPainter p;
        layer.Begin(p);
        DrawPlain(&p, object, context);
    }
    layer.DrawOnto(*painter, opacity);
}

void CObjectList::DrawSpecial(QPainter* painter, CNolObject* object, CViewContext* context, const Rect& viewRect,
                              int mode)
{
    if (IsImage(object)) {
        // A picture cut to a shape, keyed or turned is drawn straight onto
        // the device at its own resolution.
        auto* image = static_cast<CNolImage*>(object);
        DrawMapped(painter, object, context, [&] { image->DrawMasked(painter, context); });
        return;
    }
    // Any other kind: the object turned by its angle into a layer over the
    // extent, cut by the mask the object makes.
    const double a = object->GetAngle();
    Rect R = viewRect;
    OffsetRect(R, -context->m_ptScroll.x, -context->m_ptScroll.y);
    const Rect extent = GetRotatedExtent(R, a);
    CObjectLayer layer(*painter, QRectF(ToQRect(extent)), context->m_dLayerShare);
    if (layer.IsNull())
        return;
    std::unique_ptr<QImage> mask;
    object->RenderSpecial(mask, context);
    if (!mask || mask->isNull())
        return;
    {
        QPainter p;
        layer.Begin(p);
        TurnAbout(p, R, a);
        DrawPlain(&p, object, context);
    }
    ApplyMask(layer, *mask, extent, mode == CNolObject::renderMaskCopy);
    layer.DrawOnto(*painter);
}

void CObjectList::DrawSelection(QPainter* painter, CViewContext* context, int mode, double zoom)
{
    if (mode == 0 || !painter)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        CNolObject* object = m_objects[size_t(i)];
        const bool selected = IsSelected(i);
        if (mode == 2 ? object->m_bLock != 0 : !selected)
            continue;
        const double previousZoom = object->m_dZoom;
        object->SetZoom(zoom);
        object->SetSelected(selected ? TRUE_ : FALSE_);
        object->DrawSelection(painter, context);
        object->SetSelected(FALSE_);
        object->SetZoom(previousZoom);
    }
}
