#include "objects/Gradient.h"

#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Paint(const CGradient& g, int w, int h, const Rect& r)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    g.Draw(&p, r);
    return img;
}

CGradient BlackToRed(int kind)
{
    CGradient g;
    g.m_nKind = kind;
    g.SetStartColor(0x000000);
    g.SetEndColor(0x0000FF);
    return g;
}

} // namespace

TEST(Gradient, Defaults)
{
    CGradient g;
    EXPECT_EQ(g.m_nKind, 1);
    EXPECT_EQ(g.GetStartColor(), 0xFF00FFu);
    EXPECT_EQ(g.GetEndColor(), 0x00FFFFu);
}

TEST(Gradient, StepGrowsWithWidth)
{
    EXPECT_EQ(CGradient::StepForWidth(200), 1);
    EXPECT_EQ(CGradient::StepForWidth(300), 2);
    EXPECT_EQ(CGradient::StepForWidth(2000), 8);
}

TEST(Gradient, KindOffAndEmptyAreasPaintNothing)
{
    TempProgramFolder folder;
    const QImage white = Paint(BlackToRed(0), 20, 20, {0, 0, 0, 0});
    const Rect rects[] = {{0, 0, 20, 20}, {5, 0, 5, 20}, {0, 5, 20, 5}, {10, 10, 0, 0}};
    for (const Rect& r : rects) {
        for (int kind = 0; kind <= 4; ++kind) {
            if (kind != 0 && !r.IsEmpty())
                continue;
            EXPECT_EQ(Paint(BlackToRed(kind), 20, 20, r), white) << kind;
        }
    }
}

TEST(Gradient, VerticalBandColoursFromLeftToRight)
{
    TempProgramFolder folder;
    QImage img = Paint(BlackToRed(CGradient::kindVertical), 220, 10, {0, 0, 200, 10});
    // Column x shows the last band that starts at or before it: v = x + 5.
    struct Case {
        int x;
        int red;
    };
    const Case cases[] = {{0, 6}, {100, 133}, {199, 253}};
    for (const Case& c : cases) {
        EXPECT_EQ(qRed(img.pixel(c.x, 5)), c.red) << c.x;
        EXPECT_EQ(qGreen(img.pixel(c.x, 5)), 0);
    }
    EXPECT_EQ(img.pixel(205, 5), qRgb(255, 255, 255));
}

TEST(Gradient, WideVerticalPaintsEveryColumn)
{
    TempProgramFolder folder;
    QImage img = Paint(BlackToRed(CGradient::kindVertical), 2000, 2, {0, 0, 2000, 2});
    for (int x = 0; x < 2000; ++x)
        ASSERT_EQ(qBlue(img.pixel(x, 1)), 0) << x;
}

TEST(Gradient, HorizontalRunsOverTheHeight)
{
    TempProgramFolder folder;
    QImage img = Paint(BlackToRed(CGradient::kindHorizontal), 200, 100, {0, 0, 200, 100});
    EXPECT_EQ(qRed(img.pixel(10, 0)), 0);
    EXPECT_EQ(qRed(img.pixel(10, 50)), 127);
    EXPECT_EQ(qRed(img.pixel(190, 99)), 252);
}

TEST(Gradient, FrameAndCircleNestTowardsTheCentre)
{
    TempProgramFolder folder;
    QImage frame = Paint(BlackToRed(CGradient::kindFrame), 200, 100, {0, 0, 200, 100});
    EXPECT_LT(qRed(frame.pixel(1, 1)), 5);
    EXPECT_GT(qRed(frame.pixel(100, 50)), 240);

    QImage circle = Paint(BlackToRed(CGradient::kindCircle), 200, 100, {0, 0, 200, 100});
    // The corners outside the largest ellipse keep the start colour.
    EXPECT_EQ(circle.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(circle.pixel(198, 98), qRgb(0, 0, 0));
    EXPECT_GT(qRed(circle.pixel(100, 50)), 240);
}

TEST(Gradient, FastPathOnlyFromTheThresholdArea)
{
    TempProgramFolder folder;
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
    CGradient g = BlackToRed(CGradient::kindVertical);
    EXPECT_FALSE(g.UsesFastPath({0, 0, 8317, 8}));
    ASSERT_TRUE(CProfileHelper::WriteProfileInt(QStringLiteral("Edit"), QStringLiteral("GraSpeed"), 1));
    EXPECT_TRUE(g.UsesFastPath({0, 0, 8317, 8}));    // 66536 square pixels
    EXPECT_FALSE(g.UsesFastPath({0, 0, 13307, 5}));  // 66535
    QImage img = Paint(g, 600, 400, {0, 0, 600, 400});
    EXPECT_LT(qRed(img.pixel(2, 200)), 12);
    EXPECT_GT(qRed(img.pixel(597, 200)), 240);
    EXPECT_EQ(qBlue(img.pixel(300, 200)), 0);
}
