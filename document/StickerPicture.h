#pragma once
// Putting a sticker's picture (or its rendered layer) into the sticker's
// shape on the device: the part outside the shape but inside the sticker
// rectangle stays white, on screen and on paper.

#include "platform/WinTypes.h"

class CDib;
class CPaperInfo;
class QImage;
class QPainter;

namespace StickerPicture {

// `source` in picture pixels (y downward) onto `dest`; `sticker` is the
// sticker's whole outline on the device. No block, a rectangular one or the
// setting Paper/IgnorePaperState draw the picture unclipped.
void Draw(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
          const CDib& picture);
void DrawImage(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
               const QImage& picture);

} // namespace StickerPicture
