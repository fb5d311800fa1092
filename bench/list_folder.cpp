// Lists one folder through the file list with every detail column (or, with --tree, searches a
// whole tree with OnAddFile assigned), paints the visible rows, and prints the time, the memory
// and the longest time the event loop did not answer meanwhile.
// Usage: list_folder [--tree] [--mask MASKS] FOLDER
// SPDX-License-Identifier: MIT
#include "EventLoopPing.h"
#include "controls/FILELIST.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Times one SetDirectory call together with a grab of the viewport. Main takes resident and peak
// memory as baselines, runs the listing on a list already shown, and prints the growth. The list
// is configured before the timer starts, so setup is not counted.
long ResidentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 500 pages of 4096 bytes give 2000 KB.
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this high-water mark in kilobytes; it never falls, so a listing that stays below
    // an earlier peak shows no growth.
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool tree = args.contains(QStringLiteral("--tree"));
    const qsizetype maskAt = args.indexOf(QStringLiteral("--mask")) + 1;
    const QString mask = maskAt > 0 ? args.value(maskAt) : QStringLiteral("*.*");
    if (args.isEmpty() || !args.last().startsWith(u'/') || mask.isEmpty()) {
        std::fprintf(stderr, "usage: list_folder [--tree] [--mask MASKS] FOLDER\n");
        return 2;
    }
    TFileList list;
    list.resize(640, 480);
    list.SetListDetails({ldSystemDirectories, ldDirectories, ldFiles});
    list.SetFileDetails({fdName, fdSize, fdDate, fdTime, fdAttr});
    list.SetFileMask(mask);
    long reported = 0;
    if (tree) {
        list.SetSearchMode(smSubDirectories);
        QObject::connect(&list, &TFileList::OnAddFile, &list,
                         [&](TSearchRec&, const QString&, bool&, std::int16_t&) { ++reported; });
    }
    list.show();
    app.processEvents();

    const long residentBefore = ResidentKb();
    const long peakBefore = PeakKb();
    QElapsedTimer timer;
    timer.start();
    const TEventLoopPing ping;
    list.SetDirectory(args.last());
    const QImage shown = list.viewport()->grab().toImage();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const long growth = ResidentKb() - residentBefore;
    std::printf("entries %d reported %ld ms %.1f rss_growth_kb %ld peak_growth_kb %ld "
                "bytes_per_entry %ld unanswered_ms %lld error %d\n",
                list.Count(), reported, ms, growth, PeakKb() - peakBefore,
                list.Count() > 0 ? growth * 1024 / list.Count() : 0,
                static_cast<long long>(ping.LongestMs()), int(list.LastError()));
    return shown.isNull() ? 1 : 0;
}
