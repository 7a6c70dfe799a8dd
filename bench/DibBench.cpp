// Picture buffer throughput on a 4000 x 3000 24-bit picture.
//
// Goal: CDib -> QImage, QImage -> CDib (from BGR888 and from RGB32) are each
// within 3x of BM_Memcpy of the same 36 MB, and SaveBmp within 3x of
// BM_PlainFileWrite of the same bytes, measured in the same run (wall time:
// the save goes through a temporary file that is flushed and renamed).

#include "imaging/Dib.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const CDib& Picture()
{
    static const CDib dib = [] {
        CDib d;
        d.CreateBlank(kWidth, kHeight, 0x336699);
        BYTE* bits = d.GetBits();
        for (DWORD i = 0; i < d.GetImageSize(); i += 7)
            bits[i] = BYTE(i);
        return d;
    }();
    return dib;
}

void BM_Memcpy(benchmark::State& state)
{
    const CDib& dib = Picture();
    std::vector<BYTE> target(dib.GetImageSize());
    for (auto _ : state) {
        std::memcpy(target.data(), dib.GetBits(), dib.GetImageSize());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * dib.GetImageSize());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_DibToQImage(benchmark::State& state)
{
    const CDib& dib = Picture();
    for (auto _ : state) {
        QImage image = dib.ToQImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * dib.GetImageSize());
}
BENCHMARK(BM_DibToQImage)->Unit(benchmark::kMillisecond);

void BM_QImageToDib(benchmark::State& state, QImage::Format format)
{
    const QImage image = Picture().ToQImage().convertToFormat(format);
    for (auto _ : state) {
        CDib dib = CDib::FromQImage(image);
        benchmark::DoNotOptimize(dib.GetBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Picture().GetImageSize());
}
BENCHMARK_CAPTURE(BM_QImageToDib, BGR888, QImage::Format_BGR888)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QImageToDib, RGB32, QImage::Format_RGB32)->Unit(benchmark::kMillisecond);

void BM_PlainFileWrite(benchmark::State& state)
{
    const CDib& dib = Picture();
    QTemporaryDir dir;
    const QString path = dir.filePath("plain.bin");
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char*>(dib.GetBitmapInfo()), dib.GetHeaderSize());
        file.write(reinterpret_cast<const char*>(dib.GetBits()), dib.GetImageSize());
        file.close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * dib.GetImageSize());
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond);

// The same bytes through a temporary file that replaces the target, as every
// save of ours does (for comparison; the goal is against the plain write).
void BM_SafeFileWrite(benchmark::State& state)
{
    const CDib& dib = Picture();
    QTemporaryDir dir;
    const QString path = dir.filePath("safe.bin");
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(dib.GetBitmapInfo()), dib.GetHeaderSize());
        file.write(reinterpret_cast<const char*>(dib.GetBits()), dib.GetImageSize());
        file.commit();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * dib.GetImageSize());
}
BENCHMARK(BM_SafeFileWrite)->Unit(benchmark::kMillisecond);

void BM_SaveBmp(benchmark::State& state)
{
    const CDib& dib = Picture();
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(dib.SaveBmp(path));
    state.SetBytesProcessed(int64_t(state.iterations()) * dib.GetImageSize());
}
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
