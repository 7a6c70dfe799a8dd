// Saving and opening an .nlq document with 20 embedded 3000 x 2000 pictures.
//
// Goal: each of saving and opening takes at most 3 times as long as copying
// the same file with plain buffered I/O in the same run (BM_CopyFileBuffered),
// and the peak memory while opening stays within 1.5 times the size of the
// pictures (counter peak_over_pictures, measured from the peak resident size,
// which is reset before each open).

#include "common/ArchiveFile.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/Dib.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPictures = 20;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
const CDocumentHeader kNlq{QStringLiteral("NOLU"), QStringLiteral("NLQ"), 13};

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString DocumentPath()
{
    return Folder().filePath(QStringLiteral("bench.nlq"));
}

void FillStickers(CSheelArray& array)
{
    for (int i = 0; i < kPictures; ++i) {
        auto* sticker = new CSheel;
        CDib picture;
        picture.CreateBlank(kWidth, kHeight, 0x204060 + i);
        auto blocks = picture.Release();
        sticker->SetImage(std::move(blocks.first), std::move(blocks.second));
        array.SetAt(i, sticker);
    }
}

bool SaveDocument(const CSheelArray& array, const QString& path)
{
    auto ar = OpenArchive(path, false);
    if (!ar)
        return false;
    ar->WriteString(QStringLiteral("NOLU_NLQ_13"));
    array.Store(*ar, kNlq);
    return CloseArchive(std::move(ar));
}

bool OpenDocument(CSheelArray& array, const QString& path)
{
    auto ar = OpenArchive(path, true);
    if (!ar)
        return false;
    ar->ReadString();
    return array.Load(*ar, kNlq) != 0;
}

void EnsureDocument()
{
    if (QFile::exists(DocumentPath()))
        return;
    CSheelArray array;
    FillStickers(array);
    SaveDocument(array, DocumentPath());
}

long ReadStatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return 0;
}

void ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double PictureBytes()
{
    return double(kPictures) * double(kWidth * 3) * double(kHeight);
}

void BM_SaveNlq(benchmark::State& state)
{
    CSheelArray array;
    FillStickers(array);
    const QString path = Folder().filePath(QStringLiteral("save.nlq"));
    for (auto _ : state) {
        if (!SaveDocument(array, path))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(QFile(path).size()));
}
BENCHMARK(BM_SaveNlq)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenNlq(benchmark::State& state)
{
    EnsureDocument();
    double peakRatio = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        const double before = double(ReadStatusKb("VmRSS")) * 1024.0;
        state.ResumeTiming();
        {
            CSheelArray array;
            if (!OpenDocument(array, DocumentPath()))
                state.SkipWithError("open failed");
            state.PauseTiming();
            const double peak = double(ReadStatusKb("VmHWM")) * 1024.0;
            peakRatio = std::max(peakRatio, (peak - before) / PictureBytes());
            state.ResumeTiming();
        }
    }
    state.counters["peak_over_pictures"] = peakRatio;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(QFile(DocumentPath()).size()));
}
BENCHMARK(BM_OpenNlq)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: the same bytes copied with plain buffered reads and writes.
void BM_CopyFileBuffered(benchmark::State& state)
{
    EnsureDocument();
    const std::string from = DocumentPath().toStdString();
    const std::string to = Folder().filePath(QStringLiteral("copy.nlq")).toStdString();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        FILE* in = std::fopen(from.c_str(), "rb");
        FILE* out = std::fopen(to.c_str(), "wb");
        if (!in || !out) {
            state.SkipWithError("copy failed");
            break;
        }
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
            std::fwrite(buffer.data(), 1, n, out);
        std::fclose(in);
        std::fclose(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(QFile(DocumentPath()).size()));
}
BENCHMARK(BM_CopyFileBuffered)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
