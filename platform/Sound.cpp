// The sound service: WAV files and the warning sound, with a recorder that tests put in its place.
#include "platform/Sound.h"

#include "platform/FileNames.h"
#include "platform/WaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStandardPaths>

#include <utility>

namespace {

TSoundService* ServiceInUse = nullptr;
void (*DisplayBeep)() = nullptr;

TDesktopSoundService& DesktopService() {
    static TDesktopSoundService service;
    return service;
}

} // namespace

TSoundService::~TSoundService() = default;

TSoundService& Sounds() {
    return ServiceInUse ? *ServiceInUse : DesktopService();
}

void SetSoundService(TSoundService* service) {
    ServiceInUse = service;
}

void SetDisplayBeep(void (*beep)()) {
    DisplayBeep = beep;
}

QStringList SoundModuleDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir::cleanPath(programDir + QStringLiteral("/../lib/pxclock/plugins"))};
}

QString SoundModuleName() {
    return QStringLiteral("pxsound.so");
}

QString DesktopWarningSound() {
    // Sound themes may hold each sound as WAV, Ogg Vorbis or FLAC; the player decodes WAV only.
    const QString found =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("sounds/freedesktop/stereo/dialog-warning.wav"));
    return IsPlayableWave(found) ? found : QString();
}

TDesktopSoundService::TDesktopSoundService(QStringList moduleDirs)
    : FModuleDirs(std::move(moduleDirs)) {}

void TDesktopSoundService::PlayFile(const QString& fileName) {
    // Files that would fail are kept from the player, so that they neither load the module nor
    // make it complain.
    if (!IsPlayableWave(fileName))
        return;
    TSoundPlayer* player = Player();
    if (!player)
        return;
    FHeld.close();
    // Qt opens files by their names in UTF-8; a name that is not UTF-8 is handed over open.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (QFile::encodeName(path) == FileNameToBytes(path))
        player->Play(path);
    else if (OpenForReading(path, FHeld))
        player->Play(QStringLiteral("/proc/self/fd/%1").arg(FHeld.handle()));
}

void TDesktopSoundService::PlayExclamation() {
    const QString warning = DesktopWarningSound();
    TSoundPlayer* player = warning.isEmpty() ? nullptr : Player();
    if (player)
        player->Play(warning);
    else if (DisplayBeep)
        DisplayBeep();
}

TSoundPlayer* TDesktopSoundService::Player() {
    if (FTriedLoading)
        return FPlayer;
    FTriedLoading = true;
    const QStringList dirs = FModuleDirs.isEmpty() ? SoundModuleDirs() : FModuleDirs;
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).filePath(SoundModuleName());
        // Qt complains aloud when it cannot map a file, which an empty one never can be.
        const QFileInfo module(path);
        if (!module.isFile() || module.size() == 0)
            continue;
        QPluginLoader loader(path);
        FPlayer = qobject_cast<TSoundPlayer*>(loader.instance());
        if (FPlayer)
            break;
        loader.unload();
    }
    return FPlayer;
}

TSoundRecorder::~TSoundRecorder() {
    if (ServiceInUse == this)
        SetSoundService(nullptr);
}

void TSoundRecorder::PlayFile(const QString& fileName) {
    Calls.append(QStringLiteral("file:") + fileName);
}

void TSoundRecorder::PlayExclamation() {
    Calls.append(QStringLiteral("exclamation"));
}
