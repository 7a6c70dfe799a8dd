// Loading and saving a large paper set.
//
// Goal: loading plus saving the set takes at most 10 times as long as
// reading and writing the same number of bytes with plain file I/O, measured
// in the same run (see the "ratio" counter of BM_PaperFileVsPlainIO).
//
// The set is build/bin/default.kem when it exists (the shipped one), else
// about 2000 papers made here, each with one or two blocks, like it.

#include "paper/PaperSet.h"
#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Like the shipped set: sheet names and makers mostly in ASCII (from the
// label-sheet database), a quarter of the papers Japanese ones.
std::unique_ptr<CPaperSet> makeSet(int papers)
{
    auto set = std::make_unique<CPaperSet>();
    for (int i = 0; i < papers; ++i) {
        bool japanese = i % 4 == 0;
        auto paper = std::make_unique<CPolyPaper>();
        int blocks = 1 + i % 2;
        for (int k = 0; k < blocks; ++k) {
            auto block = std::make_unique<CPaperInfo>(8.5f + k, 12.25f, 2, 3, 2 + i % 3, 5 + k, 86.36f, 50.8f, 210,
                                                      297, QString(), 1, 1, 1, 1, 0, 0, 0, 0, 0,
                                                      k == 0 ? CPaperInfo::RectangleShape() : QStringLiteral("円"), 0);
            paper->AddBlock(std::move(block), QString(), false);
        }
        if (japanese) {
            paper->SetName(QStringLiteral("エーワン %1 名刺 10面").arg(51000 + i));
            paper->m_strMaker = QStringLiteral("エーワン");
            paper->m_strUse = QStringLiteral("名刺");
        } else {
            paper->SetName(QStringLiteral("Maker%1 %2 Address Labels").arg(i % 40).arg(5000 + i));
            paper->m_strMaker = QStringLiteral("Maker%1").arg(i % 40);
            paper->m_strUse = QStringLiteral("Address Labels");
        }
        paper->m_strCategory = QStringLiteral("@@@") + paper->m_strMaker + QStringLiteral("@@@") + paper->m_strUse;
        set->Add(std::move(paper));
    }
    return set;
}

struct Fixture {
    QTemporaryDir dir;
    QString paperPath;
    QString plainPath;
    std::unique_ptr<CPaperSet> set;
    QByteArray bytes;  // the saved file, for the plain I/O comparison

    Fixture()
    {
        paperPath = dir.path() + QStringLiteral("/set.kem");
        plainPath = dir.path() + QStringLiteral("/plain.bin");
        QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/default.kem");
        set = std::make_unique<CPaperSet>();
        if (set->LoadFile(shipped) != PaperFileStatus::ok || set->GetCount() < 100)
            set = makeSet(2000);
        set->SaveFile(paperPath);
        QFile f(paperPath);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void loadAndSave(Fixture& f)
{
    CPaperSet loaded;
    if (loaded.LoadFile(f.paperPath) != PaperFileStatus::ok)
        throw std::runtime_error("load failed");
    if (!loaded.SaveFile(f.paperPath))
        throw std::runtime_error("save failed");
}

void plainReadAndWrite(Fixture& f)
{
    QFile in(f.paperPath);
    in.open(QIODevice::ReadOnly);
    QByteArray read = in.readAll();
    benchmark::DoNotOptimize(read.data());
    QFile out(f.plainPath);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(f.bytes);
    out.close();
}

void BM_PaperFileLoadAndSave(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        loadAndSave(f);
    state.counters["papers"] = f.set->GetCount();
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size() * 2);
}
BENCHMARK(BM_PaperFileLoadAndSave)->Unit(benchmark::kMillisecond);

void BM_PaperFileLoad(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        CPaperSet loaded;
        loaded.LoadFile(f.paperPath);
        benchmark::DoNotOptimize(loaded.GetCount());
    }
}
BENCHMARK(BM_PaperFileLoad)->Unit(benchmark::kMillisecond);

void BM_PaperFileSave(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        f.set->SaveFile(f.paperPath);
}
BENCHMARK(BM_PaperFileSave)->Unit(benchmark::kMillisecond);

void BM_PlainReadAndWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        plainReadAndWrite(f);
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size() * 2);
}
BENCHMARK(BM_PlainReadAndWrite)->Unit(benchmark::kMillisecond);

// Both in one run, so the ratio compares like with like; the goal is ratio <= 10.
void BM_PaperFileVsPlainIO(benchmark::State& state)
{
    Fixture& f = fixture();
    qint64 paperNs = 0;
    qint64 plainNs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        loadAndSave(f);
        paperNs += clock.nsecsElapsed();
        clock.restart();
        plainReadAndWrite(f);
        plainNs += clock.nsecsElapsed();
    }
    state.counters["ratio"] = plainNs > 0 ? double(paperNs) / double(plainNs) : 0.0;
    state.counters["bytes"] = double(f.bytes.size());
}
BENCHMARK(BM_PaperFileVsPlainIO)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Keep the benchmark's files out of the program folder.
    QTemporaryDir programFolder;
    ProgramPaths::SetProgramFolder(programFolder.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
