// Drawing the objects of a list into a drawing context: plainly, through the
// transparency blend over the layer picture, or through an object's own mask.

#include "objects/ObjectList.h"

#include "common/Geometry.h"
#include "objects/ViewContext.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Room around an object's rectangle for what it draws beyond it (pen width,
// shadows, outline decorations) when only its part of the layer is blended.
constexpr int kBlendMargin = 8;

QImage As32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Each byte becomes (q x before + (256 - q) x after) / 256 with q = int(percent x 2.56).
// The sum stays below 65536, so the byte loop works in 16 bits, which the
// compiler turns into vector code: this loop is what a transparent object costs.
[[gnu::optimize("O3")]] void BlendRow(const uint8_t* __restrict b, uint8_t* __restrict a, int bytes, uint16_t q)
{
    const uint16_t r = uint16_t(256 - q);
    for (int i = 0; i < bytes; ++i)
        a[i] = uint8_t(uint16_t(q * b[i] + r * a[i]) >> 8);
}

void BlendInto(const QImage& before, uchar* after, qsizetype afterStride, int width, int height, int percent)
{
    const uint16_t q = uint16_t(int(std::clamp(percent, 0, 100) * 2.56));
    for (int y = 0; y < height; ++y)
        BlendRow(before.constScanLine(y), after + y * afterStride, width * 4, q);
}

bool Is32Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
}

QRect LayerRect(const QImage* layer) { return layer ? layer->rect() : QRect(); }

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

void CObjectList::DrawPlain(QPainter* painter, CNolObject* object, CViewContext* context)
{
    const double s = std::abs(SafeDivide(context->m_rcDest.Width(), context->m_rcSource.Width()));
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
    object->Draw(painter, context);
    context->m_pDC = savedDC;
    context->m_ptScroll = savedScroll;
    object->m_rcPosition = saved;
    object->m_pCurrentContext = nullptr;
    object->SetZoom(1.0);
}

