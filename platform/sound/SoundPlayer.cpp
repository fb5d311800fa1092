// The sound player module: plays WAV files through Qt Multimedia.
#include "platform/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QUrl>

void TSoundPlayerModule::Play(const QString& fileName) {
    if (FEffect) {
        FEffect->stop();
        FEffect->deleteLater();
    }
    // The effect belongs to the application, not to this module object: Qt deletes that only as
    // the program exits, after the application and the audio system have gone.
    FEffect = new QSoundEffect(QCoreApplication::instance());
    FEffect->setSource(QUrl::fromLocalFile(fileName));
    FEffect->play();
}
