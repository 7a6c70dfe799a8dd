// Colour and texture effects, checked against their formulas on small pixel
// tables; the filters against a plain (slow) window mean written here.

#include "PictureFixtures.h"

#include "imaging/Dib.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

DWORD Grey(int v)
{
    return DWORD(v) * 0x010101u;
}

// A picture of one column per value: every channel of column x holds values[x - 1].
CDib GreyRamp(const std::vector<int>& values, int height = 1)
{
    return MakePicture(int(values.size()), height, [&](int x, int) { return Grey(values[size_t(x - 1)]); });
}

std::vector<int> RedsOf(const CDib& dib)
{
    std::vector<int> reds;
    for (int x = 1; x <= dib.GetWidth(); ++x)
        reds.push_back(int(dib.GetPixel(x, 1) >> 16));
    return reds;
}

CDib RandomPicture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    return MakePicture(width, height, [&](int, int) { return DWORD(random.bounded(1u << 24)); });
}

// The window mean of every channel, the window reaching `left`/`right`
// columns and `below`/`above` stored rows, cut to the picture.
CDib SlowWindowMean(const CDib& dib, int left, int right, int below, int above)
{
    CDib out(dib);
    for (int y = 1; y <= dib.GetHeight(); ++y)
        for (int x = 1; x <= dib.GetWidth(); ++x) {
            long sum[3] = {0, 0, 0};
            long count = 0;
            for (int yy = std::max(1, y - below); yy <= std::min(dib.GetHeight(), y + above); ++yy)
                for (int xx = std::max(1, x - left); xx <= std::min(dib.GetWidth(), x + right); ++xx) {
                    const DWORD v = dib.GetPixel(xx, yy);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (v >> (8 * c)) & 0xFF;
                    ++count;
                }
            out.SetPixel(DWORD(sum[0] / count) | DWORD(sum[1] / count) << 8 | DWORD(sum[2] / count) << 16, x, y);
        }
    return out;
}

std::vector<BYTE> BitsOf(const CDib& dib)
{
    return std::vector<BYTE>(dib.GetBits(), dib.GetBits() + dib.GetImageSize());
}

} // namespace

