// The picture buffer's raw archive form, BMP files and the clipboard.

#include "imaging/Dib.h"
#include "platform/Archive.h"
#include "support/Bytes.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray WriteRawOf(const CDib& dib)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    dib.WriteRaw(ar);
    ar.Close();
    return bytes;
}

void ReadRawFrom(CDib& dib, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    dib.ReadRaw(ar);
}

// The 40-byte header of a picture we build: 72 pixels per metre, no compression.
Bytes InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize)
{
    Bytes b;
    b.u32(40).i32(width).i32(height).u16(1).u16(bitCount).u32(0).u32(imageSize).i32(72).i32(72).u32(0).u32(0);
    return b;
}

// A 2 x 2 picture with four different colours. Pixel values hold the
// stored bytes blue, green, red from the lowest byte up.
CDib FourColours()
{
    CDib dib;
    dib.CreateBlank(2, 2, 0);
    dib.SetPixel(0x0000FF, 1, 2);  // top-left blue
    dib.SetPixel(0x00FF00, 2, 2);  // top-right green
    dib.SetPixel(0xFF0000, 1, 1);  // bottom-left red
    dib.SetPixel(0x808080, 2, 1);  // bottom-right grey
    return dib;
}

} // namespace

TEST(DibRaw, EmptyPictureIsFourZeroWords)
{
    const QByteArray bytes = WriteRawOf(CDib());
    EXPECT_EQ(bytes, QByteArray(16, '\0'));
    CDib dib;
    dib.CreateBlank(1, 1, 0);
    ReadRawFrom(dib, bytes);
    EXPECT_FALSE(dib.IsValid());
}

TEST(DibRaw, SmallPictureBytesAndRoundTrip)
{
    const CDib dib = FourColours();
    const QByteArray expected = Bytes()
                                    .u32(40)
                                    .u32(16)
                                    .bytes(InfoHeader(2, 2, 24, 16))
                                    .list({0, 0, 0xFF, 0x80, 0x80, 0x80, 0, 0})  // bottom row first
                                    .list({0xFF, 0, 0, 0, 0xFF, 0, 0, 0})
                                    .data();
    EXPECT_EQ(WriteRawOf(dib).toHex(), expected.toHex());

    CDib back;
    ReadRawFrom(back, expected);
    ASSERT_TRUE(back.Is24Bit());
    EXPECT_TRUE(back.IsOwning());
    EXPECT_EQ(WriteRawOf(back), expected);
}

TEST(DibRaw, PalettePictureAndCoreHeaderAreRead)
{
    CDib mono;
    mono.CreateMonochrome(3, 1);
    CDib back;
    ReadRawFrom(back, WriteRawOf(mono));
    EXPECT_EQ(WriteRawOf(back), WriteRawOf(mono));

    // An old core header with three-byte colours is widened to the 40-byte form.
    const QByteArray core = Bytes()
                                .u32(12 + 6)
                                .u32(4)
                                .u32(12).u16(3).u16(1).u16(1).u16(1)
                                .list({0, 0, 0, 0x10, 0x20, 0x30})
                                .list({0xA0, 0, 0, 0})
                                .data();
    CDib widened;
    ReadRawFrom(widened, core);
    ASSERT_TRUE(widened.IsValid());
    EXPECT_EQ(widened.GetHeaderSize(), 48u);
    EXPECT_EQ(widened.GetBitmapInfo()->bmiColors[1].rgbRed, 0x30);
    EXPECT_EQ(widened.ToQImage().pixel(0, 0), qRgb(0x30, 0x20, 0x10));
}

TEST(DibRawDamaged, BadFormsRaiseAndLeaveThePicture)
{
    const Bytes pixels2x1 = Bytes().list({1, 2, 3, 4, 5, 6, 0, 0});
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"header size not 40 + colours", Bytes().u32(44).u32(8).bytes(InfoHeader(2, 1, 24, 8)).u32(0).bytes(pixels2x1)},
        {"palette missing for 8 bits", Bytes().u32(40).u32(4).bytes(InfoHeader(2, 1, 8, 4)).u32(0)},
        {"unknown bit count", Bytes().u32(40).u32(8).bytes(InfoHeader(2, 1, 7, 8)).bytes(pixels2x1)},
        {"pixel bytes against the size", Bytes().u32(40).u32(4).bytes(InfoHeader(2, 1, 24, 8)).u32(0)},
        {"width zero", Bytes().u32(40).u32(0).bytes(InfoHeader(0, 1, 24, 0)).u32(0)},
        {"negative height", Bytes().u32(40).u32(8).bytes(InfoHeader(2, -1, 24, 8)).bytes(pixels2x1)},
        {"huge picture", Bytes().u32(40).u32(0xC0000000u).bytes(InfoHeader(65535, 65535, 24, 0)).u32(0)},
        {"compressed", Bytes().u32(40).u32(8).u32(40).i32(2).i32(1).u16(1).u16(24).u32(1).u32(8).i32(0).i32(0).u32(0).u32(0).bytes(pixels2x1)},
        {"header size enormous", Bytes().u32(0xFFFFFFFFu).u32(8).bytes(InfoHeader(2, 1, 24, 8))},
        {"unknown header kind", Bytes().u32(40).u32(8).u32(64).bytes(QByteArray(36, '\0')).bytes(pixels2x1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib = FourColours();
        const QByteArray before = WriteRawOf(dib);
        EXPECT_THROW(ReadRawFrom(dib, c.bytes), CArchiveException);
        EXPECT_EQ(WriteRawOf(dib), before);
    }
}

