/*
 * Checks the geometry of a single sticker block: grid rectangles, inner area, turns and copying.
 * Expected values are worked out by hand from the default block or from distinctBlock, whose
 * differing numbers expose swapped fields. Turns give new blocks and leave the source as it was,
 * so one source serves several checks. expectSameLayout compares the fields that a turn
 * rearranges, along with the rotation state.
 */
#include "paper/PaperInfo.h"

#include "platform/ScriptedAnswerer.h"

#include <gtest/gtest.h>

namespace {

// A block whose every turned value can be told apart.
CPaperInfo distinctBlock()
{
    // The arguments run top 12, left 7, vertical gap 3, horizontal gap 2, 3 columns, 5 rows,
    // sticker 40 x 20, sheet 148.5 x 210, then the cuts bottom, left, right, top as 1 to 4, the
    // line values 5 to 9, shape and hole.
    CPaperInfo b(12, 7, 3, 2, 3, 5, 40, 20, 148.5f, 210, QStringLiteral("B"), 1, 2, 3, 4, 5, 6, 7, 8, 9,
                 QStringLiteral("丸"), 15);
    b.m_nRotation = 0;
    return b;
}

// Floats are compared exactly, which works because the test values, such as 148.5 and 17.5, have
// exact binary forms. Name, shape, hole and line values are not compared.
void expectSameLayout(const CPaperInfo& a, const CPaperInfo& b)
{
    EXPECT_EQ(a.m_fTop, b.m_fTop);
    EXPECT_EQ(a.m_fLeft, b.m_fLeft);
    EXPECT_EQ(a.m_fGapV, b.m_fGapV);
    EXPECT_EQ(a.m_fGapH, b.m_fGapH);
    EXPECT_EQ(a.m_nCols, b.m_nCols);
    EXPECT_EQ(a.m_nRows, b.m_nRows);
    EXPECT_EQ(a.m_fWidth, b.m_fWidth);
    EXPECT_EQ(a.m_fHeight, b.m_fHeight);
    EXPECT_EQ(a.m_fSheetWidth, b.m_fSheetWidth);
    EXPECT_EQ(a.m_fSheetHeight, b.m_fSheetHeight);
    EXPECT_EQ(a.m_fCutBottom, b.m_fCutBottom);
    EXPECT_EQ(a.m_fCutLeft, b.m_fCutLeft);
    EXPECT_EQ(a.m_fCutRight, b.m_fCutRight);
    EXPECT_EQ(a.m_fCutTop, b.m_fCutTop);
    EXPECT_EQ(a.m_nRotation, b.m_nRotation);
}

TEST(PaperInfo, DefaultBlock)
{
    CPaperInfo b;
    EXPECT_EQ(b.m_nCols, 4);
    EXPECT_EQ(b.m_nRows, 4);
    EXPECT_EQ(b.m_fWidth, 24);
    EXPECT_EQ(b.m_fHeight, 17);
    EXPECT_EQ(b.m_fLeft, 19);
    EXPECT_EQ(b.m_fTop, 10);
    EXPECT_EQ(b.m_fGapH, 4);
    EXPECT_EQ(b.m_fGapV, 4);
    EXPECT_EQ(b.m_fSheetWidth, 148);
    EXPECT_EQ(b.m_fSheetHeight, 100);
    EXPECT_EQ(b.GetShapeName(), QStringLiteral("四角形"));
    EXPECT_TRUE(b.IsRectangle());
    EXPECT_EQ(b.m_dHole, 0);
    EXPECT_EQ(b.GetStickerCount(), 16);
}

TEST(PaperInfo, CopyLeavesTheReservedTextBehind)
{
    CPaperInfo b = distinctBlock();
    // Set to a non-empty text so that the empty result in the copy proves it was left out, while
    // rotation, shape and hole are carried over.
    b.m_strReserved = QStringLiteral("r");
    b.m_nRotation = 2;
    CPaperInfo copy(b);
    expectSameLayout(copy, b);
    EXPECT_EQ(copy.m_strShape, b.m_strShape);
    EXPECT_EQ(copy.m_dHole, 15);
    EXPECT_EQ(copy.m_fLineSpacing, 9);
    EXPECT_TRUE(copy.m_strReserved.isEmpty());
    EXPECT_FALSE(copy.IsRectangle());
}

TEST(PaperInfo, StickerRectanglesAtAnyScale)
{
    // Stickers are numbered along the rows. Sticker 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, so
    // its left is 19 + 28 = 47 mm and its top 10 + 21 = 31 mm, or 470 and 310 at scale 10. A
    // negative scale turns just the vertical values. Offsets are subtracted: for sticker 3, 1030 -
    // 50 = 980.
    CPaperInfo b;  // 4 columns of 24 x 17 mm from (19, 10), gaps 4
    struct Case {
        int i;
        double scale;
        int ox, oy;
        Rect rect;
    } cases[] = {
        {0, 10, 0, 0, {190, 100, 430, 270}},
        {5, 10, 0, 0, {470, 310, 710, 480}},   // column 1, row 1
        {5, -10, 0, 0, {470, -310, 710, -480}},
        {0, 1, 0, 0, {19, 10, 43, 27}},
        {0, -1, 0, 0, {19, -10, 43, -27}},
        {3, 10, 50, 20, {980, 80, 1220, 250}},    // offsets in tenths of a millimetre
        {1, 0.5, 0, 0, {23, 5, 35, 13}},         // every step truncates: 23.5 -> 23, 12 + 23 = 35
        {1, -0.5, 0, 0, {23, -5, 35, -13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.GetStickerRect(c.i, c.scale, c.ox, c.oy), c.rect) << c.i << " at " << c.scale;
}

TEST(PaperInfo, StickerRectOfAnEmptyGridNeverDivides)
{
    CPaperInfo b;
    // With no columns there is nothing to divide the index by, and any index, here 7, gives the
    // first sticker's place.
    b.m_nCols = 0;
    EXPECT_EQ(b.GetStickerRect(7, 10, 0, 0), (Rect{190, 100, 430, 270}));
    b.m_nCols = 3;
    b.m_nRows = 0;
    EXPECT_EQ(b.GetStickerCount(), 0);
    // The columns still count when there are no rows: 4 % 3 = 1, so left is (19 + 28) x 10 = 470.
    EXPECT_EQ(b.GetStickerRect(4, 10, 0, 0).left, 470);
    // Converting NaN to an integer is undefined in C++, so the call must avoid it; its result is
    // not checked.
    b.m_fWidth = std::numeric_limits<float>::quiet_NaN();
    b.GetStickerRect(1, 10, 0, 0);  // no undefined conversion
}

TEST(PaperInfo, InnerSizeAspectAndLines)
{
    CPaperInfo b;
    b.m_fWidth = 50;
    b.m_fHeight = 30;
    b.m_fCutLeft = 2;
    b.m_fCutRight = 3;
    b.m_fCutTop = 1;
    b.m_fCutBottom = 4;
    // In tenths of a millimetre: 50 - 2 - 3 = 45 gives 450, and 30 - 1 - 4 = 25 gives 250.
    EXPECT_EQ(b.GetInnerSize(), (Size{450, 250}));
    // The argument 1 swaps the sides, as for contents lying across the sticker.
    EXPECT_DOUBLE_EQ(b.GetInnerAspect(0), 45.0 / 25.0);
    EXPECT_DOUBLE_EQ(b.GetInnerAspect(1), 25.0 / 45.0);
    // The inner height becomes 30 - 26 - 4 = 0, and the aspect must be 0 rather than a division by
    // zero.
    b.m_fCutTop = 26;
    EXPECT_EQ(b.GetInnerAspect(0), 0.0);
    // The count is kept as a float and truncated, not rounded.
    b.m_fLineCount = 3.9f;
    EXPECT_EQ(b.GetLineCount(), 3);
}

TEST(PaperInfo, QuarterAndHalfTurns)
{
    CPaperInfo b = distinctBlock();  // sheet 148.5 x 210, 3 x 5 stickers of 40 x 20
    // Right border: 148.5 - 7 - 120 - 4 = 17.5; bottom border: 210 - 12 - 100 - 12 = 86.
    auto left = b.CreateRotated(0);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->m_fTop, 17.5f);
    EXPECT_EQ(left->m_fLeft, 12);
    EXPECT_EQ(left->m_fGapV, 2);
    EXPECT_EQ(left->m_fGapH, 3);
    EXPECT_EQ(left->m_nCols, 5);
    EXPECT_EQ(left->m_nRows, 3);
    EXPECT_EQ(left->m_fWidth, 20);
    EXPECT_EQ(left->m_fHeight, 40);
    EXPECT_EQ(left->m_fSheetWidth, 210);
    EXPECT_EQ(left->m_fSheetHeight, 148.5f);
    EXPECT_EQ(left->m_fCutBottom, 2);  // source left
    EXPECT_EQ(left->m_fCutLeft, 4);    // source top
    EXPECT_EQ(left->m_fCutRight, 1);   // source bottom
    EXPECT_EQ(left->m_fCutTop, 3);     // source right
    // A left turn counts as three right turns, so the state goes from 0 to 3.
    EXPECT_EQ(left->m_nRotation, 3);
    EXPECT_EQ(left->m_strShape, b.m_strShape);
    // The line values are not turned with the block.
    EXPECT_EQ(left->m_fLineCount, 5);

    auto right = b.CreateRotated(1);
    // A right turn mirrors this: the source's left border, 7, becomes the top, and its bottom
    // border, 86, the left.
    EXPECT_EQ(right->m_fTop, 7);
    EXPECT_EQ(right->m_fLeft, 86);
    EXPECT_EQ(right->m_fCutBottom, 3);
    EXPECT_EQ(right->m_fCutLeft, 1);
    EXPECT_EQ(right->m_fCutRight, 4);
    EXPECT_EQ(right->m_fCutTop, 2);
    EXPECT_EQ(right->m_nRotation, 1);

    auto half = b.CreateRotated(2);
    // A half turn keeps the grid and exchanges opposite borders and cuts.
    EXPECT_EQ(half->m_fTop, 86);
    EXPECT_EQ(half->m_fLeft, 17.5f);
    EXPECT_EQ(half->m_nCols, 3);
    EXPECT_EQ(half->m_fCutBottom, 4);
    EXPECT_EQ(half->m_fCutLeft, 3);
    EXPECT_EQ(half->m_fCutRight, 2);
    EXPECT_EQ(half->m_fCutTop, 1);
    EXPECT_EQ(half->m_nRotation, 2);

    // Kinds of turn outside 0 to 2 give no block.
    EXPECT_FALSE(b.CreateRotated(3));
    EXPECT_FALSE(b.CreateRotated(-1));
}

TEST(PaperInfo, TurnsUndoEachOther)
{
    CPaperInfo b = distinctBlock();
    // The rotation state is compared too, so it must wrap: 1 + 3 returns to 0.
    expectSameLayout(*b.CreateRotated(1)->CreateRotated(0), b);
    expectSameLayout(*b.CreateRotated(0)->CreateRotated(1), b);
    expectSameLayout(*b.CreateRotated(2)->CreateRotated(2), b);

    // The three kinds leave states 3, 1 and 2, so each turned state is taken back once.
    for (int type : {0, 1, 2}) {
        auto turned = b.CreateRotated(type);
        auto back = turned->CreateUnrotated();
        ASSERT_TRUE(back) << type;
        expectSameLayout(*back, b);
    }
    CPaperInfo three = distinctBlock();
    three.m_nRotation = 3;
    // From state 3 one more right turn completes the circle, so unturning must give the same block
    // as that turn.
    CPaperInfo expected = *three.CreateRotated(1);
    expectSameLayout(*three.CreateUnrotated(), expected);
    EXPECT_EQ(three.CreateUnrotated()->m_nRotation, 0);

    // States run from 0 to 3; 4 has no way back and gives null.
    three.m_nRotation = 4;
    EXPECT_FALSE(three.CreateUnrotated());
}

TEST(PaperInfo, TurningNoBlockTellsTheUser)
{
    ScriptedAnswerer answers;
    answers.messageAnswers << IDOK;
    // The static form accepts a null source: it shows one message with a stop icon and returns
    // null.
    EXPECT_FALSE(CPaperInfo::CreateRotated(nullptr, 0));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("無効な用紙です"));
    EXPECT_EQ(answers.messages[0].type & MB_ICONMASK, unsigned(MB_ICONSTOP));
}

}  // namespace