TEST(DibEffects, ToneCurvesFollowTheirFormulas)
{
    const std::vector<int> ramp{0, 30, 64, 100, 127, 128, 150, 200, 255};
    struct Case {
        const char* name;
        std::function<void(CDib&)> apply;
        std::vector<int> expected;
    } cases[] = {
        {"brightness 1 adds 12", [](CDib& d) { d.Brightness(1); }, {12, 42, 76, 112, 139, 140, 162, 212, 255}},
        {"brightness 20 is white", [](CDib& d) { d.Brightness(20); }, {255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"brightness -3 takes 38", [](CDib& d) { d.Brightness(-3); }, {0, 0, 26, 62, 89, 90, 112, 162, 217}},
        {"brightness 0", [](CDib& d) { d.Brightness(0); }, ramp},
        {"contrast -20 is grey", [](CDib& d) { d.Contrast(-20); }, {127, 127, 127, 127, 127, 127, 127, 127, 127}},
        {"contrast 20 doubles", [](CDib& d) { d.Contrast(20); }, {0, 0, 1, 73, 127, 129, 173, 255, 255}},
        {"contrast 5", [](CDib& d) { d.Contrast(5); }, {0, 6, 49, 94, 127, 128, 155, 218, 255}},
        {"negative", [](CDib& d) { d.Negative(); }, {255, 225, 191, 155, 128, 127, 105, 55, 0}},
        {"midtone 20", [](CDib& d) { d.ShadowMidHighlight(0, 20, 0); }, {0, 166, 193, 211, 221, 222, 229, 242, 255}},
        {"shadow 10", [](CDib& d) { d.ShadowMidHighlight(10, 0, 0); }, {0, 0, 0, 53, 95, 97, 129, 195, 255}},
        {"highlight 5", [](CDib& d) { d.ShadowMidHighlight(0, 0, 5); }, {0, 30, 68, 109, 142, 144, 172, 239, 255}},
        {"all three 5", [](CDib& d) { d.ShadowMidHighlight(5, 5, 5); }, {0, 12, 70, 123, 160, 160, 189, 252, 255}},
        {"balance 0", [](CDib& d) { d.ColorBalance(0, 0, 0); }, ramp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib = GreyRamp(ramp);
        c.apply(dib);
        EXPECT_EQ(RedsOf(dib), c.expected);
        EXPECT_TRUE(PaddingIsZero(dib));
        // The tone operations treat the three channels alike.
        for (int x = 1; x <= dib.GetWidth(); ++x)
            EXPECT_EQ(dib.GetPixel(x, 1), Grey(c.expected[size_t(x - 1)]));
    }
}

TEST(DibEffects, ColourBalanceAndCurvesTakeEachChannelOnItsOwn)
{
    CDib dib = MakePicture(3, 1, [](int x, int) { return x == 1 ? 0x000000u : x == 2 ? 0x656565u : 0xC8C8C8u; });
    dib.ColorBalance(0.35, -0.5, 1.0);  // red, green, blue
    EXPECT_EQ(dib.GetPixel(1, 1), 0x000000u);
    // 101: red 101 + 35 = 136, green 101 - 50 = 51, blue 202.
    EXPECT_EQ(dib.GetPixel(2, 1), DWORD(136) << 16 | DWORD(51) << 8 | 202u);
    EXPECT_EQ(dib.GetPixel(3, 1), DWORD(255) << 16 | DWORD(100) << 8 | 255u);

    CDib::ToneTable red{}, green{}, blue{};
    for (int i = 0; i < 256; ++i) {
        red[i] = BYTE(i / 2);
        green[i] = BYTE(255);
        blue[i] = BYTE(i ^ 1);
    }
    CDib curved = MakePicture(1, 1, [](int, int) { return 0x102030u; });  // red 0x10, green 0x20, blue 0x30
    curved.ApplyCurves(red, green, blue);
    EXPECT_EQ(curved.GetPixel(1, 1), DWORD(0x08) << 16 | DWORD(0xFF) << 8 | 0x31u);
}

TEST(DibEffects, SepiaMonochromeAndOtherDepths)
{
    CDib dib = MakePicture(4, 1, [](int x, int) {
        const DWORD values[] = {0x000000, 0xFFFFFF, 0x0A141E /* red 10 green 20 blue 30 */, 0x808080};
        return values[x - 1];
    });
    CDib grey(dib);
    dib.Sepia();
    auto rgb = [](int r, int g, int b) { return DWORD(r) << 16 | DWORD(g) << 8 | DWORD(b); };
    EXPECT_EQ(dib.GetPixel(1, 1), rgb(74, 48, 0));
    EXPECT_EQ(dib.GetPixel(2, 1), rgb(255, 254, 223));
    EXPECT_EQ(dib.GetPixel(3, 1), rgb(74 + 14, 48 + 16, 17));  // a = 20
    EXPECT_EQ(dib.GetPixel(4, 1), rgb(74 + 90, 48 + 103, 112));  // a = 128

    grey.Monochrome();
    EXPECT_EQ(grey.GetPixel(3, 1), Grey(20));
    EXPECT_EQ(grey.GetPixel(2, 1), Grey(255));

    // Pictures of other depths are left alone.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3)});
    indexed.fill(0);
    CDib palette = CDib::FromQImage(indexed);
    const std::vector<BYTE> before = BitsOf(palette);
    palette.Negative();
    palette.Sepia();
    palette.Filter(2);
    EXPECT_EQ(BitsOf(palette), before);
    EXPECT_FALSE(palette.Blur(3).IsValid());
    CDib empty;
    empty.Brightness(5);
    empty.AutoLevels();
    EXPECT_FALSE(empty.IsValid());
}

TEST(DibEffects, HistogramAndAutoLevels)
{
    CDib dib = GreyRamp({50, 50, 100, 150, 150});
    std::vector<UINT> counts{99};
    dib.Histogram(counts);
    ASSERT_EQ(counts.size(), 256u);
    EXPECT_EQ(counts[0], 99u);
    EXPECT_EQ(counts[1 + 49], 2u);   // 150 x 0.333 = 49.95
    EXPECT_EQ(counts[1 + 99], 1u);   // 300 x 0.333 = 99.9
    EXPECT_EQ(counts[1 + 149], 2u);  // 450 x 0.333 = 149.85
    CDib white = GreyRamp({255});
    std::vector<UINT> top;
    white.Histogram(top);
    EXPECT_EQ(top[254], 1u);  // 765 x 0.333 = 254.7

    // low 49, high 149: v x 255 / 100 - 49 x 255 / 100.
    dib.AutoLevels();
    EXPECT_EQ(RedsOf(dib), (std::vector<int>{2, 2, 130, 255, 255}));

    CDib uniform = GreyRamp({90, 90, 90});
    uniform.AutoLevels();
    EXPECT_EQ(RedsOf(uniform), (std::vector<int>{90, 90, 90}));
    CDib black = GreyRamp({0, 0});
    black.AutoLevels();
    EXPECT_EQ(RedsOf(black), (std::vector<int>{0, 0}));
}

TEST(DibEffects, MosaicMakesBlocksOfOneColour)
{
    CDib dib = RandomPicture(9, 6, 3);
    dib.Mosaic(3.0);
    ASSERT_TRUE(dib.Is24Bit());
    EXPECT_EQ(dib.GetWidth(), 9);
    EXPECT_EQ(dib.GetHeight(), 6);
    EXPECT_TRUE(PaddingIsZero(dib));
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 9; ++x)
            EXPECT_EQ(dib.GetPixel(x, y), dib.GetPixel(1 + (x - 1) / 3 * 3, 1 + (y - 1) / 3 * 3)) << x << "," << y;
    const std::vector<BYTE> before = BitsOf(dib);
    dib.Mosaic(0.0);
    EXPECT_EQ(BitsOf(dib), before);
    dib.Mosaic(100.0);  // the reduced size is 0: the picture is only re-rendered
    EXPECT_EQ(BitsOf(dib), before);
}

TEST(DibEffects, FilterPassesTouchOnlyTheInnerPixels)
{
    // On 5 x 5 only row 1, column 2 (from 0) is written.
    CDib dib = MakeNumbered(5, 5);
    CDib original(dib);
    dib.Filter(1);
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) {
            if (x == 3 && y == 2)
                continue;
            EXPECT_EQ(dib.GetPixel(x, y), original.GetPixel(x, y)) << x << "," << y;
        }
    // Blue holds x: the eight neighbours sum to 3 x (2 + 3 + 4) - 3 = 24, >> 3 = 3;
    // green holds y: 3 x (1 + 2 + 3) - 2 = 16, >> 3 = 2. Red 7 x 8 >> 3 = 7.
    EXPECT_EQ(dib.GetPixel(3, 2), 0x070203u);

    // Several passes alternate buffers, each reading what the one before
    // wrote. A 7 x 6 black picture with one bright pixel at column 2, stored
    // row 1 (from 0); the written pixels are columns 2..4 of stored rows 1..2.
    CDib spot = MakePicture(7, 6, [](int x, int y) { return x == 3 && y == 2 ? Grey(200) : Grey(0); });
    CDib none(spot), twice(spot), thrice(spot);
    none.Filter(0);
    EXPECT_EQ(BitsOf(none), BitsOf(spot));
    // Pass 1: the bright pixel itself becomes 0 and its three written
    // neighbours 200 >> 3 = 25. Pass 2: the old bright pixel sees those three:
    // 75 >> 3 = 9; its right neighbour sees two of them: 50 >> 3 = 6.
    twice.Filter(1);  // two passes, the result copied back
    EXPECT_EQ(twice.GetPixel(3, 2), Grey(9));
    EXPECT_EQ(twice.GetPixel(4, 2), Grey(6));
    EXPECT_EQ(twice.GetPixel(3, 1), Grey(0));  // stored row 0 is never written
    // Pass 3: 6 + 6 + 6 around the old bright pixel: 18 >> 3 = 2; its right
    // neighbour: 9 + 6 + 6 + 6 + 6 = 33 >> 3 = 4.
    thrice.Filter(2);
    EXPECT_EQ(thrice.GetPixel(3, 2), Grey(2));
    EXPECT_EQ(thrice.GetPixel(4, 2), Grey(4));
}

