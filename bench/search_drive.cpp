// The drive-wide search through the file selector, progress dialog shown: checks "Search Entire
// Drive" in the open selector and prints the files found, the milliseconds the search took and
// the longest time the event loop did not answer; with a second argument, writes the files found
// there, one a line.
// Usage: search_drive [folder [list file]]   (default "/": the walk covers its file system)
// SPDX-License-Identifier: MIT
#include "EventLoopPing.h"
#include "controls/FILELIST.h"
#include "messages/Alert.h"
#include "messages/Application.h"
#include "selectors/Filesel.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    QCoreApplication::setApplicationName(ProgramTitle);
    TAlertDialog alertDialog;
    AlertDialog = &alertDialog;
    QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/");
    QString mask = QStringLiteral("*.*");
    QString fileName;
    qint64 elapsed = 0;
    qint64 unanswered = 0;
    int found = 0;
    QFile list(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (argc > 2 && !list.open(QIODevice::WriteOnly))
        qFatal("cannot write the list");
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<TFileSelectorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the selector did not open");
        auto* searchAll = dialog->findChild<QCheckBox*>(QStringLiteral("SearchAll"));
        const auto* files = dialog->findChild<TFileList*>(QStringLiteral("FileList"));
        if (!searchAll || !files)
            qFatal("the selector has no search box or no list");
        QElapsedTimer timer;
        timer.start();
        const TEventLoopPing ping;
        searchAll->setChecked(true);
        elapsed = timer.elapsed();
        unanswered = ping.LongestMs();
        for (int i = 0; i < files->Count(); ++i)
            if (files->ItemKind(i) == ekFile) {
                ++found;
                if (list.isOpen())
                    list.write(QFile::encodeName(files->ItemPath(i)) + '\n');
            }
        dialog->reject();
    });
    SelectFile(QStringLiteral("Search"), directory, mask, fileName, false, true);
    std::printf("%d files in %lld ms, unanswered at most %lld ms\n", found,
                static_cast<long long>(elapsed), static_cast<long long>(unanswered));
    return 0;
}