TEST(DibRawTruncated, EveryShortPrefixRaises)
{
    const QByteArray whole = WriteRawOf(FourColours());
    for (int n = 0; n < whole.size(); ++n) {
        CDib dib;
        EXPECT_THROW(ReadRawFrom(dib, whole.left(n)), CArchiveException) << n << " bytes";
        EXPECT_FALSE(dib.IsValid());
    }
}

TEST(DibBmp, FileBytesAreExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("four.bmp");
    const CDib dib = FourColours();
    ASSERT_TRUE(dib.SaveBmp(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = Bytes()
                                    .u16(0x4D42)
                                    .u32(14 + 40 + 16)
                                    .u16(0)
                                    .u16(0)
                                    .u32(14 + 40)
                                    .bytes(InfoHeader(2, 2, 24, 16))
                                    .list({0, 0, 0xFF, 0x80, 0x80, 0x80, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0})
                                    .data();
    EXPECT_EQ(file.readAll().toHex(), expected.toHex());
}

TEST(DibBmp, EmptyPictureOrBadPathWritesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CDib().SaveBmp(dir.filePath("empty.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.bmp")));
    EXPECT_FALSE(FourColours().SaveBmp(dir.filePath("no/such/folder/x.bmp")));
}

TEST(DibBmp, ReadersSeeTheSamePixels)
{
    // An odd width, so that every row carries padding.
    CDib dib;
    dib.CreateBlank(5, 3, 0);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 5; ++x)
            dib.SetPixel(DWORD(x * 40) | DWORD(y * 60) << 8 | DWORD(200 - x * 10) << 16, x, y);
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.bmp");
    ASSERT_TRUE(dib.SaveBmp(path));
    const QImage expected = dib.ToQImage();

    QImageReader reader(path);
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(read.size(), expected.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(read.pixel(x, y), expected.pixel(x, y)) << x << "," << y;

    if (!QFile::exists("/usr/bin/convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    QProcess convert;
    convert.start("/usr/bin/convert", {path, "-depth", "8", "rgb:-"});
    ASSERT_TRUE(convert.waitForFinished(10000));
    const QByteArray rgb = convert.readAllStandardOutput();
    ASSERT_EQ(rgb.size(), 5 * 3 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const QRgb p = expected.pixel(x, y);
            const int at = (y * 5 + x) * 3;
            EXPECT_EQ(BYTE(rgb[at]), qRed(p));
            EXPECT_EQ(BYTE(rgb[at + 1]), qGreen(p));
            EXPECT_EQ(BYTE(rgb[at + 2]), qBlue(p));
        }
}

TEST(DibClipboard, RoundTripOfTheWholePictureAndOfAPart)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const CDib source = FourColours();
    source.CopyToClipboard(Rect{});
    CDib pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    ASSERT_TRUE(pasted.Is24Bit());
    EXPECT_EQ(WriteRawOf(pasted), WriteRawOf(source));

    // (1, 1, 0, 0) is normalised to the top-left pixel.
    source.CopyToClipboard(Rect{1, 1, 0, 0});
    ASSERT_TRUE(pasted.PasteFromClipboard());
    EXPECT_EQ(pasted.GetSize(), (Size{1, 1}));
    EXPECT_EQ(pasted.GetPixel(1, 1), 0x0000FFu);
}

TEST(DibClipboard, EmptyClipboardKeepsTheOldPictureConverted)
{
    QGuiApplication::clipboard()->clear();
    CDib dib;
    dib.CreateMonochrome(4, 4);
    EXPECT_FALSE(dib.PasteFromClipboard());
    ASSERT_TRUE(dib.Is24Bit());
    EXPECT_EQ(dib.GetPixel(1, 1), 0xFFFFFFu);

    CDib().CopyToClipboard(Rect{});  // an empty picture puts nothing there
    EXPECT_FALSE(dib.PasteFromClipboard());
}

TEST(DibRawFuzz, MutatedFormsLoadOrRaise)
{
    CDib mono;
    mono.CreateMonochrome(9, 3);
    const QByteArray seeds[] = {WriteRawOf(FourColours()), WriteRawOf(mono)};
    quint32 state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (const QByteArray& seed : seeds) {
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = seed;
            const int changes = 1 + int(next() % 4);
            for (int i = 0; i < changes; ++i) {
                // Mostly the two sizes and the header, where a wrong byte matters most.
                const int at = int(next() % std::min<qsizetype>(bytes.size(), 60));
                bytes[at] = char(next());
            }
            if (next() % 5 == 0)
                bytes.truncate(int(next() % bytes.size()));
            CDib dib;
            try {
                ReadRawFrom(dib, bytes);
            } catch (const CArchiveException&) {
                EXPECT_FALSE(dib.IsValid());
                continue;
            }
            if (dib.IsValid()) {
                EXPECT_EQ(dib.GetImageSize(), CDib::CalcImageSize(dib.GetBitmapInfo()->bmiHeader));
                EXPECT_FALSE(dib.ToQImage().isNull());
            }
        }
    }
}
