// The picture buffer: sizes, creation, pixels, ownership, blending and conversion.

#include "imaging/Dib.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Blocks owned by the test, with a view over them.
struct HeldPicture {
    std::vector<BYTE> header;
    std::vector<BYTE> bits;
    CDib View() { return CDib(bits.data(), reinterpret_cast<BITMAPINFO*>(header.data())); }
};

HeldPicture MakeHeld(int bitCount, int width, int height)
{
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = WORD(bitCount);
    HeldPicture held;
    held.header.resize(sizeof info + 4 * CDib::ColorsForBitCount(bitCount));
    std::memcpy(held.header.data(), &info, sizeof info);
    held.bits.resize(CDib::CalcImageSize(info));
    for (size_t i = 0; i < held.bits.size(); ++i)
        held.bits[i] = BYTE(i * 7 + 1);
    return held;
}

std::vector<BYTE> BitsOf(const CDib& dib)
{
    return std::vector<BYTE>(dib.GetBits(), dib.GetBits() + dib.GetImageSize());
}

} // namespace

TEST(DibSizes, StrideImageAndHeaderSizesForEveryDepth)
{
    struct Case {
        int bitCount, width, height;
        int stride;
        DWORD imageSize, headerSize;
        int colors;
    } cases[] = {
        {1, 10, 1, 4, 4, 48, 2},     // ten bits still take a whole 4-byte row
        {1, 33, 2, 8, 16, 48, 2},
        {4, 5, 2, 4, 8, 104, 16},
        {4, 9, 1, 8, 8, 104, 16},
        {8, 3, 2, 4, 8, 1064, 256},
        {8, 4, 1, 4, 4, 1064, 256},
        {24, 3, 2, 12, 24, 40, 0},   // 9 bytes of pixels padded to 12
        {24, 1, 1, 4, 4, 40, 0},
        {24, 4, 3, 12, 36, 40, 0},
        {32, 3, 2, 12, 24, 40, 0},
        {16, 3, 1, 8, 8, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitCount << " bits, " << c.width << " x " << c.height);
        HeldPicture held = MakeHeld(c.bitCount, c.width, c.height);
        CDib dib = held.View();
        EXPECT_EQ(dib.GetStride(), c.stride);
        EXPECT_EQ(dib.GetImageSize(), c.imageSize);
        EXPECT_EQ(dib.GetHeaderSize(), c.headerSize);
        EXPECT_EQ(dib.GetColorCount(), c.colors);
        EXPECT_DOUBLE_EQ(dib.GetBytesPerPixel(), c.bitCount / 8.0);
    }
}

TEST(DibSizes, EmptyPictureHasNoSizes)
{
    CDib dib;
    EXPECT_FALSE(dib.IsValid());
    EXPECT_EQ(dib.GetWidth(), 0);
    EXPECT_EQ(dib.GetImageSize(), 0u);
    EXPECT_EQ(dib.GetHeaderSize(), 0u);
    EXPECT_EQ(dib.GetRect(), Rect{});
    EXPECT_EQ(dib.GetPixel(1, 1), 0u);
    EXPECT_EQ(dib.GetPixelAddress(0, 0), nullptr);
}

TEST(DibSizes, HeaderSizeOfForeignHeaders)
{
    BITMAPINFOHEADER info;
    info.biBitCount = 8;
    EXPECT_EQ(CDib::CalcHeaderSize(info), 40u + 1024u);
    info.biBitCount = 24;
    EXPECT_EQ(CDib::CalcHeaderSize(info), 40u);
    BITMAPCOREHEADER core;
    core.bcBitCount = 4;
    BITMAPINFOHEADER asInfo;
    std::memcpy(static_cast<void*>(&asInfo), &core, sizeof core);
    EXPECT_EQ(CDib::CalcHeaderSize(asInfo), 12u + 48u);
}

TEST(DibCreate, BlankTakesAbsoluteSizesAndClearsPadding)
{
    CDib dib;
    dib.CreateBlank(-5, 4, 0x00332211);  // red 0x11, green 0x22, blue 0x33
    ASSERT_TRUE(dib.Is24Bit());
    EXPECT_EQ(dib.GetSize(), (Size{5, 4}));
    ASSERT_EQ(dib.GetStride(), 16);
    const auto* info = &dib.GetBitmapInfo()->bmiHeader;
    EXPECT_EQ(info->biSizeImage, 64u);
    EXPECT_EQ(info->biXPelsPerMeter, 72);
    EXPECT_EQ(info->biYPelsPerMeter, 72);
    for (int y = 0; y < 4; ++y) {
        const BYTE* row = dib.GetBits() + 16 * y;
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(row[3 * x], 0x33);
            EXPECT_EQ(row[3 * x + 1], 0x22);
            EXPECT_EQ(row[3 * x + 2], 0x11);
        }
        EXPECT_EQ(row[15], 0) << "padding of row " << y;
    }
}

