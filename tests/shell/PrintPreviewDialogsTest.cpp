// The one-sticker preview, the print image popup and the print range choice.

#include "shell/PrintImageDlg.h"
#include "shell/PrintRangeDlg.h"
#include "shell/StickerPreview.h"

#include "PrintTestSupport.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The default size has the proportions of MakeBlock's inner area: 60 x 40 mm less 2 mm on each
// side is 56 x 36 mm, at ten pixels per millimetre.
std::unique_ptr<CSheel> RedSticker(int width = 560, int height = 360)
{
    auto sticker = std::make_unique<CSheel>();
    auto dib = std::make_unique<CDib>();
    dib->CreateBlank(width, height, 0x0000FF);
    sticker->SetImage(std::move(dib));
    return sticker;
}

QImage PaintPreview(CSheetPreview& preview, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // Magenta marks what the preview leaves unpainted, so tests can tell untouched pixels from
    // white paper.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    preview.Paint(painter);
    return image;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    // Follows Qt's convention: a move names no changed button but keeps the left one held, and a
    // release names the left button but no longer holds it. sendEvent delivers at once, so the
    // widget has reacted when this returns.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(StickerPreview, ScaledCopyFitsTheWorkArea)
{
    // The work area is the client size less 20 pixels each way. The 40 x 80 mm sticker is limited
    // by height: 200 / 80 = 2.5 pixels per millimetre, so it is 100 wide and (200 - 100) / 2 = 50
    // from the left.
    struct Case {
        float widthMm, heightMm;
        QSize client;
        double width, height, top, left;
    } cases[] = {
        // 91 x 55 mm in a 200 x 200 work area: as wide as the area, centred down.
        {91, 55, {220, 220}, 200, 200.0 * 550 / 910, (200 - 200.0 * 550 / 910) / 2, 0},
        // A tall sticker takes the whole height and is centred across.
        {40, 80, {220, 220}, 100, 200, 0, 50},
    };
    for (const Case& c : cases) {
        // Two columns, three rows and differing cut values, so that a copy which keeps the grid or
        // swaps the margins fails below.
        CPaperInfo block(0, 0, 0, 0, 2, 3, c.widthMm, c.heightMm, 210, 297, QStringLiteral("b"), 1, 2, 3, 4, 3, 5, 6,
                         7, 8, QStringLiteral("円形"), 10);
        const auto copy = CSheetPreview::MakeScaledBlock(block, c.client);
        EXPECT_NEAR(copy->m_fWidth, c.width, 0.01);
        EXPECT_NEAR(copy->m_fHeight, c.height, 0.01);
        EXPECT_NEAR(copy->m_fTop, c.top, 0.01);
        EXPECT_NEAR(copy->m_fLeft, c.left, 0.01);
        EXPECT_EQ(copy->m_nCols, 1);
        EXPECT_EQ(copy->m_nRows, 1);
        EXPECT_EQ(copy->m_fGapH, 0.0f);
        EXPECT_TRUE(copy->m_strName.isEmpty());
        EXPECT_EQ(copy->m_strShape, QStringLiteral("円形"));
        // Pixels per millimetre. Lengths are multiplied by it, so the hole of 10 becomes 25 for
        // the tall sticker, but the line count is a number and stays 3.
        const double v = c.height / c.heightMm;
        EXPECT_NEAR(copy->m_fCutBottom, 1 * v, 0.01);
        EXPECT_NEAR(copy->m_fCutTop, 4 * v, 0.01);
        EXPECT_NEAR(copy->m_fLineSpacing, 8 * v, 0.01);
        EXPECT_EQ(copy->m_fLineCount, 3.0f);
        EXPECT_NEAR(copy->m_dHole, 10 * v, 0.01);
        // The sheet of the copy is the work area itself, not the 210 mm sheet scaled.
        EXPECT_EQ(copy->m_fSheetWidth, 200.0f);
    }
}

TEST(StickerPreview, PaintsTheStickerAsPrintedInsideAShadowedFrame)
{
    MemorySettings settings;
    const auto sticker = RedSticker();
    sticker->SetRect(Rect{0, 0, 560, 360});
    const auto block = MakeBlock(1, 1);  // 60 x 40 mm, 2 mm margins
    QWidget window;
    window.resize(220, 220);
    CSheetPreview preview;
    preview.SetTarget(sticker.get(), block.get(), &window);
    const QImage image = PaintPreview(preview, window.size());
    // The work area is 200 wide: the sticker 200 x 133 px, from y = 33 + 11 on.
    EXPECT_EQ(PixelAt(image, 110, 110), 0x0000FFu);
    // At 200 / 60 = 3.33 pixels per millimetre the margin is about 6.7 pixels wide, so x = 14
    // falls on white paper just before the picture.
    EXPECT_EQ(PixelAt(image, 14, 110), 0xFFFFFFu);   // inside the scaled 2 mm margin
    EXPECT_NE(PixelAt(image, 110, 20), 0x0000FFu);   // above the sticker
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF00FFu);      // the copy starts one pixel in
}

