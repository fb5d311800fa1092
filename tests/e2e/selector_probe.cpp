// A small program that opens one selector for the end-to-end tests and prints what it returns and
// how many files it listed at the end: the file selector, or the image selector with --image;
// --mountinfo names the mount table, so a fixture folder can stand for a drive of its own.
// SPDX-License-Identifier: MIT
#include "controls/FILELIST.h"
#include "messages/Alert.h"
#include "messages/Application.h"
#include "messages/Errors.h"
#include "platform/MountTable.h"
#include "platform/TerminationSignals.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"

#include <QTimer>

#include <cstdio>

namespace {

// Counts the file entries of the selector's list as the selector closes.
class TListedFiles : public QObject {
public:
    int Files = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            if (const auto* selector = qobject_cast<TSelectorDialog*>(watched)) {
                const auto* list = selector->findChild<TFileList*>(QStringLiteral("FileList"));
                Files = 0;
                for (int i = 0; list && i < list->Count(); ++i)
                    Files += list->ItemKind(i) == ekFile;
            }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    BlockTerminationSignals();
    TApplication application(argc, argv);
    InitMessageCaption();
    QCoreApplication::setApplicationName(ProgramTitle);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool image = arguments.removeAll(QStringLiteral("--image")) > 0;
    const qsizetype mounts = arguments.indexOf(QStringLiteral("--mountinfo"));
    if (mounts >= 0 && mounts + 1 < arguments.size()) {
        TDrivePlaces places = DrivePlaces();
        places.MountInfo = arguments.takeAt(mounts + 1);
        arguments.removeAt(mounts);
        SetDrivePlaces(places);
    }
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: selector_probe [--image] [--mountinfo FILE] DIRECTORY MASK\n");
        return 2;
    }
    TAlertDialog alertDialog;
    AlertDialog = &alertDialog;
    WatchTerminationSignals([] { QCoreApplication::quit(); });

    QString directory = arguments[0];
    QString mask = arguments[1];
    QString fileName;
    TListedFiles listed;
    application.installEventFilter(&listed);
    // The selector runs in the event loop, as it does from a dialog's button.
    bool result = false;
    QTimer::singleShot(0, [&] {
        result =
            image ? SelectImage(QStringLiteral("Select an Image"), directory, mask, fileName, true)
                  : SelectFile(QStringLiteral("Select Alarm Sound"), directory, mask, fileName,
                               true, true);
        QCoreApplication::quit();
    });
    application.exec();
    std::printf("result=%d\nname=%s\ndirectory=%s\nmask=%s\nlisted=%d\n", result ? 1 : 0,
                fileName.toLocal8Bit().constData(), directory.toLocal8Bit().constData(),
                mask.toLocal8Bit().constData(), listed.Files);
    return 0;
}
