#include "data/LabelDatabase.h"
#include "data/PaperCatalog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char kPaperSizes[] = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
  <Paper-size id="broken" _name="no height" width="8.5in"/>
</Glabels-paper-sizes>
)";

const char kTemplates[] = R"(<?xml version="1.0"?>
<Glabels-templates>
  <!-- A Japanese sheet of 8 rounded rectangles -->
  <Template brand="Hisago" part="ELM005" size="A4" _description="Rectangular labels">
    <Meta category="label"/>
    <Meta category="rectangle-label"/>
    <Meta product_url="https://example.invalid/ELM005"/>
    <Label-rectangle id="0" width="98mm" height="68mm" round="1.5mm" x_waste="1mm" y_waste="0mm">
      <Markup-margin size="2mm"/>
      <Layout nx="2" ny="4" x0="5mm" y0="12.5mm" dx="102mm" dy="68mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Hisago" part="ELM005-B" equiv="ELM005"/>
  <Template brand="Sanwa" part="LB-CDRJP" size="A4" _description="CD Labels">
    <Meta category="label"/>
    <Meta category="media"/>
    <Label-cd id="0" radius="58.5mm" hole="20.5mm" waste="3mm">
      <Layout nx="1" ny="2" x0="46.5mm" y0="21.5mm" dx="0" dy="137mm"/>
    </Label-cd>
  </Template>
  <Template brand="Avery" part="5371" size="US-Letter" _description="Business cards">
    <Meta category="card"/>
    <Meta category="business-card"/>
    <Label-rectangle id="0" width="3.5in" height="2.in" round="0">
      <Layout nx="2" ny="5" x0="0.75in" y0="0.5in" dx="3.5in" dy="2in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Neato" part="CD-Card" size="Other" width="100mm" height="200mm">
    <Meta category="media"/>
    <Label-cd id="0" radius="1.53in" width="2.32in" hole="0.3345in" waste="0.05in">
      <Layout nx="1" ny="1" x0="10mm" y0="20mm"/>
    </Label-cd>
  </Template>
  <Template brand="Misc" part="Mixed" size="A4" _description="Two kinds">
    <Meta category="round-label"/>
    <Label-round id="0" radius="36pt">
      <Layout nx="3" ny="1" x0="10mm" y0="10mm" dx="30mm"/>
      <Layout nx="1" ny="2" x0="10mm" y0="100mm" dy="40mm"/>
    </Label-round>
    <Label-ellipse id="1" width="40mm" height="20mm">
      <Layout nx="1" ny="1" x0="120mm" y0="10mm"/>
    </Label-ellipse>
    <Label-rectangle id="2" width="20mm" height="20mm" round="10mm">
      <Layout nx="1" ny="1" x0="150mm" y0="10mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Hisago" part="ELM005" size="A4">
    <Label-rectangle id="0" width="10mm" height="10mm">
      <Layout nx="1" ny="1" x0="0" y0="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Misc" part="NoSize" size="Unknown">
    <Label-rectangle id="0" width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Misc" part="Orphan" equiv="Nowhere"/>
</Glabels-templates>
)";

class LabelDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        write(QStringLiteral("paper-sizes.xml"), kPaperSizes);
        write(QStringLiteral("sample-templates.xml"), kTemplates);
        QString error;
        ASSERT_TRUE(labeldb::ReadPaperSizes(m_dir.filePath(QStringLiteral("paper-sizes.xml")), m_sizes, error))
            << error.toStdString();
        ASSERT_TRUE(labeldb::ReadTemplates(m_dir.filePath(QStringLiteral("sample-templates.xml")), m_sizes,
                                           m_templates, error))
            << error.toStdString();
    }

    void write(const QString& name, const QByteArray& text)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    const labeldb::SheetTemplate& find(const char* part) const
    {
        for (const labeldb::SheetTemplate& t : m_templates) {
            if (t.part == QLatin1String(part))
                return t;
        }
        ADD_FAILURE() << "no template " << part;
        return m_templates.front();
    }

    QTemporaryDir m_dir;
    labeldb::PaperSizes m_sizes;
    std::vector<labeldb::SheetTemplate> m_templates;
};

}   // namespace

