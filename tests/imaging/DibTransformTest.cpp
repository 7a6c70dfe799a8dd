// Geometric operations: quarter turns, mirroring, re-sampling, cropping,
// canvas expansion, rotation by any angle and the masks. Odd widths make the
// rows carry fill bytes, which must come out zero every time.

#include "PictureFixtures.h"

#include "imaging/Dib.h"
#include "platform/ScriptedAnswerer.h"
#include "platform/UserPrompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace PictureFixtures;

namespace {

// The blue and green bytes of a numbered picture's pixel: where it came from.
std::pair<int, int> Origin(const CDib& dib, int x, int y)
{
    const DWORD v = dib.GetPixel(x, y);
    return {int(v & 0xFF), int((v >> 8) & 0xFF)};
}

std::vector<BYTE> BitsOf(const CDib& dib)
{
    return std::vector<BYTE>(dib.GetBits(), dib.GetBits() + dib.GetImageSize());
}

} // namespace

TEST(DibRotate, QuarterTurnsMovePixelsAsTheTableSays)
{
    // Old (x, y) lands at new (fx, fy), pixels from 1, y over the stored rows.
    struct Case {
        int degrees;
        int width, height;
        std::function<std::pair<int, int>(int, int, int, int)> landing;
    } cases[] = {
        {180, 3, 2, [](int x, int y, int w, int h) { return std::pair{w + 1 - x, h + 1 - y}; }},
        {90, 2, 3, [](int x, int y, int w, int) { return std::pair{y, w + 1 - x}; }},
        {270, 2, 3, [](int x, int y, int, int h) { return std::pair{h + 1 - y, x}; }},
        {45, 2, 3, [](int x, int y, int, int h) { return std::pair{h + 1 - y, x}; }},  // any other value: 270
        {-90, 2, 3, [](int x, int y, int, int h) { return std::pair{h + 1 - y, x}; }},
    };
    const CDib source = MakeNumbered(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CDib turned = source.Rotate(c.degrees);
        ASSERT_TRUE(turned.Is24Bit());
        EXPECT_EQ(turned.GetWidth(), c.width);
        EXPECT_EQ(turned.GetHeight(), c.height);
        EXPECT_EQ(turned.GetBitmapInfo()->bmiHeader.biSizeImage, CDib::CalcImageSize(turned.GetBitmapInfo()->bmiHeader));
        EXPECT_TRUE(PaddingIsZero(turned));
        for (int y = 1; y <= 2; ++y) {
            for (int x = 1; x <= 3; ++x) {
                const auto [fx, fy] = c.landing(x, y, 3, 2);
                EXPECT_EQ(Origin(turned, fx, fy), std::pair(x, y)) << x << "," << y;
            }
        }
    }
    // The worked case: turned by 90, pixel (1, 3) is the old pixel (1, 1).
    EXPECT_EQ(Origin(source.Rotate(90), 1, 3), std::pair(1, 1));
}

