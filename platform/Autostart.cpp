// The autostart entry: its name, its text, writing and removing it.
// SPDX-License-Identifier: MIT
#include "platform/Autostart.h"

#include "platform/Exceptions.h"
#include "platform/Utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Turns starting at login on and off through the presence of one desktop entry. The test, the
// writing and the removal all take their path from AutostartFileName, which works it out afresh on
// each call, so no state is kept. To switch on, SetAutostart saves the text from AutostartEntry,
// which has ExecArgument quote the program.
QString AutostartFileName() {
    const QString config = GetConfigHome();
    return config.isEmpty() ? QString()
                            : JoinPath(JoinPath(config, QStringLiteral("autostart")),
                                       QStringLiteral("pxclock.desktop"));
}

// Only presence counts; the entry's content is not read.
bool AutostartEnabled() {
    const QString name = AutostartFileName();
    return !name.isEmpty() && QFileInfo::exists(name);
}

QString ExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString quoted;
    // An empty argument needs quotes, or it would vanish from the command.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) {
        needsQuotes = needsQuotes || reserved.contains(c);
        // Inside quotes these four are escaped with a backslash; a field code's "%" is doubled.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    if (needsQuotes)
        quoted = u'"' + quoted + u'"';
    // The key's value is a string, whose own escapes come on top.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // Doubling comes last so that it covers the backslashes added above: a$b becomes "a\$b" and
    // then "a\\$b".
    return quoted;
}

QString AutostartEntry(const QString& program) {
    // The inserted text is not scanned for markers again, so doubled percent signs survive.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Pellarix Clock\n"
                          "Comment=A small clock that stays on top of other windows\n"
                          "Exec=%1\n"
                          "Icon=pxclock\n"
                          "Terminal=false\n"
                          "StartupWMClass=pxclock\n")
        .arg(ExecArgument(program));
}

void SetAutostart(bool enabled, const QString& program) {
    const QString name = AutostartFileName();
    if (name.isEmpty())
        throw Exception(QCoreApplication::translate(
            "Autostart", "No configuration folder for the autostart entry"));
    if (!enabled) {
        // Removing an entry that is not there counts as success.
        if (QFileInfo::exists(name) && !QFile::remove(name))
            throw Exception(
                QCoreApplication::translate("Autostart", "Unable to remove %1").arg(name));
        return;
    }
    // QSaveFile replaces the old entry only on commit, so a failed write leaves that one whole.
    QSaveFile file(name);
    // The folder must exist before open, so mkpath stands first in the chain.
    if (!QDir().mkpath(QFileInfo(name).path()) || !file.open(QIODevice::WriteOnly) ||
        file.write(AutostartEntry(program).toUtf8()) < 0 || !file.commit())
        throw Exception(
            QCoreApplication::translate("Autostart", "Unable to write to %1").arg(name));
}