TEST(LabelLength, UnitsBecomeMillimetres)
{
    struct Case {
        const char* text;
        bool ok;
        double mm;
    };
    const Case cases[] = {
        {"210mm", true, 210},        {"8.5in", true, 215.9},     {"11.in", true, 279.4},   {"72pt", true, 25.4},
        {"72", true, 25.4},          {"1.5cm", true, 15},        {"1pc", true, 25.4 / 6},  {" 0.25in ", true, 6.35},
        {"-3mm", true, -3},          {".5in", true, 12.7},       {"", false, 0},           {"mm", false, 0},
        {"12furlongs", false, 0},    {"1.2.3mm", false, 0},
    };
    for (const Case& c : cases) {
        double mm = -1;
        EXPECT_EQ(labeldb::ParseLength(QString::fromLatin1(c.text), mm), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(mm, c.mm, 1e-9) << c.text;
        }
    }
}

TEST_F(LabelDatabaseTest, PaperSizesNeedBothLengths)
{
    ASSERT_EQ(m_sizes.size(), 2);
    EXPECT_NEAR(m_sizes.value(QStringLiteral("US-Letter")).width(), 215.9, 1e-9);
    EXPECT_NEAR(m_sizes.value(QStringLiteral("US-Letter")).height(), 279.4, 1e-9);
    EXPECT_FALSE(m_sizes.contains(QStringLiteral("broken")));
}

TEST_F(LabelDatabaseTest, TemplatesCarryFramesLayoutsAndCategories)
{
    ASSERT_EQ(m_templates.size(), 9u);
    const labeldb::SheetTemplate& hisago = find("ELM005");
    EXPECT_EQ(hisago.brand, QStringLiteral("Hisago"));
    EXPECT_EQ(hisago.sheetWidthMm, 210);
    EXPECT_EQ(hisago.sheetHeightMm, 297);
    EXPECT_EQ(hisago.categories, QStringList({QStringLiteral("label"), QStringLiteral("rectangle-label")}));
    ASSERT_EQ(hisago.frames.size(), 1u);
    const labeldb::Frame& frame = hisago.frames[0];
    EXPECT_EQ(frame.kind, labeldb::FrameKind::rectangle);
    EXPECT_EQ(frame.widthMm, 98);
    EXPECT_EQ(frame.heightMm, 68);
    EXPECT_EQ(frame.cornerMm, 1.5);
    ASSERT_EQ(frame.layouts.size(), 1u);
    EXPECT_EQ(frame.layouts[0].nx, 2);
    EXPECT_EQ(frame.layouts[0].ny, 4);
    EXPECT_EQ(frame.layouts[0].x0Mm, 5);
    EXPECT_EQ(frame.layouts[0].y0Mm, 12.5);
    EXPECT_EQ(frame.layouts[0].dxMm, 102);

    const labeldb::SheetTemplate& cd = find("LB-CDRJP");
    ASSERT_EQ(cd.frames.size(), 1u);
    EXPECT_EQ(cd.frames[0].kind, labeldb::FrameKind::cd);
    EXPECT_EQ(cd.frames[0].widthMm, 117);
    EXPECT_EQ(cd.frames[0].holeMm, 41);   // the database gives the hole's radius
    EXPECT_FALSE(cd.frames[0].cutToCard);

    const labeldb::SheetTemplate& card = find("CD-Card");
    EXPECT_EQ(card.sheetWidthMm, 100);
    EXPECT_EQ(card.sheetHeightMm, 200);
    EXPECT_TRUE(card.frames[0].cutToCard);
    EXPECT_NEAR(card.frames[0].widthMm, 2.32 * 25.4, 1e-9);
    EXPECT_NEAR(card.frames[0].heightMm, 2 * 1.53 * 25.4, 1e-9);

    const labeldb::SheetTemplate& mixed = find("Mixed");
    ASSERT_EQ(mixed.frames.size(), 3u);
    EXPECT_EQ(mixed.frames[0].layouts.size(), 2u);
    EXPECT_NEAR(mixed.frames[0].widthMm, 25.4, 1e-9);
}

TEST_F(LabelDatabaseTest, EquivalentsCopyTheirOriginal)
{
    EXPECT_EQ(labeldb::ResolveEquivalents(m_templates), 1);   // "Orphan" has no original
    const labeldb::SheetTemplate& copy = find("ELM005-B");
    EXPECT_EQ(copy.sheetWidthMm, 210);
    ASSERT_EQ(copy.frames.size(), 1u);
    EXPECT_EQ(copy.frames[0].widthMm, 98);
    EXPECT_EQ(copy.categories.size(), 2);
    EXPECT_TRUE(find("Orphan").frames.empty());
}

