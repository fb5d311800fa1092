// Tests of the clock's settings file without a window: defaults, the reading rules of each key,
// and safe saving.
// SPDX-License-Identifier: MIT
#include "messages/Errors.h"
#include "platform/DateTime.h"
#include "platform/FileNames.h"
#include "platform/Utils.h"
#include "settings/SettingsFile.h"
#include "support/RawNameFile.h"
#include "support/SettingsHome.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <unistd.h>

#include <memory>

// init gives each test a settings folder of its own, and the sink collects the error messages in
// Messages, which cleanup expects to find empty. Most checks go one way: put a section into the
// file, load it over the defaults, and compare.
class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Installed once for the whole run. It captures this object, so messages from any test
        // land in the same list; the first argument is dropped and the text kept.
        SetErrorMessageSink([this](const QString&, const QString& text) { Messages.append(text); });
    }

    void init() {
        // Replaces the home of the previous test, so a file saved there cannot reach this one.
        Home = std::make_unique<TSettingsHome>();
        QVERIFY(Home->IsValid());
        // A test that failed may have left messages behind; they must not fail the next one as
        // well.
        Messages.clear();
    }

    // Runs after each test and each data row.
    void cleanup() {
        // Every test that expects a message takes it out; anything left is a fault.
        QCOMPARE(Messages, QStringList());
    }

    void noFileGivesTheDefaults() {
        TClockSettings settings = Defaults();
        LoadSettings(settings);
        QCOMPARE(settings.WindowPos, QPoint(53, 50));
        QCOMPARE(settings.ClockStyle, csAnalog);
        QVERIFY(settings.ShowDate);
        QVERIFY(settings.ShowTitleBar);
        QVERIFY(settings.AlwaysOnTop);
        // Leaves a margin of 6 pixels on each side of the 100-pixel face: 6 + 88 + 6 = 100.
        QCOMPARE(settings.FaceRect(), QRect(6, 6, 88, 88));
        QCOMPARE(settings.TimeFont.Name, QStringLiteral("Arial"));
        QCOMPARE(settings.TimeFont.Height, -16);
        QCOMPARE(settings.TimeFont.Style, TFontStyles(0));
        // Times are fractions of a day, so 0.5 is noon; the same value is saved as 12:00:00.
        QCOMPARE(settings.AlarmTime, 0.5);
        QCOMPARE(settings.AlarmTriggeredOn, NeverDateTime);
        // Loading alone must not create the file; that is left to SaveSettings.
        QVERIFY(!QFile::exists(GetSettingsFileName()));
    }

    // As a clock started without a settings file writes it: the missing style reads as regular.
    void defaultsAreWrittenInOrder() {
        TClockSettings settings = Defaults();
        LoadSettings(settings);
        SaveSettings(settings);
        // Keeps the pairs in the order of the file, which the comparison of the keys below relies
        // on.
        const TKeyValues values = SectionValues(Home->ReadSettings(), QStringLiteral("Clock"));
        QStringList keys;
        for (const auto& [key, value] : values)
            keys.append(key);
        QCOMPARE(keys,
                 (QStringList{"WindowPos",    "Background",    "Style",         "ShowDate",
                              "AlwaysOnTop",  "ShowTitleBar",  "FacePos",       "DatePos",
                              "HourHand",     "MinuteHand",    "SecondHand",    "DigitDisplay",
                              "DateText",     "TimeFontName",  "TimeFontSize",  "TimeFontStyle",
                              "DateFontName", "DateFontSize",  "DateFontStyle", "AlarmStatus",
                              "AlarmMessage", "AlarmSound",    "AlarmTime",     "AlarmTriggeredOn",
                              "AlarmDays",    "SnoozeMinutes", "SnoozedUntil"}));
        // Holds a part of the keys; those left out are checked for their place alone. An element's
        // four numbers are its two colours and then its two colour indexes. A date of "never" is
        // stored in two ways: as 01/01/01, the first day of year 1, for AlarmTriggeredOn, and as
        // an empty text for SnoozedUntil.
        const TKeyValues expected{{"WindowPos", "53,50"},
                                  {"Background", ""},
                                  {"Style", "0"},
                                  {"ShowDate", "1"},
                                  {"AlwaysOnTop", "1"},
                                  {"ShowTitleBar", "1"},
                                  {"FacePos", "6,6,88,88"},
                                  {"HourHand", "255,255,9,9"},
                                  {"MinuteHand", "255,255,9,9"},
                                  {"SecondHand", "65535,65535,11,11"},
                                  {"DigitDisplay", "255,255,9,9"},
                                  {"DateText", "12632256,12632256,9,9"},
                                  {"TimeFontName", "Arial"},
                                  {"TimeFontSize", "12"}, // 16 pixels at 96 per inch
                                  {"TimeFontStyle", "0"},
                                  {"DateFontSize", "7"}, // 9 pixels, rounded
                                  {"AlarmStatus", "0"},
                                  {"AlarmTime", "12:00:00"},
                                  {"AlarmTriggeredOn", "01/01/01"},
                                  {"AlarmDays", "Mon,Tue,Wed,Thu,Fri,Sat,Sun"},
                                  {"SnoozeMinutes", "10"},
                                  {"SnoozedUntil", ""}};
        for (const auto& [key, value] : expected)
            QCOMPARE(Value(values, key), value);
    }

    void windowPosition_data() {
        // Taken from the screen at run time, because the edges the rows test depend on where the
        // tests run.
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("beyond-both-edges") << QStringLiteral("WindowPos=%1,%2")
                                                  .arg(screen.width() + 5000)
                                                  .arg(screen.height() + 5000)
                                           << QPoint(0, 0);
        // At least 30 pixels must remain between the position and the far edge. At width - 29
        // there is one too few, and the coordinate goes to 0; at width - 30, in the next row, it
        // is kept.
        QTest::newRow("twenty-nine-pixels-from-the-edges")
            << QStringLiteral("WindowPos=%1,%2").arg(screen.width() - 29).arg(screen.height() - 29)
            << QPoint(0, 0);
        QTest::newRow("thirty-pixels-from-the-edges")
            << QStringLiteral("WindowPos=%1,%2").arg(screen.width() - 30).arg(screen.height() - 30)
            << QPoint(screen.width() - 30, screen.height() - 30);
        // Each coordinate is judged by itself: the top goes to 0 while the left stays 40.
        QTest::newRow("only-the-top-beyond")
            << QStringLiteral("WindowPos=40,%1").arg(screen.height()) << QPoint(40, 0);
        // There is no limit on the near side, so a window may hang over the left or top edge.
        QTest::newRow("negative-left-kept") << "WindowPos=-200,10" << QPoint(-200, 10);
        // The missing second item leaves the default top of 50 in place.
        QTest::newRow("left-alone-keeps-the-top") << "WindowPos=120" << QPoint(120, 50);
    }
    void windowPosition() {
        QFETCH(QString, line);
        QFETCH(QPoint, expected);
        QCOMPARE(Loaded(line).WindowPos, expected);
    }

    void keepWindowOnScreen_data() {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("far-off-a-1024-by-768-screen") << QPoint(5000, 5000) << QPoint(0, 0);
        // The last places on a screen of 1024 by 768 are 1024 - 30 = 994 and 768 - 30 = 738; one
        // more in either direction gives 0.
        QTest::newRow("last-place-kept") << QPoint(994, 738) << QPoint(994, 738);
        QTest::newRow("one-past-the-last-place") << QPoint(995, 739) << QPoint(0, 0);
        QTest::newRow("negative-kept") << QPoint(-200, -300) << QPoint(-200, -300);
    }

    void keepWindowOnScreen() {
        QFETCH(QPoint, position);
        QFETCH(QPoint, expected);
        // A fixed screen size makes the limits exact numbers, whichever screen the tests run on.
        QCOMPARE(KeepWindowOnScreen(position, QSize(1024, 768)), expected);
    }

    void faceRectangleList_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("blanks-and-commas-separate") << "10 , 10, 50, 50" << QRect(10, 10, 50, 50);
        // A letter in an item reads as 0, while an item that is missing, as in the next row, keeps
        // its default: "20,30" leaves the width and height at 88.
        QTest::newRow("letter-gives-0") << "a,10,50,50" << QRect(0, 10, 50, 50);
        QTest::newRow("missing-items-keep-the-defaults") << "20,30" << QRect(20, 30, 88, 88);
        QTest::newRow("negative-left") << "-40,6,88,88" << QRect(-40, 6, 88, 88);
    }
    void faceRectangleList() {
        QFETCH(QString, value);
        QFETCH(QRect, expected);
        QCOMPARE(Loaded(QStringLiteral("FacePos=") + value).FaceRect(), expected);
    }

    void elementList_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("expected");
        // The lowest byte of a colour is red and the third is blue, so 16711680 = 255 * 65536 is
        // blue. The other three values stay at the defaults 255, 9 and 9.
        QTest::newRow("hour-hand-colour-alone")
            << "HourHand=16711680" << int(eiHourHand) << QList<int>{clBlue, 255, 9, 9};
        QTest::newRow("digit-display-key-has-no-blank")
            << "DigitDisplay=65280,65280,10,10" << int(eiDigitDisplay)
            << QList<int>{clLime, clLime, 10, 10};
        // Nothing between two commas is no item at all: 3 moves up to become the second colour,
        // and both indexes keep their default of 9. The -9 is a system colour, stored as a
        // negative number.
        QTest::newRow("system-colour-and-empty-item")
            << "DateText=-9,,3" << int(eiDateText) << QList<int>{clWindowText, 3, 9, 9};
    }
    void elementList() {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(QList<int>, expected);
        const TClockSettings settings = Loaded(line);
        const TScreenElement& element = settings.Elements[index];
        // Same order as in the file: both colours first, then both indexes.
        QCOMPARE(
            (QList<int>{element.Color, element.Color2, element.ColorIndex, element.ColorIndex2}),
            expected);
        // The other elements keep their defaults.
        QCOMPARE(settings.Elements[eiSecondHand].Color, clYellow);
    }

    void fontStyle_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<uint>("timeStyle");
        QTest::addColumn<uint>("dateStyle");
        // Each row sets the style of one font, and the other must stay regular.
        QTest::newRow("time-3-bold-italic") << "TimeFontStyle=3" << uint(fsBold | fsItalic) << 0u;
        // Bits 1, 2 and 4 are taken from the number and 8 is dropped, so 8 gives 0 and 15 in the
        // next row gives 7.
        QTest::newRow("time-8-strike-out-not-stored") << "TimeFontStyle=8" << 0u << 0u;
        QTest::newRow("time-15-all-but-strike-out")
            << "TimeFontStyle=15" << uint(fsBold | fsItalic | fsUnderline) << 0u;
        // Numbers may also be written in hexadecimal.
        QTest::newRow("date-0x4-underline") << "DateFontStyle=0x4" << 0u << uint(fsUnderline);
        // Text that is no number gives a regular font, unlike a bad font size, which keeps the
        // size there was.
        QTest::newRow("not-a-number-regular") << "TimeFontStyle=bold" << 0u << 0u;
    }
    void fontStyle() {
        QFETCH(QString, line);
        QFETCH(uint, timeStyle);
        QFETCH(uint, dateStyle);
        const TClockSettings settings = Loaded(line);
        QCOMPARE(settings.TimeFont.Style, timeStyle);
        QCOMPARE(settings.DateFont.Style, dateStyle);
    }

    // Unlike the selectors' list fonts, the clock's fonts take any size the file holds.
    void fontSize_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("timeSize");
        QTest::addColumn<int>("dateSize");
        // The other font keeps its default size, here 7 points for the date and 12 for the time in
        // the next row.
        QTest::newRow("time-100-kept") << "TimeFontSize=100" << 100 << 7;
        QTest::newRow("date-3-kept") << "DateFontSize=3" << 12 << 3;
        QTest::newRow("not-a-number-keeps-the-size") << "TimeFontSize=big" << 12 << 7;
    }
    void fontSize() {
        QFETCH(QString, line);
        QFETCH(int, timeSize);
        QFETCH(int, dateSize);
        const TClockSettings settings = Loaded(line);
        QCOMPARE(settings.TimeFont.Size(), timeSize);
        QCOMPARE(settings.DateFont.Size(), dateSize);
    }

    void flagsAndStyle_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("showDate");
        QTest::addColumn<int>("style");
        QTest::newRow("always-on-top-0") << "AlwaysOnTop=0" << false << true << true << 0;
        // A hexadecimal zero is still zero, so the flag is off.
        QTest::newRow("always-on-top-0x0") << "AlwaysOnTop=0x0" << false << true << true << 0;
        // A word does not switch the flag off: "no" is not a number, and the default of true
        // stays.
        QTest::newRow("always-on-top-not-a-number-default")
            << "AlwaysOnTop=no" << true << true << true << 0;
        // Any number other than 0 counts as true, not just 1.
        QTest::newRow("always-on-top-2-true") << "AlwaysOnTop=2" << true << true << true << 0;
        QTest::newRow("title-bar-0") << "ShowTitleBar=0" << true << false << true << 0;
        QTest::newRow("show-date-0") << "ShowDate=0" << true << true << false << 0;
        QTest::newRow("style-1-digital") << "Style=1" << true << true << true << int(csDigital);
        QTest::newRow("style-0x2-vcr") << "Style=0x2" << true << true << true << int(csVCR);
        // Unreadable text gives style 0, the analog clock.
        QTest::newRow("style-not-a-number-analog") << "Style=x" << true << true << true << 0;
        // The number is passed on without a range check, so code that uses ClockStyle may meet
        // values beyond csVCR.
        QTest::newRow("style-3-kept") << "Style=3" << true << true << true << 3;
    }
    void flagsAndStyle() {
        QFETCH(QString, line);
        QFETCH(bool, onTop);
        QFETCH(bool, titleBar);
        QFETCH(bool, showDate);
        QFETCH(int, style);
        const TClockSettings settings = Loaded(line);
        QCOMPARE(settings.AlwaysOnTop, onTop);
        QCOMPARE(settings.ShowTitleBar, titleBar);
        QCOMPARE(settings.ShowDate, showDate);
        // Compared as numbers, since the column holds an int and QCOMPARE wants both sides of one
        // type.
        QCOMPARE(int(settings.ClockStyle), style);
    }

    void alarmTextsFallBackEachOnItsOwn_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("expectedTime");
        QTest::addColumn<double>("expectedDate");
        QTest::addColumn<QString>("timeFormat");
        // 7:30 is 7.5 / 24 = 0.3125 of a day. Dates count whole days, so the two kinds can be
        // added, as the snooze tests do.
        const double morning = EncodeTime(7, 30, 0);
        const double christmasEve = EncodeDate(2026, 12, 24);
        // Written under a 24-hour locale, read under a 12-hour one.
        QTest::newRow("24-hour-time-after-a-locale-change")
            << "22:20:30"
            << "12/24/26" << EncodeTime(22, 20, 30) << christmasEve << "%I:%M:%S %p";
        // The same moment as in the row before, written in the other form: both have to give
        // 22:20:30.
        QTest::newRow("12-hour-time-in-a-12-hour-locale")
            << "10:20:30 PM"
            << "12/24/26" << EncodeTime(22, 20, 30) << christmasEve << "%I:%M:%S %p";
        // 99 minutes fit neither form, so the time falls back to noon, and the date beside it is
        // still taken.
        QTest::newRow("bad-time-in-a-12-hour-locale")
            << "22:99:30"
            << "12/24/26" << 0.5 << christmasEve << "%I:%M:%S %p";
        QTest::newRow("both-good") << "07:30:00"
                                   << "12/24/26" << morning << christmasEve << QString();
        QTest::newRow("bad-time") << "25:99:00"
                                  << "12/24/26" << 0.5 << christmasEve << QString();
        QTest::newRow("bad-date") << "07:30:00"
                                  << "13/45/26" << morning << NeverDateTime << QString();
        QTest::newRow("both-bad") << "noon"
                                  << "never" << 0.5 << NeverDateTime << QString();
        // The short date format has a two-digit year, so year 1 is written as 01.
        QTest::newRow("text-of-never-reads-as-never")
            << "07:30:00" << DateToStr(NeverDateTime) << morning << NeverDateTime << QString();
        // Differs by one day from the text for "never", and is read by the usual rule for
        // two-digit years, as 2001. Just 01/01/01 stands for year 1.
        QTest::newRow("two-digit-year-01-otherwise")
            << "07:30:00"
            << "01/02/01" << morning << EncodeDate(2001, 1, 2) << QString();
    }

    void alarmTextsFallBackEachOnItsOwn() {
        QFETCH(QString, time);
        QFETCH(QString, date);
        QFETCH(double, expectedTime);
        QFETCH(double, expectedDate);
        QFETCH(QString, timeFormat);
        const QString savedFormat = LongTimeFormat();
        // The format is shared by the whole process. A guard is needed because a failed QCOMPARE
        // returns early and would skip a plain call at the end.
        const auto restoreFormat = qScopeGuard([&] { SetLongTimeFormat(savedFormat); });
        // An empty column means that the row runs with the format already in force.
        if (!timeFormat.isEmpty())
            SetLongTimeFormat(timeFormat);
        TClockSettings settings = Defaults();
        // Values other than the fallbacks, so that keeping them would show.
        settings.AlarmTime = EncodeTime(6, 0, 0);
        settings.AlarmTriggeredOn = EncodeDate(2020, 1, 1);
        // The good keys around the time and the date are there to show that one bad text does not
        // spoil the rest of the section. Both texts go in by a single arg call, so a percent sign
        // in the first could not be taken for a place marker.
        QVERIFY(Home->WriteSettings(
            QStringLiteral("[Clock]\nAlarmStatus=1\nAlarmMessage=Wake up\n"
                           "AlarmSound=/tmp/bell.wav\nAlarmTime=%1\nAlarmTriggeredOn=%2\n")
                .arg(time, date)));
        LoadSettings(settings);
        QCOMPARE(settings.AlarmTime, expectedTime);
        QCOMPARE(settings.AlarmTriggeredOn, expectedDate);
        QVERIFY(settings.AlarmStatus);
        QCOMPARE(settings.AlarmMessage, QStringLiteral("Wake up"));
        QCOMPARE(settings.AlarmSound, QStringLiteral("/tmp/bell.wav"));
    }

    void everyKeyRoundTrips() {
        // A key that was never saved or read would go unnoticed if its value equalled the default,
        // so new values are set before saving.
        TClockSettings settings = Defaults();
        settings.WindowPos = QPoint(140, 160);
        // The blanks in the folder and file name must come through saving and loading.
        settings.Background = Home->FilePath(QStringLiteral("My Pictures/face 1.png"));
        settings.ClockStyle = csVCR;
        settings.ShowDate = false;
        settings.AlwaysOnTop = false;
        settings.ShowTitleBar = false;
        settings.SetFaceRect(QRect(-5, 7, 60, 61));
        settings.SetDateRect(QRect(11, 12, 40, 13));
        // The element is replaced as a whole, so its name has to be handed over along with the new
        // colours and indexes.
        settings.Elements[eiMinuteHand] = {settings.Elements[eiMinuteHand].Name, clNavy,
                                           clHighlight, 4, 14};
        // The height is stored in points: 27 * 72 / 96 = 20.25, saved as 20, which comes back as
        // 20 * 96 / 72 = 26.67, or 27 pixels.
        settings.TimeFont = TFont{QStringLiteral("Liberation Serif"), -27,
                                  fsBold | fsItalic | fsUnderline | fsStrikeOut, clBlack};
        // 11 pixels are 8.25 points, saved as 8, and 8 points are 10.67 pixels, rounded to 11
        // again; so this font can be compared without adjustment.
        settings.DateFont = TFont{QStringLiteral("DejaVu Sans"), -11, fsItalic, clBlack};
        settings.AlarmStatus = true;
        settings.AlarmMessage = QStringLiteral("Tea, then the post");
        settings.AlarmSound = QStringLiteral("/usr/share/sounds/bell.wav");
        settings.AlarmTime = EncodeTime(17, 45, 10);
        settings.AlarmTriggeredOn = EncodeDate(2026, 3, 9);
        // One bit for each day, with Monday lowest: 0x15 is binary 10101, that is Monday,
        // Wednesday and Friday, as the text below confirms.
        settings.AlarmDays = 0x15;
        settings.SnoozeMinutes = 45;
        settings.SnoozedUntil = EncodeDate(2026, 3, 9) + EncodeTime(17, 55, 10);
        SaveSettings(settings);
        const TKeyValues values = SectionValues(Home->ReadSettings(), QStringLiteral("Clock"));
        // The style set above has four bits, 15 in all; without strike-out 7 is left.
        QCOMPARE(Value(values, QStringLiteral("TimeFontStyle")), QStringLiteral("7"));
        QCOMPARE(Value(values, QStringLiteral("TimeFontSize")), QStringLiteral("20"));
        // clNavy is 128 * 65536 = 8388608. The system colour clHighlight is stored by its number,
        // -14, and not as the colour it stands for at the moment.
        QCOMPARE(Value(values, QStringLiteral("MinuteHand")), QStringLiteral("8388608,-14,4,14"));
        QCOMPARE(Value(values, QStringLiteral("AlarmDays")), QStringLiteral("Mon,Wed,Fri"));
        // Year first and a T before the time, a form that does not change with the locale, unlike
        // the text of AlarmTriggeredOn.
        QCOMPARE(Value(values, QStringLiteral("SnoozedUntil")),
                 QStringLiteral("2026-03-09T17:55:10"));

        // Begins from defaults, so each value that matches below has come through the file.
        TClockSettings read = Defaults();
        LoadSettings(read);
        // The strike-out style is not stored and the height comes back from the point size.
        TClockSettings expected = settings;
        expected.TimeFont.Style = fsBold | fsItalic | fsUnderline;
        expected.TimeFont.SetSize(20);
        QCOMPARE(read.TimeFont, expected.TimeFont);
        QCOMPARE(read.DateFont, expected.DateFont);
        QCOMPARE(read.Elements, expected.Elements);
        QCOMPARE(read.WindowPos, expected.WindowPos);
        QCOMPARE(read.Background, expected.Background);
        QCOMPARE(read.ClockStyle, expected.ClockStyle);
        QCOMPARE(read.ShowDate, expected.ShowDate);
        QCOMPARE(read.AlwaysOnTop, expected.AlwaysOnTop);
        QCOMPARE(read.ShowTitleBar, expected.ShowTitleBar);
        QCOMPARE(read.FaceRect(), expected.FaceRect());
        QCOMPARE(read.DateRect(), expected.DateRect());
        QCOMPARE(read.AlarmStatus, expected.AlarmStatus);
        QCOMPARE(read.AlarmMessage, expected.AlarmMessage);
        QCOMPARE(read.AlarmSound, expected.AlarmSound);
        // QCOMPARE allows doubles a tiny relative difference, far below one second for these
        // values, so a time that is off by a second still fails.
        QCOMPARE(read.AlarmTime, expected.AlarmTime);
        QCOMPARE(read.AlarmTriggeredOn, expected.AlarmTriggeredOn);
        QCOMPARE(read.AlarmDays, expected.AlarmDays);
        QCOMPARE(read.SnoozeMinutes, expected.SnoozeMinutes);
        QCOMPARE(read.SnoozedUntil, expected.SnoozedUntil);
    }

    // Each falls back on its own; the snooze's time reads alike under every locale.
    void snoozeKeysFallBack_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("until");
        QTest::addColumn<int>("expectedMinutes");
        QTest::addColumn<double>("expectedUntil");
        const double until = EncodeDate(2026, 12, 22) + EncodeTime(8, 10, 0);
        QTest::newRow("both-good") << "25"
                                   << "2026-12-22T08:10:00" << 25 << until;
        // Both keys are present with nothing after the equals sign, and this gives the defaults:
        // 10 minutes and no snooze.
        QTest::newRow("missing") << ""
                                 << "" << 10 << NeverDateTime;
        QTest::newRow("not-numbers") << "ten"
                                     << "tomorrow" << 10 << NeverDateTime;
        // A number outside 1 to 60 goes to the nearer end, so 0 becomes 1 and 600 in the next row
        // becomes 60. A date without a time is not accepted as a moment to wait for.
        QTest::newRow("below-the-range") << "0"
                                         << "2026-12-22" << 1 << NeverDateTime;
        QTest::newRow("above-the-range") << "600"
                                         << "2026-12-22T25:00:00" << 60 << NeverDateTime;
        // February has no 30th day; the date is refused, not carried over into March.
        QTest::newRow("impossible-date") << "1"
                                         << "2026-02-30T08:10:00" << 1 << NeverDateTime;
        // Written before the clock was put forward: still the time it was.
        QTest::newRow("in-a-skipped-hour")
            << "60"
            << "2026-03-29T02:30:00" << 60 << EncodeDate(2026, 3, 29) + EncodeTime(2, 30, 0);
    }
    void snoozeKeysFallBack() {
        QFETCH(QString, minutes);
        QFETCH(QString, until);
        QFETCH(int, expectedMinutes);
        QFETCH(double, expectedUntil);
        QVERIFY(Home->WriteSettings(
            QStringLiteral("[Clock]\nSnoozeMinutes=%1\nSnoozedUntil=%2\n").arg(minutes, until)));
        TClockSettings settings = Defaults();
        // A real date beforehand, so that a fallback to "never" has to be set by the loading and
        // cannot be a leftover.
        settings.SnoozedUntil = EncodeDate(2020, 1, 1);
        LoadSettings(settings);
        QCOMPARE(int(settings.SnoozeMinutes), expectedMinutes);
        QCOMPARE(settings.SnoozedUntil, expectedUntil);
    }

    // Names are bytes: a face picture and a sound whose names are not UTF-8 are read as they
    // stand, and survive a save byte for byte.
    void fileNamesThatAreNotUtf8Survive() {
        // A lone byte E9 is not valid UTF-8, so reading the settings as UTF-8 text would lose it.
        // Both files exist on the disk under these very bytes.
        const TRawNameFile picture(Home->Path(), "caf\xe9.bmp", "BM");
        const TRawNameFile sound(Home->Path(), "cloche \xe9t\xe9.wav", "RIFF");
        QVERIFY(picture.IsWritten() && sound.IsWritten());
        // The bytes are needed to build and to check the file; the names themselves are compared
        // as strings after loading.
        const QByteArray pictureName = FileNameToBytes(picture.Name());
        const QByteArray soundName = FileNameToBytes(sound.Name());
        // The helper takes a string, not bytes, so it only puts an empty file in place; the block
        // below fills in the raw names and closes the file before it is loaded.
        QVERIFY(Home->WriteSettings(QString()));
        {
            QFile file(GetSettingsFileName());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[Clock]\nBackground=" + pictureName + "\nAlarmSound=" + soundName + "\n");
        }

        TClockSettings settings = Defaults();
        LoadSettings(settings);
        QCOMPARE(settings.Background, picture.Name());
        QCOMPARE(settings.AlarmSound, sound.Name());
        SaveSettings(settings);
        QFile file(GetSettingsFileName());
        // Read as bytes again, because decoding the text here could hide a changed name.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // The line breaks on both sides make the match cover the whole line, so nothing may be
        // added before or after the name.
        QVERIFY(saved.contains("\nBackground=" + pictureName + "\n"));
        QVERIFY(saved.contains("\nAlarmSound=" + soundName + "\n"));
    }

    void windowsFileSelectorIsReadButNeverWritten() {
        QVERIFY(Home->WriteSettings(QStringLiteral("[Clock]\nWindowsFileSelector=1\n")));
        TClockSettings settings = Defaults();
        LoadSettings(settings);
        QVERIFY(settings.WindowsFileSelector);
        // Now differs from the file, so a save that wrote this key would turn the 1 into a 0. The
        // second save starts from what the first one left.
        settings.WindowsFileSelector = false;
        SaveSettings(settings);
        SaveSettings(settings);
        QCOMPARE(Value(SectionValues(Home->ReadSettings(), QStringLiteral("Clock")),
                       QStringLiteral("WindowsFileSelector")),
                 QStringLiteral("1"));
    }

    void otherProgramsSectionsSurviveASave() {
        // Sections of others stand before and after [Clock], with a comment line, a line without
        // an equals sign and, inside [Clock], a key the clock does not know. A save that rebuilt
        // the file from known keys would drop them.
        const QString before = QStringLiteral("; shared by the suite\n"
                                              "[File Browser]\n"
                                              "Location1=Home|/home/user|*.*\n"
                                              "[Clock]\n"
                                              "Style=1\n"
                                              "Colour Scheme=kept too\n"
                                              "[File Viewer]\n"
                                              "Font=Mono\n"
                                              "odd line without an equals sign\n");
        QVERIFY(Home->WriteSettings(before));
        TClockSettings settings = Defaults();
        LoadSettings(settings);
        SaveSettings(settings);
        const QString after = Home->ReadSettings();
        // The lines of [Clock] are left out, because the save adds the clock's missing keys there.
        QCOMPARE(LinesOutsideClock(after), LinesOutsideClock(before));
        const TKeyValues values = SectionValues(after, QStringLiteral("Clock"));
        QCOMPARE(Value(values, QStringLiteral("Style")), QStringLiteral("1"));
        QCOMPARE(Value(values, QStringLiteral("Colour Scheme")), QStringLiteral("kept too"));
    }

    void unwritableFolderReportsOnce_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("folder-under-a-regular-file") << false;
        QTest::newRow("read-only-folder") << true;
    }
    void unwritableFolderReportsOnce() {
        QFETCH(bool, readOnlyFolder);
        const QString oldContent = QStringLiteral("[Clock]\nStyle=2\n");
        if (readOnlyFolder) {
            // Permissions do not hold back the superuser, so the save would succeed and no message
            // would come.
            if (geteuid() == 0)
                QSKIP("the superuser writes into a read-only folder");
            QVERIFY(Home->WriteSettings(oldContent));
            // The folder can still be read and entered but takes no new names. The settings file's
            // own permissions are not touched, and the save is nevertheless expected to fail.
            QFile::setPermissions(QFileInfo(GetSettingsFileName()).path(),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            // A regular file stands where a folder would be needed, so the folder "config" below
            // it cannot be made, whoever runs the test.
            const QString blocker = Home->FilePath(QStringLiteral("regular-file"));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            qputenv("XDG_CONFIG_HOME", (blocker + QStringLiteral("/config")).toLocal8Bit());
        }
        SaveSettings(Defaults());
        const QString fileName = GetSettingsFileName();
        // Comes before the first check: a failed QCOMPARE would return and leave a folder that
        // cannot be emptied.
        if (readOnlyFolder)
            QFile::setPermissions(QFileInfo(fileName).path(), QFileDevice::ReadOwner |
                                                                  QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner);
        // Compares the whole list, so a second message for the same failed save would fail as
        // well.
        QCOMPARE(Messages, QStringList{QStringLiteral("Unable to write to ") + fileName});
        // The expected message has been checked; cleanup would otherwise report it as a fault.
        Messages.clear();
        // A failed save must leave the old settings whole, or, where there were none, no file at
        // all.
        if (readOnlyFolder)
            QCOMPARE(Home->ReadSettings(), oldContent);
        else
            QVERIFY(!QFile::exists(fileName));
    }

private:
    // The defaults of a clock on the built-in 100 x 100 face.
    static TClockSettings Defaults() { return DefaultClockSettings(QSize(100, 100)); }

    // The defaults after reading a section "Clock" of the one line.
    TClockSettings Loaded(const QString& line) {
        TClockSettings settings = Defaults();
        // A failure only warns here, because QVERIFY expands to a return without a value and
        // cannot stand in a function that returns settings. The comparison in the calling test
        // then fails if the line mattered.
        if (!Home->WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n')))
            qWarning("could not write the settings file");
        LoadSettings(settings);
        return settings;
    }

    // Set by init before each test, so it may be used in the tests and in Loaded, but not in
    // initTestCase, which runs earlier.
    std::unique_ptr<TSettingsHome> Home;
    // Filled by the sink. A test that provokes an error compares this list and then empties it.
    QStringList Messages;
};

// Starts a GUI application, though no window is shown, because windowPosition_data asks for the
// primary screen.
QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
