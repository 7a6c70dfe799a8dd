// Loading picture files: the system's readers, the GIF plug-in through the
// real module in a program folder, the image plug-ins, fitting, and damaged files.

#include "PictureFixtures.h"

#include "common/ProfileHelper.h"
#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"
#include "imaging/PluginList.h"
#include "support/HostileFiles.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

// A 5 x 3 image (odd width, so the rows carry fill bytes) of distinct colours.
QImage TestImage()
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x, 100 * y, 200 - 30 * x));
    return image;
}

QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << writer.errorString().toStdString();
    return bytes;
}

// The colour of the pixel at (x, y) counted from the top-left, as QRgb.
QRgb PixelAt(const CDib& dib, int x, int y)
{
    const BYTE* p = dib.GetPixelAddress(x, y);
    return p ? qRgb(p[2], p[1], p[0]) : 0;
}

// A program folder holding a copy of the GIF plug-in that the build made.
struct GifProgramFolder {
    TempProgramFolder folder;
    GifProgramFolder()
    {
        EXPECT_TRUE(QFile::copy(BinFolder() + QStringLiteral("/vizi.spi"), folder.File(QStringLiteral("vizi.spi"))))
            << "vizi.spi not found in NOLU_BIN_DIR";
    }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.TempPath() + name;
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
};

} // namespace

TEST(DibLoad, SystemReadersGiveTheFilesPicturesAt24Bits)
{
    struct Case {
        const char* format;
        const char* suffix;
        int tolerance;  // a lossy format comes back near the colours only, so it gets one colour
    } cases[] = {
        {"png", "png", 0}, {"bmp", "bmp", 0}, {"tiff", "tif", 0}, {"jpeg", "jpg", 6}, {"webp", "webp", 0},
    };
    TempProgramFolder folder;
    QImage uniform(5, 3, QImage::Format_RGB32);
    uniform.fill(qRgb(40, 100, 200));
    for (const Case& c : cases) {
        const QImage image = c.tolerance > 0 ? uniform : TestImage();
        SCOPED_TRACE(c.format);
        const QString path = folder.TempPath() + QStringLiteral("picture.") + QLatin1String(c.suffix);
        ASSERT_TRUE(WriteBytes(path, Encoded(image, c.format, 100)));
        CDib dib;
        ASSERT_TRUE(dib.LoadFile(path));
        EXPECT_TRUE(dib.Is24Bit());
        EXPECT_EQ(dib.GetWidth(), 5);
        EXPECT_EQ(dib.GetHeight(), 3);
        EXPECT_EQ(dib.GetFileName(), path);
        EXPECT_EQ(dib.GetBitmapInfo()->bmiHeader.biSizeImage, 48u);
        EXPECT_TRUE(PaddingIsZero(dib));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const QRgb want = image.pixel(x, y);
                const QRgb got = PixelAt(dib, x, y);
                EXPECT_NEAR(qRed(got), qRed(want), c.tolerance) << x << "," << y;
                EXPECT_NEAR(qGreen(got), qGreen(want), c.tolerance) << x << "," << y;
                EXPECT_NEAR(qBlue(got), qBlue(want), c.tolerance) << x << "," << y;
            }
        }
    }
}

