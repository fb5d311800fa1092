// The image selector's preview of a large picture, progress bar shown: prints for each format the
// milliseconds from choosing the entry to the shown picture and the longest time the event loop
// did not answer meanwhile, beside the picture reader alone and Qt's own reader of the same file.
// Usage: preview_load [width height]   (default 3840 x 2160, the largest face of the clock)
// SPDX-License-Identifier: MIT
#include "EventLoopPing.h"
#include "controls/FILELIST.h"
#include "messages/Application.h"
#include "platform/ImageReader.h"
#include "selectors/Imagesel.h"
#include "widgets/MultiImage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Smooth colour runs with noise, which compress about as photographs do.
QImage Photo(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24));
            line[x] = qRgb((x / 8 + noise) & 255, (y / 8 + noise) & 255, (x + y) / 16 & 255);
        }
    }
    return image;
}

void Choose(TFileList& list, const QString& name) {
    for (int index = 0; index < list.Count(); ++index)
        if (list.ItemName(index) == name) {
            list.SetItemIndex(index);
            list.Change();
            return;
        }
    qFatal("%s is not listed", qPrintable(name));
}

template <typename Read> qint64 Best(Read read) {
    qint64 best = -1;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        read();
        const qint64 elapsed = timer.elapsed();
        if (best < 0 || elapsed < best)
            best = elapsed;
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    // The selector's settings are our own, never the user's.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QDir().mkpath(settings.filePath(QStringLiteral("pellarix")));
    QFile ini(settings.filePath(QStringLiteral("pellarix/PX.INI")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[File Browser]\nPreview=1\n") <= 0)
        qFatal("cannot write the settings");
    ini.close();

    TApplication application(argc, argv);
    const QSize size(argc > 2 ? std::atoi(argv[1]) : 3840, argc > 2 ? std::atoi(argv[2]) : 2160);
    const QTemporaryDir folder;
    const QImage photo = Photo(size);
    const QStringList names{QStringLiteral("PHOTO.JPG"), QStringLiteral("PHOTO.PNG"),
                            QStringLiteral("PHOTO.BMP")};
    for (const QString& name : names)
        if (!photo.save(folder.filePath(name), name.section(u'.', -1).toLatin1().constData(), 90))
            qFatal("cannot write %s", qPrintable(name));
    QFile note(folder.filePath(QStringLiteral("NOTE.TXT")));
    if (!note.open(QIODevice::WriteOnly) || note.write("no picture\n") <= 0)
        qFatal("cannot write the note");
    note.close();

    std::printf("%dx%d picture   %12s %14s %10s %12s\n", size.width(), size.height(), "preview ms",
                "unanswered ms", "reader ms", "QImageReader");
    TImageSelectorDialog dialog;
    dialog.Prepare(QStringLiteral("Select an Image"), folder.path(), QString(), QString(), true);
    dialog.show();
    auto* list = dialog.findChild<TFileList*>(QStringLiteral("FileList"));
    const auto* viewer = dialog.findChild<TPMultiImage*>(QStringLiteral("ImageViewer"));
    if (!list || !viewer)
        qFatal("the selector has no list or no preview");
    QTimer::singleShot(100, [&] {
        for (const QString& name : names) {
            const QString path = folder.filePath(name);
            qint64 preview = -1, unanswered = -1;
            for (int round = 0; round < 3; ++round) {
                // A file that is no picture first, so that the picture is read again.
                Choose(*list, QStringLiteral("NOTE.TXT"));
                QElapsedTimer timer;
                timer.start();
                const TEventLoopPing ping;
                Choose(*list, name);
                const qint64 elapsed = timer.elapsed();
                if (viewer->Picture.size() != size)
                    qFatal("%s was not shown", qPrintable(name));
                if (preview < 0 || elapsed < preview) {
                    preview = elapsed;
                    unanswered = ping.LongestMs();
                }
            }
            const qint64 reader = Best([&] { ReadImageFile(path, {}); });
            const qint64 qt = Best([&] { QImageReader(path).read(); });
            std::printf("%-18s %12lld %14lld %10lld %12lld\n", qPrintable(name),
                        static_cast<long long>(preview), static_cast<long long>(unanswered),
                        static_cast<long long>(reader), static_cast<long long>(qt));
        }
        dialog.reject();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