void CObjectList::DrawTransparent(QPainter* painter, CNolObject* object, CViewContext* context)
{
    QImage* layer = context->m_pLayer;
    if (!layer || layer->isNull()) {
        DrawPlain(painter, object, context);
        return;
    }
    // Only the object's part of the layer takes part: its drawn rectangle
    // (with what it draws around it), turned, widened, mapped onto the layer.
    const double s = std::abs(SafeDivide(context->m_rcDest.Width(), context->m_rcSource.Width()));
    Rect moved = UnionRect(NormalizeRect(object->GetBoundingRect()), NormalizeRect(object->GetOuterRect()));
    OffsetRect(moved, -context->m_rcSource.left, -context->m_rcSource.top);
    Rect drawn = GetRotatedExtent(ScaleRect(moved.left, moved.top, moved.right, moved.bottom, s), object->GetAngle());
    InflateRect(drawn, kBlendMargin, kBlendMargin);
    const QTransform toLayer = painter->deviceTransform();
    const QRect region = toLayer.mapRect(ToQRect(drawn)).intersected(LayerRect(layer));
    if (region.isEmpty())
        return;
    const QImage before = As32(layer->copy(region));
    const QRectF clip = toLayer.inverted().mapRect(QRectF(region));

    if (painter->device() == layer && Is32Bit(*layer)) {
        // The painter draws straight into the layer: draw there, clipped to
        // the region, and blend the saved pixels back in place.
        painter->save();
        painter->setClipRect(clip, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        DrawPlain(painter, object, context);
        painter->restore();
        const qsizetype stride = layer->bytesPerLine();
        uchar* origin = layer->scanLine(region.y()) + region.x() * 4;
        BlendInto(before, origin, stride, region.width(), region.height(), object->m_nTransparency);
        return;
    }
    QImage after = before.copy();
    {
        QPainter p(&after);
        p.setRenderHints(painter->renderHints());
        p.setTransform(toLayer * QTransform::fromTranslate(-region.x(), -region.y()));
        DrawPlain(&p, object, context);
    }
    BlendInto(before, after.bits(), after.bytesPerLine(), after.width(), after.height(), object->m_nTransparency);
    painter->save();
    painter->resetTransform();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(toLayer.inverted().map(region.topLeft()), after);
    painter->restore();
}

void CObjectList::DrawSpecial(QPainter* painter, CNolObject* object, CViewContext* context, const Rect& viewRect,
                              int mode)
{
    QImage* layer = context->m_pLayer;
    if (!layer || layer->isNull())
        return;
    const double a = object->GetAngle();
    Rect R = viewRect;
    OffsetRect(R, -context->m_ptScroll.x, -context->m_ptScroll.y);
    const Rect fullE = GetRotatedExtent(R, a);
    const Rect layerRect{0, 0, layer->width(), layer->height()};
    Rect E = fullE;
    Rect cut{};
    if (!RectInsideInflated(E, layerRect, 0)) {
        E = IntersectRect(E, layerRect);
        GetRectMargins(fullE, E, cut);
        if (E.IsEmpty())
            return;
    }
    QImage under = As32(layer->copy(ToQRect(E)));

    // The object alone, drawn over the layer's part under it, at the origin.
    QImage pic(std::max(1, R.Width()), std::max(1, R.Height()), QImage::Format_RGB32);
    pic.fill(Qt::white);
    {
        QPainter p(&pic);
        p.drawImage(0, 0, layer->copy(ToQRect(R)));
        const Rect bound = object->GetBoundingRect();
        const Rect savedSource = context->m_rcSource;
        const Rect savedPosition = object->m_rcPosition;
        OffsetRect(object->m_rcPosition, -bound.left, -bound.top);
        context->m_rcSource = {0, 0, savedSource.Width(), savedSource.Height()};
        DrawPlain(&p, object, context);
        context->m_rcSource = savedSource;
        object->m_rcPosition = savedPosition;
    }
    std::unique_ptr<QImage> mask;
    object->RenderSpecial(mask, context);
    if (!mask || mask->isNull())
        return;
    QImage maskCut = mask->convertToFormat(QImage::Format_Grayscale8);
    auto cutImage = [&](const QImage& img) {
        return img.copy(cut.left, cut.top, img.width() - cut.left - cut.right, img.height() - cut.top - cut.bottom);
    };
    if (!(cut == Rect{}))
        maskCut = cutImage(maskCut);

    // Pic turned by the angle onto the extent, uncovered pixels white.
    QImage turned(fullE.Width(), fullE.Height(), QImage::Format_RGB32);
    turned.fill(Qt::white);
    {
        QPainter p(&turned);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.translate(fullE.Width() / 2.0, fullE.Height() / 2.0);
        p.rotate(-a * 180.0 / M_PI);
        p.drawImage(QPointF(-pic.width() / 2.0, -pic.height() / 2.0), pic);
    }
    if (!(cut == Rect{}))
        turned = cutImage(turned);
    if (turned.size() != under.size() || maskCut.size() != under.size())
        return;
    for (int y = 0; y < under.height(); ++y) {
        QRgb* u = reinterpret_cast<QRgb*>(under.scanLine(y));
        const QRgb* pc = reinterpret_cast<const QRgb*>(turned.constScanLine(y));
        const uchar* m = maskCut.constScanLine(y);
        for (int x = 0; x < under.width(); ++x) {
            if (mode == CNolObject::renderMaskCopy) {
                // The mask marks what stays of the layer; elsewhere the object.
                if (m[x] == 0)
                    u[x] = pc[x];
                continue;
            }
            if (m[x] == 0) {
                u[x] = pc[x];
                continue;
            }
            const int mm = m[x];
            auto mix = [&](int picValue, int underValue) { return ((255 - mm) * picValue + underValue * mm) / 256; };
            u[x] = qRgb(mix(qRed(pc[x]), qRed(u[x])), mix(qGreen(pc[x]), qGreen(u[x])),
                        mix(qBlue(pc[x]), qBlue(u[x])));
        }
    }
    painter->drawImage(E.left, E.top, under);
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
