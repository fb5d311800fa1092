// Time for the file viewer to show the first and the last screen of a 4 GB file (sparse, so it
// costs no disk), with the bytes it read for them, against reading a text file of 1 MB whole.
// SPDX-License-Identifier: MIT
#include "widgets/FileViewer.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Gigabytes4 = qint64(4) << 30;

const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

QString SparseFile() {
    static const QString path = [] {
        const QString name = Folder().filePath(QStringLiteral("sparse-4g.txt"));
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.resize(Gigabytes4) ? name : QString();
    }();
    return path;
}

QString TextFile() {
    static const QString path = [] {
        const QString name = Folder().filePath(QStringLiteral("lines-1m.txt"));
        QByteArray text;
        for (int line = 0; text.size() < (1 << 20); ++line)
            text += "line " + QByteArray::number(line) + "\twith a tab and some more words\n";
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? name
                                                                                  : QString();
    }();
    return path;
}

// A viewer of the selector's preview size, as in a dialog at its standard size.
struct TShownViewer {
    TOvcFileViewer Viewer;
    explicit TShownViewer(const QString& name) {
        Viewer.resize(257, 240);
        Viewer.show();
        Viewer.FileName = name;
    }
};

void FirstScreen(benchmark::State& state, const QString& name) {
    TShownViewer shown(name);
    for (auto _ : state) {
        shown.Viewer.SetIsOpen(true);
        benchmark::DoNotOptimize(shown.Viewer.ShownLines());
    }
    state.counters["bytes_read"] = double(shown.Viewer.Text().BytesRead());
}

void LastScreen(benchmark::State& state, const QString& name) {
    TShownViewer shown(name);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    qint64 read = 0;
    for (auto _ : state) {
        shown.Viewer.SetIsOpen(true);
        const qint64 first = shown.Viewer.Text().BytesRead();
        QCoreApplication::sendEvent(&shown.Viewer, &end);
        read = shown.Viewer.Text().BytesRead() - first;
    }
    state.counters["bytes_read"] = double(read);
}

void SparseFirstScreen(benchmark::State& state) {
    FirstScreen(state, SparseFile());
}
void SparseLastScreen(benchmark::State& state) {
    LastScreen(state, SparseFile());
}
void TextFirstScreen(benchmark::State& state) {
    FirstScreen(state, TextFile());
}
// The floor a viewer that reads whole files would stand on.
void TextReadWhole(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(TextFile());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

} // namespace

BENCHMARK(SparseFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(SparseLastScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextReadWhole)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (SparseFile().isEmpty() || TextFile().isEmpty()) {
        std::fprintf(stderr, "bench_fileviewer: cannot write the test files\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
