#include "imaging/StickerPlacement.h"

#include "common/Geometry.h"

#include <cmath>
#include <cstdlib>

void FlipRectInPicture(Rect& rect, const StickerPrintPlacement& sticker, const QString& mode)
{
    if (mode != QLatin1String("p"))
        return;
    const int height = sticker.pictureSize.cy;
    const int top = rect.top;
    rect.top = height - rect.bottom;
    rect.bottom = height - top;
}

namespace {

// trunc(clipped x destination length / source length), the product in single
// precision; 0 for a source of no length, which has no share to move by.
int ClippedShare(int clipped, int destinationLength, int sourceLength)
{
    if (sourceLength == 0)
        return 0;
    const float product = float(std::abs(clipped)) * float(destinationLength);
    return TruncToInt(product / float(std::abs(sourceLength)));
}

} // namespace

void ClipRectsToBounds(Rect& destination, Rect& source, int rightBound, int bottomBound)
{
    if (source.top < 0) {
        destination.top += ClippedShare(source.top, destination.Height(), source.Height());
        source.top = 0;
    }
    if (source.left < 0) {
        destination.left += ClippedShare(source.left, destination.Width(), source.Width());
        source.left = 0;
    }
    if (source.right > rightBound) {
        destination.right -= ClippedShare(source.right - rightBound, destination.Width(), source.Width());
        source.right = rightBound;
    }
    if (source.bottom > bottomBound) {
        destination.bottom -= ClippedShare(source.bottom - bottomBound, destination.Height(), source.Height());
        source.bottom = bottomBound;
    }
}

void ApplyAlignOffset(Rect& rect, const Rect& bounds, int alignCode, int percentX, int percentY)
{
    const int gapX = TruncToInt((bounds.Width() - rect.Width() * percentX * 0.01f) * 0.5);
    const int gapY = TruncToInt((bounds.Height() - rect.Height() * percentY * 0.01f) * 0.5);
    switch (alignCode) {
    case 1: OffsetRect(rect, gapX, 0); break;
    case -1: OffsetRect(rect, -gapX, 0); break;
    case 2: OffsetRect(rect, 0, gapY); break;
    case -2: OffsetRect(rect, 0, -gapY); break;
    default: break;
    }
}

void ApplyPrintOffset(Rect& picture, const Rect& sticker, const StickerPrintPlacement& settings, double scale)
{
    if (!settings.usePosition) {
        ApplyAlignOffset(picture, sticker, settings.printAlign, TruncToInt(settings.scaleX * 100),
                         TruncToInt(settings.scaleY * 100));
    } else {
        OffsetRect(picture, TruncToInt(settings.printLeftMm * std::abs(scale)), TruncToInt(settings.printTopMm * scale));
    }
    if (settings.useSize == 1 && settings.fitMode != 1) {
        const int cx = (picture.left + picture.right) / 2;
        const int cy = (picture.top + picture.bottom) / 2;
        const int width = TruncToInt(std::abs(picture.Width()) * settings.scaleX);
        const int height = TruncToInt(std::abs(picture.Height()) * settings.scaleY);
        const int q = scale < 0 ? -1 : 1;
        picture = Rect{cx - width / 2, cy - (height * q) / 2, cx + width / 2, cy + (height * q) / 2};
    }
}
