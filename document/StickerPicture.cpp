#include "document/StickerPicture.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/Dib.h"
#include "paper/PaperInfo.h"

#include <QPainter>
#include <QPainterPath>

namespace StickerPicture {

namespace {

bool NeedsClip(const CPaperInfo* block)
{
    if (!block || block->IsRectangle())
        return false;
    return CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("IgnorePaperState"), 0) == 0;
}

// Everything inside the sticker rectangle but outside its shape turns white.
void WhiteOutsideShape(QPainter* dc, const Rect& sticker)
{
    const QRectF outline(ToQRect(NormalizeRect(sticker)));
    QPainterPath outside;
    outside.addRect(outline);
    QPainterPath shape;
    shape.addEllipse(outline);
    outside = outside.subtracted(shape);
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing);
    dc->fillPath(outside, Qt::white);
    dc->restore();
}

} // namespace

void Draw(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
          const CDib& picture)
{
    if (!dc || !picture.IsValid())
        return;
    picture.Draw(dc, source, dest);
    if (NeedsClip(block))
        WhiteOutsideShape(dc, sticker);
}

void DrawImage(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
               const QImage& picture)
{
    if (!dc || picture.isNull())
        return;
    dc->drawImage(QRectF(ToQRect(NormalizeRect(dest))), picture, QRectF(ToQRect(NormalizeRect(source))));
    if (NeedsClip(block))
        WhiteOutsideShape(dc, sticker);
}

} // namespace StickerPicture
