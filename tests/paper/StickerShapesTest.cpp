// Sticker shapes, ruled lines and the picture clipped to a sticker, checked by
// the pixels they leave in a QImage.

#include "imaging/Dib.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

namespace {

CPaperInfo Block(const QString& shape, float widthMm = 50, double hole = 0)
{
    CPaperInfo block;
    block.m_strShape = shape;
    block.m_fWidth = widthMm;
    block.m_dHole = hole;
    return block;
}

// A mask of the shape in a side x side image: white inside, black outside.
QImage Mask(const CPaperInfo& block, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    DrawShapeMask(block, painter, 0, 0, side, side);
    return image;
}

bool White(const QImage& image, double fx, double fy)
{
    return image.pixel(int(fx * (image.width() - 1)), int(fy * (image.height() - 1))) == qRgb(255, 255, 255);
}

// Where a point at fractions of the sticker should be inside the shape.
struct Probe {
    double fx, fy;
    bool inside;
};

void ExpectProbes(const QImage& image, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes)
        EXPECT_EQ(White(image, p.fx, p.fy), p.inside) << "at " << p.fx << ", " << p.fy;
}

} // namespace

TEST(StickerShapes, MasksOfEveryShape)
{
    struct Case {
        const char* shape;
        double hole;
        std::vector<Probe> probes;
    } cases[] = {
        {"四角形", 0, {{0.5, 0.5, true}, {0.01, 0.01, true}, {0.99, 0.99, true}}},
        {"星形", 0, {{0.5, 0.5, true}, {0.01, 0.01, true}, {0.99, 0.01, true}}},  // unknown: a rectangle
        {"円形", 0, {{0.5, 0.5, true}, {0.05, 0.05, false}, {0.95, 0.95, false}, {0.5, 0.03, true}}},
        {"ひし形", 0, {{0.5, 0.5, true}, {0.2, 0.2, false}, {0.5, 0.1, true}, {0.8, 0.8, false}}},
        {"ハート型", 0, {{0.5, 0.5, true}, {0.25, 0.3, true}, {0.5, 0.1, false}, {0.05, 0.95, false}, {0.15, 0.85, false}}},
        {"CDラベル", 0, {{0.5, 0.5, false}, {0.5, 0.25, true}, {0.05, 0.05, false}}},
        {"CDラベル", 20, {{0.5, 0.5, false}, {0.5, 0.25, true}, {0.5, 0.32, false}}},
        {"名刺型CD-R", 0, {{0.5, 0.5, true}, {0.01, 0.01, true}}},
        {"名刺型CD-R", 10, {{0.5, 0.5, false}, {0.5, 0.35, true}, {0.01, 0.01, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " hole " << c.hole);
        const CPaperInfo block = Block(QString::fromUtf8(c.shape), 50, c.hole);
        const QImage mask = Mask(block, 200);
        // The clipping path of printing covers what the mask covers (no path
        // at all for a plain rectangle: nothing is cut).
        const QPainterPath clip = StickerClipPath(&block, Rect{0, 0, 200, 200});
        for (const Probe& p : c.probes) {
            EXPECT_EQ(White(mask, p.fx, p.fy), p.inside) << "at " << p.fx << ", " << p.fy;
            const QPointF at(p.fx * 199, p.fy * 199);
            EXPECT_EQ(clip.isEmpty() || clip.contains(at), p.inside) << "clip at " << p.fx << ", " << p.fy;
        }
    }
}

TEST(StickerShapes, ClipPathOfAStickerWhoseTopLiesBelowItsBottom)
{
    // A y-up device space: the heart's lobes stay at the sticker's top edge.
    const CPaperInfo heart = Block("ハート型");
    const QPainterPath down = StickerClipPath(&heart, Rect{0, 0, 200, 200});
    const QPainterPath up = StickerClipPath(&heart, Rect{0, 200, 200, 0});
    EXPECT_TRUE(down.contains(QPointF(50, 40)));   // a lobe, near the top
    EXPECT_FALSE(down.contains(QPointF(50, 180)));
    EXPECT_TRUE(up.contains(QPointF(50, 160)));    // the same lobe, y counted upwards
    EXPECT_FALSE(up.contains(QPointF(50, 20)));
}

TEST(StickerShapes, CdHoleSizes)
{
    // The default hole is 10/31 of the side: 103 of 320, centred (109 .. 211).
    const QImage defaultHole = Mask(Block("CDラベル"), 320);
    EXPECT_NE(defaultHole.pixel(111, 160), qRgb(255, 255, 255));
    EXPECT_NE(defaultHole.pixel(209, 160), qRgb(255, 255, 255));
    EXPECT_EQ(defaultHole.pixel(106, 160), qRgb(255, 255, 255));
    EXPECT_EQ(defaultHole.pixel(214, 160), qRgb(255, 255, 255));

    // 15 mm on a 120 mm sticker drawn 1200 units wide: 150 units (525 .. 674).
    const QImage measured = Mask(Block("CDラベル", 120, 15), 1200);
    EXPECT_NE(measured.pixel(527, 600), qRgb(255, 255, 255));
    EXPECT_NE(measured.pixel(672, 600), qRgb(255, 255, 255));
    EXPECT_EQ(measured.pixel(522, 600), qRgb(255, 255, 255));
    EXPECT_EQ(measured.pixel(677, 600), qRgb(255, 255, 255));
}

TEST(StickerShapes, ScalesAndAnUpwardVerticalAxis)
{
    const CPaperInfo heart = Block("ハート型");
    const CPaperInfo cd = Block("CDラベル");
    struct Case {
        double scale;
        bool yUp;
    } cases[] = {{1, false}, {2, false}, {0.5, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.yUp ? " y up" : ""));
        const int side = 240;
        const int logical = int(side / c.scale);
        for (const CPaperInfo* block : {&heart, &cd}) {
            QImage image(side, side, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            if (c.yUp) {
                // Device y grows upwards: the sticker's top has the larger y.
                painter.translate(0, side);
                painter.scale(c.scale, -c.scale);
                DrawShape(*block, painter, 0, logical, logical, 0);
            } else {
                painter.scale(c.scale, c.scale);
                DrawShape(*block, painter, 0, 0, logical, logical);
            }
            painter.end();
            if (block == &heart) {
                // Upright on the device whichever way the axis points: lobes high, tip low.
                ExpectProbes(image, {{0.25, 0.3, true}, {0.75, 0.3, true}, {0.5, 0.6, true}, {0.5, 0.08, false},
                                     {0.1, 0.9, false}, {0.15, 0.85, false}});
            } else {
                ExpectProbes(image, {{0.5, 0.5, false}, {0.5, 0.2, true}, {0.2, 0.5, true}, {0.05, 0.05, false}});
            }
        }
    }
}

TEST(StickerShapes, OutlinesAreNotFilled)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::green);
    DrawOutline(Block("CDラベル"), painter, 0, 0, 100, 100, 0x0000FF, 1);
    DrawOutline(Block("ハート型"), painter, 100, 0, 200, 100, 0xFF0000, 1);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));  // the painter's brush comes back
    painter.end();
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));   // inside the hole: nothing filled
    EXPECT_EQ(image.pixel(50, 30), qRgb(255, 255, 255));   // between hole and rim
    bool rimOutlined = false;
    for (int y = 47; y <= 52; ++y)
        rimOutlined |= image.pixel(0, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(rimOutlined);
    EXPECT_EQ(image.pixel(150, 50), qRgb(255, 255, 255));  // inside the heart
    bool heartOutlined = false;
    for (int y = 17; y <= 23; ++y)  // the dip between the lobes at t + h / 5
        heartOutlined |= image.pixel(150, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(heartOutlined);
}

TEST(RuledLines, LineEndsForEveryRotation)
{
    CPaperInfo block = Block("四角形", 50);
    block.m_fLineCount = 3;
    block.m_fLineTop = 5;
    block.m_fLineLeft = 2;
    block.m_fLineLength = 40;
    block.m_fLineSpacing = 6;
    struct Case {
        int rotation, i;
        Point start, end;
    } cases[] = {
        {0, 0, {20, 50}, {420, 50}},   {0, 1, {20, 110}, {420, 110}}, {0, 2, {20, 170}, {420, 170}},
        {2, 0, {480, 250}, {80, 250}}, {2, 1, {480, 190}, {80, 190}}, {2, 2, {480, 130}, {80, 130}},
        {1, 1, {390, 20}, {390, 420}}, {3, 1, {110, 280}, {110, -120}}, {5, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        block.m_nRotation = c.rotation;
        Point start{-1, -1}, end{-1, -1};
        GetLineEnds(block, c.i, 0, 0, 500, 300, false, start, end);
        EXPECT_EQ(start, c.start) << "rotation " << c.rotation << " line " << c.i;
        EXPECT_EQ(end, c.end) << "rotation " << c.rotation << " line " << c.i;
    }
}

TEST(RuledLines, InnerAreaAndUpwardAxis)
{
    CPaperInfo block = Block("四角形", 50);
    block.m_fCutLeft = 5;
    block.m_fCutRight = 5;
    block.m_fLineTop = 5;
    block.m_fLineLength = 10;
    Point start, end;
    // The 400 units are the 40 mm inner width: k = 10, the outer left edge 50 units outside.
    ASSERT_TRUE(GetLineEnds(block, 0, 100, 0, 500, 300, true, start, end));
    EXPECT_EQ(start, (Point{50, 50}));
    EXPECT_EQ(end, (Point{150, 50}));
    // With y up the first line lies below the top edge, that is at a smaller y.
    ASSERT_TRUE(GetLineEnds(block, 0, 0, 300, 500, 0, false, start, end));
    EXPECT_EQ(start, (Point{0, 250}));
}

TEST(RuledLines, DegenerateBlocksDrawNothing)
{
    CPaperInfo block = Block("四角形", 50);
    block.m_fLineCount = 2;
    block.m_fLineLength = 10;
    block.m_fCutLeft = 25;
    block.m_fCutRight = 25;  // the margins take the whole width
    Point start, end;
    EXPECT_FALSE(GetLineEnds(block, 0, 0, 0, 500, 300, true, start, end));
    EXPECT_FALSE(GetLineEnds(block, 0, 0, 100, 500, 100, false, start, end));  // no height

    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawLines(block, painter, 0, 0, 50, 50, 0x000000, true);
    CPaperInfo empty = Block("四角形", 0);
    empty.m_fHeight = 0;
    empty.m_fLineCount = 3;
    empty.m_fLineLength = 10;
    DrawLines(empty, painter, 0, 0, 0, 0, 0x000000, false);
    DrawLines(empty, painter, 0, 0, 50, 50, 0x000000, false);
    painter.end();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(RuledLines, WholeLineCountAndEndPixelExcluded)
{
    CPaperInfo block = Block("四角形", 50);
    block.m_fLineCount = 2.9f;
    block.m_fLineTop = 1;
    block.m_fLineLength = 4;
    block.m_fLineSpacing = 1;
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawLines(block, painter, 0, 0, 50, 30, 0x0000FF, false);  // 1 unit per mm
    painter.end();
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 1), qRgb(255, 255, 255));  // the end point itself
    EXPECT_EQ(image.pixel(0, 3), qRgb(255, 255, 255));  // no third line
}

TEST(StickerPictureFit, FitToTheInnerAspect)
{
    CPaperInfo block = Block("四角形", 40);
    block.m_fHeight = 20;  // 2 : 1
    struct Case {
        Rect rect;
        int mode;
        bool result;
        Rect expected;
    } cases[] = {
        {{0, 0, 100, 100}, 0, true, {-50, 0, 150, 100}},
        {{0, 0, 100, 100}, 1, true, {0, 25, 100, 75}},
        {{-10, -10, -5, -5}, 0, false, {-10, -10, -5, -5}},
        {{-10, 0, 90, 50}, 0, true, {-5, 0, 95, 50}},  // raised to (0, 0, 90, 50), then widened
        {{0, 0, 400, 100}, 0, true, {0, -50, 400, 150}},
    };
    for (const Case& c : cases) {
        Rect rect = c.rect;
        EXPECT_EQ(FitPictureRect(&block, rect, c.mode), c.result);
        EXPECT_EQ(rect, c.expected);
    }
    // A block without an inner area has nothing to fit to, and divides by nothing.
    CPaperInfo flat = Block("四角形", 0);
    flat.m_fHeight = 0;
    Rect rect{0, 0, 10, 10};
    EXPECT_TRUE(FitPictureRect(&flat, rect, 0));
    EXPECT_EQ(rect, (Rect{0, 0, 10, 10}));
}

TEST(StickerPictureFit, InsetByMarginsFollowsTheScaleSign)
{
    CPaperInfo block;
    block.m_fCutTop = 1;
    block.m_fCutLeft = 2;
    block.m_fCutRight = 3;
    block.m_fCutBottom = 4;
    Rect rect{0, 0, 1000, 1000};
    InsetRectByMargins(&block, rect, 10);
    EXPECT_EQ(rect, (Rect{20, 10, 970, 960}));
    rect = Rect{0, 0, 1000, -1000};
    InsetRectByMargins(&block, rect, -10);
    EXPECT_EQ(rect, (Rect{20, -10, 970, -960}));
}

TEST(StickerPicture, RoundStickerLeavesTheCornersWhite)
{
    TempProgramFolder folder;
    CDib dib;
    dib.CreateBlank(10, 10, 0x0000FF);
    const CPaperInfo round = Block("円形");
    const auto draw = [&](const CPaperInfo* block) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        DrawStickerPicture(&painter, Rect{0, 0, 100, 100}, Rect{0, 0, 10, 10}, Rect{0, 0, 100, 100}, block,
                           dib.GetBits(), dib.GetBitmapInfo());
        return image;
    };
    const QImage clipped = draw(&round);
    EXPECT_EQ(clipped.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(clipped.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(clipped.pixel(97, 97), qRgb(255, 255, 255));
    EXPECT_EQ(draw(nullptr).pixel(2, 2), qRgb(255, 0, 0));

    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    CProfileStore::Current()->WriteInt("Paper", "IgnorePaperState", 1);
    EXPECT_EQ(draw(&round).pixel(2, 2), qRgb(255, 0, 0));
}
