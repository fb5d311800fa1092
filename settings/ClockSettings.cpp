// Defaults of the clock's settings, the text form of the alarm's days, and the rule that keeps the
// face and date on the picture.
// SPDX-License-Identifier: MIT
#include "settings/ClockSettings.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Monday first, as the bits of the days.
const std::array<QLatin1String, 7> DayNames = {
    QLatin1String("Mon"), QLatin1String("Tue"), QLatin1String("Wed"), QLatin1String("Thu"),
    QLatin1String("Fri"), QLatin1String("Sat"), QLatin1String("Sun")};

} // namespace

// The entries stand in the order of TElementIndex, so an eiXxx value indexes its own element. Both
// colours of an element start out equal, as do both grid indexes.
TScreenElements DefaultElements() {
    const auto element = [](const char* name, TColor color, std::int16_t index) {
        return TScreenElement{QString::fromLatin1(name), color, color, index, index};
    };
    // "MinuteHand" has no space and "Date Text" keeps grid index 9 although it is silver:
    // stored files carry both.
    return {element(QT_TRANSLATE_NOOP("ScreenElement", "Hour Hand"), clRed, 9),
            element(QT_TRANSLATE_NOOP("ScreenElement", "MinuteHand"), clRed, 9),
            element(QT_TRANSLATE_NOOP("ScreenElement", "Second Hand"), clYellow, 11),
            element(QT_TRANSLATE_NOOP("ScreenElement", "Digit Display"), clRed, 9),
            element(QT_TRANSLATE_NOOP("ScreenElement", "Date Text"), clSilver, 9)};
}

// Looks the name up in the context under which DefaultElements marks its names for translation, so
// the two must keep the same context and spelling. A name without a translation comes back
// unchanged.
QString ScreenElementCaption(const QString& name) {
    return QCoreApplication::translate("ScreenElement", name.toUtf8().constData());
}

TFont DefaultTimeFont() {
    return TFont{QStringLiteral("Arial"), -16, fsBold, clBlack};
}

TFont DefaultDateFont() {
    return TFont{QStringLiteral("Small Fonts"), -9, 0, clBlack};
}

// The shorter side decides the size: a picture of 140 by 100 gives min(128, 88) = 88, placed at 70
// - 44 = 26 and 50 - 44 = 6.
QRect DefaultFaceRect(int pictureWidth, int pictureHeight) {
    const int size = std::min(pictureWidth - 12, pictureHeight - 12);
    return QRect(pictureWidth / 2 - size / 2, pictureHeight / 2 - size / 2, size, size);
}

QString DateSampleText(const TFont& font) {
    // Nothing is drawn here; the one-pixel image only gives the canvas something to measure text
    // on.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.Font = font;
    QChar widestDigit = QLatin1Char('8');
    int widestDigitWidth = canvas.TextWidth(QString(widestDigit));
    for (char digit = '0'; digit <= '9'; ++digit)
        if (const int width = canvas.TextWidth(QString(QLatin1Char(digit)));
            width > widestDigitWidth) {
            widestDigit = QLatin1Char(digit);
            widestDigitWidth = width;
        }
    // Twelve months times seven weekdays meet every name a format can spell out.
    QString widest;
    // Below any real width, so the first text is taken even if it measures 0.
    int widestWidth = -1;
    // A format of numbers alone gives one text for every date; each text is measured once.
    QSet<QString> measured;
    // Days 22 to 28 are seven days in a row that every month has, so each month meets each weekday
    // once, and the day number always has two digits.
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day) {
            QString text = DateToStr(EncodeDate(2088, month, day));
            // With 8 as the widest digit, 22.10.2088 becomes 88.88.8888. Texts that differ only in
            // their numbers become equal this way, which lets the set skip them.
            for (QChar& c : text)
                if (c.isDigit())
                    c = widestDigit;
            text += QLatin1Char(' ');
            if (measured.contains(text))
                continue;
            measured.insert(text);
            const int width = canvas.TextWidth(text);
            if (width > widestWidth) {
                widest = text;
                widestWidth = width;
            }
        }
    return widest;
}

QRect DefaultDateRect(const TFont& dateFont) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.Font = dateFont;
    return QRect(QPoint(3, 84), canvas.TextExtent(DateSampleText(dateFont)));
}

// Stores left, top, width and height, from which FaceRect builds the same rectangle again. Each is
// cut to 16 bits, so larger values would not survive.
void TClockSettings::SetFaceRect(const QRect& rect) {
    FaceLeft = static_cast<std::int16_t>(rect.left());
    FaceTop = static_cast<std::int16_t>(rect.top());
    FaceWidth = static_cast<std::int16_t>(rect.width());
    FaceHeight = static_cast<std::int16_t>(rect.height());
}

void TClockSettings::SetDateRect(const QRect& rect) {
    DateLeft = static_cast<std::int16_t>(rect.left());
    DateTop = static_cast<std::int16_t>(rect.top());
    DateWidth = static_cast<std::int16_t>(rect.width());
    DateHeight = static_cast<std::int16_t>(rect.height());
}

// DateFont already holds its default from the member initialiser when the date is measured. The
// date's size does not follow a later change of font.
TClockSettings DefaultClockSettings(const QSize& picture) {
    TClockSettings settings;
    settings.SetFaceRect(DefaultFaceRect(picture.width(), picture.height()));
    settings.SetDateRect(DefaultDateRect(settings.DateFont));
    return settings;
}

// For example, start -50 with length 40 ends at -10, so it moves to 10 - 40 = -30 and ends at 10.
// With extent 200, start 195 moves back to 190. The sum is computed as int, so it cannot overflow
// 16 bits.
std::int16_t KeepOnPicture(std::int16_t start, std::int16_t length, int extent) {
    if (start + length < 10)
        return static_cast<std::int16_t>(10 - length);
    if (start > extent - 10)
        return static_cast<std::int16_t>(extent - 10);
    return start;
}

// Bits 0, 2 and 4 (0x15) give "Mon,Wed,Fri". Bit 7 is ignored, and no days give empty text, which
// StrToAlarmDays reads as every day.
QString AlarmDaysToStr(std::uint8_t days) {
    QStringList names;
    for (std::size_t day = 0; day < DayNames.size(); ++day)
        if (days & (1 << day))
            names.append(DayNames[day]);
    return names.join(QLatin1Char(','));
}

// "sat, SUN" sets bits 5 and 6, which is 0x60. A repeated name changes nothing, since its bit is
// only set again.
std::uint8_t StrToAlarmDays(const QString& text) {
    std::uint8_t days = 0;
    for (const QString& item : text.split(QLatin1Char(',')))
        for (std::size_t day = 0; day < DayNames.size(); ++day)
            if (item.trimmed().compare(DayNames[day], Qt::CaseInsensitive) == 0)
                days |= std::uint8_t(1 << day);
    return days ? days : EveryDay;
}
