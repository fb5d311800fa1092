// Reading and writing the clock's section of the shared settings file from one table of keys.
// SPDX-License-Identifier: MIT
#include "settings/SettingsFile.h"

#include "messages/Errors.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"Clock"_s;

constexpr TFontStyles StoredStyles = fsBold | fsItalic | fsUnderline;

// One key of section "Clock": how it is read into the settings and written from them. Keys
// without a writer are only read.
struct TSettingsKey {
    QString Name;
    std::function<void(TIniFile&, const QString&, TClockSettings&)> Read;
    std::function<void(TIniFile&, const QString&, const TClockSettings&)> Write;
};

// Fills the values from a list item by item; each item defaults to its value's current one, so
// a short list or a missing key leaves the remaining values as they are.
template <typename... TValue> void ReadList(TIniFile& file, const QString& key, TValue&... values) {
    const QString list = file.ReadString(Section, key, QString());
    std::uint8_t index = 0;
    ((values = static_cast<TValue>(TextToInt(GetListItem(list, ++index, QString::number(values))))),
     ...);
}

template <typename... TItem> QString ListValue(TItem... items) {
    return QStringList{QString::number(items)...}.join(QLatin1Char(','));
}

// Text keys keep the current value when missing.
TSettingsKey TextKey(const QString& name, QString TClockSettings::*field, bool written = true) {
    TSettingsKey key{name,
                     [field](TIniFile& file, const QString& key, TClockSettings& settings) {
                         settings.*field = file.ReadString(Section, key, settings.*field);
                     },
                     {}};
    if (written)
        key.Write = [field](TIniFile& file, const QString& key, const TClockSettings& settings) {
            file.WriteString(Section, key, settings.*field);
        };
    return key;
}

// File names keep the bytes of their values, so a name that is not UTF-8 survives every save.
TSettingsKey FileNameKey(const QString& name, QString TClockSettings::*field) {
    return {name,
            [field](TIniFile& file, const QString& key, TClockSettings& settings) {
                settings.*field = file.ReadFileName(Section, key, settings.*field);
            },
            [field](TIniFile& file, const QString& key, const TClockSettings& settings) {
                file.WriteFileName(Section, key, settings.*field);
            }};
}

// Flags fall back on a fixed default rather than the current value, except where none is given.
TSettingsKey FlagKey(const QString& name, bool TClockSettings::*field, bool written,
                     std::optional<bool> fallback) {
    TSettingsKey key{
        name,
        [field, fallback](TIniFile& file, const QString& key, TClockSettings& settings) {
            settings.*field = file.ReadBool(Section, key, fallback.value_or(settings.*field));
        },
        {}};
    if (written)
        key.Write = [field](TIniFile& file, const QString& key, const TClockSettings& settings) {
            file.WriteBool(Section, key, settings.*field);
        };
    return key;
}

template <typename... TField> TSettingsKey ListKey(const QString& name, TField... fields) {
    return {name,
            [fields...](TIniFile& file, const QString& key, TClockSettings& settings) {
                ReadList(file, key, (settings.*fields)...);
            },
            [fields...](TIniFile& file, const QString& key, const TClockSettings& settings) {
                file.WriteString(Section, key, ListValue((settings.*fields)...));
            }};
}

TSettingsKey ElementKey(int index) {
    return {RemoveSpaces(DefaultElements()[index].Name),
            [index](TIniFile& file, const QString& key, TClockSettings& settings) {
                TScreenElement& element = settings.Elements[index];
                ReadList(file, key, element.Color, element.Color2, element.ColorIndex,
                         element.ColorIndex2);
            },
            [index](TIniFile& file, const QString& key, const TClockSettings& settings) {
                const TScreenElement& element = settings.Elements[index];
                file.WriteString(Section, key,
                                 ListValue(element.Color, element.Color2, element.ColorIndex,
                                           element.ColorIndex2));
            }};
}

