// The thumbnail view on a folder of 200 photographs of 3000 x 2000 pixels,
// which the benchmark writes into a temporary folder itself.
//
// Goals, each a ratio measured in the same run:
// - BM_FirstRowShown: the first row of thumbnails is on the screen within
//   1.5x of the time decoding those pictures alone takes (counter vs_decode).
// - BM_EventLoopWhileLoading: while the rest load, the event loop is never
//   held longer than 50 ms (counter hold_vs_50ms, the longest gap over 50 ms,
//   stays below 1).
// - BM_SecondVisitFromCache: a second visit shows all 200 from the folder's
//   cache file within 3x of reading that cache file alone (counter vs_read).

#include "common/ProfileHelper.h"
#include "imaging/Dib.h"
#include "imaging/DibList.h"
#include "imaging/ThumbnailCache.h"
#include "imaging/ThumbnailView.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ProgramPaths.h"
#include "platform/ScriptedAnswerer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr int kPictures = 200;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr int kColumns = 4;

// A photograph-like picture: smooth gradients with fine texture, so that it
// costs what a real photograph costs to decode.
QImage MakePhoto(int number)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int texture = ((x * 7 + y * 13 + number * 31) % 23) * 3;
            line[x] = qRgb((x * 255 / kWidth + texture) & 0xFF, (y * 255 / kHeight + number * 5) & 0xFF,
                           (128 + texture + number) & 0xFF);
        }
    }
    return image;
}

struct PhotoFolder {
    QTemporaryDir program;
    QTemporaryDir temp;
    QTemporaryDir photos;
    QTemporaryDir elsewhere;   // an empty folder to go to
    QLibrary jpegLibrary;
    ScriptedAnswerer answerer;

    PhotoFolder()
    {
        ProgramPaths::SetProgramFolder(program.path());
        ProgramPaths::SetTempFolder(temp.path());
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(program.filePath(QStringLiteral("Nolu.ini"))));
        jpegLibrary.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/SaveJPG.so"));
        if (jpegLibrary.load())
            CDib::SetJpegConverter(reinterpret_cast<CDib::JpegConverter>(jpegLibrary.resolve("SavetoJPEG")));
        std::vector<std::thread> writers;
        const int threads = 4;
        for (int t = 0; t < threads; ++t) {
            writers.emplace_back([this, t] {
                for (int i = t; i < kPictures; i += threads)
                    MakePhoto(i).save(PathOf(i), "JPEG", 90);
            });
        }
        for (std::thread& writer : writers)
            writer.join();
    }
    ~PhotoFolder()
    {
        CDib::SetJpegConverter(nullptr);
        CProfileStore::SetCurrent(nullptr);
        ProgramPaths::SetProgramFolder({});
        ProgramPaths::SetTempFolder({});
    }
    QString PathOf(int i) const { return photos.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'))); }
    void AllowCache(bool allowed)
    {
        CProfileHelper::WriteProfileInt(QStringLiteral("Thum"), QStringLiteral("CanSave"), allowed ? 1 : 0);
    }
};

PhotoFolder& Photos()
{
    static PhotoFolder folder;
    return folder;
}

std::unique_ptr<CThumbnailView> MakeView()
{
    auto view = std::make_unique<CThumbnailView>();
    view->resize(476, 476);
    view->AddExtension(QStringLiteral("jpg"));
    view->show();
    return view;
}

bool RowShown(const CThumbnailView& view, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!view.GetThumbnail(i))
            return false;
    }
    return true;
}

// The event loop runs until the condition holds.
template <typename Condition>
void RunUntil(Condition done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double DecodeFirstRowMs()
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kColumns; ++i) {
        CDib picture;
        picture.SetFit(true, 100, 100);
        picture.LoadFile(Photos().PathOf(i));
        benchmark::DoNotOptimize(picture.GetBits());
    }
    return timer.nsecsElapsed() / 1e6;
}

void BM_FirstRowShown(benchmark::State& state)
{
    Photos().AllowCache(false);
    double decodeMs = 0, shownMs = 0;
    for (auto _ : state) {
        decodeMs += DecodeFirstRowMs();
        auto view = MakeView();
        QElapsedTimer timer;
        timer.start();
        view->SetFolder(Photos().photos.path());
        RunUntil([&] { return RowShown(*view, kColumns); });
        view->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        shownMs += ms;
        state.SetIterationTime(ms / 1e3);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["decode_ms"] = decodeMs / double(state.iterations());
    state.counters["shown_ms"] = shownMs / double(state.iterations());
    state.counters["vs_decode"] = shownMs / decodeMs;
}
BENCHMARK(BM_FirstRowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EventLoopWhileLoading(benchmark::State& state)
{
    Photos().AllowCache(false);
    double longestMs = 0;
    for (auto _ : state) {
        auto view = MakeView();
        view->SetFolder(Photos().photos.path());
        RunUntil([&] { return RowShown(*view, kColumns); });
        // A timer that fires on every turn of the loop measures each turn.
        QElapsedTimer turn;
        turn.start();
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestMs = std::max(longestMs, turn.nsecsElapsed() / 1e6);
            turn.restart();
        });
        ticker.start();
        RunUntil([&] { return !view->IsLoading(); });
        ticker.stop();
        if (view->GetPictures().GetSize() != kPictures)
            state.SkipWithError("not every thumbnail arrived");
    }
    state.counters["longest_ms"] = longestMs;
    state.counters["hold_vs_50ms"] = longestMs / 50.0;
}
BENCHMARK(BM_EventLoopWhileLoading)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SecondVisitFromCache(benchmark::State& state)
{
    Photos().AllowCache(true);
    const QString folder = Photos().photos.path();
    if (!QFile::exists(ThumbnailCache::CachePath(folder))) {
        // The first visit makes the thumbnails; leaving the folder writes its cache.
        auto view = MakeView();
        view->SetFolder(folder);
        RunUntil([&] { return !view->IsLoading(); });
        view->SetFolder(Photos().elsewhere.path());
        view->Loader()->WaitUntilIdle();
    }
    double readMs = 0, shownMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            CDibList list;
            ThumbnailCache::Read(folder, list);
            if (list.GetSize() != kPictures)
                state.SkipWithError("the cache does not hold every thumbnail");
        }
        readMs += timer.nsecsElapsed() / 1e6;

        auto view = MakeView();
        timer.restart();
        view->SetFolder(folder);
        RunUntil([&] { return !view->IsLoading(); });
        view->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        shownMs += ms;
        state.SetIterationTime(ms / 1e3);
        if (view->GetPictures().GetSize() != kPictures || view->IsModified())
            state.SkipWithError("the second visit did not come from the cache");
    }
    state.counters["read_ms"] = readMs / double(state.iterations());
    state.counters["shown_ms"] = shownMs / double(state.iterations());
    state.counters["vs_read"] = shownMs / readMs;
}
BENCHMARK(BM_SecondVisitFromCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
