#include "QtPrinters.h"
#include "shell/StatusPaneTexts.h"

#include <gtest/gtest.h>

using namespace StatusPaneTexts;

TEST(StatusPaneTexts, SamplesThatSetThePaneWidths)
{
    EXPECT_EQ(ImagePaneSample(), QStringLiteral("画像: 1000 × 1000 × 24bit (80000KB)"));
    EXPECT_EQ(CoordinatePaneSample(), QStringLiteral("(100.0mm,100.0mm)->(100.0mm,100.0mm)"));
}

TEST(StatusPaneTexts, PicturePixelUnderTheCursorIsRoundedHalfUp)
{
    struct Case {
        Point view;
        double zoom;
        Point pixel;
    };
    const Case cases[] = {
        {{14, 20}, 2.0, {7, 10}},
        {{15, 21}, 2.0, {8, 11}},   // 7.5 and 10.5 go up
        {{10, 10}, 0.25, {40, 40}},
        {{-5, -3}, 2.0, {-2, -1}},  // -2.5 becomes -2, -1.5 becomes -1
        {{3, 4}, 0.0, {3, 4}},      // no zoom known: the point as it is
    };
    for (const Case& c : cases) {
        Point pixel = PicturePixel(c.view, c.zoom);
        EXPECT_EQ(pixel, c.pixel) << c.view.x << "," << c.view.y << " at " << c.zoom;
    }
    EXPECT_EQ(CursorPixel({7, 10}), QStringLiteral("( 7 , 10 )"));
}

TEST(StatusPaneTexts, PictureInfo)
{
    struct Case {
        CStickerPictureInfo info;
        QString text;
    };
    const Case cases[] = {
        {{640, 480, 24, 921654, false}, QStringLiteral("画像: 640 × 480 × 24bit (921KB)")},
        {{10, 10, 8, 999, false}, QStringLiteral("画像: 10 × 10 × 8bit (0KB)")},
        {{640, 480, 24, 921654, true}, QStringLiteral("印刷するとこのシールには余白ができます")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureInfo(c.info), c.text);
}

TEST(StatusPaneTexts, CoordinatePaneTexts)
{
    struct Case {
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        // Press and current point divided by the zoom and truncated, then the absolute differences.
        {DragPoints({30, 50}, {11, 91}, 2.0), QStringLiteral("(15 , 25)->(5 , 45)=(10 × 20)")},
        {DragPoints({3, 3}, {3, 3}, 0.5), QStringLiteral("(6 , 6)->(6 , 6)=(0 × 0)")},
        {ZoomAndPosition(1.5, 12.34, 5.06), QStringLiteral("表示倍率 150%  ( 12.3mm , 5.1mm )")},
        {ZoomAndPosition(0.999, 0.0, -1.26), QStringLiteral("表示倍率 99%  ( 0.0mm , -1.3mm )")},
        {ChooseStickerPrompt(), QStringLiteral("用紙を選択してください。")},
        {StickerScale(11.811, 86.0, 54.0), QStringLiteral("[11.8pixel/mm]  SheelSize(86.0mm,54.0mm)")},
        {TotalMemory(5999999), QStringLiteral("総使用メモリ 5999KB")},
        {DragRectPixels({10, 20, 110, 220}), QStringLiteral("(10 , 20)->(110 , 220)")},
        {DragRectMillimetres(1.0, 2.04, 11.05, 22.5), QStringLiteral("(1.0mm,2.0mm)->(11.1mm,22.5mm)")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}
