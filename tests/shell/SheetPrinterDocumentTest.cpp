// The print loop over a real document: stickers with pictures, a link copy
// and a sticker that is not printed, on a page of 254 dpi.

#include "shell/SheetPrintDocument.h"

#include "PrintTestSupport.h"
#include "common/ProfileHelper.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "shell/SheetPrinter.h"

#include "platform/ScriptedAnswerer.h"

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
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(6, 4, 6, 4), QPageLayout::Millimeter);
        printer.setResolution(300);
        CSheetPrinter(source).PrintPages(printer, 1, 1);
    }
    document.SetCurrentPaper(nullptr);
    const QString pngPath = dir.filePath(QStringLiteral("doc.png"));
    QProcess process;
    process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r254"),
                       QStringLiteral("-sOutputFile=") + pngPath, pdfPath});
    if (!process.waitForFinished(20000))
        return {};
    return QImage(pngPath);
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

// Shaped stickers go through the sticker's off-screen pass, rendered at
// twice the size in quality mode: the layer and its shape still land on the
// sticker's own place on the page.
TEST(SheetPrinterDocument, ShapedStickerPrintedInQualityLandsInItsPlace)
{
    ExpectStickersInPlace({QStringLiteral("円形"), 1});
}
