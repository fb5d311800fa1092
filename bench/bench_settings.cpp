// Time of one save and one load of the clock's settings in a shared settings file of 300 lines,
// and of reading the selectors' sections from it.
// SPDX-License-Identifier: MIT
#include "messages/Errors.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"
#include "settings/SelectorSettings.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

namespace {

constexpr int FileLines = 300;

// Counted rather than shown, so that no message box stops the run.
int ReportedErrors = 0;

// Other programs' sections before and after "Clock", as on a desktop where the suite is in use.
QByteArray OtherSections() {
    QByteArray text = "; Pellarix suite settings\n[File Browser]\n";
    for (int i = 1; i <= FileLines / 2; ++i)
        text += "Location" + QByteArray::number(i) + "=Folder " + QByteArray::number(i) +
                "|/home/user/folder" + QByteArray::number(i) + "|*.*\n";
    return text + "[Clock]\n\n[File Viewer]\n";
}

// Fills the last section until the file, the clock's keys included, has FileLines lines.
bool PadToFileLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qsizetype lines = file.readAll().count('\n');
    file.close();
    QByteArray padding;
    for (qsizetype i = lines; i < FileLines; ++i)
        padding += "Setting" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n";
    return file.open(QIODevice::WriteOnly | QIODevice::Append) &&
           file.write(padding) == padding.size();
}

ino_t FileIdentity(const QString& fileName) {
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_ino : 0;
}

// Writes the shared file with the clock's defaults in it under home; empty when that fails.
QString MakeSharedFile(const QTemporaryDir& home, TClockSettings& settings) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString fileName = GetSettingsFileName();
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(OtherSections()) < 0)
        return QString();
    file.close();
    settings = DefaultClockSettings(QSize(100, 100));
    SaveSettings(settings);
    return PadToFileLines(fileName) ? fileName : QString();
}

// changed = 1 flips one setting before each save, so every pass has something to write; with
// 0 the values stay as the file holds them.
void SaveIntoSharedFile(benchmark::State& state) {
    QTemporaryDir home;
    ReportedErrors = 0;
    TClockSettings settings;
    const QString fileName = MakeSharedFile(home, settings);
    if (fileName.isEmpty()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    const bool changed = state.range(0) != 0;
    // Each write renames a new file over the old one, which gives the name a new inode.
    std::int64_t writes = 0;
    ino_t identity = FileIdentity(fileName);
    for (auto _ : state) {
        if (changed)
            settings.AlarmStatus = !settings.AlarmStatus;
        SaveSettings(settings);
        const ino_t now = FileIdentity(fileName);
        writes += now != identity;
        identity = now;
    }
    QFile saved(fileName);
    state.counters["file_lines"] =
        saved.open(QIODevice::ReadOnly) ? static_cast<double>(saved.readAll().count('\n')) : 0;
    if (ReportedErrors != 0)
        state.SkipWithError("saving reported an error");
    state.counters["writes_per_pass"] =
        benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
}

// The file read and the clock's keys taken from it, as at every start.
void LoadFromSharedFile(benchmark::State& state) {
    QTemporaryDir home;
    ReportedErrors = 0;
    TClockSettings settings;
    if (MakeSharedFile(home, settings).isEmpty()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    for (auto _ : state) {
        TClockSettings read = settings;
        LoadSettings(read);
        benchmark::DoNotOptimize(read);
    }
    if (ReportedErrors != 0)
        state.SkipWithError("loading reported an error");
}

// The selectors' three sections taken from a file read once: the cost of the keys alone.
void ReadSelectorSections(benchmark::State& state) {
    QTemporaryDir home;
    TClockSettings settings;
    const QString fileName = MakeSharedFile(home, settings);
    if (fileName.isEmpty()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    const TIniFile file(fileName);
    for (auto _ : state) {
        TFileBrowserSettings browser;
        ReadFileBrowser(file, browser);
        TFileManagerSettings manager;
        ReadFileManager(file, manager);
        TFileViewerSettings viewer;
        ReadFileViewer(file, viewer);
        benchmark::DoNotOptimize(browser);
        benchmark::DoNotOptimize(manager);
        benchmark::DoNotOptimize(viewer);
    }
}

} // namespace

BENCHMARK(SaveIntoSharedFile)->ArgName("changed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromSharedFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSelectorSections)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetErrorMessageSink([](const QString&, const QString&) { ++ReportedErrors; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
