#pragma once
// Placing a sticker's picture inside the sticker for the previews and for
// printing.
//
// The sticker record itself belongs to the document; these helpers read only
// what StickerPrintPlacement carries, which the sticker fills from its fields.

#include "platform/WinTypes.h"

#include <QString>

// What the placement helpers read of a sticker.
struct StickerPrintPlacement {
    Size pictureSize;          // the sticker's picture (or plain background) in pixels
    int usePosition = 0;       // print at the fixed position instead of the alignment
    int useSize = 0;           // 1: apply the two scale factors
    int printLeftMm = 0;       // fixed print position, horizontal
    int printTopMm = 0;        // fixed print position, vertical
    int printAlign = 0;        // -2 top, -1 left, 0 centre, 1 right, 2 bottom
    int fitMode = 0;           // 1: the picture fills the whole sticker
    float scaleX = 1.0f;       // 1.0 = 100 %
    float scaleY = 1.0f;
};

// Mode "p": top and bottom become H - bottom and H - top (H the height of the
// sticker's picture), giving the stored bottom-up rows of a top-down
// rectangle. Any other mode leaves the rectangle. (Our drawing takes top-down
// source rectangles everywhere, so callers need this only for stored rows.)
void FlipRectInPicture(Rect& rect, const StickerPrintPlacement& sticker, const QString& mode);

// Clips the source to 0..rightBound across and 0..bottomBound down, moving
// the destination's matching edges by the clipped share of the source.
void ClipRectsToBounds(Rect& destination, Rect& source, int rightBound, int bottomBound);

// Moves the picture rectangle (centred in the bounds) against one side:
// 1 right, -1 left, 2 bottom, -2 top; any other code leaves it in place.
void ApplyAlignOffset(Rect& rect, const Rect& bounds, int alignCode, int percentX, int percentY);

// Puts the picture rectangle where the sticker's print settings say, at
// `scale` device units per millimetre (a negative scale turns the vertical axis).
void ApplyPrintOffset(Rect& picture, const Rect& sticker, const StickerPrintPlacement& settings, double scale);
