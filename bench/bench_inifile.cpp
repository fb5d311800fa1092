// Time of one settings pass: the clock's keys written into a shared file of 300 lines, with the
// lock, the re-read and the synced replacement.
// SPDX-License-Identifier: MIT
#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const char* const ClockKeys[] = {
    "WindowPos",     "Background",   "Style",        "ShowDate",        "AlwaysOnTop",
    "ShowTitleBar",  "FacePos",      "DatePos",      "HourHand",        "MinuteHand",
    "SecondHand",    "DigitDisplay", "DateText",     "TimeFontName",    "TimeFontSize",
    "TimeFontStyle", "DateFontName", "DateFontSize", "DateFontStyle",   "AlarmStatus",
    "AlarmMessage",  "AlarmSound",   "AlarmTime",    "AlarmTriggeredOn"};

// Other programs' sections, a comment before each, then the clock's section: 300 lines.
QByteArray SharedFile() {
    QByteArray text;
    for (int section = 0; section < 11; ++section) {
        text += "; program " + QByteArray::number(section) + "\n[Program " +
                QByteArray::number(section) + "]\n";
        for (int key = 0; key < 22; ++key)
            text += "Key" + QByteArray::number(key) + "=value " + QByteArray::number(key) + "\n";
        text += "\n";
    }
    text += "[Clock]\n";
    for (const char* key : ClockKeys)
        text += QByteArray(key) + "=0\n";
    return text;
}

void SettingsPass(benchmark::State& state) {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("PX.INI"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SharedFile()) < 0) {
        state.SkipWithError("cannot write the shared file");
        return;
    }
    file.close();
    int pass = 0;
    for (auto _ : state) {
        // A value that differs from the file's each time, so that every pass writes.
        const QString value = QStringLiteral("%1,50").arg(++pass);
        TIniFile settings(path);
        for (const char* key : ClockKeys)
            settings.WriteString(QStringLiteral("Clock"), QString::fromLatin1(key), value);
        settings.UpdateFile();
    }
}

} // namespace

BENCHMARK(SettingsPass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