TEST(DibLoad, TransparentPartsLieOnWhite)
{
    TempProgramFolder folder;
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(10, 20, 30, 255));
    const QString path = folder.TempPath() + QStringLiteral("alpha.png");
    ASSERT_TRUE(WriteBytes(path, Encoded(image, "png")));
    CDib dib;
    ASSERT_TRUE(dib.LoadFile(path));
    EXPECT_EQ(PixelAt(dib, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(PixelAt(dib, 1, 0), qRgb(10, 20, 30));
}

TEST(DibLoad, FitFlagScalesIntoTheBoxAndLeavesAFittingPictureAtItsDepth)
{
    TempProgramFolder folder;
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(qRgb(0, 128, 255));
    const QString widePath = folder.TempPath() + QStringLiteral("wide.png");
    ASSERT_TRUE(WriteBytes(widePath, Encoded(wide, "png")));
    CDib fitted;
    fitted.SetFit(true, 100, 100);
    ASSERT_TRUE(fitted.LoadFile(widePath));
    EXPECT_EQ(fitted.GetWidth(), 100);
    EXPECT_EQ(fitted.GetHeight(), 50);
    EXPECT_TRUE(fitted.Is24Bit());
    EXPECT_EQ(PixelAt(fitted, 50, 25), qRgb(0, 128, 255));

    QImage square(100, 100, QImage::Format_Indexed8);
    square.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    square.fill(1);
    const QString squarePath = folder.TempPath() + QStringLiteral("square.png");
    ASSERT_TRUE(WriteBytes(squarePath, Encoded(square, "png")));
    CDib kept;
    kept.SetFit(true, 100, 100);
    ASSERT_TRUE(kept.LoadFile(squarePath));
    EXPECT_EQ(kept.GetBitCount(), 8);
    EXPECT_EQ(kept.GetWidth(), 100);
    // Without the fit flag every picture ends at 24 bits.
    CDib converted;
    ASSERT_TRUE(converted.LoadFile(squarePath));
    EXPECT_TRUE(converted.Is24Bit());
    EXPECT_EQ(PixelAt(converted, 3, 3), qRgb(0, 0, 255));
}

TEST(DibLoad, AFailedLoadLeavesThePictureAsItWas)
{
    TempProgramFolder folder;
    const QString good = folder.TempPath() + QStringLiteral("good.png");
    ASSERT_TRUE(WriteBytes(good, Encoded(TestImage(), "png")));
    const QString junk = folder.TempPath() + QStringLiteral("junk.png");
    ASSERT_TRUE(WriteBytes(junk, QByteArray("not a picture at all")));
    CDib dib;
    EXPECT_FALSE(dib.LoadFile(junk));
    EXPECT_FALSE(dib.IsValid());
    ASSERT_TRUE(dib.LoadFile(good));
    EXPECT_FALSE(dib.LoadFile(junk));
    EXPECT_FALSE(dib.LoadFile(folder.TempPath() + QStringLiteral("missing.bmp")));
    EXPECT_EQ(dib.GetWidth(), 5);
    EXPECT_EQ(dib.GetFileName(), good);
}

TEST(DibLoadGif, GifFilesGoThroughTheGifPlugin)
{
    GifProgramFolder program;
    const QString path = program.Write(QStringLiteral("photo.GIF"), MakeGif(SmallGif()));
    CDib dib;
    ASSERT_TRUE(dib.LoadFile(path));
    EXPECT_TRUE(dib.Is24Bit());
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetFileName(), path);
    EXPECT_TRUE(PaddingIsZero(dib));
    const QRgb want[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                             {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(dib, x, y), want[y][x]) << x << "," << y;

    // LoadGif alone keeps the plug-in's palette picture.
    CDib raw;
    ASSERT_TRUE(raw.LoadGif(path));
    EXPECT_EQ(raw.GetBitCount(), 8);
    EXPECT_EQ(raw.GetPixel(1, 2), 0u);  // top row, first pixel: index 0
}

TEST(DibLoadGif, WithoutThePluginGifFilesDoNotLoadButOtherNamesUseTheSystemReader)
{
    TempProgramFolder folder;  // no vizi.spi here
    const QByteArray gif = MakeGif(SmallGif());
    const QString gifPath = folder.TempPath() + QStringLiteral("a.gif");
    const QString gifxPath = folder.TempPath() + QStringLiteral("a.gifx");
    ASSERT_TRUE(WriteBytes(gifPath, gif));
    ASSERT_TRUE(WriteBytes(gifxPath, gif));
    CDib dib;
    EXPECT_FALSE(dib.LoadFile(gifPath));
    EXPECT_FALSE(dib.IsValid());
    // "gifx" is not the GIF extension: the system's readers take the file.
    ASSERT_TRUE(dib.LoadFile(gifxPath));
    EXPECT_EQ(PixelAt(dib, 1, 0), qRgb(0, 255, 0));
}

TEST(DibLoadGif, PrefixInterlaceScreenAndTransparency)
{
    GifProgramFolder program;
    GifPicture prefixed = SmallGif();
    const QByteArray withPrefix = QByteArray(128, 'M') + MakeGif(prefixed);

    // 2 x 10 interlaced, on a 4 x 12 screen at (1, 1) with background index 5.
    GifPicture laced;
    laced.screenWidth = 4;
    laced.screenHeight = 12;
    laced.left = 1;
    laced.top = 1;
    laced.width = 2;
    laced.height = 10;
    laced.background = 5;
    laced.interlace = true;
    laced.palette.resize(16);
    for (int i = 0; i < 16; ++i)
        laced.palette[size_t(i)] = DWORD(i * 10) << 16;
    for (int y = 0; y < 10; ++y)
        laced.indexes.insert(laced.indexes.end(), {uint8_t(y), uint8_t(y)});

    GifPicture seeThrough = SmallGif();
    seeThrough.transparent = 1;
    seeThrough.background = 3;

    struct Case {
        const char* name;
        QByteArray bytes;
        int width, height;
        std::vector<std::tuple<int, int, QRgb>> pixels;  // x, y from the top-left
    } cases[] = {
        {"prefixed.gif", withPrefix, 3, 2, {{0, 0, qRgb(255, 0, 0)}, {2, 1, qRgb(255, 0, 0)}}},
        {"laced.gif", MakeGif(laced), 4, 12,
         {{0, 0, qRgb(50, 0, 0)}, {1, 1, qRgb(0, 0, 0)}, {2, 4, qRgb(30, 0, 0)}, {1, 10, qRgb(90, 0, 0)},
          {3, 5, qRgb(50, 0, 0)}, {1, 11, qRgb(50, 0, 0)}}},
        {"clear.gif", MakeGif(seeThrough), 3, 2, {{1, 0, qRgb(255, 255, 255)}, {0, 0, qRgb(255, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        ASSERT_TRUE(dib.LoadFile(program.Write(QLatin1String(c.name), c.bytes)));
        EXPECT_EQ(dib.GetWidth(), c.width);
        EXPECT_EQ(dib.GetHeight(), c.height);
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(PixelAt(dib, x, y), colour) << x << "," << y;
    }
}

TEST(DibLoadGif, AnUnreadableGifFailsAndKeepsThePicture)
{
    GifProgramFolder program;
    const QString good = program.Write(QStringLiteral("good.gif"), MakeGif(SmallGif()));
    const QString bad = program.Write(QStringLiteral("bad.gif"), QByteArray("GIF89a but nothing else"));
    CDib dib;
    EXPECT_FALSE(dib.LoadFile(bad));
    EXPECT_FALSE(dib.IsValid());
    ASSERT_TRUE(dib.LoadFile(good));
    EXPECT_FALSE(dib.LoadFile(bad));
    EXPECT_FALSE(dib.LoadGif(bad));
    EXPECT_EQ(dib.GetFileName(), good);
    EXPECT_EQ(dib.GetWidth(), 3);
}

TEST(DibLoadGif, BackgroundColourOfTheGlobalTable)
{
    TempProgramFolder folder;
    GifPicture gif = SmallGif();
    gif.background = 2;
    const QByteArray withTable = MakeGif(gif);
    QByteArray withoutTable = withTable;
    withoutTable[10] = char(withoutTable[10] & 0x7F);
    QByteArray shortTable = withTable.left(13 + 3 * 2 + 2);
    QByteArray notGif = withTable;
    notGif[0] = 'J';
    struct Case {
        const char* name;
        QByteArray bytes;
        bool found;
        COLORREF colour;
    } cases[] = {
        {"table", withTable, true, 0xFF0000},  // index 2 is blue: COLORREF blue is 0xFF0000
        {"no table", withoutTable, false, 0},
        {"cut before the colour", shortTable, false, 0},
        {"not a GIF", notGif, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.TempPath() + QStringLiteral("bg.gif");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        COLORREF colour = 0x123456;
        EXPECT_EQ(CDib::GetGifBackgroundColor(path, colour), c.found);
        if (c.found) {
            EXPECT_EQ(colour, c.colour);
        }
    }
    COLORREF colour = 0;
    EXPECT_FALSE(CDib::GetGifBackgroundColor(folder.TempPath() + QStringLiteral("none.gif"), colour));
}

TEST(DibLoadPlugins, FilesTheSystemRefusesGoToTheApplicationsPlugins)
{
    TempProgramFolder folder;
    ASSERT_TRUE(QFile::copy(TestPluginFolder() + QStringLiteral("/probe.spi"), folder.File(QStringLiteral("probe.spi"))));
    const QString path = folder.TempPath() + QStringLiteral("picture.dat");
    ASSERT_TRUE(WriteBytes(path, QByteArray("PROBEg")));
    CDib dib;
    EXPECT_FALSE(dib.LoadFile(path));  // no application list yet
    {
        CPluginList plugins;
        CPluginList::SetApplicationList(&plugins);
        plugins.Load();
        ASSERT_EQ(plugins.GetCount(), 1);
        ASSERT_TRUE(dib.LoadFile(path));
        EXPECT_TRUE(dib.Is24Bit());
        EXPECT_EQ(dib.GetWidth(), 3);
        EXPECT_EQ(dib.GetHeight(), 2);
        EXPECT_EQ(dib.GetPixel(1, 1), 0x0C0B0Au);
        EXPECT_EQ(dib.GetPixel(3, 2), 0x1E1D1Cu);
        EXPECT_EQ(dib.GetFileName(), path);
        // A file the plug-in accepts but cannot decode fails the load.
        ASSERT_TRUE(WriteBytes(path, QByteArray("PROBEs")));
        EXPECT_FALSE(dib.LoadFile(path));
        EXPECT_EQ(dib.GetWidth(), 3);
    }
    EXPECT_EQ(CPluginList::GetApplicationList(), nullptr);  // the list took itself away
}

// ---------------------------------------------------------------- damaged files

// A plug-in's header block shorter than the header it names: nothing past
// the block is read (the sanitizer run sees any read beyond it).
TEST(DibLoadDamaged, AHeaderBlockShorterThanItsHeaderIsRefused)
{
    const DWORD coreSize = sizeof(BITMAPCOREHEADER);
    const auto block = std::make_unique<BYTE[]>(sizeof coreSize);
    std::memcpy(block.get(), &coreSize, sizeof coreSize);
    quint64 storedBytes = 0;
    const char* why = nullptr;
    EXPECT_FALSE(DibBlocks::WidenHeader(block.get(), sizeof coreSize, true, storedBytes, why));
    EXPECT_STREQ(why, "header size");

    TempProgramFolder folder;
    ASSERT_TRUE(QFile::copy(TestPluginFolder() + QStringLiteral("/probe.spi"), folder.File(QStringLiteral("probe.spi"))));
    const QString path = folder.TempPath() + QStringLiteral("picture.dat");
    ASSERT_TRUE(WriteBytes(path, QByteArray("PROBE4")));
    CPluginList plugins;
    CPluginList::SetApplicationList(&plugins);
    plugins.Load();
    CDib dib;
    EXPECT_FALSE(dib.LoadFile(path));
    EXPECT_FALSE(dib.IsValid());
}

// A few bytes can announce any picture size. Pictures beyond the program's
// limit (100 million pixels) are refused before they are decoded, whichever
// reader they go to; before, each of these took up to a gigabyte.
TEST(DibLoadDamaged, PicturesBeyondTheLimitAreRefusedBeforeDecoding)
{
    GifProgramFolder program;
    ASSERT_TRUE(QFile::copy(TestPluginFolder() + QStringLiteral("/probe.spi"),
                            program.folder.File(QStringLiteral("probe.spi"))));
    CPluginList plugins;
    CPluginList::SetApplicationList(&plugins);
    plugins.Load();

    GifPicture screen = SmallGif();
    screen.screenWidth = 16000;
    screen.screenHeight = 16000;
    QImage mono(12000, 10000, QImage::Format_Mono);
    mono.fill(1);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"tiny.gif", MakeGif(screen)},          // a 3 x 2 picture on a 16000 x 16000 screen
        {"mono.png", Encoded(mono, "png")},     // 120 million pixels in a few kilobytes
        {"probe.dat", QByteArray("PROBEb")},    // a plug-in's 16000 x 16000 picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 100000);
        CDib dib;
        EXPECT_FALSE(dib.LoadFile(program.Write(QLatin1String(c.name), c.bytes)));
        EXPECT_FALSE(dib.IsValid());
    }
    EXPECT_TRUE(CDib::FitsLimits(10000, 10000));
    EXPECT_FALSE(CDib::FitsLimits(10001, 10000));
    EXPECT_FALSE(CDib::FitsLimits(65536, 1));
}

// A device or a pipe named as a picture (a document's path, a drop) is not
// read by any reader, the GIF plug-in and the image plug-ins included.
TEST(DibLoadDamaged, DevicesAndPipesAreNoPictures)
{
    GifProgramFolder program;
    const TestFifo gif(program.folder.TempPath() + QStringLiteral("pipe.gif"), MakeGif(SmallGif()));
    const TestFifo png(program.folder.TempPath() + QStringLiteral("pipe.png"), Encoded(TestImage(), "png"));
    ASSERT_TRUE(gif.Made() && png.Made());
    const QString device = program.folder.TempPath() + QStringLiteral("zero.bmp");
    ASSERT_TRUE(LinkToEndlessDevice(device));
    for (const QString& path : {gif.Path(), png.Path(), device}) {
        CDib dib;
        EXPECT_FALSE(dib.LoadFile(path)) << path.toStdString();
        COLORREF colour = 0;
        EXPECT_FALSE(CDib::GetGifBackgroundColor(path, colour));
    }
}

TEST(DibLoadDamaged, TruncatedFilesOfEveryFormatNeverCrash)
{
    GifProgramFolder program;
    const QImage image = TestImage();
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.png", Encoded(image, "png")},   {"cut.bmp", Encoded(image, "bmp")},
        {"cut.jpg", Encoded(image, "jpeg")},  {"cut.tif", Encoded(image, "tiff")},
        {"cut.gif", MakeGif(SmallGif())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (qsizetype n = 0; n < c.bytes.size(); n += std::max<qsizetype>(1, c.bytes.size() / 40)) {
            const QString path = program.Write(QLatin1String(c.name), c.bytes.left(n));
            CDib dib;
            if (dib.LoadFile(path)) {
                EXPECT_TRUE(dib.Is24Bit());
                EXPECT_GT(dib.GetWidth(), 0);
            }
        }
    }
}

TEST(DibLoadFuzz, MutatedGifsThroughThePluginNeverCrash)
{
    GifProgramFolder program;
    GifPicture laced;
    laced.screenWidth = laced.width = 7;
    laced.screenHeight = laced.height = 9;
    laced.interlace = true;
    laced.palette = {0xFF0000, 0x00FF00};
    laced.indexes.assign(63, 1);
    const QByteArray original = MakeGif(laced);
    QRandomGenerator random(20261218);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = original;
        const int changes = 1 + int(random.bounded(4));
        for (int i = 0; i < changes; ++i) {
            // The screen size (bytes 6 to 9) stays, so that no round asks for a huge picture.
            const int at = 10 + int(random.bounded(int(bytes.size()) - 10));
            bytes[at] = char(random.bounded(256));
        }
        if (random.bounded(3) == 0)
            bytes.truncate(10 + random.bounded(int(bytes.size()) - 10));
        const QString path = program.Write(QStringLiteral("fuzz.gif"), bytes);
        CDib dib;
        if (dib.LoadFile(path)) {
            EXPECT_TRUE(dib.Is24Bit());
            EXPECT_EQ(dib.GetWidth(), 7);
        }
        COLORREF colour = 0;
        CDib::GetGifBackgroundColor(path, colour);
    }
}

TEST(DibLoadFuzz, RandomBytesUnderPictureNamesNeverCrash)
{
    TempProgramFolder folder;
    QRandomGenerator random(7);
    const char* names[] = {"r.png", "r.jpg", "r.bmp", "r.tif", "r.webp", "r.dat"};
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes(int(random.bounded(1, 400)), '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        const QString path = folder.TempPath() + QLatin1String(names[round % 6]);
        ASSERT_TRUE(WriteBytes(path, bytes));
        CDib dib;
        if (dib.LoadFile(path)) {
            EXPECT_TRUE(dib.Is24Bit());
        }
    }
}
