#include "paper/PolyPaper.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CPaperInfo> block(int cols, int rows, float sheetW = 148, float sheetH = 100,
                                  const QString& name = QString())
{
    auto b = std::make_unique<CPaperInfo>();
    b->m_nCols = cols;
    b->m_nRows = rows;
    b->m_fSheetWidth = sheetW;
    b->m_fSheetHeight = sheetH;
    b->m_strName = name;
    return b;
}

int32_t sumOfBlocks(const CPolyPaper& p)
{
    int32_t sum = 0;
    for (int i = 0; i < p.GetBlockCount(); ++i)
        sum += p.GetBlock(i)->GetStickerCount();
    return sum;
}

TEST(PolyPaper, Defaults)
{
    CPolyPaper p;
    EXPECT_EQ(p.m_strMaker, QStringLiteral("その他"));
    EXPECT_EQ(p.m_strUse, QStringLiteral("その他"));
    EXPECT_TRUE(p.m_strCategory.isEmpty());
    EXPECT_EQ(p.GetStickerCount(), 0);
    EXPECT_EQ(p.GetBlock(0), nullptr);
    EXPECT_EQ(p.GetBlockOfSticker(0), nullptr);
}

TEST(PolyPaper, StickerNumberingThroughTheBlocks)
{
    CPolyPaper p;
    p.AddBlock(block(2, 3), QString(), true);
    p.AddBlock(block(1, 1), QString(), true);
    EXPECT_EQ(p.GetStickerCount(), 7);
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(p.GetBlockOfSticker(n), p.GetBlock(0)) << n;
    EXPECT_EQ(p.GetBlockOfSticker(6), p.GetBlock(1));
    EXPECT_EQ(p.GetBlockOfSticker(7), p.GetBlock(1));
    EXPECT_EQ(p.GetBlockOfSticker(1000), p.GetBlock(1));
    EXPECT_EQ(p.GetBlockOfSticker(-1), nullptr);
}

TEST(PolyPaper, AddBlockWidensOrTakesTheSheet)
{
    CPolyPaper wide;
    wide.SetSheetSize(100, 148);
    wide.AddBlock(block(1, 1, 120, 100), QString(), true);
    EXPECT_EQ(wide.m_fSheetWidth, 120);
    EXPECT_EQ(wide.m_fSheetHeight, 148);

    CPolyPaper plain;
    plain.SetSheetSize(100, 148);
    plain.AddBlock(block(1, 1, 120, 100), QString(), false);
    EXPECT_EQ(plain.m_fSheetWidth, 120);
    EXPECT_EQ(plain.m_fSheetHeight, 100);
}

TEST(PolyPaper, AddBlockNaming)
{
    CPolyPaper p;
    p.AddBlock(block(1, 1, 1, 1, QStringLiteral("first")), QString(), true);
    EXPECT_EQ(p.GetName(), QStringLiteral("first"));
    p.AddBlock(block(1, 1, 1, 1, QStringLiteral("second")), QString(), true);
    EXPECT_EQ(p.GetName(), QStringLiteral("first"));
    p.AddBlock(block(1, 1, 1, 1, QStringLiteral("third")), QStringLiteral("given"), true);
    EXPECT_EQ(p.GetName(), QStringLiteral("given"));
    p.AddBlock(nullptr, QStringLiteral("ignored"), true);
    EXPECT_EQ(p.GetBlockCount(), 3);
    EXPECT_EQ(p.GetName(), QStringLiteral("given"));
}

TEST(PolyPaper, BlockOperationsKeepTheCount)
{
    CPolyPaper p;
    p.AddBlock(block(2, 3), QString(), true);
    p.AddBlock(block(4, 4), QString(), true);
    p.SetBlock(block(1, 2), 0, true);
    EXPECT_EQ(p.GetStickerCount(), 18);
    p.SetBlock(block(5, 1), 2, true);  // at the count: appends
    EXPECT_EQ(p.GetBlockCount(), 3);
    p.SetBlock(block(9, 9), 7, true);  // beyond: nothing
    EXPECT_EQ(p.GetBlockCount(), 3);
    EXPECT_EQ(p.GetStickerCount(), sumOfBlocks(p));

    const CPaperInfo* middle = p.GetBlock(1);
    EXPECT_EQ(p.IndexOfBlock(middle), 1);
    p.RemoveBlock(middle);
    EXPECT_EQ(p.GetBlockCount(), 2);
    EXPECT_EQ(p.IndexOfBlock(middle), -1);
    p.RemoveBlockAt(5);
    p.RemoveBlockAt(-1);
    EXPECT_EQ(p.GetStickerCount(), 7);
    EXPECT_EQ(p.GetStickerCount(), sumOfBlocks(p));

    p.SetName(QStringLiteral("x"));
    p.RemoveAllBlocks();
    EXPECT_EQ(p.GetBlockCount(), 0);
    EXPECT_EQ(p.GetStickerCount(), 0);
    EXPECT_TRUE(p.GetName().isEmpty());
    EXPECT_EQ(p.m_fSheetWidth, 0);
}

