// Reading and writing the clock's section of the shared settings file from one table of keys.
// SPDX-License-Identifier: MIT
#include "settings/SettingsFile.h"

#include "messages/Errors.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QGuiApplication>
#include <QScreen>

#include <exception>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Loads and saves a TClockSettings by running one ordered table of keys over an INI file. The
// table is built on first use, and its entries pair a key name with a reader and, unless read
// only, a writer; plain kinds come from the makers in SettingsKeys.h, while values that need their
// own text form use the reader and writer pairs here. Both public functions open the file anew on
// each call and turn a standard exception into a report, so a caller learns nothing of a failure
// from them.
const QString Section = u"Clock"_s;

using TClockKey = TSettingsKey<TClockSettings>;

void ReadWindowPos(const TIniFile& file, const QString& section, const QString& key,
                   TClockSettings& settings) {
    // Starting from the current position lets ReadList keep a coordinate the text lacks: "40"
    // alone sets left to 40 and leaves top as it was.
    int left = settings.WindowPos.x();
    int top = settings.WindowPos.y();
    ReadList(file, section, key, left, top);
    settings.WindowPos = QPoint(left, top);
    // The position is checked even when the key is missing, as the current one may not fit either.
    // With no primary screen there is nothing to measure against and it stays as read.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        settings.WindowPos = KeepWindowOnScreen(settings.WindowPos, screen->geometry().size());
}

void WriteWindowPos(TIniFile& file, const QString& section, const QString& key,
                    const TClockSettings& settings) {
    file.WriteString(section, key, NumberList({settings.WindowPos.x(), settings.WindowPos.y()}));
}

std::vector<TClockKey> ElementKeys() {
    std::vector<TClockKey> keys;
    // The key name comes from the default element, not from the settings being read, so it is the
    // same on load and save. The index is captured by value because the lambda runs long after
    // this loop has ended.
    for (int index = 0; index < ElementCount; ++index)
        keys.push_back(ListKey<TClockSettings>(
            RemoveSpaces(DefaultElements()[index].Name), [index](auto& settings) {
                // The references are tied in the order of the items in the list, so reordering
                // them would change the meaning of lists already saved. The auto parameter lets
                // one lambda serve both the reader and the writer, whose settings are const.
                auto& element = settings.Elements[index];
                return std::tie(element.Color, element.Color2, element.ColorIndex,
                                element.ColorIndex2);
            }));
    return keys;
}

// The two alarm texts fall back each on its own, so a damaged time does not lose the date. A time
// written under a 24-hour locale still reads under a 12-hour one.
void ReadAlarmTime(const TIniFile& file, const QString& section, const QString& key,
                   TClockSettings& settings) {
    // A fresh TClockSettings supplies the fallback, so neither a missing key nor an unreadable
    // text keeps the time already in settings.
    const TDateTime noon = TClockSettings().AlarmTime;
    if (!StrToTimeOr24Hour(file.ReadString(section, key, TimeToStr(noon)), settings.AlarmTime))
        settings.AlarmTime = noon;
}

void WriteAlarmTime(TIniFile& file, const QString& section, const QString& key,
                    const TClockSettings& settings) {
    file.WriteString(section, key, TimeToStr(settings.AlarmTime));
}

void ReadAlarmTriggeredOn(const TIniFile& file, const QString& section, const QString& key,
                          TClockSettings& settings) {
    // The fallback is the very text the writer produces for NeverDateTime, so a missing key and a
    // saved "never" take the same path below.
    const QString never = DateToStr(NeverDateTime);
    const QString text = file.ReadString(section, key, never);
    // With a two-digit year the text of year 1 would read back as 2001; it stays "never".
    if (text == never || !StrToDate(text, settings.AlarmTriggeredOn))
        settings.AlarmTriggeredOn = NeverDateTime;
}

void WriteAlarmTriggeredOn(TIniFile& file, const QString& section, const QString& key,
                           const TClockSettings& settings) {
    file.WriteString(section, key, DateToStr(settings.AlarmTriggeredOn));
}

void ReadAlarmDays(const TIniFile& file, const QString& section, const QString& key,
                   TClockSettings& settings) {
    // A missing key is parsed as an empty text, so unlike the window position it does not keep the
    // current days.
    settings.AlarmDays = StrToAlarmDays(file.ReadString(section, key, QString()));
}

void WriteAlarmDays(TIniFile& file, const QString& section, const QString& key,
                    const TClockSettings& settings) {
    file.WriteString(section, key, AlarmDaysToStr(settings.AlarmDays));
}

