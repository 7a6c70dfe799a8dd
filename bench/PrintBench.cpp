// Printing a document of 40 stickers with pictures, 10 pages of it.
//
// Goal: BM_PrintToPdf (the print loop onto a PDF printer at 300 dpi, file
// written) stays within 3x of BM_PrintToImage (the same loop rendering the
// same pages into a QImage at the printer's resolution), in the same run.

#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "paper/PolyPaper.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/SheetPrintDocument.h"
#include "shell/SheetPrinter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPages = 10;
constexpr int kCols = 4;
constexpr int kRows = 10;
constexpr int kDpi = 300;

struct PrintedDocument {
    ScriptedAnswerer answerer;
    CNoluDoc document;
    CPolyPaper paper;
    std::unique_ptr<CDocumentPrintSource> source;

    PrintedDocument()
    {
        // A4 with 4 x 10 stickers of 48 x 27 mm, 2 mm printable margins.
        paper.AddBlock(std::make_unique<CPaperInfo>(13, 9, 0, 0, kCols, kRows, 48, 27, 210, 297, QStringLiteral("40面"),
                                                    2, 2, 2, 2, 0, 0, 0, 0, 0, CPaperInfo::RectangleShape(), 0),
                       QString(), false);
        document.SetCurrentPaper(&paper);
        for (int i = 0; i < kCols * kRows; ++i) {
            auto* sticker = new CSheel;
            auto picture = std::make_unique<CDib>();
            picture->CreateBlank(440, 230, COLORREF(0x102030 * (i + 1)) & 0xFFFFFF);
            sticker->SetImage(std::move(picture));
            sticker->SetPath(QStringLiteral("/pictures/%1.bmp").arg(i));
            document.m_dNol.Add(sticker);
        }
        source = std::make_unique<CDocumentPrintSource>(document);
    }
    ~PrintedDocument() { document.SetCurrentPaper(nullptr); }
};

PrintedDocument& Document()
{
    static PrintedDocument printed;
    return printed;
}

void BM_PrintToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(kDpi);
        if (!CSheetPrinter(*Document().source).PrintPages(printer, 1, kPages))
            state.SkipWithError("the PDF printer did not start");
    }
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintToImage(benchmark::State& state)
{
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setPageSize(QPageSize(QPageSize::A4));
    reference.setResolution(kDpi);
    const PrintPageDevice device = PrintPageDevice::Of(reference);
    const QSize pageSize = reference.pageRect(QPrinter::DevicePixel).size().toSize();
    QImage page(pageSize, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int p = 1; p <= kPages; ++p) {
            page.fill(Qt::white);
            QPainter painter(&page);
            CSheetPrinter(*Document().source).PrintPage(painter, device, p);
        }
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_PrintToImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
