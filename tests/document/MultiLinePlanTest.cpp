#include "document/MultiLinePlan.h"

#include <gtest/gtest.h>

namespace {

CMultiLineLayout tenLines()
{
    CMultiLineLayout layout;
    layout.lineCount = 10;
    layout.lineTopMm = 10;
    layout.lineLeftMm = 5;
    layout.lineLengthMm = 60;
    layout.lineSpacingMm = 4;
    return layout;
}

}  // namespace

TEST(MultiLinePlan, OneSlotPerNonEmptyLineAndExtraLinesDropped)
{
    QStringList lines;
    for (int i = 0; i < 14; ++i)
        lines << (i == 3 ? QString() : QStringLiteral("t%1").arg(i));
    const auto placed = MultiLinePlan::PlanSlots({lines.join(QStringLiteral("\r\n"))}, 1, 1, tenLines(), 2, 0);
    ASSERT_EQ(placed.size(), 10u);  // rows 0..10, row 3 empty
    EXPECT_EQ(placed.back().text, QStringLiteral("t10"));
    EXPECT_DOUBLE_EQ(placed[0].xMm, 6);
    EXPECT_DOUBLE_EQ(placed[0].yMm, (0 - 1) * 4 + 10 + 4 * 0.19999999999999996 - 2);
}

TEST(MultiLinePlan, ColumnsAndTextsPerLineAdjustTheLayout)
{
    const CMultiLineLayout three = MultiLinePlan::AdjustForColumns(tenLines(), 3, 1);
    EXPECT_DOUBLE_EQ(three.lineLengthMm, 18);  // columns start 18 mm apart
    const auto placed = MultiLinePlan::PlanSlots({QString(), QString(), QStringLiteral("a")}, 3, 1, three, 0, 0);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(placed[0].xMm, 2 * 18 + 5 + 1);

    const CMultiLineLayout two = MultiLinePlan::AdjustForColumns(tenLines(), 1, 2);
    EXPECT_DOUBLE_EQ(two.lineCount, 20);
    EXPECT_DOUBLE_EQ(two.lineSpacingMm, 2);
    const auto rows = MultiLinePlan::PlanSlots({QStringLiteral("a\r\nb\r\nc")}, 1, 2, two, 0, 0);
    ASSERT_EQ(rows.size(), 3u);
    // The first two rows lie above the first ruled line.
    EXPECT_LT(rows[1].yMm, two.lineTopMm);
    EXPECT_GT(rows[2].yMm, two.lineTopMm);
    EXPECT_EQ(MultiLinePlan::AdjustForColumns(tenLines(), 1, 1).lineLengthMm, 60);
}
