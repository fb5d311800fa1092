// The steps of listing a folder of 100,000 files through the file list, each on its own: our
// directory reading, the sort of the records, and the whole listing with the name alone and with
// every detail column.
// SPDX-License-Identifier: MIT
#include "controls/FILELIST.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int FileCount = 100000;

// Names like a camera's or a build's: a shared stem, a number and a handful of extensions.
class TBigFolder {
public:
    TBigFolder() {
        const char* extensions[] = {"txt", "bmp", "c", "exe", "dat"};
        for (int i = 0; i < FileCount; ++i) {
            const QByteArray name = Folder.path().toLocal8Bit() + "/file" +
                                    QByteArray::number(i).rightJustified(6, '0') + '.' +
                                    extensions[i % 5];
            ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0644));
        }
    }
    QString Path() const { return Folder.path(); }
    QByteArray Bytes() const { return Folder.path().toLocal8Bit(); }

private:
    QTemporaryDir Folder;
};

TBigFolder& BigFolder() {
    static TBigFolder folder;
    return folder;
}

void BM_ReadDirectory(benchmark::State& state) {
    std::vector<TSearchRec> entries;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDirectory(BigFolder().Bytes(), entries));
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond);

void BM_SortEntries(benchmark::State& state) {
    std::vector<TSearchRec> recs;
    ReadDirectory(BigFolder().Bytes(), recs);
    std::vector<TFileEntry> records;
    for (const TSearchRec& rec : recs)
        records.push_back({ekFile,
                           icBlankPage,
                           rec.Attr,
                           rec.Time,
                           rec.Size,
                           QString::fromLocal8Bit(rec.Name)});
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TFileEntry> entries = records;
        state.ResumeTiming();
        SortEntries(entries, TFileListSortTypes(state.range(0)), flNormal);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_SortEntries)->Arg(sbName)->Arg(sbType)->Arg(sbSize)->Unit(benchmark::kMillisecond);

void BM_ListWithDetails(benchmark::State& state) {
    TFileList list;
    list.resize(640, 480);
    list.SetListDetails({ldSystemDirectories, ldDirectories, ldFiles});
    // With the name alone, the list measures every name for its extent.
    list.SetFileDetails(state.range(0) ? TFileDetails{fdName, fdSize, fdDate, fdTime, fdAttr}
                                       : TFileDetails{fdName});
    list.show();
    for (auto _ : state) {
        list.SetDirectory(BigFolder().Path());
        benchmark::DoNotOptimize(list.viewport()->grab());
    }
    state.counters["entries"] = list.Count();
}
BENCHMARK(BM_ListWithDetails)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BigFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