TEST(PolyPaper, CreateBlocksAndDetach)
{
    CPolyPaper p;
    p.SetSheetSize(210, 297);
    p.AddBlock(block(2, 2, 210, 297), QStringLiteral("P"), true);
    p.CreateBlocks(2, false);
    EXPECT_EQ(p.GetBlockCount(), 3);
    EXPECT_EQ(p.GetStickerCount(), 6);
    const CPaperInfo* fresh = p.GetBlock(2);
    EXPECT_EQ(fresh->m_nCols, 1);
    EXPECT_EQ(fresh->m_fWidth, 0);
    EXPECT_EQ(fresh->m_fTop, 0);
    EXPECT_EQ(fresh->m_fSheetWidth, 210);
    EXPECT_EQ(fresh->m_fSheetHeight, 297);

    p.CreateBlocks(1, true);
    EXPECT_EQ(p.GetBlockCount(), 1);
    EXPECT_EQ(p.GetStickerCount(), 1);
    EXPECT_EQ(p.GetName(), QStringLiteral("P"));
    p.CreateBlocks(0, false);
    EXPECT_EQ(p.GetBlockCount(), 1);

    auto taken = p.DetachBlocks();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_EQ(p.GetBlockCount(), 0);
    EXPECT_EQ(p.GetStickerCount(), 0);
}

TEST(PolyPaper, CopyFromKeepsCategoryAndMark)
{
    CPolyPaper source;
    source.AddBlock(block(3, 3, 90, 55), QStringLiteral("S"), false);
    source.m_strMaker = QStringLiteral("M");
    source.m_strUse = QStringLiteral("U");
    source.m_strCategory = QStringLiteral("@@@M@@@U");
    source.m_nOffered = 1;

    CPolyPaper target;
    target.m_strCategory = QStringLiteral("own");
    target.AddBlock(block(1, 1), QStringLiteral("T"), false);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetName(), QStringLiteral("S"));
    EXPECT_EQ(target.GetStickerCount(), 9);
    EXPECT_EQ(target.m_fSheetWidth, 90);
    EXPECT_EQ(target.m_strMaker, QStringLiteral("M"));
    EXPECT_EQ(target.m_strUse, QStringLiteral("U"));
    EXPECT_EQ(target.m_strCategory, QStringLiteral("own"));
    EXPECT_EQ(target.m_nOffered, 0);
    EXPECT_NE(target.GetBlock(0), source.GetBlock(0));

    target.CopyFrom(target);  // copying itself changes nothing
    EXPECT_EQ(target.GetStickerCount(), 9);

    auto clone = source.Clone();
    EXPECT_EQ(clone->m_strCategory, source.m_strCategory);
    EXPECT_EQ(clone->m_nOffered, 0);
}

TEST(PolyPaper, SheetSizeTruncatesBeforeScaling)
{
    CPolyPaper p;
    p.AddBlock(block(1, 1, 148.5f, 100.9f), QString(), false);
    EXPECT_EQ(p.GetSheetSize(1), (Size{148, 100}));
    EXPECT_EQ(p.GetSheetSize(10), (Size{1480, 1000}));
    p.SetSheetSize(50, 60);
    EXPECT_EQ(p.GetBlock(0)->m_fSheetWidth, 50);
    p.ClearBlockSheetSizes();
    EXPECT_EQ(p.GetBlock(0)->m_fSheetWidth, 0);
    EXPECT_EQ(p.m_fSheetWidth, 50);
}

TEST(PolyPaper, SameLayout)
{
    CPolyPaper a, b, empty;
    a.AddBlock(block(2, 5), QStringLiteral("A"), false);
    b.AddBlock(block(2, 5), QStringLiteral("B"), false);
    EXPECT_TRUE(a.HasSameLayout(&b));
    EXPECT_FALSE(a.HasSameLayout(nullptr));
    EXPECT_FALSE(a.HasSameLayout(&empty));
    EXPECT_FALSE(empty.HasSameLayout(&a));
    b.GetBlock(0)->m_strShape = QStringLiteral("丸");
    EXPECT_FALSE(a.HasSameLayout(&b));
    b.GetBlock(0)->m_strShape = CPaperInfo::RectangleShape();
    b.GetBlock(0)->m_fGapH = 4.5f;
    EXPECT_FALSE(a.HasSameLayout(&b));
}

TEST(PolyPaper, TurningAPaper)
{
    CPolyPaper p;
    auto b = block(3, 5, 148.5f, 100);
    b->m_fWidth = 30;
    b->m_fHeight = 15;
    p.AddBlock(std::move(b), QStringLiteral("P"), false);
    p.m_strMaker = QStringLiteral("M");

    auto quarter = p.CreateRotated(1);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->GetName(), QStringLiteral("P"));
    EXPECT_EQ(quarter->m_strMaker, QStringLiteral("M"));
    EXPECT_EQ(quarter->m_fSheetWidth, 100);
    EXPECT_EQ(quarter->m_fSheetHeight, 148);  // whole millimetres
    EXPECT_EQ(quarter->GetBlock(0)->m_fSheetHeight, 148);
    EXPECT_EQ(quarter->GetBlock(0)->m_nCols, 5);
    EXPECT_EQ(quarter->GetBlock(0)->m_nRotation, 1);
    EXPECT_EQ(quarter->GetStickerCount(), 15);

    auto half = p.CreateRotated(2);
    EXPECT_EQ(half->m_fSheetWidth, 148.5f);
    EXPECT_EQ(half->GetBlock(0)->m_nRotation, 2);
    EXPECT_FALSE(p.CreateRotated(5));
}

TEST(PolyPaper, LogLine)
{
    CPolyPaper p;
    p.AddBlock(block(2, 5, 148.5f, 100), QStringLiteral("名刺"), false);
    EXPECT_EQ(p.LogInfoLine(), QStringLiteral("[名刺] 148×100 シール数10"));
}

}  // namespace
