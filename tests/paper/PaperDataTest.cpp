// The paper set and the templates that the build puts into the program
// folder, read back as the program reads them.

#include "paper/PaperSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The program folder of the build: NOLU_BIN_DIR, else bin/ beside the
// tests' own folder (where the build puts it).
QString binFile(const char* name)
{
    QString folder = qEnvironmentVariable("NOLU_BIN_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return folder + QLatin1Char('/') + QLatin1String(name);
}

const CPolyPaper* findPaper(const CPaperSet& set, const QString& name)
{
    int32_t index = -1;
    return set.FindIndexByName(name, index) ? set.GetAt(index) : nullptr;
}

// The shape names that the drawing knows.
const QSet<QString> kKnownShapes = {QStringLiteral("四角形"), QStringLiteral("円形"), QStringLiteral("ひし形"),
                                    QStringLiteral("ハート型"), QStringLiteral("CDラベル"), QStringLiteral("名刺型CD-R")};

class ShippedPaperSet : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_set = new CPaperSet;
        s_status = s_set->LoadFile(binFile("default.kem"));
    }
    static void TearDownTestSuite()
    {
        s_set->RemoveAll(true);
        delete s_set;
        s_set = nullptr;
    }
    void SetUp() override { ASSERT_EQ(s_status, PaperFileStatus::ok) << binFile("default.kem").toStdString(); }

    static CPaperSet* s_set;
    static PaperFileStatus s_status;
};

CPaperSet* ShippedPaperSet::s_set = nullptr;
PaperFileStatus ShippedPaperSet::s_status = PaperFileStatus::cannotOpen;

}   // namespace

TEST_F(ShippedPaperSet, HoldsWellOverAThousandConsistentPapers)
{
    EXPECT_GT(s_set->GetCount(), 1500);
    QSet<QString> names;
    for (const CPolyPaper* paper : *s_set) {
        const std::string name = paper->GetName().toStdString();
        EXPECT_FALSE(names.contains(paper->GetName())) << "repeated name " << name;
        names.insert(paper->GetName());
        ASSERT_GE(paper->GetBlockCount(), 1) << name;
        EXPECT_GT(paper->GetStickerCount(), 0) << name;
        EXPECT_GT(paper->m_fSheetWidth, 0) << name;
        EXPECT_GT(paper->m_fSheetHeight, 0) << name;
        EXPECT_EQ(paper->m_strCategory, QStringLiteral("@@@") + paper->m_strMaker + QStringLiteral("@@@") + paper->m_strUse)
            << name;
        for (int32_t i = 0; i < paper->GetBlockCount(); ++i) {
            const CPaperInfo* block = paper->GetBlock(i);
            EXPECT_TRUE(kKnownShapes.contains(block->m_strShape)) << name;
            EXPECT_GT(block->m_fWidth, 0) << name;
            EXPECT_GT(block->m_fHeight, 0) << name;
            EXPECT_EQ(block->m_fSheetWidth, paper->m_fSheetWidth) << name;
        }
    }
}

TEST_F(ShippedPaperSet, AJapaneseSheetOfTheDatabase)
{
    const CPolyPaper* paper = findPaper(*s_set, QStringLiteral("ヒサゴ ELM005"));
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->m_strMaker, QStringLiteral("ヒサゴ"));
    EXPECT_EQ(paper->m_strUse, QStringLiteral("汎用ラベル"));
    EXPECT_EQ(paper->m_fSheetWidth, 210.0f);
    EXPECT_EQ(paper->m_fSheetHeight, 297.0f);
    ASSERT_EQ(paper->GetBlockCount(), 1);
    EXPECT_EQ(paper->GetStickerCount(), 8);
    const CPaperInfo* block = paper->GetBlock(0);
    EXPECT_EQ(block->m_nCols, 2);
    EXPECT_EQ(block->m_nRows, 4);
    EXPECT_EQ(block->m_fWidth, 98.0f);
    EXPECT_EQ(block->m_fHeight, 68.0f);
    EXPECT_EQ(block->m_fLeft, 5.0f);
    EXPECT_EQ(block->m_fTop, 12.5f);
    EXPECT_EQ(block->m_fGapH, 4.0f);
    EXPECT_EQ(block->m_fGapV, 0.0f);
    EXPECT_EQ(block->m_strShape, QStringLiteral("四角形"));

    const CPolyPaper* cd = findPaper(*s_set, QStringLiteral("サンワサプライ LB-CDRJP"));
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->m_strUse, QStringLiteral("CD・DVDラベル"));
    EXPECT_EQ(cd->GetBlock(0)->m_strShape, QStringLiteral("CDラベル"));
    EXPECT_NEAR(cd->GetBlock(0)->m_dHole, 24.0, 0.1);
    EXPECT_NEAR(cd->GetBlock(0)->m_fWidth, 118.0, 0.1);
}

