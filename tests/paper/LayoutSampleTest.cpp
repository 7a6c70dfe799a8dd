#include "paper/LayoutSample.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGrey = qRgb(0x32, 0x32, 0x32);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QImage draw(int mode)
{
    CLayoutSample sample;
    sample.SetMode(mode, false);
    QImage image(120, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    sample.Draw(painter, 120, 100);
    return image;
}

bool anyBlueIn(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == kBlue)
                return true;
    return false;
}

TEST(LayoutSample, LineCountModeShowsTheLinesHighlightedAndNoArrow)
{
    const QImage image = draw(CLayoutSample::lineCount);
    // Lines at 2 + 25, 40, 55, 70 from x 17 to 103.
    for (int y : {27, 42, 57, 72})
        EXPECT_EQ(image.pixel(60, y), kBlue) << y;
    EXPECT_FALSE(anyBlueIn(image, QRect(3, 3, 13, 20)));
}

TEST(LayoutSample, EachOtherModeDrawsGreyLinesAndItsArrow)
{
    const struct {
        int mode;
        QRect arrowArea;   // where the arrow's blue must show
        QRect clearArea;   // where no other mode's arrow may show
    } cases[] = {
        {CLayoutSample::spacing, QRect(42, 30, 5, 10), QRect(30, 5, 6, 15)},
        {CLayoutSample::leftOffset, QRect(4, 26, 12, 4), QRect(50, 26, 10, 4)},
        {CLayoutSample::lineLength, QRect(50, 26, 10, 4), QRect(30, 5, 6, 15)},
        {CLayoutSample::topOffset, QRect(31, 5, 5, 15), QRect(42, 30, 5, 10)},
    };
    for (const auto& c : cases) {
        const QImage image = draw(c.mode);
        EXPECT_EQ(image.pixel(80, 42), kGrey) << c.mode;
        EXPECT_EQ(image.pixel(80, 43), kWhite) << c.mode;  // one pixel wide
        EXPECT_TRUE(anyBlueIn(image, c.arrowArea)) << c.mode;
        EXPECT_FALSE(anyBlueIn(image, c.clearArea)) << c.mode;
    }
}

TEST(LayoutSample, ModesOutsideTheRangeAreKeptOut)
{
    CLayoutSample sample;
    sample.SetMode(3, false);
    sample.SetMode(5, true);
    sample.SetMode(-1, true);
    EXPECT_EQ(sample.GetMode(), 3);
}

}  // namespace
