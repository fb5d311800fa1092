// libFuzzer target: arbitrary bytes as the settings file, read as the clock and the selectors read
// it, with the integer, time and date readers under them.
// SPDX-License-Identifier: MIT
#include "platform/DateTime.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"
#include "settings/SelectorSettings.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

namespace {

// Writes each input to the settings file, loads it through LoadSettings, then opens it again as a
// TIniFile for the selector readers and for a walk over the keys of four sections. A broken
// expectation aborts, which libFuzzer records as a crash. LLVMFuzzerInitialize has to run first:
// it sets up the temporary configuration folder and the application object that the screen query
// needs. The file on disk carries the input between the steps.
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Only keys under these headings reach the per-key checks; the loop passes over a section with
// another name.
const QStringList Sections = {QStringLiteral("Clock"), QStringLiteral("File Browser"),
                              QStringLiteral("File Manager"), QStringLiteral("File Viewer")};

// A value the reader must take as the number it spells; others may fall back.
const QRegularExpression PlainNumber(QStringLiteral("^-?[0-9]{1,9}$"));

// Two different defaults tell a fallback from a value: unreadable text gives 7 and -7, while a
// stored 7 gives 7 both times and still counts as read. ReadBool must agree, so a read 0 is false
// and a fallback keeps its default of true.
void CheckInteger(const TIniFile& file, const QString& section, const QString& key) {
    const std::int32_t first = file.ReadInteger(section, key, 7);
    const std::int32_t second = file.ReadInteger(section, key, -7);
    // A value is read as a number or not at all, whatever the default.
    Check((first == 7 && second == -7) || first == second);
    Check(file.ReadBool(section, key, true) == (first == 7 && second == -7 ? true : first != 0));
    // At most nine digits match, so the largest value is 999999999 and toInt cannot overflow 32
    // bits.
    const QString text = file.ReadString(section, key, QString());
    if (PlainNumber.match(text).hasMatch())
        Check(first == text.toInt());
}

// A time read gives back its own text; a date's text reads again.
void CheckTimeAndDate(const QString& text) {
    TDateTime time = 0;
    if (StrToTimeOr24Hour(text, time)) {
        TDateTime again = -1;
        // Compared as text, so a part of the time that TimeToStr does not print cannot fail the
        // check.
        Check(StrToTimeOr24Hour(TimeToStr(time), again) && TimeToStr(again) == TimeToStr(time));
    }
    TDateTime date = 0;
    if (StrToDate(text, date)) {
        TDateTime again = 0;
        // Only readability is required here; the second date need not equal the first.
        Check(StrToDate(DateToStr(date), again));
    }
}

bool Visible(TColor text, TColor background) {
    return ContrastRatio(ColorToQColor(text), ColorToQColor(background)) >= MinimumVisibleContrast;
}

void CheckFont(const TFont& font) {
    Check(font.Size() >= MinListFontSize && font.Size() <= MaxListFontSize);
    Check((font.Style & ~unsigned(fsBold | fsItalic | fsUnderline)) == 0);
}

void CheckSelectorSections(const TIniFile& file) {
    TFileBrowserSettings browser;
    ReadFileBrowser(file, browser);
    const QRect fitted = FitOnScreen(browser.WindowPos, {QRect(0, 0, 1024, 768)}, QSize(300, 200));
    Check(QRect(0, 0, 1024, 768).contains(fitted));
    // The upper bound is the 400 passed in less the 4 beside it, whatever position the file holds.
    Check(ClampSplitPos(browser.SplitPos, 400, 4) >= 0 &&
          ClampSplitPos(browser.SplitPos, 400, 4) <= 396);

    TFileManagerSettings manager;
    ReadFileManager(file, manager);
    Check(manager.TextCase == 0 || manager.TextCase == 1);
    CheckFont(manager.Font);
    Check(Visible(manager.Font.Color, manager.ListColor));
    Check(Visible(manager.HighlightFG, manager.HighlightBG));
    for (const QStringList* entries : {&manager.Filters, &manager.Locations}) {
        Check(entries->size() <= MaxSavedEntries);
        for (const QString& entry : *entries)
            Check(!entry.isEmpty());
    }
    // The results are dropped: parsing any saved entry only has to return without crashing or
    // throwing.
    for (const QString& entry : manager.Locations)
        ParseLocation(entry);
    for (const QString& entry : manager.Filters)
        ParseFilter(entry);

    TFileViewerSettings viewer;
    ReadFileViewer(file, viewer);
    CheckFont(viewer.Font);
    Check(Visible(viewer.Font.Color, viewer.Color));
    Check(viewer.TabSize >= 0 && viewer.TabSize <= MaxTabSize);
}

} // namespace

// Reading settings never throws; whatever would be reported is a fault here.
void ReportException(const std::exception&) noexcept {
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QTemporaryDir config;
    // Both variables must be set before the application is constructed, as Qt picks its platform
    // plugin then.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    QDir().mkpath(GetSettingsDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The block closes the file, and so flushes its buffer, before LoadSettings opens it by
        // name.
        QFile file(GetSettingsFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    TClockSettings settings;
    LoadSettings(settings);
    Check((settings.TimeFont.Style & ~unsigned(fsBold | fsItalic | fsUnderline)) == 0);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The corner must stay 30 pixels short of the right and bottom edges: on a screen 800 wide, x
    // may be at most 770.
    Check(settings.WindowPos.x() <= screen.width() - 30 &&
          settings.WindowPos.y() <= screen.height() - 30);
    Check(settings.AlarmTime >= 0 && settings.AlarmTime < 1);

    const TIniFile file(GetSettingsFileName());
    CheckSelectorSections(file);
    for (const QString& section : Sections)
        for (const QString& key : file.ReadSection(section)) {
            CheckInteger(file, section, key);
            CheckTimeAndDate(file.ReadString(section, key, QString()));
        }
    return 0;
}