TEST_F(ShippedPaperSet, OurOwnJapaneseSheets)
{
    struct Case {
        const char* name;
        const char* use;
        int stickers;
        float widthMm, heightMm;
        const char* shape;
        double holeMm;
    };
    const Case cases[] = {
        {"A4 名刺 10面 (91×55mm)", "名刺", 10, 91, 55, "四角形", 0},
        {"A4 CD・DVDラベル 2面 (内径41mm)", "CD・DVDラベル", 2, 117, 117, "CDラベル", 41},
        {"A4 CD・DVDラベル 2面 (内径17mm)", "CD・DVDラベル", 2, 117, 117, "CDラベル", 17},
        {"A4 宛名ラベル 12面 (86.4×42.3mm)", "宛名ラベル", 12, 86.4f, 42.3f, "四角形", 0},
        {"A4 宛名ラベル 18面 (86.4×31mm)", "宛名ラベル", 18, 86.4f, 31, "四角形", 0},
        {"A4 宛名ラベル 24面 (70×33.9mm)", "宛名ラベル", 24, 70, 33.9f, "四角形", 0},
        {"A4 宛名ラベル 44面 (48.3×25.4mm)", "宛名ラベル", 44, 48.3f, 25.4f, "四角形", 0},
    };
    for (const Case& c : cases) {
        const CPolyPaper* paper = findPaper(*s_set, QString::fromUtf8(c.name));
        ASSERT_NE(paper, nullptr) << c.name;
        EXPECT_EQ(paper->m_strMaker, QStringLiteral("その他")) << c.name;
        EXPECT_EQ(paper->m_strUse, QString::fromUtf8(c.use)) << c.name;
        EXPECT_EQ(paper->GetStickerCount(), c.stickers) << c.name;
        EXPECT_EQ(paper->m_fSheetWidth, 210.0f) << c.name;
        const CPaperInfo* block = paper->GetBlock(0);
        EXPECT_EQ(block->m_fWidth, c.widthMm) << c.name;
        EXPECT_EQ(block->m_fHeight, c.heightMm) << c.name;
        EXPECT_EQ(block->m_strShape, QString::fromUtf8(c.shape)) << c.name;
        EXPECT_EQ(block->m_dHole, c.holeMm) << c.name;
    }
}

TEST_F(ShippedPaperSet, ShapesAndMakersAreSpreadAsTheDatabaseHasThem)
{
    QMap<QString, int> shapes;
    QStringList makers;
    for (const CPolyPaper* paper : *s_set) {
        for (int32_t i = 0; i < paper->GetBlockCount(); ++i)
            ++shapes[paper->GetBlock(i)->m_strShape];
    }
    s_set->GetMakers(makers);
    EXPECT_GT(shapes.value(QStringLiteral("四角形")), 1000);
    EXPECT_GT(shapes.value(QStringLiteral("円形")), 50);
    EXPECT_GT(shapes.value(QStringLiteral("CDラベル")), 50);
    EXPECT_GE(shapes.value(QStringLiteral("名刺型CD-R")), 1);
    for (const char* maker : {"ヒサゴ", "サンワサプライ", "エプソン", "キヤノン", "ブラザー", "Avery", "その他"})
        EXPECT_TRUE(makers.contains(QString::fromUtf8(maker))) << maker;
    EXPECT_FALSE(makers.contains(QStringLiteral("Hisago")));
}

TEST(ShippedTemplates, TheWizardTemplatesLoad)
{
    CPaperSet templates;
    ASSERT_EQ(templates.LoadFile(binFile("template.knw")), PaperFileStatus::ok);
    EXPECT_GE(templates.GetCount(), 10);
    EXPECT_NE(findPaper(templates, QStringLiteral("A4 ノーカット (210×297mm)")), nullptr);
    const CPolyPaper* postcard = findPaper(templates, QStringLiteral("はがき (100×148mm)"));
    ASSERT_NE(postcard, nullptr);
    EXPECT_EQ(postcard->m_fSheetWidth, 100.0f);
    EXPECT_EQ(postcard->m_fSheetHeight, 148.0f);
    for (const CPolyPaper* paper : templates) {
        for (int32_t i = 0; i < paper->GetBlockCount(); ++i)
            EXPECT_TRUE(kKnownShapes.contains(paper->GetBlock(i)->m_strShape)) << paper->GetName().toStdString();
    }
    templates.RemoveAll(true);
}

TEST(ShippedPaperSetLicence, TheDatabaseNoticeTravelsWithIt)
{
    QFile notice(binFile("default.kem.COPYING"));
    ASSERT_TRUE(notice.open(QIODevice::ReadOnly));
    const QByteArray text = notice.readAll();
    EXPECT_TRUE(text.contains("Copyright"));
    EXPECT_TRUE(text.contains("License"));
}
