// Merge printing of business cards: the 10-up 85 x 50 mm Hisago sheet, one
// card with three CSV-bound texts and a 1 mm bar copied to all stickers as
// links, 400 CSV rows, 40 pages printed to PDF through the print loop.
//
// Goals, as ratios in the same run:
// - BM_CardsToPdf/40 within 1.5x of BM_CardsToImage/40, the same pages drawn
//   into a QImage at the printer's resolution (counter over_floor);
// - the time per page of BM_CardsToPdf/1000 within 1.2x of /40 (counter
//   over_40_pages), and its resident memory not growing with the pages
//   (counter rss_growth_mb, from the 40-page job to the 1000-page job);
// - BM_CardJob, the whole job as a process (start, paper set, document,
//   the print command with its page loop, the PDF file), at most as long as
//   BM_PeerJob, glabels-3-batch printing the same cards, when that is
//   installed (counter over_peer; the peer is reported absent otherwise);
// - the job's PDF under 300 KB (counter pdf_kb).
//
// When written: 57 ms for the 40 pages against a floor of 970 ms; 1.07x per
// page from 40 to 1000 pages with no growth of memory; the whole job 142 ms
// against 1.2 s for glabels-3-batch; 210 KB of PDF against the peer's 56 KB
// (the peer's synthetic bold is a font of its own, ours an outline stroked
// over the regular glyphs).

#include "CardDocument.h"

#include "common/ProfileHelper.h"
#include "document/Placeholders.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "platform/UserPrompt.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/SheetPrintDocument.h"
#include "shell/SheetPrintJob.h"
#include "shell/SheetPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kJobPages = 40;
constexpr int kJobRows = 400;
constexpr int kDpi = 300;

// Results the later benchmarks compare with, in seconds.
double g_floorSeconds = 0;
double g_pdfSecondsPerPage40 = 0;
double g_rssAfter40Mb = 0;
double g_peerSeconds = 0;

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

void UseSettingsIn(const QString& folder)
{
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(QDir(folder).filePath(QStringLiteral("Nolu.ini"))));
}

// The cards in this process, with a CSV long enough for the longest run.
struct InProcessCards {
    ScriptedAnswerer answerer;
    CardJob::CardDocument cards;
    std::unique_ptr<CDocumentPrintSource> source;
    QString error;

    InProcessCards()
    {
        UseSettingsIn(Folder().path());
        const QString csv = Folder().filePath(QStringLiteral("cards-10000.csv"));
        if (!CardJob::WriteCsv(csv, 10000)) {
            error = QStringLiteral("the CSV file could not be written");
            return;
        }
        error = cards.Build(csv);
        source = std::make_unique<CDocumentPrintSource>(cards.Document());
    }
};

InProcessCards& Cards()
{
    static InProcessCards cards;
    return cards;
}

void PdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(kDpi);
}