TEST_F(LabelDatabaseTest, DamagedFilesAreRefusedWithTheirName)
{
    write(QStringLiteral("damaged-templates.xml"), QByteArray(kTemplates).left(900));
    std::vector<labeldb::SheetTemplate> templates;
    QString error;
    EXPECT_FALSE(labeldb::ReadTemplates(m_dir.filePath(QStringLiteral("damaged-templates.xml")), m_sizes, templates, error));
    EXPECT_TRUE(error.contains(QStringLiteral("damaged-templates.xml")));
    EXPECT_TRUE(templates.empty());
    EXPECT_FALSE(labeldb::ReadTemplates(m_dir.filePath(QStringLiteral("missing.xml")), m_sizes, templates, error));
}

TEST_F(LabelDatabaseTest, TemplatesBecomePapers)
{
    labeldb::ResolveEquivalents(m_templates);
    const std::vector<catalog::Paper> papers = catalog::PapersFromTemplates(m_templates);
    // "NoSize" has no sheet size and "Orphan" no labels.
    ASSERT_EQ(papers.size(), 7u);

    const catalog::Paper& hisago = papers[0];
    EXPECT_EQ(hisago.name, QStringLiteral("ヒサゴ ELM005"));
    EXPECT_EQ(hisago.maker, QStringLiteral("ヒサゴ"));
    EXPECT_EQ(hisago.use, QStringLiteral("汎用ラベル"));
    EXPECT_EQ(hisago.sheetWidthMm, 210.0f);
    ASSERT_EQ(hisago.blocks.size(), 1u);
    const catalog::Block& block = hisago.blocks[0];
    EXPECT_EQ(block.leftMm, 5.0f);
    EXPECT_EQ(block.topMm, 12.5f);
    EXPECT_EQ(block.gapHMm, 4.0f);
    EXPECT_EQ(block.gapVMm, 0.0f);
    EXPECT_EQ(block.cols, 2);
    EXPECT_EQ(block.rows, 4);
    EXPECT_EQ(block.shape, QStringLiteral("四角形"));
    EXPECT_EQ(hisago.StickerCount(), 8);
    EXPECT_EQ(papers[1].name, QStringLiteral("ヒサゴ ELM005-B"));

    const catalog::Paper& cd = papers[2];
    EXPECT_EQ(cd.name, QStringLiteral("サンワサプライ LB-CDRJP"));
    EXPECT_EQ(cd.use, QStringLiteral("CD・DVDラベル"));
    EXPECT_EQ(cd.blocks[0].shape, QStringLiteral("CDラベル"));
    EXPECT_EQ(cd.blocks[0].holeMm, 41.0);
    EXPECT_EQ(cd.blocks[0].gapVMm, 20.0f);

    const catalog::Paper& cards = papers[3];
    EXPECT_EQ(cards.maker, QStringLiteral("Avery"));
    EXPECT_EQ(cards.use, QStringLiteral("名刺"));
    EXPECT_FLOAT_EQ(cards.blocks[0].widthMm, 88.9f);
    EXPECT_EQ(cards.blocks[0].gapHMm, 0.0f);   // the inch lengths leave no rounding noise behind
    EXPECT_FLOAT_EQ(cards.sheetHeightMm, 279.4f);

    EXPECT_EQ(papers[4].blocks[0].shape, QStringLiteral("名刺型CD-R"));
    EXPECT_FLOAT_EQ(float(papers[4].blocks[0].holeMm), 16.993f);

    const catalog::Paper& mixed = papers[5];
    EXPECT_EQ(mixed.use, QStringLiteral("丸型ラベル"));
    ASSERT_EQ(mixed.blocks.size(), 4u);   // one block per layout
    EXPECT_EQ(mixed.blocks[0].shape, QStringLiteral("円形"));
    EXPECT_EQ(mixed.blocks[0].gapHMm, 4.6f);
    EXPECT_EQ(mixed.blocks[1].gapVMm, 14.6f);
    EXPECT_EQ(mixed.blocks[2].shape, QStringLiteral("円形"));   // the ellipse
    EXPECT_EQ(mixed.blocks[3].shape, QStringLiteral("円形"));   // corners rounded to half the side
    EXPECT_EQ(mixed.StickerCount(), 3 + 2 + 1 + 1);
    EXPECT_EQ(mixed.blocks[1].name, QStringLiteral("Misc Mixed-2"));

    // Paper names are the keys of the set: a repeated part number is told apart.
    EXPECT_EQ(papers[6].name, QStringLiteral("ヒサゴ ELM005 (2)"));
    EXPECT_EQ(papers[6].use, QStringLiteral("その他"));
}

