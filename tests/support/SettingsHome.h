// A temporary settings home for one test: XDG_CONFIG_HOME names a new empty folder while it
// lives, and the settings file in it can be written and read as text and taken apart by key.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

class TSettingsHome {
public:
    TSettingsHome()
        : Previous(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir.path()));
    }
    // A home made to replace this one has already taken the variable over.
    ~TSettingsHome() {
        if (qgetenv("XDG_CONFIG_HOME") == QFile::encodeName(Dir.path()))
            qputenv("XDG_CONFIG_HOME", Previous);
    }
    TSettingsHome(const TSettingsHome&) = delete;
    TSettingsHome& operator=(const TSettingsHome&) = delete;

    bool IsValid() const { return Dir.isValid(); }
    QString Path() const { return Dir.path(); }
    QString FilePath(const QString& name) const { return Dir.filePath(name); }

    // Replaces the settings file, making its folder first; false when that fails.
    bool WriteSettings(const QString& text) const {
        const QString fileName = GetSettingsFileName();
        if (!QDir().mkpath(QFileInfo(fileName).path()))
            return false;
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(text.toUtf8()) >= 0;
    }

    // The settings file's text; empty when there is none.
    QString ReadSettings() const {
        QFile file(GetSettingsFileName());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir Dir;
    QByteArray Previous;
};

using TKeyValues = QList<std::pair<QString, QString>>;

// The key=value lines of one section, in file order.
inline TKeyValues SectionValues(const QString& text, const QString& section) {
    TKeyValues values;
    bool inside = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'),
                                  Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inside && equals > 0)
            values.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return values;
}

inline QString Value(const TKeyValues& values, const QString& key) {
    for (const auto& [name, value] : values)
        if (name == key)
            return value;
    return QStringLiteral("<missing>");
}

// Every line of the text that lies outside section "Clock".
inline QStringList LinesOutsideClock(const QString& text) {
    QStringList lines;
    bool inside = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1Char('[')))
            inside = line.trimmed().compare(QStringLiteral("[Clock]"), Qt::CaseInsensitive) == 0;
        if (!inside && !line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}
