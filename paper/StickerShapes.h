#pragma once
// A block's sticker shape drawn into a rectangle (filled, outlined or as a
// clipping mask), its ruled lines, and the placement and clipping of a
// sticker's picture that depend on the block.
//
// The shape is drawn with the painter's pen and brush; a white brush marks a
// mask drawing, in which the holes of the CD shapes come out black and the
// heart is filled. Rectangles are device rectangles (l, t, r, b); a
// rectangle whose top lies below its bottom serves device spaces with y up.

#include "imaging/BitmapInfo.h"
#include "platform/WinTypes.h"

#include <QPainterPath>
#include <QString>

class CPaperInfo;
class QPainter;

namespace StickerShape {
inline QString Circle() { return QStringLiteral("円形"); }
inline QString Diamond() { return QStringLiteral("ひし形"); }
inline QString Heart() { return QStringLiteral("ハート型"); }
inline QString CdLabel() { return QStringLiteral("CDラベル"); }
inline QString CardCdR() { return QStringLiteral("名刺型CD-R"); }
} // namespace StickerShape

void DrawShape(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b);
// The shape outlined with a solid pen of the colour and width, nothing filled.
void DrawOutline(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b, COLORREF color, int width);
// The shape white on black in (0, 0, |r - l|, |b - t|) at the painter's origin.
void DrawShapeMask(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b);

// The block's shape over the sticker rectangle as a clipping path (holes
// left out, the first row at the rectangle's top edge); empty when the
// picture is not cut to a shape: no block, a rectangular one, or the setting
// Paper/IgnorePaperState.
QPainterPath StickerClipPath(const CPaperInfo* block, const Rect& sticker);
// Whitens what lies inside the sticker rectangle but outside the shape.
void WhitenOutsideShape(QPainter& painter, const Rect& sticker, const QPainterPath& shape);

// The end points of ruled line i (from 0). `inner` says the rectangle is the
// sticker's inner area. False, and both points (0, 0), when the rectangle has
// no height or the block no width to measure the lines by.
bool GetLineEnds(const CPaperInfo& block, int i, int l, int t, int r, int b, bool inner, Point& start, Point& end);
// Every ruled line with a one-pixel pen of the colour.
void DrawLines(const CPaperInfo& block, QPainter& painter, int l, int t, int r, int b, COLORREF color, bool inner);

// Fits the rectangle to the block's inner aspect: mode 0 covers the
// rectangle, mode 1 fits inside it. False (rectangle unchanged) when nothing
// is left of it once negative coordinates are raised to 0.
bool FitPictureRect(const CPaperInfo* block, Rect& rect, int mode);
// Moves the edges in by the block's inner margins at `scale` units per millimetre.
void InsetRectByMargins(const CPaperInfo* block, Rect& rect, double scale);

// The sticker's picture drawn into the destination, cut to the block's shape
// by a clipping path and white outside the shape within the sticker
// rectangle (plain for rectangles, without a block, or with the setting
// Paper / IgnorePaperState).
void DrawStickerPicture(QPainter* painter, const Rect& destination, const Rect& source, const Rect& sticker,
                        const CPaperInfo* block, const BYTE* bits, const BITMAPINFO* header);
