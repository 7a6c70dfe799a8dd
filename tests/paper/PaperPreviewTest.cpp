/*
 * Checks the painted preview of a paper by sampling single pixels. twoBlockPaper supplies known
 * geometry, draw paints it into a white 100 x 70 image, and the sampled points are compared with
 * the preview's colour constants. In these checks one millimetre falls on one pixel, so
 * coordinates can be read straight from the block values. The preview gets a bare pointer to the
 * paper, so the tests declare the paper first and let it outlive the preview.
 */
#include "paper/PaperPreview.h"

#include "paper/PolyPaper.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Two blocks: block 0 two stickers 20 x 10 mm at (10, 10) and (34, 10) with
// 3 mm inner margins; block 1 one sticker 30 x 10 mm at (10, 40).
std::unique_ptr<CPolyPaper> twoBlockPaper()
{
    auto paper = std::make_unique<CPolyPaper>();
    auto first = std::make_unique<CPaperInfo>();
    first->m_fLeft = 10;
    first->m_fTop = 10;
    first->m_fGapH = 4;
    first->m_nCols = 2;
    first->m_nRows = 1;
    first->m_fWidth = 20;
    first->m_fHeight = 10;
    first->m_fCutLeft = first->m_fCutRight = first->m_fCutTop = first->m_fCutBottom = 3;
    first->m_fSheetWidth = 80;
    first->m_fSheetHeight = 60;
    // Copied while first still owns its block; once it has been moved into the paper below, it can
    // no longer be read.
    auto second = std::make_unique<CPaperInfo>(*first);
    second->m_nCols = 1;
    second->m_fTop = 40;
    second->m_fWidth = 30;
    // The margins copied from the first block are cleared.
    second->m_fCutLeft = second->m_fCutRight = second->m_fCutTop = second->m_fCutBottom = 0;
    paper->AddBlock(std::move(first), QStringLiteral("two blocks"), false);
    paper->AddBlock(std::move(second), {}, true);
    return paper;
}

QImage draw(const CPaperPreview& preview, int dx = 0, int dy = 0)
{
    QImage image(100, 70, QImage::Format_RGB32);
    // QImage does not initialise its pixels, and the tests take white to mean that nothing was
    // drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    preview.DrawPaper(painter, 0, 0, 100, 70, dx, dy);
    return image;
}

QRgb rgb(unsigned int colorRef)
{
    // The colour constants keep red in the lowest byte and blue in the third, the reverse of QRgb:
    // 0x0000FF is red and becomes qRgb(255, 0, 0).
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

TEST(PaperPreview, HighlightedBlockIsBlueWithRedInnerAreaOverGreyOthers)
{
    auto paper = twoBlockPaper();
    CPaperPreview preview;
    preview.SetPaper(paper.get());
    preview.SetHighlightedBlock(0);
    const QImage image = draw(preview);
    // The first sticker's top edge (y 10) and the second's left edge (x 34): blue, 3 wide.
    EXPECT_EQ(image.pixel(20, 10), rgb(CPaperPreview::highlightColor));
    // The second sticker starts at 10 + 20 + 4 = 34, so this shows that the highlight covers more
    // than the block's first sticker.
    EXPECT_EQ(image.pixel(34, 15), rgb(CPaperPreview::highlightColor));
    // The inner area starts 3 mm inside: (13, 13) to (27, 17).
    EXPECT_EQ(image.pixel(20, 13), rgb(CPaperPreview::innerAreaColor));
    EXPECT_EQ(image.pixel(13, 15), rgb(CPaperPreview::innerAreaColor));
    // The middle of the inner area stays white: the areas are outlined, not filled.
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255));
    // The other block: grey outline, no inner area.
    EXPECT_EQ(image.pixel(25, 40), rgb(CPaperPreview::otherBlockColor));
    EXPECT_EQ(image.pixel(25, 43), qRgb(255, 255, 255));
}

TEST(PaperPreview, AnotherHighlightSwapsTheColoursAndTheOffsetMovesEverything)
{
    auto paper = twoBlockPaper();
    CPaperPreview preview;
    preview.SetPaper(paper.get());
    preview.SetHighlightedBlock(1);
    const QImage image = draw(preview, 5, 2);
    // Block 1's top edge moves from y 40 to 40 + 2 = 42, and block 0's from 10 to 12. The old
    // place at y 10 must be white.
    EXPECT_EQ(image.pixel(30, 42), rgb(CPaperPreview::highlightColor));
    EXPECT_EQ(image.pixel(25, 12), rgb(CPaperPreview::otherBlockColor));
    EXPECT_EQ(image.pixel(25, 10), qRgb(255, 255, 255));
}

TEST(PaperPreview, WithoutAHighlightedBlockOnlyTheFrameShows)
{
    auto paper = twoBlockPaper();
    CPaperPreview preview;
    preview.SetPaper(paper.get());
    // -1 means that no block is highlighted, and is the state of a new preview.
    ASSERT_EQ(preview.GetHighlightedBlock(), -1);
    const QImage image = draw(preview);
    EXPECT_NE(image.pixel(0, 35), qRgb(255, 255, 255));  // the sunken frame
    // Leaves out a border of two pixels for the frame. Even the grey outlines must be absent here.
    // ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (int y = 2; y < 68; ++y)
        for (int x = 2; x < 98; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(PaperPreview, WithoutAPaperNothingIsDrawn)
{
    CPaperPreview preview;
    // A highlighted block without a paper must not be looked up. Unlike the case without a
    // highlight, even the frame is missing.
    preview.SetHighlightedBlock(0);
    const QImage image = draw(preview);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 35), qRgb(255, 255, 255));
}

TEST(PaperPreview, TheWindowPaintsWhatItsOwnerDraws)
{
    auto paper = twoBlockPaper();
    CPaperPreview preview;
    preview.resize(100, 70);
    preview.SetPaper(paper.get());
    preview.SetHighlightedBlock(0);
    // The widget leaves its painting to this handler, which draws through DrawPaper in turn. The
    // preview is captured by reference and must exist while the handler can run.
    preview.SetPaintHandler([&](QPainter& painter) { preview.DrawPaper(painter, 0, 0, 100, 70, 0, 0); });
    // grab renders the widget without showing it; the conversion gives the same pixel format as
    // draw, so the colours compare directly.
    const QImage image = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(20, 10), rgb(CPaperPreview::highlightColor));
}

}  // namespace