// Kept in a form no locale changes, so that a snooze survives a change of locale too; empty
// when none is snoozed.
void ReadSnoozedUntil(const TIniFile& file, const QString& section, const QString& key,
                      TClockSettings& settings) {
    // The result of the parse decides: a text that is no date and time gives NeverDateTime,
    // replacing any snooze already in settings.
    if (!IsoStrToDateTime(file.ReadString(section, key, QString()), settings.SnoozedUntil))
        settings.SnoozedUntil = NeverDateTime;
}

void WriteSnoozedUntil(TIniFile& file, const QString& section, const QString& key,
                       const TClockSettings& settings) {
    file.WriteString(section, key,
                     settings.SnoozedUntil == NeverDateTime
                         ? QString()
                         : DateTimeToIsoStr(settings.SnoozedUntil));
}

// In the order they are written.
const TSettingsKeys<TClockSettings>& ClockKeys() {
    using S = TClockSettings;
    // Built once, at the first load or save, and shared by both afterwards. An entry is either a
    // single key or a run of them, as with the elements and the fonts, and runs are flattened in
    // place. Changing a key name or its fallback here changes how existing files load.
    static const TSettingsKeys<S> keys{
        Section,
        {
            TClockKey{u"WindowPos"_s, ReadWindowPos, WriteWindowPos},
            FileNameKey(u"Background"_s, &S::Background),
            ReadOnlyKey(FlagKey(u"WindowsFileSelector"_s, &S::WindowsFileSelector, std::nullopt)),
            NumberKey(u"Style"_s, &S::ClockStyle, csAnalog),
            FlagKey(u"ShowDate"_s, &S::ShowDate, true),
            FlagKey(u"AlwaysOnTop"_s, &S::AlwaysOnTop, true),
            FlagKey(u"ShowTitleBar"_s, &S::ShowTitleBar, true),
            ListKey<S>(
                u"FacePos"_s,
                [](auto& s) { return std::tie(s.FaceLeft, s.FaceTop, s.FaceWidth, s.FaceHeight); }),
            ListKey<S>(
                u"DatePos"_s,
                [](auto& s) { return std::tie(s.DateLeft, s.DateTop, s.DateWidth, s.DateHeight); }),
            ElementKeys(),
            FontKeys(u"Time"_s, &S::TimeFont, TFontRule{}),
            FontKeys(u"Date"_s, &S::DateFont, TFontRule{}),
            FlagKey(u"AlarmStatus"_s, &S::AlarmStatus, false),
            TextKey(u"AlarmMessage"_s, &S::AlarmMessage),
            FileNameKey(u"AlarmSound"_s, &S::AlarmSound),
            TClockKey{u"AlarmTime"_s, ReadAlarmTime, WriteAlarmTime},
            TClockKey{u"AlarmTriggeredOn"_s, ReadAlarmTriggeredOn, WriteAlarmTriggeredOn},
            TClockKey{u"AlarmDays"_s, ReadAlarmDays, WriteAlarmDays},
            // Out of its range the snooze keeps to the nearest end.
            NumberKey(u"SnoozeMinutes"_s, &S::SnoozeMinutes, DefaultSnoozeMinutes,
                      TNumberRange{MinSnoozeMinutes, MaxSnoozeMinutes}),
            TClockKey{u"SnoozedUntil"_s, ReadSnoozedUntil, WriteSnoozedUntil},
        }};
    return keys;
}

} // namespace

void LoadSettings(TClockSettings& settings) {
    try {
        TIniFile file(GetSettingsFileName());
        // Keys are read one after another straight into the caller's settings, so an exception
        // midway leaves the later ones at the values passed in.
        ClockKeys().Read(file, settings);
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

void SaveSettings(const TClockSettings& settings) {
    try {
        TIniFile file(GetSettingsFileName());
        // An exception here skips UpdateFile below, so a half-filled set of keys is not written
        // out.
        ClockKeys().Write(file, settings);
        // Every key reaches the disk in this one write, or none does.
        file.UpdateFile();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

QPoint KeepWindowOnScreen(QPoint position, QSize screen) {
    // The two axes are judged apart, and the limit itself still passes: on a screen 1920 wide a
    // left of 1890 stays and 1891 becomes 0, whatever the top is.
    if (position.x() > screen.width() - 30)
        position.setX(0);
    if (position.y() > screen.height() - 30)
        position.setY(0);
    return position;
}