void BM_CardsToImage(benchmark::State& state)
{
    if (!Cards().error.isEmpty()) {
        state.SkipWithError(Cards().error.toStdString().c_str());
        return;
    }
    QPrinter reference(QPrinter::HighResolution);
    PdfPrinter(reference, Folder().filePath(QStringLiteral("unused.pdf")));
    const PrintPageDevice device = PrintPageDevice::Of(reference);
    QImage page(reference.pageRect(QPrinter::DevicePixel).size().toSize(), QImage::Format_RGB32);
    const int pages = int(state.range(0));
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        for (int p = 1; p <= pages; ++p) {
            page.fill(Qt::white);
            QPainter painter(&page);
            CSheetPrinter(*Cards().source).PrintPage(painter, device, p);
        }
        seconds += timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(page.constBits());
    }
    g_floorSeconds = seconds / double(state.iterations());
}
BENCHMARK(BM_CardsToImage)->Arg(kJobPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CardsToPdf(benchmark::State& state)
{
    if (!Cards().error.isEmpty()) {
        state.SkipWithError(Cards().error.toStdString().c_str());
        return;
    }
    const int pages = int(state.range(0));
    const QString path = Folder().filePath(QStringLiteral("cards.pdf"));
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, path);
        if (!CSheetPrinter(*Cards().source).PrintPages(printer, 1, pages))
            state.SkipWithError("the PDF printer did not start");
        seconds += timer.nsecsElapsed() / 1e9;
    }
    seconds /= double(state.iterations());
    const double perPage = seconds / pages;
    state.counters["ms_per_page"] = perPage * 1000;
    state.counters["pdf_kb"] = QFileInfo(path).size() / 1024.0;
    if (pages == kJobPages) {
        g_pdfSecondsPerPage40 = perPage;
        g_rssAfter40Mb = PeakRssMb();
        if (g_floorSeconds > 0)
            state.counters["over_floor"] = seconds / g_floorSeconds;
    } else if (g_pdfSecondsPerPage40 > 0) {
        state.counters["over_40_pages"] = perPage / g_pdfSecondsPerPage40;
        state.counters["rss_growth_mb"] = PeakRssMb() - g_rssAfter40Mb;
    }
}
BENCHMARK(BM_CardsToPdf)->Arg(kJobPages)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Runs a program to its end; its wall time in seconds, or a negative value
// when it failed.
double RunTimed(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

void BM_PeerJob(benchmark::State& state)
{
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    if (peer.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed: the peer is absent");
        return;
    }
    const QString csv = Folder().filePath(QStringLiteral("peer.csv"));
    const QString document = Folder().filePath(QStringLiteral("cards.glabels"));
    const QString pdf = Folder().filePath(QStringLiteral("peer.pdf"));
    if (!CardJob::WriteCsv(csv, kJobRows) || !CardJob::WriteGlabelsDocument(document, csv)) {
        state.SkipWithError("the peer's files could not be written");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const double run = RunTimed(peer, {QStringLiteral("-o"), pdf, document});
        if (run < 0) {
            state.SkipWithError("glabels-3-batch failed");
            return;
        }
        seconds += run;
    }
    g_peerSeconds = seconds / double(state.iterations());
    state.counters["pdf_kb"] = QFileInfo(pdf).size() / 1024.0;
}
BENCHMARK(BM_PeerJob)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CardJob(benchmark::State& state)
{
    const QString folder = Folder().filePath(QStringLiteral("job"));
    QDir().mkpath(folder);
    double seconds = 0;
    for (auto _ : state) {
        const double run =
            RunTimed(QCoreApplication::applicationFilePath(), {QStringLiteral("--card-job"), folder});
        if (run < 0) {
            state.SkipWithError("the card job failed");
            return;
        }
        seconds += run;
    }
    seconds /= double(state.iterations());
    state.counters["pdf_kb"] = QFileInfo(QDir(folder).filePath(QStringLiteral("cards.pdf"))).size() / 1024.0;
    if (g_peerSeconds > 0)
        state.counters["over_peer"] = seconds / g_peerSeconds;
    else
        state.counters["peer_absent"] = 1;
}
BENCHMARK(BM_CardJob)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The job as a user runs it: the print command on the cards' document, its
// confirmation accepted and the printer being a PDF file.
int RunCardJob(const QString& folder)
{
    UseSettingsIn(folder);
    ScriptedAnswerer answerer;
    for (int i = 0; i < 4; ++i)
        answerer.messageAnswers.enqueue(IDYES);
    CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("nPage"), kJobPages);
    const QString csv = QDir(folder).filePath(QStringLiteral("cards.csv"));
    if (!CardJob::WriteCsv(csv, kJobRows))
        return 2;
    CardJob::CardDocument cards;
    const QString error = cards.Build(csv);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 2;
    }
    CDocumentPrintSource source(cards.Document());
    CSheetPrintJob job(source);
    job.m_runConfirm = [](CPrintConfirmDlg&) { return IDOK; };
    job.m_runPrinterDialog = [&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("cards.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
    return job.Print() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallPlaceholderExpansion();
    if (argc == 3 && std::strcmp(argv[1], "--card-job") == 0)
        return RunCardJob(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
