#include "document/CsvMergeData.h"
#include "document/PlaceholderCombo.h"
#include "document/Placeholders.h"

#include "objects/ViewContext.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class PlaceholderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPlaceholderClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 30)); });
        m_csv.AddLine("name,city");
        for (int i = 1; i < 20; ++i)
            m_csv.AddLine(QStringLiteral("n%1,c%1").arg(i));
        m_csv.SetLabels({"名前", "city"});
    }
    void TearDown() override
    {
        SetPlaceholderClock({});
        SetActiveCsvData(nullptr);
    }
    CCsvMergeData m_csv;
};

TEST_F(PlaceholderTest, DateTimeAndFileTable)
{
    TempProgramFolder folder;
    folder.WriteFile("photo.v1.jpg", "x");
    CViewContext context;
    context.m_strPicturePath = folder.File("photo.v1.jpg");
    context.m_nPictureTime = int( QDateTime(QDate(2023, 12, 1), QTime(14, 50)).toSecsSinceEpoch());
    CViewContext noFile;
    noFile.m_strPicturePath = folder.File("gone.jpg");

    const struct {
        QString text;
        const CViewContext* context;
        QString expected;
    } cases[] = {
        {"no keys date1 year", &context, "no keys date1 year"},
        {"<#date1#>", &context, "2024年3月7日"},
        {"<#date2#>", &context, "2024/3/7"},
        {"<#year#>-<#month#>-<#day#> <#hour#>:<#minute#>", &context, "2024-3-7 9:5"},
        {"<#filename#>|<#filetitle#>", &context, "photo.v1.jpg|photo"},
        {"<#filepath#>", &context, context.m_strPicturePath},
        {"<#filetime1#> <#filetime2#> <#filetime3#>", &context, "2023年12月1日 2023/12/1 14:50"},
        {"<#filetime1#><#filetime2#><#filetime3#>", &noFile, "<#filetime1#><#filetime2#><#filetime3#>"},
        {"[<#filename#>]", &noFile, "[]"},
        {"<#date1#><#date1#>", &context, "2024年3月7日2024年3月7日"},
        {"<#unknown#>", &context, "<#unknown#>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandPlaceholders(c.text, *c.context, false), c.expected) << c.text.toStdString();
}

TEST_F(PlaceholderTest, FileTimeOfNineOhFive)
{
    CViewContext context;
    context.m_nPictureTime = int( QDateTime(QDate(2020, 1, 2), QTime(9, 5)).toSecsSinceEpoch());
    EXPECT_EQ(ExpandPlaceholders("<#filetime3#>", context, false), QStringLiteral("9:5"));
}

TEST_F(PlaceholderTest, CsvCellsFollowPageAndSticker)
{
    SetActiveCsvData(&m_csv);
    m_csv.SetFirstDataRow(3);
    const struct {
        int page, step, sticker;
        QString expected;
    } cases[] = {
        {1, 10, 0, "n3 c3"},
        {2, 10, 2, "n15 c15"},
        {1, 0, 16, "n19 c19"},
        {1, 0, 17, "<#csv=[名前]#> <#csv=[city]#>"},
    };
    for (const auto& c : cases) {
        CViewContext context;
        context.m_nPage = c.page;
        context.m_nPageStep = c.step;
        context.m_nStickerIndex = c.sticker;
        EXPECT_EQ(ExpandPlaceholders("<#csv=[名前]#> <#csv=[city]#>", context, false), c.expected)
            << c.page << "/" << c.sticker;
    }
}

TEST_F(PlaceholderTest, EmptyCellLeavesThePlaceholder)
{
    m_csv.AddLine("only");
    m_csv.SetFirstDataRow(20);
    SetActiveCsvData(&m_csv);
    CViewContext context;
    context.m_nStickerIndex = 0;
    EXPECT_EQ(ExpandPlaceholders("<#csv=[名前]#>/<#csv=[city]#>", context, false), QStringLiteral("only/<#csv=[city]#>"));
}

TEST_F(PlaceholderTest, RtfEscapeTable)
{
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"<#csv=[abc]#>", "<#csv=[abc]#>"},
        {"名", "\\'96\\'bc"},
        {"ｱ", "\\'b1"},
        {"ｱ名", "\\'b1\\'96\\'bc"},
        {"ソ", "\\'83\\'5c"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfEscape(c.text), c.expected) << c.text.toStdString();
}

TEST_F(PlaceholderTest, RichTextMatchesEscapedKeysAndEscapesValues)
{
    m_csv.AddLine("名{x}\\,v");
    m_csv.SetFirstDataRow(20);
    SetActiveCsvData(&m_csv);
    const QString rtf = QStringLiteral("{\\rtf1 ") + RtfEscape("<#csv=[名前]#>") + QStringLiteral("}");
    CViewContext context;
    context.m_nStickerIndex = 0;
    EXPECT_EQ(ExpandPlaceholders(rtf, context, true), QStringLiteral("{\\rtf1 \\'96\\'bc\\{x\\}\\\\}"));
}

TEST_F(PlaceholderTest, ComboListsItemsAndLabels)
{
    QComboBox combo;
    QStringList keys{"stale"};
    FillPlaceholderCombo(&combo, keys);
    ASSERT_EQ(combo.count(), 14);
    EXPECT_EQ(combo.itemText(0), QStringLiteral(" 定型句の挿入"));
    EXPECT_EQ(keys[0], QString());
    EXPECT_EQ(combo.itemText(8), QStringLiteral("背景ファイル時間1(14:50)"));
    EXPECT_EQ(keys[8], QStringLiteral("filetime3"));
    EXPECT_EQ(keys[13], QStringLiteral("minute"));
    EXPECT_EQ(combo.currentIndex(), 0);

    SetActiveCsvData(&m_csv);
    FillPlaceholderCombo(&combo, keys);
    ASSERT_EQ(combo.count(), 16);
    EXPECT_EQ(combo.itemText(14), QStringLiteral("CSVデータ:ラベル[名前]"));
    EXPECT_EQ(keys[15], QStringLiteral("csv=[city]"));
}

}  // namespace

