// The sound player module: plays sound files through Qt Multimedia.
// SPDX-License-Identifier: MIT
#include "sound/SoundPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QUrl>

namespace {

QLoggingCategory::CategoryFilter PreviousFilter = nullptr;

// Qt Multimedia reports on the terminal what the sound system and the decoders say about a file
// or a missing sound server; the clock promises silence for a sound it cannot play.
void QuietMultimedia(QLoggingCategory* category) {
    if (PreviousFilter)
        PreviousFilter(category);
    if (qstrncmp(category->categoryName(), "qt.multimedia", 13) == 0)
        category->setEnabled(QtWarningMsg, false);
}

// Some of the sound system's complaints come without a category, while the audio output is made.
class TQuietMessages {
public:
    TQuietMessages()
        : FPrevious(
              qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {
    }
    ~TQuietMessages() { qInstallMessageHandler(FPrevious); }
    TQuietMessages(const TQuietMessages&) = delete;
    TQuietMessages& operator=(const TQuietMessages&) = delete;

private:
    QtMessageHandler FPrevious;
};

} // namespace

void TSoundPlayerModule::Play(const QString& fileName) {
    if (!FPlayer) {
        PreviousFilter = QLoggingCategory::installFilter(QuietMultimedia);
        const TQuietMessages quiet;
        // The player belongs to the application, not to this module object: Qt deletes that only
        // as the program exits, after the application and the audio system have gone.
        FPlayer = new QMediaPlayer(QCoreApplication::instance());
        FPlayer->setAudioOutput(new QAudioOutput(FPlayer));
    }
    FPlayer->stop();
    FPlayer->setSource(QUrl::fromLocalFile(fileName));
    FPlayer->play();
}