TEST(DibCreate, ZeroSizeLeavesThePictureAsItWas)
{
    CDib dib;
    dib.CreateBlank(2, 2, 0);
    const BYTE* before = dib.GetBits();
    dib.CreateBlank(0, 4, 0xFFFFFF);
    dib.CreateMonochrome(3, 0);
    EXPECT_EQ(dib.GetBits(), before);
    EXPECT_EQ(dib.GetSize(), (Size{2, 2}));
}

TEST(DibCreate, MonochromeHeaderAndWhiteRows)
{
    CDib dib;
    dib.CreateMonochrome(10, 2);
    ASSERT_TRUE(dib.IsValid());
    ASSERT_EQ(dib.GetHeaderSize(), 48u);
    const auto& info = dib.GetBitmapInfo()->bmiHeader;
    EXPECT_EQ(info.biBitCount, 1);
    EXPECT_EQ(info.biXPelsPerMeter, 2835);
    EXPECT_EQ(info.biClrUsed, 2u);
    EXPECT_EQ(info.biClrImportant, 2u);
    const RGBQUAD* table = dib.GetBitmapInfo()->bmiColors;
    EXPECT_EQ(table[0].rgbRed + table[0].rgbGreen + table[0].rgbBlue + table[0].rgbReserved, 0);
    EXPECT_EQ(table[1].rgbRed & table[1].rgbGreen & table[1].rgbBlue & table[1].rgbReserved, 255);
    EXPECT_EQ(BitsOf(dib), (std::vector<BYTE>{0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}));
}

TEST(DibCreate, FilledUsesTheFillValue)
{
    CDib dib;
    dib.SetFillValue(7);
    dib.CreateFilled(1, 2);
    EXPECT_EQ(BitsOf(dib), (std::vector<BYTE>{7, 7, 7, 0, 7, 7, 7, 0}));
    const auto header = CDib::MakeHeader24(0, 5);
    EXPECT_EQ(header, nullptr);
}

