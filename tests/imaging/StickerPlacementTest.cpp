// Placing a sticker's picture: clipping, alignment, print offsets and the
// shape mask over the picture.

#include "imaging/Dib.h"
#include "imaging/StickerPlacement.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(StickerPlacement, FlipRectInPictureOnlyForPrinting)
{
    StickerPrintPlacement sticker;
    sticker.pictureSize = Size{100, 80};
    Rect rect{10, 5, 50, 30};
    FlipRectInPicture(rect, sticker, "");
    EXPECT_EQ(rect, (Rect{10, 5, 50, 30}));
    FlipRectInPicture(rect, sticker, "p");
    EXPECT_EQ(rect, (Rect{10, 50, 50, 75}));
}

TEST(StickerPlacement, ClipRectsToBoundsMovesTheDestinationByTheClippedShare)
{
    struct Case {
        Rect source, destination;
        int right, bottom;
        Rect clippedSource, movedDestination;
    } cases[] = {
        {{-10, 0, 90, 50}, {0, 0, 200, 100}, 100, 50, {0, 0, 90, 50}, {20, 0, 200, 100}},
        {{0, -25, 100, 75}, {0, 0, 100, 100}, 100, 50, {0, 0, 100, 50}, {0, 25, 100, 75}},
        {{0, 0, 150, 50}, {0, 0, 300, 100}, 100, 50, {0, 0, 100, 50}, {0, 0, 200, 100}},
        {{0, 0, 10, 10}, {0, 0, 20, 20}, 100, 50, {0, 0, 10, 10}, {0, 0, 20, 20}},
        // A source without height has no share to move by (and divides by nothing).
        {{0, -5, 10, -5}, {0, 0, 20, 20}, 100, 50, {0, 0, 10, -5}, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        Rect source = c.source;
        Rect destination = c.destination;
        ClipRectsToBounds(destination, source, c.right, c.bottom);
        EXPECT_EQ(source, c.clippedSource);
        EXPECT_EQ(destination, c.movedDestination);
    }
}

TEST(StickerPlacement, AlignOffsetPutsThePictureAgainstOneSide)
{
    const Rect bounds{0, 0, 200, 100};
    struct Case {
        int code, px, py;
        Rect expected;
    } cases[] = {
        {0, 100, 100, {50, 25, 150, 75}},  {0, 30, 500, {50, 25, 150, 75}}, {1, 100, 100, {100, 25, 200, 75}},
        {-1, 100, 100, {0, 25, 100, 75}},  {2, 100, 100, {50, 50, 150, 100}}, {-2, 100, 100, {50, 0, 150, 50}},
        {1, 50, 100, {125, 25, 225, 75}},  {7, 100, 100, {50, 25, 150, 75}},
    };
    for (const Case& c : cases) {
        Rect rect{50, 25, 150, 75};
        ApplyAlignOffset(rect, bounds, c.code, c.px, c.py);
        EXPECT_EQ(rect, c.expected) << "code " << c.code << " at " << c.px << "%";
    }
}

TEST(StickerPlacement, PrintOffsetByPositionAndSize)
{
    const Rect sticker{0, 0, 200, 100};
    StickerPrintPlacement settings;
    settings.usePosition = 1;
    settings.printLeftMm = 3;
    settings.printTopMm = 2;
    Rect picture{50, 25, 150, 75};
    ApplyPrintOffset(picture, sticker, settings, 10.0);
    EXPECT_EQ(picture, (Rect{80, 45, 180, 95}));

    // A negative scale moves up the page and keeps the picture's height negative.
    picture = Rect{50, -25, 150, -75};
    settings.useSize = 1;
    settings.scaleX = 0.5f;
    settings.scaleY = 2.0f;
    ApplyPrintOffset(picture, sticker, settings, -10.0);
    EXPECT_EQ(picture, (Rect{105, -20, 155, -120}));  // about the centre (130, -70)

    // The whole-sticker fit mode ignores the scale factors.
    settings.fitMode = 1;
    settings.usePosition = 0;
    picture = Rect{50, 25, 150, 75};
    ApplyPrintOffset(picture, sticker, settings, 10.0);
    EXPECT_EQ(picture, (Rect{50, 25, 150, 75}));
}
