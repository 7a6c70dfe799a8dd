// The sample documents of the installation package, opened in the running
// program as a user opens them from the "サンプル" folder: each finds its
// paper in the shipped paper set and draws a design on every sticker.

#include "RunningApp.h"

#include "common/Geometry.h"
#include "document/CsvFile.h"
#include "document/CsvMergeData.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QDir SampleFolder()
{
    return QDir(qEnvironmentVariable("NOLU_PACKAGE_DIR") + QStringLiteral("/Nolu/サンプル"));
}

QStringList SampleNames()
{
    return SampleFolder().entryList({QStringLiteral("*.nol"), QStringLiteral("*.nlq")}, QDir::Files, QDir::Name);
}

// Sticker n drawn alone at one pixel per picture pixel, as the sheet preview
// and printing draw it: its own block, its index and the page of the sheet.
QImage DrawSticker(CNoluDoc& doc, int n)
{
    CSheel* sticker = doc.GetSticker(n);
    const Rect placement = sticker->GetRect();
    QImage image(placement.Width(), placement.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CViewContext context;
    context.m_pDC = &painter;
    context.m_rcDest = {0, 0, placement.Width(), placement.Height()};
    context.m_rcSource = placement;
    context.m_rcSticker = context.m_rcDest;
    context.m_pPaperBlock = doc.GetCurrentPaper()->GetBlockOfSticker(n);
    context.m_nStickerIndex = n;
    context.m_nPageStep = doc.GetCurrentPaper()->GetStickerCount();
    context.m_bSheetOutput = 1;
    sticker->Draw(&painter, &context, &doc.m_dNol);
    return image;
}

// The share of pixels drawn in something darker than a pale background.
double InkShare(const QImage& image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++ink;
    return double(ink) / (double(image.width()) * image.height());
}

class SampleDocumentsTest : public testing::Test {
protected:
    // Opens the sample through File > ノルクファイルを開く.
    void Open(const QString& name)
    {
        app.answers.documentPath = SampleFolder().filePath(name);
        app.Frame().ExecuteCommand(ID_FILE_OPEN_NOLU);
        RunningApp::Settle();
    }

    RunningApp app;
};

TEST_F(SampleDocumentsTest, ThePackageHoldsTheThreeSamplesAndTheirAddressList)
{
    EXPECT_EQ(SampleNames(), (QStringList{QStringLiteral("CDラベル.nlq"), QStringLiteral("名刺 10面.nlq"),
                                              QStringLiteral("宛名ラベル CSV差し込み.nol")}));
    EXPECT_TRUE(SampleFolder().exists(QStringLiteral("宛名リスト.csv")));
}

TEST_F(SampleDocumentsTest, TheHelpPageTellsOfEverySample)
{
    QFile help(qEnvironmentVariable("NOLU_PACKAGE_DIR") + QStringLiteral("/Nolu/help/contents.htm"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    QStringList files = SampleNames();
    files << QStringLiteral("宛名リスト.csv");
    for (const QString& file : files)
        EXPECT_TRUE(page.contains(file)) << file.toStdString();
}

TEST_F(SampleDocumentsTest, EachOpensOnItsShippedPaperAndDrawsADesignOnEverySticker)
{
    ASSERT_FALSE(SampleNames().isEmpty());
    for (const QString& name : SampleNames()) {
        SCOPED_TRACE(name.toStdString());
        app.answers.messages.clear();
        Open(name);
        CNoluDoc& doc = app.Doc();
        EXPECT_EQ(doc.GetPathName(), SampleFolder().filePath(name));
        EXPECT_TRUE(app.answers.messages.isEmpty()) << app.answers.MessageTexts().join(u'\n').toStdString();
        const CPolyPaper* paper = doc.GetCurrentPaper();
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(paper->GetName(), doc.m_dNol.GetPaperName());
        ASSERT_EQ(doc.m_dNol.GetSize(), paper->GetStickerCount());
        EXPECT_FALSE(doc.IsModified());

        for (int n = 0; n < doc.m_dNol.GetSize(); ++n) {
            const CSheel* own = doc.GetSticker(n);
            const CSheel* effective = doc.m_dNol.GetEffective(n);
            ASSERT_NE(effective, nullptr) << n;
            EXPECT_EQ(own->GetPrintFlag(), 1) << n;
            EXPECT_FALSE(effective->IsBlankOnly()) << n;
            // Every object lies on the printed part of its sticker (a figure
            // that fills it reaches out by half its pen).
            Rect placement = effective->GetRect();
            InflateRect(placement, 2, 2);
            CObjectList* objects = effective->GetObjects();
            EXPECT_GT(objects->GetSize(), 0) << n;
            for (int i = 0; i < objects->GetSize(); ++i) {
                const Rect r = NormalizeRect(objects->GetAt(i)->GetBoundRect());
                EXPECT_TRUE(r.left >= placement.left && r.top >= placement.top && r.right <= placement.right
                            && r.bottom <= placement.bottom)
                    << "sticker " << n << " object " << i;
            }
            const double ink = InkShare(DrawSticker(doc, n));
            EXPECT_GT(ink, 0.01) << "sticker " << n;
            EXPECT_LT(ink, 0.6) << "sticker " << n;
        }
        EXPECT_FALSE(app.PreviewImage().isNull());
    }
}

TEST_F(SampleDocumentsTest, TheBusinessCardsShowOneDesignTenTimes)
{
    Open(QStringLiteral("名刺 10面.nlq"));
    CNoluDoc& doc = app.Doc();
    ASSERT_EQ(doc.m_dNol.GetSize(), 10);
    const QImage first = DrawSticker(doc, 0);
    for (int n = 1; n < 10; ++n) {
        EXPECT_EQ(doc.GetSticker(n)->GetLink(), 0) << n;
        EXPECT_EQ(DrawSticker(doc, n), first) << n;
    }
}

TEST_F(SampleDocumentsTest, TheAddressLabelsTakeOneLineOfTheAddressListEach)
{
    Open(QStringLiteral("宛名ラベル CSV差し込み.nol"));
    CNoluDoc& doc = app.Doc();
    const CCsvMergeData* csv = doc.m_dNol.GetCsvData();
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->GetLabels(),
              (QStringList{QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"), QStringLiteral("氏名")}));
    EXPECT_EQ(csv->GetFirstDataRow(), 1);
    const int count = doc.m_dNol.GetSize();
    ASSERT_EQ(csv->GetLineCount(), count + 1) << "a heading line and one line per label";

    // The file beside the document holds the same table, for the CSV dialog.
    CCsvFile file;
    ASSERT_TRUE(file.Load(SampleFolder().filePath(QStringLiteral("宛名リスト.csv"))));
    ASSERT_EQ(file.GetLineCount(), csv->GetLineCount());
    for (int row = 0; row < file.GetLineCount(); ++row) {
        ASSERT_EQ(file.GetFieldCount(row), 4) << row;
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(file.GetField(row, column), csv->GetField(row, column)) << row << ' ' << column;
            // An empty cell would leave its placeholder on the label.
            EXPECT_FALSE(csv->GetField(row, column).isEmpty()) << row << ' ' << column;
        }
    }

    // One design, a different address on each label.
    QList<QImage> drawn;
    for (int n = 0; n < count; ++n) {
        drawn << DrawSticker(doc, n);
        for (int m = 0; m < n; ++m)
            EXPECT_NE(drawn[n], drawn[m]) << n << " and " << m;
    }
}

} // namespace
