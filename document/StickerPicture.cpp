#include "document/StickerPicture.h"

#include "imaging/Dib.h"
#include "paper/StickerShapes.h"

#include <QImage>

namespace StickerPicture {

void Draw(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
          const CDib& picture)
{
    if (!dc || !picture.IsValid())
        return;
    DrawStickerPicture(dc, dest, source, sticker, block, picture.GetBits(), picture.GetBitmapInfo());
}

void DrawImage(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
               const QImage& picture)
{
    if (!dc || picture.isNull())
        return;
    const CDib dib = CDib::FromQImage(picture);
    Draw(dc, dest, source, sticker, block, dib);
}

} // namespace StickerPicture