#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "support/InkBox.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

TEST_F(PlaceholderTest, TextObjectsDrawTheirTextExpanded)
{
    InstallPlaceholderExpansion();
    SetActiveCsvData(&m_csv);
    m_csv.SetFirstDataRow(1);
    CNolText text(QStringLiteral("<#csv=[名前]#>さん <#year#>"));
    CViewContext context;
    context.m_nStickerIndex = 1;
    EXPECT_EQ(text.GetText(&context), QStringLiteral("n2さん 2024"));
    EXPECT_EQ(text.m_attr.m_strText, QStringLiteral("<#csv=[名前]#>さん <#year#>"));
    CNolText::SetPlaceholderExpander(nullptr);
}

// A text measured without a sticker (as a text set by index printing or an
// arc text's bounds are) keeps a CSV placeholder the sticker's row fills
// with a longer address: drawn for the sticker, translucent or not, the
// whole address shows, and the extent the arc text's guide frames covers it.
TEST_F(PlaceholderTest, TextsLongerForTheirStickerAreDrawnWhole)
{
    InstallPlaceholderExpansion();
    CCsvMergeData csv;
    csv.AddLine(QStringLiteral("東京都千代田区千代田一丁目一番一号,x"));
    csv.SetLabels({QStringLiteral("住所"), QStringLiteral("y")});
    SetActiveCsvData(&csv);
    const struct {
        const char* name;
        std::function<void(CNolText&)> set;
    } kinds[] = {
        {"straight", [](CNolText&) {}},
        {"turned", [](CNolText& t) { t.m_logFont.lfEscapement = 150; }},
        {"along an arc",
         [](CNolText& t) {
             t.m_attr.m_bCircleText = 1;
             t.m_attr.m_ptCircleCenter = {200, 260};
         }},
    };
    for (const auto& kind : kinds) {
        Rect opaqueInk;
        for (int transparency : {0, 30}) {
            SCOPED_TRACE(testing::Message() << kind.name << ", transparency " << transparency);
            auto* text = new CNolText;
            SetFaceName(text->m_logFont, QStringLiteral("IPAGothic"));
            text->m_rcPosition = {40, 120, 40, 120};
            kind.set(*text);
            ASSERT_TRUE(text->SetTextAndFont(QStringLiteral("<#csv=[住所]#>"), text->m_logFont));
            text->m_logFont.lfHeight = -20;
            text->m_nTransparency = transparency;
            CObjectList objects;
            objects.Add(text);
            QImage image(440, 400, QImage::Format_RGB32);
            image.fill(Qt::white);
            CViewContext context;
            context.m_rcSource = context.m_rcDest = context.m_rcSticker = {0, 0, 440, 400};
            context.m_nStickerIndex = 0;
            {
                QPainter painter(&image);
                context.m_pDC = &painter;
                objects.Draw(&painter, &context);
            }
            const Rect ink = InkBox(image, [](QRgb c) { return qGray(c) < 230; });
            ASSERT_FALSE(ink.IsEmpty());
            if (transparency == 0)
                opaqueInk = ink;
            // Nothing of the translucent text is cut off.
            EXPECT_NEAR(ink.left, opaqueInk.left, 1);
            EXPECT_NEAR(ink.top, opaqueInk.top, 1);
            EXPECT_NEAR(ink.right, opaqueInk.right, 1);
            EXPECT_NEAR(ink.bottom, opaqueInk.bottom, 1);
            const Rect extent = text->GetGlyphExtent(&context);
            EXPECT_LE(extent.left, ink.left + 1);
            EXPECT_LE(extent.top, ink.top + 1);
            EXPECT_GE(extent.right, ink.right - 1);
            EXPECT_GE(extent.bottom, ink.bottom - 1);
        }
    }
    SetActiveCsvData(nullptr);
    CNolText::SetPlaceholderExpander(nullptr);
}

}  // namespace