// A font is three keys: the prefix with "FontName", "FontSize" and "FontStyle".
void AddFontKeys(std::vector<TSettingsKey>& keys, const QString& prefix,
                 TFont TClockSettings::*field) {
    keys.push_back({prefix + u"FontName"_s,
                    [field](TIniFile& file, const QString& key, TClockSettings& settings) {
                        (settings.*field).Name =
                            file.ReadString(Section, key, (settings.*field).Name);
                    },
                    [field](TIniFile& file, const QString& key, const TClockSettings& settings) {
                        file.WriteString(Section, key, (settings.*field).Name);
                    }});
    keys.push_back(
        {prefix + u"FontSize"_s,
         [field](TIniFile& file, const QString& key, TClockSettings& settings) {
             (settings.*field).SetSize(file.ReadInteger(Section, key, (settings.*field).Size()));
         },
         [field](TIniFile& file, const QString& key, const TClockSettings& settings) {
             file.WriteInteger(Section, key, (settings.*field).Size());
         }});
    // Unlike the name and size, a missing style means regular rather than the current style.
    keys.push_back(
        {prefix + u"FontStyle"_s,
         [field](TIniFile& file, const QString& key, TClockSettings& settings) {
             (settings.*field).Style =
                 static_cast<TFontStyles>(file.ReadInteger(Section, key, 0)) & StoredStyles;
         },
         [field](TIniFile& file, const QString& key, const TClockSettings& settings) {
             file.WriteInteger(Section, key,
                               static_cast<std::int32_t>((settings.*field).Style & StoredStyles));
         }});
}

void ReadWindowPos(TIniFile& file, const QString& key, TClockSettings& settings) {
    int left = settings.WindowPos.x();
    int top = settings.WindowPos.y();
    ReadList(file, key, left, top);
    settings.WindowPos = QPoint(left, top);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        settings.WindowPos = KeepWindowOnScreen(settings.WindowPos, screen->geometry().size());
}

// The two alarm texts fall back each on its own, so a damaged time does not lose the date. A time
// written under a 24-hour locale still reads under a 12-hour one.
void ReadAlarmTime(TIniFile& file, const QString& key, TClockSettings& settings) {
    const TDateTime noon = TClockSettings().AlarmTime;
    if (!StrToTimeOr24Hour(file.ReadString(Section, key, TimeToStr(noon)), settings.AlarmTime))
        settings.AlarmTime = noon;
}

void ReadAlarmTriggeredOn(TIniFile& file, const QString& key, TClockSettings& settings) {
    const QString never = DateToStr(NeverDateTime);
    const QString text = file.ReadString(Section, key, never);
    // With a two-digit year the text of year 1 would read back as 2001; it stays "never".
    if (text == never || !StrToDate(text, settings.AlarmTriggeredOn))
        settings.AlarmTriggeredOn = NeverDateTime;
}

// Out of its range the snooze keeps to the nearest end.
void ReadSnoozeMinutes(TIniFile& file, const QString& key, TClockSettings& settings) {
    settings.SnoozeMinutes = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        file.ReadInteger(Section, key, DefaultSnoozeMinutes), MinSnoozeMinutes, MaxSnoozeMinutes));
}

// Kept in a form no locale changes, so that a snooze survives a change of locale too; empty
// when none is snoozed.
void ReadSnoozedUntil(TIniFile& file, const QString& key, TClockSettings& settings) {
    if (!IsoStrToDateTime(file.ReadString(Section, key, QString()), settings.SnoozedUntil))
        settings.SnoozedUntil = NeverDateTime;
}

