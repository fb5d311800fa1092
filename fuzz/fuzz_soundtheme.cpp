// libFuzzer target: arbitrary bytes as the desktop's sound settings and the sound themes' indexes,
// split at NUL bytes: GTK's settings.ini first, then index.theme of the themes "a", "b" and "c".
// SPDX-License-Identifier: MIT
#include "platform/Sound.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Only our scratch folders are searched, never the machine's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Scratch().filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Scratch().filePath(QStringLiteral("none"))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    const QString dataDir = Scratch().filePath(QStringLiteral("data"));
    WriteFile(Scratch().filePath(QStringLiteral("config/gtk-3.0/settings.ini")), parts.value(0));
    const char* themes[] = {"a", "b", "c"};
    for (int index = 0; index < 3; ++index)
        WriteFile(dataDir + QStringLiteral("/sounds/") + QLatin1String(themes[index]) +
                      QStringLiteral("/index.theme"),
                  parts.value(index + 1));

    const QString theme = DesktopSoundTheme();
    Check(!theme.isEmpty() && theme == theme.trimmed());
    // No theme holds a sound, so none is found, however the themes inherit from each other.
    Check(FindThemeSound(QStringLiteral("dialog-warning"), theme, {dataDir}).isEmpty());
    Check(FindThemeSound(QStringLiteral("bell-window-system"), QStringLiteral("a"), {dataDir})
              .isEmpty());
    return 0;
}
