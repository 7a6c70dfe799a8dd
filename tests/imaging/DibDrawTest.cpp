// Drawing a picture through QPainter: which rows a source rectangle selects,
// mirrored destinations and pattern brushes.

#include "imaging/Dib.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// One pixel wide, `height` tall; the row at y (counted from the top) has red = 10 + 20 y.
CDib Stripes(int height)
{
    QImage image(1, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        image.setPixel(0, y, qRgb(10 + 20 * y, 0, 0));
    return CDib::FromQImage(image);
}

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(DibDraw, SourceRowsAreExactlyTheRequestedOnes)
{
    const CDib dib = Stripes(10);
    struct Case {
        int top, bottom;
    } cases[] = {{0, 10}, {2, 6}, {3, 6}, {9, 10}, {0, 1}, {5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << ".." << c.bottom);
        const int rows = c.bottom - c.top;
        QImage canvas = Canvas(1, rows);
        QPainter painter(&canvas);
        dib.Draw(&painter, Rect{0, c.top, 1, c.bottom}, Rect{0, 0, 1, rows});
        painter.end();
        for (int y = 0; y < rows; ++y)
            EXPECT_EQ(qRed(canvas.pixel(0, y)), 10 + 20 * (c.top + y)) << "row " << y;
    }
}

TEST(DibDraw, StretchAndMirror)
{
    const CDib dib = Stripes(2);
    QImage canvas = Canvas(2, 8);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A destination given bottom-up turns the picture upside down.
    dib.DrawDib(&painter, Rect{0, 4, 2, 0}, Rect{0, 0, 1, 2});
    dib.DrawDib(&painter, Rect{0, 4, 2, 8}, Rect{0, 0, 1, 2});
    painter.end();
    EXPECT_EQ(qRed(canvas.pixel(0, 0)), 30);
    EXPECT_EQ(qRed(canvas.pixel(1, 3)), 10);
    EXPECT_EQ(qRed(canvas.pixel(0, 4)), 10);
    EXPECT_EQ(qRed(canvas.pixel(1, 7)), 30);
}

TEST(DibDraw, NothingWithoutPainterOrPicture)
{
    QImage canvas = Canvas(2, 2);
    QPainter painter(&canvas);
    EXPECT_FALSE(CDib().DrawDib(&painter, Rect{0, 0, 2, 2}, Rect{0, 0, 2, 2}));
    EXPECT_FALSE(Stripes(2).DrawDib(nullptr, Rect{0, 0, 2, 2}, Rect{0, 0, 1, 2}));
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(DibDraw, RasterOperationCombinesWithTheDestination)
{
    CDib black;
    black.CreateBlank(1, 1, 0x000000);
    QImage canvas = Canvas(2, 2);
    QPainter painter(&canvas);
    black.DrawRop(&painter, Rect{0, 0, 1, 2}, Rect{0, 0, 1, 1}, QPainter::RasterOp_NotSourceAndDestination);
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));  // NOT black AND white stays white
}

TEST(DibDraw, PatternBrushTilesThePicture)
{
    CDib dib;
    dib.CreateBlank(2, 1, 0x0000FF);  // red
    dib.SetPixel(0x0000FF, 2, 1);     // right pixel blue: the stored bytes are blue, green, red
    QBrush brush;
    QImage canvas = Canvas(16, 4);
    QPainter painter(&canvas);
    painter.scale(2, 2);
    ASSERT_TRUE(dib.CreatePatternBrush(&painter, Rect{0, 0, 2, 2}, 1.0, &brush));
    EXPECT_TRUE(dib.CreatePatternBrush(&painter, Rect{0, 0, 2, 2}, 1.0, &brush));  // already made
    painter.fillRect(QRect(0, 0, 8, 2), brush);
    painter.end();
    // One tile covers 2 logical units = 4 device pixels: left half one colour, right half the other.
    const QRgb left = canvas.pixel(0, 1);
    const QRgb right = canvas.pixel(3, 1);
    EXPECT_NE(left, right);
    EXPECT_EQ(canvas.pixel(4, 1), left);
    EXPECT_EQ(canvas.pixel(7, 1), right);
    EXPECT_FALSE(dib.CreatePatternBrush(&painter, Rect{0, 0, 2, 2}, 1.0, nullptr));
    QBrush none;
    EXPECT_FALSE(CDib().CreatePatternBrush(nullptr, Rect{0, 0, 2, 2}, 1.0, &none));
}