TEST(DibRotate, KeepsDepthAndColourTableAndDropsTheFileName)
{
    QImage indexed(5, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    indexed.fill(0);
    indexed.setPixel(0, 0, 1);
    CDib source = CDib::FromQImage(indexed);
    source.SetFileName(QStringLiteral("/pictures/a.png"));
    source.SetFillValue(255);
    const CDib turned = source.Rotate(90);
    ASSERT_EQ(turned.GetBitCount(), 8);
    EXPECT_EQ(turned.GetWidth(), 2);
    EXPECT_EQ(turned.GetHeight(), 5);
    EXPECT_EQ(std::memcmp(turned.GetBitmapInfo()->bmiColors, source.GetBitmapInfo()->bmiColors, 8), 0);
    EXPECT_TRUE(turned.GetFileName().isEmpty());
    EXPECT_EQ(turned.GetFillValue(), 255);
    EXPECT_TRUE(PaddingIsZero(turned));
    // The top-left pixel of the old picture is at the top-right after a clockwise turn.
    EXPECT_EQ(*turned.GetPixelAddress(1, 0), 1);

    EXPECT_FALSE(CDib().Rotate(90).IsValid());
    CDib mono;
    mono.CreateMonochrome(3, 3);
    EXPECT_FALSE(mono.Rotate(90).IsValid());
}

TEST(DibFlip, MirrorsAndAHalfTurnEqualsTheRotation)
{
    struct Case {
        bool horizontal, vertical;
        std::function<std::pair<int, int>(int, int)> landing;
    } cases[] = {
        {true, false, [](int x, int y) { return std::pair{6 - x, y}; }},
        {false, true, [](int x, int y) { return std::pair{x, 4 - y}; }},
        {true, true, [](int x, int y) { return std::pair{6 - x, 4 - y}; }},
        {false, false, [](int x, int y) { return std::pair{x, y}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal * 2 + c.vertical);
        CDib dib = MakeNumbered(5, 3);
        dib.SetFileName(QStringLiteral("/pictures/a.png"));
        dib.Flip(c.horizontal, c.vertical);
        EXPECT_TRUE(dib.GetFileName().isEmpty());
        EXPECT_TRUE(PaddingIsZero(dib));
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 5; ++x) {
                const auto [fx, fy] = c.landing(x, y);
                EXPECT_EQ(Origin(dib, fx, fy), std::pair(x, y));
            }
    }
    CDib both = MakeNumbered(5, 3);
    both.Flip(true, true);
    EXPECT_EQ(BitsOf(both), BitsOf(MakeNumbered(5, 3).Rotate(180)));
}

TEST(DibResize, ReductionsAverageAndEnlargementsRepeat)
{
    // 2 x 2 blocks of one colour each, halved: every block becomes one pixel.
    const DWORD colours[2][3] = {{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0x000000, 0xFFFFFF}};
    CDib blocks = MakePicture(6, 4, [&](int x, int y) { return colours[(y - 1) / 2][(x - 1) / 2]; });
    blocks.SetFileName(QStringLiteral("/pictures/kept.png"));
    blocks.Resize(3, 2);
    ASSERT_TRUE(blocks.Is24Bit());
    EXPECT_EQ(blocks.GetWidth(), 3);
    EXPECT_EQ(blocks.GetHeight(), 2);
    EXPECT_EQ(blocks.GetFileName(), QStringLiteral("/pictures/kept.png"));
    EXPECT_TRUE(PaddingIsZero(blocks));
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 3; ++x)
            EXPECT_EQ(blocks.GetPixel(x, y), colours[y - 1][x - 1]) << x << "," << y;

    // Enlarged three times: each pixel repeated in a 3 x 3 block.
    blocks.Resize(9, 6);
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 9; ++x)
            EXPECT_EQ(blocks.GetPixel(x, y), colours[(y - 1) / 3][(x - 1) / 3]) << x << "," << y;

    // One way larger and the other smaller.
    CDib stripes = MakePicture(4, 1, [](int x, int) { return x <= 2 ? 0x000000u : 0x646464u; });
    stripes.Resize(2, 3);
    EXPECT_EQ(stripes.GetPixel(1, 3), 0x000000u);
    EXPECT_EQ(stripes.GetPixel(2, 1), 0x646464u);

    CDib untouched = MakeNumbered(3, 2);
    untouched.Resize(0, 5);
    EXPECT_EQ(untouched.GetWidth(), 3);
}

TEST(DibResize, StretchToAndDrawIntoFillTheTarget)
{
    const CDib source = MakeNumbered(4, 4);
    CDib target = MakeNumbered(9, 9);
    source.StretchTo(8, 2, &target);
    EXPECT_EQ(target.GetWidth(), 8);
    EXPECT_EQ(target.GetHeight(), 2);
    source.StretchTo(0, 2, &target);
    EXPECT_EQ(target.GetWidth(), 8);
    source.StretchTo(2, 2, nullptr);

    // The crop of (1, 1, 4, 3) (y downwards) reaches one column past the
    // picture: that column is white.
    CDib crop;
    source.DrawInto(&crop, Rect{1, 1, 5, 3});
    ASSERT_TRUE(crop.Is24Bit());
    EXPECT_EQ(crop.GetWidth(), 4);
    EXPECT_EQ(crop.GetHeight(), 2);
    EXPECT_TRUE(PaddingIsZero(crop));
    // Top-left of the crop is the source's column 2 (from 1), row 2 from the top = stored row 3.
    EXPECT_EQ(Origin(crop, 1, 2), std::pair(2, 3));
    EXPECT_EQ(Origin(crop, 3, 1), std::pair(4, 2));
    EXPECT_EQ(crop.GetPixel(4, 1), 0xFFFFFFu);
    CDib untouched = MakeNumbered(2, 2);
    source.DrawInto(&untouched, Rect{3, 3, 3, 5});
    EXPECT_EQ(untouched.GetWidth(), 2);
}

