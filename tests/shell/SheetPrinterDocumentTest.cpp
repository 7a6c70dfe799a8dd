// The print loop over a real document: stickers with pictures, a link copy
// and a sticker that is not printed, on a page of 254 dpi.

#include "shell/SheetPrintDocument.h"

#include "PdfText.h"
#include "PrintTestSupport.h"
#include "QtPrinters.h"
#include "common/ProfileHelper.h"
#include "document/CsvMergeData.h"
#include "document/NoluDoc.h"
#include "document/Placeholders.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "paper/StickerShapes.h"
#include "shell/SheetPrinter.h"

#include "platform/ScriptedAnswerer.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CDib> Picture(int width, int height, COLORREF color)
{
    auto dib = std::make_unique<CDib>();
    dib->CreateBlank(width, height, color);
    return dib;
}

CSheel* StickerWithPicture(COLORREF color)
{
    auto* sticker = new CSheel;
    sticker->SetImage(Picture(560, 360, color));
    sticker->SetPath(QStringLiteral("/pictures/a.bmp"));
    return sticker;
}

} // namespace

TEST(SheetPrinterDocument, PrintsTheDocumentsStickersAtTheirPlaces)
{
    MemorySettings settings;
    ScriptedAnswerer answerer;
    CNoluDoc document;
    CPolyPaper paper;
    paper.AddBlock(MakeBlock(2, 2), QStringLiteral("紙"), false);
    document.SetCurrentPaper(&paper);
    document.m_dNol.Add(StickerWithPicture(0x0000FF));  // red
    document.m_dNol.Add(StickerWithPicture(0xFF0000));  // blue
    document.m_dNol.Add(StickerWithPicture(0x00FFFF));  // yellow, not printed
    document.m_dNol.GetAt(2)->SetPrintFlag(0);
    document.m_dNol.Add(new CSheel);
    document.m_dNol.MakeLinkCopy(0, 3);                 // shows the first one

    CDocumentPrintSource source(document);
    PrintedSticker fields;
    ASSERT_TRUE(source.GetSticker(3, fields));
    EXPECT_EQ(fields.placement.pictureSize, (Size{560, 360}));

    QImage page(1700, 1200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        CSheetPrinter(source).PrintPage(painter, PrintPageDevice{}, 1);
    }
    EXPECT_EQ(PixelAt(page, 600, 400), 0x0000FFu);
    EXPECT_EQ(PixelAt(page, 1300, 400), 0xFF0000u);
    EXPECT_EQ(PixelAt(page, 600, 850), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(page, 1300, 850), 0x0000FFu);
    EXPECT_EQ(PixelAt(page, 310, 400), 0xFFFFFFu);  // inside the 2 mm margin
    document.SetCurrentPaper(nullptr);
    EXPECT_EQ(answerer.unexpected, 0) << answerer.MessageTexts().join(u'|').toStdString();
}

namespace {

// Prints one page of two stickers (red, blue) of the shape to PDF at 300 dpi
// and reads it back at 254 dpi; a null image when ghostscript is missing.
QImage PrintedThroughPdf(const QString& shape)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return {};
    ScriptedAnswerer answerer;
    CNoluDoc document;
    CPolyPaper paper;
    auto block = MakeBlock(2, 1);
    block->m_strShape = shape;
    paper.AddBlock(std::move(block), QStringLiteral("紙"), false);
    document.SetCurrentPaper(&paper);
    document.m_dNol.Add(StickerWithPicture(0x0000FF));
    document.m_dNol.Add(StickerWithPicture(0xFF0000));
    CDocumentPrintSource source(document);

    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("doc.pdf"));
    PrintToPdf(source, pdfPath, 300, QPageSize(QPageSize::A4), QMarginsF(6, 4, 6, 4));
    document.SetCurrentPaper(nullptr);
    return ReadPdfPage(pdfPath, 254);
}

// The picture goes through the PDF's image compression: a shade off at most.
bool NearColor(const QImage& page, int x, int y, QColor expected)
{
    const QColor c = page.pixelColor(x, y);
    return std::abs(c.red() - expected.red()) < 8 && std::abs(c.green() - expected.green()) < 8 &&
           std::abs(c.blue() - expected.blue()) < 8;
}

} // namespace

struct PdfCase {
    QString shape;
    int quality;   // Print/QulifyObject: render at twice the resolution
};