TEST(DibEffects, LargeRadiusFilterAndBlurAreWindowMeansCutAtTheEdges)
{
    const CDib picture = RandomPicture(17, 11, 11);
    CDib filtered(picture);
    filtered.Filter(6);
    EXPECT_EQ(BitsOf(filtered), BitsOf(SlowWindowMean(picture, 6, 6, 6, 6)));
    CDib wide(picture);
    wide.Filter(20);  // a window larger than the picture
    EXPECT_EQ(BitsOf(wide), BitsOf(SlowWindowMean(picture, 20, 20, 20, 20)));

    for (int n : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(n);
        // An even window reaches one further right and up (towards later stored rows).
        const CDib blurred = picture.Blur(n);
        EXPECT_EQ(BitsOf(blurred), BitsOf(SlowWindowMean(picture, (n - 1) / 2, n / 2, (n - 1) / 2, n / 2)));
        EXPECT_TRUE(PaddingIsZero(blurred));
    }
    CDib named(picture);
    named.SetFileName(QStringLiteral("/pictures/a.png"));
    const CDib blurred = named.Blur(3);
    EXPECT_TRUE(blurred.GetFileName().isEmpty());
    EXPECT_EQ(named.GetFileName(), QStringLiteral("/pictures/a.png"));
    EXPECT_FALSE(named.Blur(0).IsValid());

    CDib uniform = MakePicture(5, 4, [](int, int) { return 0x336699u; });
    const CDib same = uniform.Blur(3);
    for (auto [x, y] : {std::pair{1, 1}, {5, 1}, {1, 4}, {5, 4}, {3, 2}})
        EXPECT_EQ(same.GetPixel(x, y), 0x336699u);
}