TEST(DibPixels, AddressingFromOneOverStoredRows)
{
    CDib dib;
    dib.CreateBlank(3, 2, 0);
    dib.SetPixel(0x030201, 2, 1);
    dib.SetPixel(0x0C0B0A, 3, 2);
    dib.SetPixel(0xFFFFFF, 4, 1);  // outside: nothing
    dib.SetPixel(0xFFFFFF, 1, 3);
    EXPECT_EQ(BitsOf(dib), (std::vector<BYTE>{0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0,  //
                                              0, 0, 0, 0, 0, 0, 10, 11, 12, 0, 0, 0}));
    struct Case {
        int x, y;
        DWORD value;
    } cases[] = {{2, 1, 0x030201}, {3, 2, 0x0C0B0A}, {1, 1, 0}, {0, 1, 0}, {4, 1, 0}, {1, 0, 0}, {1, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(dib.GetPixel(c.x, c.y), c.value) << c.x << "," << c.y;

    // 0-based addresses count rows from the top: (0, 0) is the last stored row.
    EXPECT_EQ(dib.GetPixelAddress(0, 0), dib.GetBits() + 12);
    EXPECT_EQ(dib.GetPixelAddress(2, 1), dib.GetBits() + 6);
    EXPECT_EQ(dib.GetPixelAddress(3, 0), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(0, 2), nullptr);
}

TEST(DibPixels, EightBitPixelsHoldOneByte)
{
    HeldPicture held = MakeHeld(8, 5, 2);
    CDib dib = held.View();
    EXPECT_EQ(dib.GetPixel(2, 1), DWORD(held.bits[1]));
    dib.SetPixel(0xABCDEF, 1, 2);
    EXPECT_EQ(held.bits[8], 0xEF);
    EXPECT_EQ(held.bits[9], BYTE(9 * 7 + 1));
    EXPECT_EQ(dib.GetPixelAddress(1, 0), held.bits.data() + 8 + 1);
}

TEST(DibBlend, MixesEveryByte)
{
    struct Case {
        int percent;
        BYTE expected;
    } cases[] = {{100, 200}, {50, 150}, {0, 100}, {25, 125}, {150, 200}, {-20, 100}};
    for (const Case& c : cases) {
        CDib target;
        target.CreateBlank(2, 1, 0x646464);
        CDib source;
        source.CreateBlank(2, 1, 0xC8C8C8);
        target.Blend(source, c.percent);
        SCOPED_TRACE(c.percent);
        const std::vector<BYTE> bits = BitsOf(target);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(bits[i], c.expected);
        EXPECT_EQ(bits[6], 0);
        EXPECT_EQ(bits[7], 0);
    }
}

TEST(DibBlend, DifferentImageSizesLeaveTheTarget)
{
    CDib target;
    target.CreateBlank(2, 1, 0x646464);
    CDib source;
    source.CreateBlank(3, 1, 0xC8C8C8);
    target.Blend(source, 100);
    EXPECT_EQ(target.GetPixel(1, 1), 0x646464u);
}

TEST(DibOwnership, CopiesAreIndependentOwners)
{
    CDib original;
    original.CreateBlank(4, 4, 0x102030);
    original.SetFileName("a.bmp");
    original.SetFillValue(9);
    original.SetFit(true, 50, 60);

    CDib copy(original);
    EXPECT_TRUE(copy.IsOwning());
    EXPECT_NE(copy.GetBits(), original.GetBits());
    EXPECT_EQ(BitsOf(copy), BitsOf(original));
    EXPECT_EQ(copy.GetFileName(), "a.bmp");
    EXPECT_EQ(copy.GetFillValue(), 9);
    EXPECT_EQ(copy.GetFitHeight(), 60);

    original.Free();
    original.Free();  // a second Free releases nothing twice
    copy.SetPixel(0, 1, 1);
    EXPECT_EQ(copy.GetPixel(1, 1), 0u);

    CDib assigned;
    assigned.CreateBlank(1, 1, 0);
    assigned = copy;
    assigned = assigned;
    EXPECT_EQ(BitsOf(assigned), BitsOf(copy));

    CDib moved(std::move(assigned));
    EXPECT_FALSE(assigned.IsValid());
    EXPECT_TRUE(moved.IsValid());
}

TEST(DibOwnership, ViewNeverReleasesForeignBlocks)
{
    HeldPicture held = MakeHeld(24, 2, 2);
    {
        CDib view = held.View();
        EXPECT_FALSE(view.IsOwning());
        CDib copy = view;  // a copy of a view owns its own blocks
        EXPECT_TRUE(copy.IsOwning());
        copy.SetPixel(0xFFFFFF, 1, 1);
        EXPECT_NE(held.bits[0], 0xFF);
        view.Free();
    }
    // Still ours and untouched.
    EXPECT_EQ(held.bits[0], 1);
    CDib view = held.View();
    auto blocks = view.Release();
    ASSERT_TRUE(blocks.first);
    EXPECT_NE(blocks.first.get(), held.bits.data());
    EXPECT_FALSE(view.IsValid());
}

TEST(DibOwnership, AttachCopyFromAndCopy)
{
    HeldPicture held = MakeHeld(24, 3, 1);
    CDib dib;
    dib.Attach(nullptr, CDib::MakeHeader24(1, 1));
    EXPECT_FALSE(dib.IsValid());
    dib.AttachCopy(held.bits.data(), reinterpret_cast<BITMAPINFO*>(held.header.data()));
    ASSERT_TRUE(dib.IsOwning());
    EXPECT_EQ(dib.GetBitmapInfo()->bmiHeader.biSizeImage, 12u);  // rewritten from the size

    CDib target;
    target.CopyFrom(held.View());
    EXPECT_TRUE(target.IsOwning());
    EXPECT_EQ(BitsOf(target), held.bits);

    CDib named;
    named.CreateBlank(1, 1, 0);
    named.SetFileName("x.jpg");
    CDib other;
    other.Copy(&named);
    EXPECT_EQ(other.GetFileName(), "x.jpg");
    other.Copy(nullptr);
    EXPECT_FALSE(other.IsValid());
}

TEST(DibConvert, QImageRoundTripForEveryFormat)
{
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                      QImage::Format_BGR888, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB16, QImage::Format_Grayscale8};
    QImage pattern(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pattern.setPixel(x, y, qRgb(x * 50, y * 100, 255 - x * 40));
    for (QImage::Format format : formats) {
        SCOPED_TRACE(format);
        const QImage source = pattern.convertToFormat(format);
        const CDib dib = CDib::FromQImage(source);
        ASSERT_TRUE(dib.Is24Bit());
        EXPECT_EQ(dib.GetSize(), (Size{5, 3}));
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(dib.GetBits()[y * 16 + 15], 0) << "padding";
        // Stored rows are bottom-up: the top row of the image is the last one.
        const QRgb topLeft = source.pixel(0, 0);
        EXPECT_EQ(dib.GetPixel(1, 3), DWORD(qBlue(topLeft) | qGreen(topLeft) << 8 | qRed(topLeft) << 16));
        const QImage back = dib.ToQImage();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, source.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    }
}

TEST(DibConvert, IndexedAndMonochromeImagesKeepTheirDepth)
{
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(0);
    indexed.setPixel(2, 0, 1);
    CDib dib8 = CDib::FromQImage(indexed);
    ASSERT_EQ(dib8.GetBitCount(), 8);
    EXPECT_EQ(dib8.GetBitmapInfo()->bmiColors[1].rgbBlue, 255);
    EXPECT_EQ(dib8.GetPixel(3, 2), 1u);
    EXPECT_EQ(dib8.ToQImage().pixel(2, 0), qRgb(0, 0, 255));

    QImage mono(10, 2, QImage::Format_MonoLSB);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    mono.setPixel(0, 0, 0);
    CDib dib1 = CDib::FromQImage(mono);
    ASSERT_EQ(dib1.GetBitCount(), 1);
    EXPECT_EQ(BitsOf(dib1), (std::vector<BYTE>{0xFF, 0xC0, 0, 0, 0x7F, 0xC0, 0, 0}));
    EXPECT_EQ(dib1.ToQImage().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dib1.ToQImage().pixel(1, 0), qRgb(255, 255, 255));

    dib1.SetFileName("mono.bmp");
    dib1.ConvertTo24Bit();
    ASSERT_TRUE(dib1.Is24Bit());
    EXPECT_EQ(dib1.GetFileName(), "mono.bmp");
    EXPECT_EQ(dib1.GetPixel(1, 2), 0u);         // top-left black
    EXPECT_EQ(dib1.GetPixel(2, 2), 0xFFFFFFu);
}

TEST(DibConvert, FourAndThirtyTwoBitPicturesConvert)
{
    HeldPicture four = MakeHeld(4, 3, 1);
    auto* table = reinterpret_cast<RGBQUAD*>(four.header.data() + 40);
    table[1] = RGBQUAD{0, 0, 255, 0};
    table[2] = RGBQUAD{255, 0, 0, 0};
    four.bits = {0x12, 0x10, 0, 0};
    const QImage image4 = four.View().ToQImage();
    EXPECT_EQ(image4.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image4.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image4.pixel(2, 0), qRgb(255, 0, 0));

    HeldPicture wide = MakeHeld(32, 1, 2);
    wide.bits = {1, 2, 3, 0, 4, 5, 6, 0};
    CDib dib = wide.View();
    dib.ConvertTo24Bit();
    ASSERT_TRUE(dib.Is24Bit());
    EXPECT_TRUE(dib.IsOwning());
    EXPECT_EQ(BitsOf(dib), (std::vector<BYTE>{1, 2, 3, 0, 4, 5, 6, 0}));
}

TEST(DibOffscreen, SectionDrawingBecomesThePicture)
{
    CDib dib;
    dib.CreateBlank(2, 2, 0);
    QPainter* painter = dib.BeginDibSectionDC(nullptr, 4, 3);
    ASSERT_NE(painter, nullptr);
    EXPECT_FALSE(dib.IsValid());
    painter->fillRect(0, 0, 4, 1, QColor(255, 0, 0));
    dib.EndDibSectionDC();
    ASSERT_TRUE(dib.Is24Bit());
    EXPECT_EQ(dib.GetSize(), (Size{4, 3}));
    EXPECT_EQ(dib.GetPixel(1, 3), 0xFF0000u);  // top row red: stored bytes 00 00 FF
    EXPECT_EQ(dib.GetPixel(1, 1), 0u);                          // bottom row black

    EXPECT_EQ(dib.BeginDibSectionDC(nullptr, 0, 3), nullptr);
    dib.EndDibSectionDC();
    EXPECT_FALSE(dib.IsValid());
}

TEST(DibOffscreen, CompatibleDrawingLeavesThePicture)
{
    CDib dib;
    dib.CreateBlank(2, 2, 0x00FF00);
    QPainter* painter = dib.BeginDraw(nullptr, 5, 5);
    ASSERT_NE(painter, nullptr);
    painter->fillRect(0, 0, 5, 5, Qt::blue);
    ASSERT_NE(dib.GetOffscreenImage(), nullptr);
    EXPECT_EQ(dib.GetOffscreenImage()->pixel(2, 2), qRgb(0, 0, 255));
    dib.EndDraw();
    EXPECT_EQ(dib.GetOffscreenImage(), nullptr);
    EXPECT_EQ(dib.GetPixel(1, 1), 0x00FF00u);

    dib.BeginDibSectionDC(nullptr, 2, 2);
    dib.AbortDibSectionDC();
    EXPECT_EQ(dib.GetOffscreenImage(), nullptr);
}