TEST(StickerPreview, WindowTooSmallShowsNothingNew)
{
    const auto sticker = RedSticker();
    const auto block = MakeBlock(1, 1);
    QWidget window;
    // A height of 20 less the 20 pixel border leaves no work area, so even the middle of the image
    // must stay magenta.
    window.resize(200, 20);
    CSheetPreview preview;
    preview.SetTarget(sticker.get(), block.get(), &window);
    const QImage image = PaintPreview(preview, window.size());
    EXPECT_EQ(image.pixel(100, 10), QColor(Qt::magenta).rgb());
}

TEST(PrintImageDlg, PlainClickClosesButAPressMoveReleaseDoesNot)
{
    MemorySettings settings;
    const auto sticker = RedSticker();
    const auto block = MakeBlock(1, 1);
    {
        CPrintImageDlg dialog;
        dialog.SetTarget(sticker.get(), block.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷イメージ"));
        EXPECT_EQ(dialog.Preview().Sticker(), sticker.get());
        SendMouse(dialog, QEvent::MouseButtonPress, {50, 50});
        // A move between press and release cancels the click, so the release that follows leaves
        // the popup open.
        SendMouse(dialog, QEvent::MouseMove, {60, 50});
        SendMouse(dialog, QEvent::MouseButtonRelease, {60, 50});
        EXPECT_TRUE(dialog.isVisible());
        // The same press and release without a move closes the popup, which also shows that the
        // cancelled click left nothing behind.
        SendMouse(dialog, QEvent::MouseButtonPress, {50, 50});
        EXPECT_TRUE(dialog.IsPressed());
        SendMouse(dialog, QEvent::MouseButtonRelease, {50, 50});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(PrintImageDlg, RepaintsAfterAResizeWithTheBlockFittedAnew)
{
    MemorySettings settings;
    const auto sticker = RedSticker();
    const auto block = MakeBlock(1, 1);
    CPrintImageDlg dialog;
    dialog.SetTarget(sticker.get(), block.get());
    dialog.show();
    dialog.resize(300, 260);
    // grab() paints the widget at once without an event loop, so the scaled block is read only
    // after it, when it has been fitted to the new size: 300 - 20 = 280 wide.
    const QImage small = dialog.grab().toImage();
    EXPECT_NEAR(dialog.Preview().ScaledBlock()->m_fWidth, 280, 1);
    dialog.resize(500, 400);
    const QImage large = dialog.grab().toImage();
    // The width limits the size again: 480 / 60 = 8 pixels per millimetre, and 40 mm x 8 = 320.
    EXPECT_NEAR(dialog.Preview().ScaledBlock()->m_fHeight, 320, 1);  // 480 x 380 work area, 3 : 2 sticker
    EXPECT_EQ(PixelAt(large, 250, 200), 0x0000FFu);
    EXPECT_EQ(PixelAt(small, 150, 130), 0x0000FFu);
}

TEST(PrintRangeDlg, EachButtonEndsWithItsOwnAnswer)
{
    struct Case {
        int button;
        int answer;
    } cases[] = {{1312, 1312}, {1313, 1313}, {2, IDCANCEL}};
    for (const Case& c : cases) {
        CPrintRangeDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷範囲の自動設定"));
        // DoModal() blocks until the dialog ends, so the click is queued beforehand and fires once
        // the modal loop runs. Passing the dialog as context drops the timer if the dialog is
        // destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog, c] {
            dialog.findChild<QPushButton*>(QString::number(c.button))->click();
        });
        EXPECT_EQ(dialog.DoModal(), c.answer) << c.button;
    }
}
