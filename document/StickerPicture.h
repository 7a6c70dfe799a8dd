#pragma once
// Putting a sticker's picture into the sticker's shape on the device: the
// shape becomes a clipping path (vector output on paper), and the part
// outside the shape but inside the sticker rectangle stays white, on screen
// and on paper.

#include "platform/WinTypes.h"

#include <QPainterPath>

class CDib;
class CPaperInfo;
class QPainter;

namespace StickerPicture {

// The shape of the block over the sticker rectangle, or an empty path when
// the picture is not cut to a shape: no block, a rectangular one, or the
// setting Paper/IgnorePaperState.
QPainterPath ShapeClip(const CPaperInfo* block, const Rect& sticker);
// Whitens what lies inside the sticker rectangle but outside the shape.
void WhitenOutside(QPainter* dc, const Rect& sticker, const QPainterPath& shape);

// The picture's `source` part (picture pixels, y downward) onto `dest`,
// smooth unless the painter asks otherwise.
void DrawPicture(QPainter* dc, const Rect& dest, const Rect& source, const CDib& picture);
// `source` onto `dest` cut to the shape of the block over `sticker` (the
// sticker's whole outline on the device).
void Draw(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker, const CPaperInfo* block,
          const CDib& picture);

} // namespace StickerPicture
