#include "data/PaperFileWriter.h"

#include "paper/PaperSet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

catalog::Paper twoBlockPaper()
{
    catalog::Paper paper;
    paper.name = QStringLiteral("ヒサゴ OP2450");
    paper.maker = QStringLiteral("ヒサゴ");
    paper.use = QStringLiteral("CD・DVDラベル");
    paper.sheetWidthMm = 210;
    paper.sheetHeightMm = 297;
    catalog::Block disc;
    disc.topMm = 21.5f;
    disc.leftMm = 46.5f;
    disc.gapVMm = 20;
    disc.rows = 2;
    disc.widthMm = disc.heightMm = 117;
    disc.shape = catalog::kCdLabel;
    disc.holeMm = 41;
    disc.name = paper.name;
    catalog::Block spine;
    spine.topMm = 5;
    spine.leftMm = 5;
    spine.gapHMm = 2.5f;
    spine.cols = 4;
    spine.widthMm = 5.5f;
    spine.heightMm = 118;
    spine.name = paper.name + QStringLiteral("-2");
    paper.blocks = {disc, spine};
    return paper;
}

}   // namespace

TEST(PaperFileWriter, APaperBecomesThePaperModel)
{
    const std::unique_ptr<CPolyPaper> poly = catalog::MakePolyPaper(twoBlockPaper());
    EXPECT_EQ(poly->GetName(), QStringLiteral("ヒサゴ OP2450"));
    EXPECT_EQ(poly->m_strCategory, QStringLiteral("@@@ヒサゴ@@@CD・DVDラベル"));
    EXPECT_EQ(poly->m_strMaker, QStringLiteral("ヒサゴ"));
    EXPECT_EQ(poly->m_strUse, QStringLiteral("CD・DVDラベル"));
    EXPECT_EQ(poly->m_nOffered, 0);
    EXPECT_EQ(poly->GetStickerCount(), 6);
    EXPECT_EQ(poly->m_fSheetWidth, 210.0f);
    ASSERT_EQ(poly->GetBlockCount(), 2);
    const CPaperInfo* disc = poly->GetBlock(0);
    EXPECT_EQ(disc->m_strShape, QStringLiteral("CDラベル"));
    EXPECT_EQ(disc->m_dHole, 41.0);
    EXPECT_EQ(disc->m_fGapV, 20.0f);
    EXPECT_EQ(disc->m_fSheetHeight, 297.0f);
    EXPECT_EQ(disc->m_fCutLeft, 0.0f);
    EXPECT_EQ(disc->m_fLineCount, 0.0f);
    EXPECT_EQ(disc->m_nRotation, 0);
    const CPaperInfo* spine = poly->GetBlock(1);
    EXPECT_EQ(spine->m_strName, QStringLiteral("ヒサゴ OP2450-2"));
    EXPECT_EQ(spine->m_nCols, 4);
    EXPECT_EQ(spine->m_fGapH, 2.5f);
    EXPECT_EQ(spine->m_strShape, QStringLiteral("四角形"));
}

TEST(PaperFileWriter, TheFileReadsBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.kem"));
    catalog::Paper second = twoBlockPaper();
    second.name = QStringLiteral("A4 名刺 10面 (91×55mm)");
    QString error;
    ASSERT_TRUE(catalog::WritePaperFile(path, {twoBlockPaper(), second}, error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(12) == QByteArray("\x0bNOLU_KEM_11"));

    CPaperSet set;
    ASSERT_EQ(set.LoadFile(path), PaperFileStatus::ok);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetAt(1)->GetName(), QStringLiteral("A4 名刺 10面 (91×55mm)"));
    const CPolyPaper* paper = set.GetAt(0);
    EXPECT_EQ(paper->m_strCategory, QStringLiteral("@@@ヒサゴ@@@CD・DVDラベル"));
    EXPECT_EQ(paper->GetStickerCount(), 6);
    EXPECT_EQ(paper->GetBlock(0)->m_dHole, 41.0);
    EXPECT_EQ(paper->GetBlock(1)->m_fWidth, 5.5f);
    set.RemoveAll(true);
}

TEST(PaperFileWriter, TextShiftJisCannotHoldIsRefusedAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.kem"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    catalog::Paper paper = twoBlockPaper();
    paper.name = QStringLiteral("Étiquette ☃");
    QString error;
    EXPECT_FALSE(catalog::WritePaperFile(path, {paper}, error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}