TEST(PaperCatalog, MakersAndUses)
{
    EXPECT_EQ(catalog::MakerName(QStringLiteral("Hisago")), QStringLiteral("ヒサゴ"));
    EXPECT_EQ(catalog::MakerName(QStringLiteral("A-One")), QStringLiteral("エーワン"));
    EXPECT_EQ(catalog::MakerName(QStringLiteral("KOKUYO")), QStringLiteral("コクヨ"));
    EXPECT_EQ(catalog::MakerName(QStringLiteral("Elecom")), QStringLiteral("エレコム"));
    EXPECT_EQ(catalog::MakerName(QStringLiteral("Sanwa")), QStringLiteral("サンワサプライ"));
    EXPECT_EQ(catalog::MakerName(QStringLiteral("Herma")), QStringLiteral("Herma"));

    EXPECT_EQ(catalog::UseName({QStringLiteral("label"), QStringLiteral("mail")}), QStringLiteral("宛名ラベル"));
    EXPECT_EQ(catalog::UseName({QStringLiteral("card"), QStringLiteral("business-card")}), QStringLiteral("名刺"));
    EXPECT_EQ(catalog::UseName({QStringLiteral("media"), QStringLiteral("round-label")}), QStringLiteral("CD・DVDラベル"));
    EXPECT_EQ(catalog::UseName({}), QStringLiteral("その他"));
}

TEST(PaperCatalog, OwnSheetsFitTheirSheet)
{
    std::vector<catalog::Paper> papers = catalog::WizardTemplates();
    for (const catalog::Paper& paper : catalog::OwnJapaneseSheets())
        papers.push_back(paper);
    for (const catalog::Paper& paper : papers) {
        EXPECT_EQ(paper.maker, QStringLiteral("その他")) << paper.name.toStdString();
        for (const catalog::Block& b : paper.blocks) {
            const double right = b.leftMm + b.cols * b.widthMm + (b.cols - 1) * b.gapHMm;
            const double bottom = b.topMm + b.rows * b.heightMm + (b.rows - 1) * b.gapVMm;
            EXPECT_LE(right, paper.sheetWidthMm + 0.01) << paper.name.toStdString();
            EXPECT_LE(bottom, paper.sheetHeightMm + 0.01) << paper.name.toStdString();
        }
    }
    const std::vector<catalog::Paper> own = catalog::OwnJapaneseSheets();
    const auto count = [&](int stickers) {
        return std::count_if(own.begin(), own.end(), [&](const catalog::Paper& p) { return p.StickerCount() == stickers; });
    };
    EXPECT_EQ(count(10), 1);   // business cards 91 x 55
    EXPECT_EQ(count(2), 2);    // CD labels, two hole sizes
    EXPECT_EQ(count(12), 1);
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(count(24), 1);
    EXPECT_EQ(count(44), 1);
}

TEST(PaperCatalog, TemplatesWhoseStickersFallOffTheSheetAreLeftOutByName)
{
    const auto sheet = [](const char* part, double x0Mm, double y0Mm, double dyMm, int ny) {
        labeldb::SheetTemplate t;
        t.brand = QStringLiteral("Hisago");
        t.part = QString::fromLatin1(part);
        t.sheetWidthMm = 210;
        t.sheetHeightMm = 297;
        labeldb::Frame frame;
        frame.widthMm = 63;
        frame.heightMm = 120;
        frame.layouts.push_back({2, ny, x0Mm, y0Mm, 63, dyMm});
        t.frames.push_back(frame);
        return t;
    };
    const std::vector<labeldb::SheetTemplate> templates = {
        sheet("FITS", 10.5, 23.5, 130, 2),      // 23.5 + 130 + 120 = 273.5
        sheet("TOO-LONG", 10.5, 23.5, 130, 4),  // a pitch that runs to 533.5 mm
        sheet("POINTS", 84.5, 23.5, 130, 2),    // 0.5 mm over on the right: rounding in the data
        sheet("TOO-WIDE", 86, 23.5, 130, 2),    // 2 mm over
    };
    QStringList leftOut;
    const std::vector<catalog::Paper> papers = catalog::PapersFromTemplates(templates, &leftOut);
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_EQ(papers[0].name, QStringLiteral("ヒサゴ FITS"));
    EXPECT_EQ(papers[1].name, QStringLiteral("ヒサゴ POINTS"));
    EXPECT_EQ(leftOut, (QStringList{QStringLiteral("Hisago TOO-LONG"), QStringLiteral("Hisago TOO-WIDE")}));
    for (const catalog::Paper& paper : papers)
        EXPECT_TRUE(catalog::StickersFitOnSheet(paper));
}
