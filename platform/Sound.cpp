// The sound service: sound files and the warning sound, with a recorder that tests put in its
// place.
// SPDX-License-Identifier: MIT
#include "platform/Sound.h"

#include "platform/FileNames.h"
#include "platform/SoundFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {

// Callers reach sound through Sounds(), which returns the service that was set or else one desktop
// service built on first use. The desktop service checks a file's header before it asks for a
// player, which comes from a plugin looked for a single time, and the answer, null included, is
// kept. A warning first goes through the theme lookup to become a file and falls back to the beep
// when either the file or the player is lacking. The recorder plays nothing and appends each
// request to a list. The service pointer and the beep are plain globals without a lock, so they
// belong to one thread.
TSoundService* ServiceInUse = nullptr;
void (*DisplayBeep)() = nullptr;

TDesktopSoundService& DesktopService() {
    static TDesktopSoundService service;
    return service;
}

// The first theme that the theme's index names after "Inherits=", or empty.
QString InheritedTheme(const QString& theme, const QStringList& dataDirs) {
    for (const QString& dir : dataDirs) {
        // The first data folder that has an index for the theme decides, even when that index
        // names no parent; later folders are not asked. QSettings splits "a,b" at the comma, so
        // the result is "a", and value(0) of an empty list is an empty string.
        const QString index =
            dir + QStringLiteral("/sounds/") + theme + QStringLiteral("/index.theme");
        if (QFileInfo(index).isFile())
            return QSettings(index, QSettings::IniFormat)
                .value(QStringLiteral("Sound Theme/Inherits"))
                .toStringList()
                .value(0)
                .trimmed();
    }
    return QString();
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
    // cleanPath folds the ".." as text: /usr/bin becomes /usr/lib/pxclock/plugins.
    return {programDir, QDir::cleanPath(programDir + QStringLiteral("/../lib/pxclock/plugins"))};
}

QString SoundModuleName() {
    return QStringLiteral("pxsound.so");
}

QString FindThemeSound(const QString& name, const QString& theme, const QStringList& dataDirs) {
    QStringList themes;
    // The contains test ends a circle of themes: when a inherits b and b inherits a, the list is
    // a, b.
    for (QString next = theme; !next.isEmpty() && !themes.contains(next);
         next = InheritedTheme(next, dataDirs))
        themes.append(next);
    // Taken out wherever the chain met it, so that it is searched once and after the other themes.
    themes.removeAll(QStringLiteral("freedesktop"));
    themes.append(QStringLiteral("freedesktop"));

    static const QStringList extensions = {QStringLiteral(".oga"), QStringLiteral(".ogg"),
                                           QStringLiteral(".wav")};
    // Each round drops the last dash and what follows: "dialog-warning", "dialog", then empty,
    // which ends the loop. The name is the outermost loop, so the full name in the last theme
    // still wins over a shorter name in the first.
    for (QString sound = name; !sound.isEmpty(); sound = sound.section(u'-', 0, -2))
        for (const QString& themeName : themes)
            for (const QString& dir : dataDirs)
                for (const QString& extension : extensions) {
                    const QString path = dir + QStringLiteral("/sounds/") + themeName +
                                         QStringLiteral("/stereo/") + sound + extension;
                    // The content is tested, not just the name, so a file with a foreign header is
                    // passed over and the search goes on.
                    if (IsSoundFile(path))
                        return path;
                }
    return QString();
}

QString DesktopSoundTheme() {
    // locate gives an empty string when there is no such file, which ends in the same default as a
    // missing or blank setting.
    const QString settings = QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                    QStringLiteral("gtk-3.0/settings.ini"));
    const QString theme = settings.isEmpty()
                              ? QString()
                              : QSettings(settings, QSettings::IniFormat)
                                    .value(QStringLiteral("Settings/gtk-sound-theme-name"))
                                    .toString()
                                    .trimmed();
    return theme.isEmpty() ? QStringLiteral("freedesktop") : theme;
}

QString DesktopWarningSound() {
    return FindThemeSound(QStringLiteral("dialog-warning"), DesktopSoundTheme(),
                          QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

TDesktopSoundService::TDesktopSoundService(QStringList moduleDirs)
    : FModuleDirs(std::move(moduleDirs)) {}

void TDesktopSoundService::PlayFile(const QString& fileName) {
    // Files that would fail are kept from the player, so that they neither load the module nor
    // make it complain.
    if (!IsSoundFile(fileName))
        return;
    TSoundPlayer* player = Player();
    if (!player)
        return;
    // At most one file is held open; the descriptor of an earlier sound is given back before
    // another is opened.
    FHeld.close();
    // Qt opens files by their names in UTF-8; a name that is not UTF-8 is handed over open.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // When both encodings give the same bytes, Qt can open the file by name. Otherwise the path
    // under /proc/self/fd stands in for it, and it is valid only while the descriptor is open,
    // which is why the file is a member and not a local.
    if (QFile::encodeName(path) == FileNameToBytes(path))
        player->Play(path);
    else if (OpenForReading(path, FHeld))
        player->Play(QStringLiteral("/proc/self/fd/%1").arg(FHeld.handle()));
}

void TDesktopSoundService::PlayExclamation() {
    const QString warning = DesktopWarningSound();
    // Without a warning file the player is not asked for, so a beep alone does not load the
    // module.
    TSoundPlayer* player = warning.isEmpty() ? nullptr : Player();
    if (player)
        player->Play(warning);
    else if (DisplayBeep)
        DisplayBeep();
}

TSoundPlayer* TDesktopSoundService::Player() {
    if (FTriedLoading)
        return FPlayer;
    // Set before the search, so a failed search is remembered as well and later sounds do not go
    // through the folders again.
    FTriedLoading = true;
    const QStringList dirs = FModuleDirs.isEmpty() ? SoundModuleDirs() : FModuleDirs;
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).filePath(SoundModuleName());
        // Qt complains aloud when it cannot map a file, which an empty one never can be.
        const QFileInfo module(path);
        if (!module.isFile() || module.size() == 0)
            continue;
        QPluginLoader loader(path);
        // A null instance gives a null cast. The loader is a local, but its destructor does not
        // unload the library, so the player outlives it.
        FPlayer = qobject_cast<TSoundPlayer*>(loader.instance());
        if (FPlayer)
            break;
        // Reached when the file did not load or offers another interface; it is let go before the
        // next folder is tried.
        loader.unload();
    }
    return FPlayer;
}

TSoundRecorder::~TSoundRecorder() {
    // A recorder that has since been replaced must leave its successor in place.
    if (ServiceInUse == this)
        SetSoundService(nullptr);
}

void TSoundRecorder::PlayFile(const QString& fileName) {
    Calls.append(QStringLiteral("file:") + fileName);
}

void TSoundRecorder::PlayExclamation() {
    Calls.append(QStringLiteral("exclamation"));
}