TEST(DibExpand, CanvasOfTheColourWithThePictureAtTheOffset)
{
    struct Case {
        int width, height, x, y;
        // (x, y) of the old picture from the top-left at canvas (cx, cy) from the top-left; -1 for the colour
        std::vector<std::tuple<int, int, int, int>> probes;
    } cases[] = {
        {7, 5, 0, 0, {{0, 0, 0, 0}, {2, 1, 2, 1}, {3, 0, -1, -1}, {0, 2, -1, -1}, {6, 4, -1, -1}}},
        {5, 4, 2, 1, {{2, 1, 0, 0}, {4, 2, 2, 1}, {1, 1, -1, -1}, {2, 0, -1, -1}}},
        {2, 1, -1, -1, {{0, 0, 1, 1}, {1, 0, 2, 1}}},  // a smaller canvas crops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDib dib = MakeNumbered(3, 2);  // numbered pixels: blue x, green y over the stored rows
        dib.SetFileName(QStringLiteral("/pictures/kept.png"));
        ASSERT_TRUE(dib.Expand(c.width, c.height, 0x0000FF, c.x, c.y, true));
        ASSERT_TRUE(dib.Is24Bit());
        EXPECT_EQ(dib.GetWidth(), c.width);
        EXPECT_EQ(dib.GetHeight(), c.height);
        EXPECT_EQ(dib.GetFileName(), QStringLiteral("/pictures/kept.png"));
        EXPECT_TRUE(PaddingIsZero(dib));
        for (const auto& [cx, cy, ox, oy] : c.probes) {
            const BYTE* p = dib.GetPixelAddress(cx, cy);
            ASSERT_NE(p, nullptr);
            if (ox < 0) {
                EXPECT_EQ(p[2], 255) << cx << "," << cy;  // red, the COLORREF 0x0000FF
                EXPECT_EQ(p[0], 0) << cx << "," << cy;
            } else {
                EXPECT_EQ(p[0], ox + 1) << cx << "," << cy;
                EXPECT_EQ(p[1], 2 - oy) << cx << "," << cy;
            }
        }
    }
    CDib empty;
    EXPECT_FALSE(empty.Expand(10, 10, 0, 0, 0, true));
    EXPECT_FALSE(empty.IsValid());
}

TEST(DibExpand, ACanvasThatCannotBeHadIsReportedAndChangesNothing)
{
    ScriptedAnswerer answerer;
    answerer.messageAnswers.enqueue(IDOK);
    CDib dib = MakeNumbered(3, 2);
    EXPECT_FALSE(dib.Expand(70000, 70000, 0, 0, 0, true));
    EXPECT_EQ(dib.GetWidth(), 3);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text,
              QStringLiteral("メモリの確保ができませんでした。キャンバス拡大を中止します。「::Expand」"));
    EXPECT_EQ(answerer.messages[0].type & MB_ICONMASK, unsigned(MB_ICONHAND));
}

