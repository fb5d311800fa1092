// The drive-wide search through the file selector, progress dialog shown: checks "Search Entire
// Drive" in the open selector and prints the files found and the milliseconds the search took.
// Usage: search_drive [folder]   (default "/": the walk covers the file system that holds it)
#include "common/Alert.h"
#include "common/Application.h"
#include "components/FILELIST.h"
#include "selectors/Filesel.h"

#include <QCheckBox>
#include <QElapsedTimer>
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
    int found = 0;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<TFileSelectorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the selector did not open");
        QElapsedTimer timer;
        timer.start();
        dialog->SearchAll->setChecked(true);
        elapsed = timer.elapsed();
        for (int i = 0; i < dialog->FileList->Count(); ++i)
            found += dialog->FileList->ItemKind(i) == 6;
        dialog->reject();
    });
    SelectFile(QStringLiteral("Search"), directory, mask, fileName, false, true);
    std::printf("%d files in %lld ms\n", found, static_cast<long long>(elapsed));
    return 0;
}
