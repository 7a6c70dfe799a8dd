#include "document/StickerPicture.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/Dib.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"

#include <QPainter>

namespace StickerPicture {

QPainterPath ShapeClip(const CPaperInfo* block, const Rect& sticker)
{
    if (!block || block->IsRectangle()
        || CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("IgnorePaperState"), 0) != 0)
        return {};
    return StickerShapePath(*block, sticker.left, sticker.top, sticker.right, sticker.bottom);
}

void WhitenOutside(QPainter* dc, const Rect& sticker, const QPainterPath& shape)
{
    if (!dc || shape.isEmpty())
        return;
    // The rectangle and the shape filled even-odd: what lies in the
    // rectangle only, and the shape's holes. The heart's lobes reach beyond
    // the rectangle, which the clip keeps white-free.
    const Rect box = NormalizeRect(sticker);
    const QRectF rect(box.left, box.top, box.Width(), box.Height());
    QPainterPath outside;
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(rect);
    outside.addPath(shape);
    dc->save();
    dc->setClipRect(rect, Qt::IntersectClip);
    dc->fillPath(outside, Qt::white);
    dc->restore();
}

void DrawPicture(QPainter* dc, const Rect& dest, const Rect& source, const CDib& picture)
{
    if (!dc || !picture.IsValid())
        return;
    if (dc->testRenderHint(QPainter::SmoothPixmapTransform))
        picture.Draw(dc, source, dest);
    else
        picture.DrawFast(dc, dest, source);
}

void Draw(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
          const CDib& picture)
{
    if (!dc || !picture.IsValid())
        return;
    const QPainterPath shape = ShapeClip(block, sticker);
    dc->save();
    if (!shape.isEmpty())
        dc->setClipPath(shape, Qt::IntersectClip);
    DrawPicture(dc, dest, source, picture);
    dc->restore();
    WhitenOutside(dc, sticker, shape);
}

} // namespace StickerPicture
