#include "paper/PaperComboBox.h"

#include "paper/PaperFiles.h"
#include "paper/PolyPaper.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CPolyPaper> paperWithBlocks(const char* name, std::initializer_list<const char*> blocks)
{
    auto paper = std::make_unique<CPolyPaper>();
    for (const char* blockName : blocks) {
        auto block = std::make_unique<CPaperInfo>();
        block->m_strName = QString::fromUtf8(blockName);
        paper->AddBlock(std::move(block), QString::fromUtf8(name), true);
    }
    return paper;
}

class PaperComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPaperSet set;
        set.Add(paperWithBlocks("宛名 12面", {"上段", "下段"}));
        set.Add(paperWithBlocks("CD", {"円"}));
        ASSERT_TRUE(set.SaveFile(kemPath));
    }

    TempProgramFolder folder;
    QString kemPath = folder.File(QStringLiteral("template.kem"));
};

TEST_F(PaperComboBoxTest, PapersOfTheFileInFileOrder)
{
    CPaperComboBox combo;
    ASSERT_TRUE(combo.FillFromPaperFile(kemPath));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("宛名 12面"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("CD"));
    ASSERT_NE(combo.GetPaper(1), nullptr);
    EXPECT_EQ(combo.GetPaper(1)->GetName(), QStringLiteral("CD"));
    EXPECT_EQ(combo.GetBlock(1), nullptr);
}

TEST_F(PaperComboBoxTest, BlockModeListsEveryBlockOfEveryPaper)
{
    CPaperComboBox combo;
    combo.SetBlockMode(true);
    ASSERT_TRUE(combo.FillFromPaperFile(kemPath));
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("上段"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("円"));
    ASSERT_NE(combo.GetBlock(1), nullptr);
    EXPECT_EQ(combo.GetBlock(1)->m_strName, QStringLiteral("下段"));

    // Filling again drops the old entries and papers.
    combo.SetBlockMode(false);
    ASSERT_TRUE(combo.FillFromPaperFile(kemPath));
    EXPECT_EQ(combo.count(), 2);
}

TEST_F(PaperComboBoxTest, OtherKindsAndDamagedFilesGiveNoEntries)
{
    auto archivePaper = paperWithBlocks("単品", {"a"});
    const QString archive = folder.File(QStringLiteral("one.kwa"));
    ASSERT_TRUE(SavePaperArchive(*archivePaper, archive));
    folder.WriteFile(QStringLiteral("empty.kem"), QByteArray(1, '\0'));
    QByteArray damaged = folder.ReadFile(QStringLiteral("template.kem"));
    damaged.chop(10);
    folder.WriteFile(QStringLiteral("damaged.kem"), damaged);

    const struct {
        QString path;
        bool result;
    } cases[] = {
        {archive, true},
        {folder.File(QStringLiteral("missing.kem")), false},
        {folder.File(QStringLiteral("empty.kem")), false},
        {folder.File(QStringLiteral("damaged.kem")), true},
    };
    CPaperComboBox combo;
    for (const auto& c : cases) {
        ASSERT_TRUE(combo.FillFromPaperFile(kemPath));
        EXPECT_EQ(combo.FillFromPaperFile(c.path), c.result) << c.path.toStdString();
        EXPECT_EQ(combo.count(), 0) << c.path.toStdString();
    }
}

}  // namespace
