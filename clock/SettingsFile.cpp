// Reading and writing the clock's section of the shared settings file.
#include "clock/SettingsFile.h"

#include "clock/Clock1.h"
#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/Utils.h"
#include "platform/DateTime.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"Clock"_s;

constexpr TFontStyles StoredStyles = fsBold | fsItalic | fsUnderline;
constexpr TDateTime Noon = 0.5;

// Fills the fields from a list value item by item; each item defaults to its field's current
// value, so a short list or a missing key leaves the remaining fields as they are.
template <typename... TField> void ReadList(TIniFile& file, const QString& key, TField&... fields) {
    const QString list = file.ReadString(Section, key, QString());
    std::uint8_t index = 0;
    ((fields = static_cast<TField>(TextToInt(GetListItem(list, ++index, QString::number(fields))))),
     ...);
}

template <typename... TItem> QString ListValue(TItem... items) {
    return QStringList{QString::number(items)...}.join(QLatin1Char(','));
}

void ReadWindowPos(TIniFile& file, TClockForm& form) {
    int left = form.x();
    int top = form.y();
    ReadList(file, u"WindowPos"_s, left, top);
    QPoint position(left, top);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        position = KeepWindowOnScreen(position, screen->geometry().size());
    form.move(position);
}

void ReadFont(TIniFile& file, const QString& prefix, TFont& font) {
    font.Name = file.ReadString(Section, prefix + u"FontName"_s, font.Name);
    font.SetSize(file.ReadInteger(Section, prefix + u"FontSize"_s, font.Size()));
    // Unlike the name and size, a missing style means regular rather than the current style.
    font.Style = static_cast<TFontStyles>(file.ReadInteger(Section, prefix + u"FontStyle"_s, 0)) &
                 StoredStyles;
}

void WriteFont(TIniFile& file, const QString& prefix, const TFont& font) {
    file.WriteString(Section, prefix + u"FontName"_s, font.Name);
    file.WriteInteger(Section, prefix + u"FontSize"_s, font.Size());
    file.WriteInteger(Section, prefix + u"FontStyle"_s,
                      static_cast<std::int32_t>(font.Style & StoredStyles));
}

// The two alarm texts fall back each on its own, so a damaged time does not lose the date. A time
// written under a 24-hour locale still reads under a 12-hour one.
TDateTime ReadAlarmTime(TIniFile& file) {
    TDateTime value = 0;
    if (!StrToTimeOr24Hour(file.ReadString(Section, u"AlarmTime"_s, TimeToStr(Noon)), value))
        return Noon;
    return value;
}

TDateTime ReadAlarmTriggeredOn(TIniFile& file) {
    const QString never = DateToStr(NeverDateTime);
    const QString text = file.ReadString(Section, u"AlarmTriggeredOn"_s, never);
    // With a two-digit year the text of year 1 would read back as 2001; it stays "never".
    TDateTime value = 0;
    if (text == never || !StrToDate(text, value))
        return NeverDateTime;
    return value;
}

} // namespace

void LoadSettings(TClockForm& form) {
    try {
        TIniFile file(GetSettingsFileName());
        form.Background = file.ReadFileName(Section, u"Background"_s, form.Background);
        form.WindowsFileSelector =
            file.ReadBool(Section, u"WindowsFileSelector"_s, form.WindowsFileSelector);
        ReadWindowPos(file, form);
        form.ClockStyle =
            static_cast<std::uint8_t>(file.ReadInteger(Section, u"Style"_s, csAnalog));
        form.ShowDate = file.ReadBool(Section, u"ShowDate"_s, true);
        if (!file.ReadBool(Section, u"AlwaysOnTop"_s, true))
            form.SetStaysOnTop(false);
        form.TitleBar->setVisible(file.ReadBool(Section, u"ShowTitleBar"_s, true));
        ReadList(file, u"FacePos"_s, form.FaceLeft, form.FaceTop, form.FaceWidth, form.FaceHeight);
        ReadList(file, u"DatePos"_s, form.DateLeft, form.DateTop, form.DateWidth, form.DateHeight);
        for (TScreenElement& element : form.Elements)
            ReadList(file, RemoveSpaces(element.Name), element.Color, element.Color2,
                     element.ColorIndex, element.ColorIndex2);
        ReadFont(file, u"Time"_s, form.TimeLabel.Font);
        ReadFont(file, u"Date"_s, form.DateLabel.Font);
        form.AlarmStatus = file.ReadBool(Section, u"AlarmStatus"_s, false);
        form.AlarmMessage = file.ReadString(Section, u"AlarmMessage"_s, form.AlarmMessage);
        form.AlarmSound = file.ReadFileName(Section, u"AlarmSound"_s, form.AlarmSound);
        form.AlarmTime = ReadAlarmTime(file);
        form.AlarmTriggeredOn = ReadAlarmTriggeredOn(file);
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

void SaveSettings(TClockForm& form) {
    try {
        TIniFile file(GetSettingsFileName());
        file.WriteString(Section, u"WindowPos"_s, ListValue(form.x(), form.y()));
        file.WriteFileName(Section, u"Background"_s, form.Background);
        file.WriteInteger(Section, u"Style"_s, form.ClockStyle);
        file.WriteBool(Section, u"ShowDate"_s, form.ShowDate);
        file.WriteBool(Section, u"AlwaysOnTop"_s, form.StaysOnTop());
        file.WriteBool(Section, u"ShowTitleBar"_s, form.TitleBarVisible());
        file.WriteString(Section, u"FacePos"_s,
                         ListValue(form.FaceLeft, form.FaceTop, form.FaceWidth, form.FaceHeight));
        file.WriteString(Section, u"DatePos"_s,
                         ListValue(form.DateLeft, form.DateTop, form.DateWidth, form.DateHeight));
        for (const TScreenElement& element : form.Elements)
            file.WriteString(
                Section, RemoveSpaces(element.Name),
                ListValue(element.Color, element.Color2, element.ColorIndex, element.ColorIndex2));
        WriteFont(file, u"Time"_s, form.TimeLabel.Font);
        WriteFont(file, u"Date"_s, form.DateLabel.Font);
        file.WriteBool(Section, u"AlarmStatus"_s, form.AlarmStatus);
        file.WriteString(Section, u"AlarmMessage"_s, form.AlarmMessage);
        file.WriteFileName(Section, u"AlarmSound"_s, form.AlarmSound);
        file.WriteString(Section, u"AlarmTime"_s, TimeToStr(form.AlarmTime));
        file.WriteString(Section, u"AlarmTriggeredOn"_s, DateToStr(form.AlarmTriggeredOn));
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