void ExpectStickersInPlace(const PdfCase& c)
{
    MemorySettings settings;
    CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("QulifyObject"), c.quality);
    const QImage page = PrintedThroughPdf(c.shape);
    if (page.isNull())
        GTEST_SKIP() << "ghostscript (gs) is not installed";
    const std::string what = c.shape.toStdString() + " quality " + std::to_string(c.quality);
    EXPECT_TRUE(NearColor(page, 600, 400, Qt::red)) << what;
    EXPECT_TRUE(NearColor(page, 1300, 400, Qt::blue)) << what;
    EXPECT_TRUE(NearColor(page, 600, 700, Qt::white)) << what;
    EXPECT_TRUE(NearColor(page, 310, 400, Qt::white)) << what;  // the 2 mm margin
    // The corner of the printable area: picture for a rectangle, outside a circle.
    EXPECT_TRUE(NearColor(page, 330, 230, c.shape == CPaperInfo::RectangleShape() ? QColor(Qt::red) : QColor(Qt::white)))
        << what;
}

TEST(SheetPrinterDocument, PdfPageShowsThePicturesWhereTheStickersAre)
{
    const PdfCase cases[] = {
        {CPaperInfo::RectangleShape(), 1},
        {QStringLiteral("円形"), 0},
    };
    for (const PdfCase& c : cases)
        ExpectStickersInPlace(c);
}

// Shaped stickers are cut to their shape by a clip path, whatever the
// quality setting: the picture and its shape land on the sticker's own
// place on the page.
TEST(SheetPrinterDocument, ShapedStickerPrintedInQualityLandsInItsPlace)
{
    ExpectStickersInPlace({QStringLiteral("円形"), 1});
}

namespace {

// Ink of the page (not white) inside the rectangle.
bool HasInk(const QImage& page, const Rect& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (page.valid(x, y) && qGray(page.pixel(x, y)) < 160)
                return true;
    return false;
}

} // namespace

// A CSV-bound name on the first sticker, shown by the three others as links,
// printed on two pages of a PDF at 254 dpi: each name is text in the PDF (a
// PDF reader finds and copies it), the rows go on from page to page, and
// each name lies on its own sticker.
TEST(SheetPrinterDocument, MergedTextsArePrintedAsTextOnTheirStickers)
{
    MemorySettings settings;
    ScriptedAnswerer answerer;
    InstallPlaceholderExpansion();
    CNoluDoc document;
    CPolyPaper paper;
    paper.AddBlock(MakeBlock(2, 2), QStringLiteral("紙"), false);
    document.SetCurrentPaper(&paper);
    for (int i = 0; i < 4; ++i) {
        auto* sticker = new CSheel;
        sticker->InitBlankBackground(paper.GetBlock(0), 0xFFFFFF);
        document.m_dNol.Add(sticker);
    }
    CCsvMergeData* csv = document.m_dNol.GetCsvData();
    csv->AddLine(QStringLiteral("名前"));
    for (int row = 1; row <= 8; ++row)
        csv->AddLine(QStringLiteral("山田 太郎%1").arg(row));
    csv->SetLabels({QStringLiteral("名前")});
    csv->SetFirstDataRow(1);
    document.PublishCsvData();
    auto* name = new CNolText;
    name->SetTextAndFont(QStringLiteral("<#csv=[名前]#>"), IpaFont(48, 700));
    const Rect range = document.m_dNol.GetAt(0)->GetRect();  // the printed part of the plain background
    name->MoveTo(range.left + 20, range.top + 40);
    document.m_dNol.GetAt(0)->GetObjects()->Add(name);
    for (int i = 1; i < 4; ++i)
        document.m_dNol.MakeLinkCopy(0, i);
    CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("nPage"), 2);

    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("names.pdf"));
    CDocumentPrintSource source(document);
    ASSERT_TRUE(PrintToPdf(source, pdfPath, 254, QPageSize(QPageSize::A4), QMarginsF(0, 0, 0, 0), 1, 2));
    document.SetCurrentPaper(nullptr);
    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();

    QStringList names;
    for (int row = 1; row <= 8; ++row)
        names << QStringLiteral("山田 太郎%1").arg(row);
    EXPECT_EQ(PdfText::TextRuns(pdf), names);
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));  // plain backgrounds and text: no picture at all
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess process;
        process.start(pdftotext, {pdfPath, QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(20000));
        const QString extracted = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& n : names)
            EXPECT_TRUE(extracted.contains(n)) << n.toStdString();
    }

    // Each sticker's inner area holds ink, the gaps between them none.
    const QImage page = ReadPdfPage(pdfPath, 254);
    if (page.isNull())
        GTEST_SKIP() << "ghostscript (gs) is not installed";
    const std::unique_ptr<CPaperInfo> block = MakeBlock(2, 2);
    for (int j = 0; j < 4; ++j) {
        Rect inner = block->GetStickerRect(j, 10.0, 0, 0);
        InsetRectByMargins(block.get(), inner, 10.0);
        EXPECT_TRUE(HasInk(page, inner)) << j;
    }
    EXPECT_FALSE(HasInk(page, Rect{0, 0, 2100, 195}));       // above the first row
    EXPECT_FALSE(HasInk(page, Rect{900, 200, 950, 1100}));  // between the columns
    EXPECT_EQ(answerer.unexpected, 0);
}