// In the order they are written.
const std::vector<TSettingsKey>& SettingsKeys() {
    static const std::vector<TSettingsKey> keys = [] {
        using S = TClockSettings;
        std::vector<TSettingsKey> table{
            {u"WindowPos"_s, ReadWindowPos,
             [](TIniFile& file, const QString& key, const S& settings) {
                 file.WriteString(Section, key,
                                  ListValue(settings.WindowPos.x(), settings.WindowPos.y()));
             }},
            FileNameKey(u"Background"_s, &S::Background),
            FlagKey(u"WindowsFileSelector"_s, &S::WindowsFileSelector, false, std::nullopt),
            {u"Style"_s,
             [](TIniFile& file, const QString& key, S& settings) {
                 settings.ClockStyle =
                     static_cast<std::uint8_t>(file.ReadInteger(Section, key, csAnalog));
             },
             [](TIniFile& file, const QString& key, const S& settings) {
                 file.WriteInteger(Section, key, settings.ClockStyle);
             }},
            FlagKey(u"ShowDate"_s, &S::ShowDate, true, true),
            FlagKey(u"AlwaysOnTop"_s, &S::AlwaysOnTop, true, true),
            FlagKey(u"ShowTitleBar"_s, &S::ShowTitleBar, true, true),
            ListKey(u"FacePos"_s, &S::FaceLeft, &S::FaceTop, &S::FaceWidth, &S::FaceHeight),
            ListKey(u"DatePos"_s, &S::DateLeft, &S::DateTop, &S::DateWidth, &S::DateHeight)};
        for (int index = 0; index < ElementCount; ++index)
            table.push_back(ElementKey(index));
        AddFontKeys(table, u"Time"_s, &S::TimeFont);
        AddFontKeys(table, u"Date"_s, &S::DateFont);
        table.push_back(FlagKey(u"AlarmStatus"_s, &S::AlarmStatus, true, false));
        table.push_back(TextKey(u"AlarmMessage"_s, &S::AlarmMessage));
        table.push_back(FileNameKey(u"AlarmSound"_s, &S::AlarmSound));
        table.push_back({u"AlarmTime"_s, ReadAlarmTime,
                         [](TIniFile& file, const QString& key, const S& settings) {
                             file.WriteString(Section, key, TimeToStr(settings.AlarmTime));
                         }});
        table.push_back({u"AlarmTriggeredOn"_s, ReadAlarmTriggeredOn,
                         [](TIniFile& file, const QString& key, const S& settings) {
                             file.WriteString(Section, key, DateToStr(settings.AlarmTriggeredOn));
                         }});
        table.push_back({u"AlarmDays"_s,
                         [](TIniFile& file, const QString& key, S& settings) {
                             settings.AlarmDays =
                                 StrToAlarmDays(file.ReadString(Section, key, QString()));
                         },
                         [](TIniFile& file, const QString& key, const S& settings) {
                             file.WriteString(Section, key, AlarmDaysToStr(settings.AlarmDays));
                         }});
        table.push_back({u"SnoozeMinutes"_s, ReadSnoozeMinutes,
                         [](TIniFile& file, const QString& key, const S& settings) {
                             file.WriteInteger(Section, key, settings.SnoozeMinutes);
                         }});
        table.push_back({u"SnoozedUntil"_s, ReadSnoozedUntil,
                         [](TIniFile& file, const QString& key, const S& settings) {
                             file.WriteString(Section, key,
                                              settings.SnoozedUntil == NeverDateTime
                                                  ? QString()
                                                  : DateTimeToIsoStr(settings.SnoozedUntil));
                         }});
        return table;
    }();
    return keys;
}

} // namespace

void LoadSettings(TClockSettings& settings) {
    try {
        TIniFile file(GetSettingsFileName());
        for (const TSettingsKey& key : SettingsKeys())
            key.Read(file, key.Name, settings);
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

void SaveSettings(const TClockSettings& settings) {
    try {
        TIniFile file(GetSettingsFileName());
        for (const TSettingsKey& key : SettingsKeys())
            if (key.Write)
                key.Write(file, key.Name, settings);
        // Every key reaches the disk in this one write, or none does.
        file.UpdateFile();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

QPoint KeepWindowOnScreen(QPoint position, QSize screen) {
    if (position.x() > screen.width() - 30)
        position.setX(0);
    if (position.y() > screen.height() - 30)
        position.setY(0);
    return position;
}