TEST(DibTransform, QuarterAndEighthTurnsOntoAnEnlargedCanvas)
{
    CDib dib = MakeNumbered(4, 2);
    dib.SetFileName(QStringLiteral("/pictures/a.png"));
    dib.Transform(std::numbers::pi / 2);
    ASSERT_TRUE(dib.Is24Bit());
    EXPECT_EQ(dib.GetWidth(), 2);
    EXPECT_EQ(dib.GetHeight(), 4);
    EXPECT_TRUE(dib.GetFileName().isEmpty());
    EXPECT_TRUE(PaddingIsZero(dib));
    // Counter-clockwise on the screen: the old right column is the new top
    // row, and every pixel lands where the quarter turn puts it.
    EXPECT_EQ(Origin(dib, 1, 4).first, 4);
    EXPECT_EQ(Origin(dib, 2, 4).first, 4);
    EXPECT_EQ(Origin(dib, 1, 1).first, 1);
    struct Case {
        double angle;
        int degrees;
    } turns[] = {{std::numbers::pi / 2, 270}, {-std::numbers::pi / 2, 90}, {std::numbers::pi, 180}};
    for (const Case& c : turns) {
        SCOPED_TRACE(c.degrees);
        CDib turned = MakeNumbered(5, 2);
        turned.Transform(c.angle);
        EXPECT_EQ(BitsOf(turned), BitsOf(MakeNumbered(5, 2).Rotate(c.degrees)));
    }

    CDib eighth = MakePicture(10, 10, [](int, int) { return 0x808080u; });
    eighth.SetFillValue(255);
    eighth.Transform(std::numbers::pi / 4);
    EXPECT_EQ(eighth.GetWidth(), 14);
    EXPECT_EQ(eighth.GetHeight(), 14);
    for (auto [x, y] : {std::pair{1, 1}, {14, 1}, {1, 14}, {14, 14}})
        EXPECT_EQ(eighth.GetPixel(x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(eighth.GetPixel(7, 7), 0x808080u);

    CDib same = MakeNumbered(3, 2);
    same.SetFileName(QStringLiteral("/pictures/a.png"));
    same.Transform(0.0);
    EXPECT_EQ(same.GetFileName(), QStringLiteral("/pictures/a.png"));
}

TEST(DibMasks, BlendCopyAndColourKey)
{
    const CDib source = MakePicture(3, 2, [](int, int) { return 0x204060u; });

    // Each byte: (255 - mask) x source + mask x picture, over 255.
    struct BlendCase {
        BYTE mask;
        BYTE picture;
        BYTE source;
        BYTE expected;
    };
    const BlendCase blendCases[] = {
        {0, 200, 0x40, 0x40},    // no mask: the source
        {255, 200, 0x40, 200},   // full mask: the picture's own byte, not one level darker
        {255, 255, 0, 255},
        {128, 0, 0x60, 47},      // 127 x 96 / 255
        {128, 255, 255, 255},
        {1, 10, 250, 249},       // (254 x 250 + 10) / 255
    };
    for (const BlendCase& c : blendCases) {
        SCOPED_TRACE(testing::Message() << "mask " << int(c.mask) << " picture " << int(c.picture));
        const DWORD grey = DWORD(c.mask) * 0x010101u;
        const CDib from = MakePicture(3, 2, [&](int, int) { return DWORD(c.source) * 0x010101u; });
        CDib mask = MakePicture(3, 2, [&](int, int) { return grey; });
        CDib blended = MakePicture(3, 2, [&](int, int) { return DWORD(c.picture) * 0x010101u; });
        blended.MaskBlend(&from, &mask);
        EXPECT_EQ(blended.GetPixel(2, 2), DWORD(c.expected) * 0x010101u);
    }

    // A half mask of another size is first re-sampled to the source's.
    CDib half = MakePicture(6, 4, [](int, int) { return 0x808080u; });
    CDib mixed = MakePicture(3, 2, [](int, int) { return 0u; });
    mixed.MaskBlend(&source, &half);
    EXPECT_EQ(half.GetWidth(), 3);
    EXPECT_EQ(mixed.GetPixel(1, 1), DWORD((127 * 0x20) / 255 << 16 | (127 * 0x40) / 255 << 8 | (127 * 0x60) / 255));

    // The masked copy takes source pixels where the mask is black only.
    CDib picture = MakePicture(3, 2, [](int, int) { return 0x111111u; });
    const CDib numbered = MakeNumbered(5, 4);
    CDib mask = MakePicture(3, 2, [](int x, int) { return x == 2 ? 0xFFFFFFu : 0u; });
    picture.MaskedCopy(&numbered, &mask, Rect{1, 1, 4, 3});
    // Bottom row of this picture = source row 3 from the top (stored row 2); columns from 2.
    EXPECT_EQ(Origin(picture, 1, 1), std::pair(2, 2));
    EXPECT_EQ(picture.GetPixel(2, 1), 0x111111u);
    EXPECT_EQ(Origin(picture, 3, 2), std::pair(4, 3));
    // A rectangle reaching past the source reads nothing outside it.
    CDib edge = MakePicture(3, 2, [](int, int) { return 0x111111u; });
    CDib all = MakePicture(3, 2, [](int, int) { return 0u; });
    edge.MaskedCopy(&numbered, &all, Rect{4, 3, 7, 5});
    EXPECT_EQ(Origin(edge, 1, 2), std::pair(5, 1));
    EXPECT_EQ(edge.GetPixel(2, 2), 0x111111u);
    EXPECT_EQ(edge.GetPixel(1, 1), 0x111111u);

    // The colour-key mask: pixels near the key get the fill value, the rest `other`.
    CDib keyed = MakePicture(3, 1, [](int x, int) { return x == 1 ? 0x0000FFu : x == 2 ? 0x0505FAu : 0x00FF00u; });
    keyed.SetFillValue(0);
    struct Case {
        int tolerance;
        DWORD expected[3];
    } cases[] = {{0, {0x000000, 0x808080, 0x808080}}, {5, {0x000000, 0x000000, 0x808080}}};
    for (const Case& c : cases) {
        CDib keyMask;
        keyed.MakeColorKeyMask(&keyMask, 0xFF0000 /* red 0, blue 255 */, c.tolerance, 0x80);
        // COLORREF 0xFF0000 is blue: pixel bytes blue 255, green 0, red 0, that is GetPixel 0x0000FF.
        for (int x = 1; x <= 3; ++x)
            EXPECT_EQ(keyMask.GetPixel(x, 1), c.expected[x - 1]) << c.tolerance << " " << x;
    }
}