TEST(DibEffects, EdgeStylesCompareWithTheSoftenedCopy)
{
    // A 5 x 5 grey picture whose one filtered pixel (stored row 1, column 2
    // from 0) differs from its neighbours: there d = 3 x (neighbours - centre);
    // everywhere else d = 0.
    auto picture = [](int neighbours, int centre) {
        return MakePicture(5, 5, [=](int x, int y) { return Grey(x == 3 && y == 2 ? centre : neighbours); });
    };
    struct Case {
        const char* name;
        int neighbours, centre;
        std::function<void(CDib&)> apply;
        DWORD centreAfter, otherAfter;
    } cases[] = {
        {"pencil at d 150", 100, 50, [](CDib& d) { d.ColorPencil(); }, Grey(202), Grey(100)},
        {"pencil below 150", 100, 51, [](CDib& d) { d.ColorPencil(); }, Grey(51), Grey(100)},
        {"pencil lighter", 50, 52, [](CDib& d) { d.ColorPencil(); }, Grey(255), Grey(50)},
        {"pencil barely lighter", 50, 51, [](CDib& d) { d.ColorPencil(); }, Grey(51), Grey(50)},
        {"painting at the strength", 60, 50, [](CDib& d) { d.PaintingStyle(30); }, Grey(0), Grey(60)},
        {"painting below it", 60, 51, [](CDib& d) { d.PaintingStyle(30); }, Grey(51), Grey(60)},
        {"painting 0 blackens all", 60, 70, [](CDib& d) { d.PaintingStyle(0); }, Grey(70), Grey(0)},
        {"print d 3s", 60, 50, [](CDib& d) { d.PrintStyle(10); }, Grey(0), Grey(192)},
        {"print d 2s", 60, 53, [](CDib& d) { d.PrintStyle(10); }, Grey(64), Grey(192)},
        {"print d s", 60, 56, [](CDib& d) { d.PrintStyle(10); }, Grey(128), Grey(192)},
        {"print d below 0", 60, 61, [](CDib& d) { d.PrintStyle(10); }, Grey(255), Grey(192)},
        {"print 0 is black and white", 60, 61, [](CDib& d) { d.PrintStyle(0); }, Grey(255), Grey(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib = picture(c.neighbours, c.centre);
        c.apply(dib);
        EXPECT_EQ(dib.GetPixel(3, 2), c.centreAfter);
        EXPECT_EQ(dib.GetPixel(1, 1), c.otherAfter);
        EXPECT_EQ(dib.GetPixel(5, 5), c.otherAfter);
        EXPECT_TRUE(PaddingIsZero(dib));
    }
}
