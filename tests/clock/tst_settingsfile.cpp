// Tests of the clock's settings file: defaults, the reading rules of each key, and safe saving.
#include "clock/Clock1.h"
#include "clock/SettingsFile.h"
#include "common/Errors.h"
#include "common/Utils.h"
#include "platform/DateTime.h"
#include "platform/FileNames.h"
#include "platform/MultiImage.h"
#include "platform/RawNameFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>

namespace {

using TKeyValues = QList<std::pair<QString, QString>>;

// The key=value lines of one section, in file order.
TKeyValues SectionValues(const QString& text, const QString& section) {
    // The value is cut at the first equals sign, so "Location1=a=b" gives "a=b". A section that
    // occurs twice yields the lines of both parts in one list, and repeated keys stay in it as
    // repeated pairs.
    TKeyValues values;
    bool inside = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The header is compared without regard to case, so "[clock]" also opens section
            // "Clock".
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'),
                                  Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no equals sign gives -1 and a line that starts with one gives 0. Both are
        // skipped, since neither has a key.
        if (inside && equals > 0)
            values.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return values;
}

// The first pair with exactly this key wins, so the case of the letters counts.
QString Value(const TKeyValues& values, const QString& key) {
    for (const auto& [name, value] : values)
        if (name == key)
            return value;
    // A text of its own for an absent key keeps it apart from a key stored with an empty value,
    // such as Background by default.
    return QStringLiteral("<missing>");
}

// Every line of the text that lies outside section "Clock".
QStringList LinesOutsideClock(const QString& text) {
    // Blank lines are dropped, so a save may add or remove them without failing a comparison. The
    // remaining lines are kept untrimmed and in order, so a changed indent or a moved line shows.
    QStringList lines;
    bool inside = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The header sets the flag before the line is tested below. The "[Clock]" line itself is
        // therefore left out, while the header that ends the section is already counted as
        // outside. Lines ahead of the first header are outside too.
        if (line.trimmed().startsWith(QLatin1Char('[')))
            inside = line.trimmed().compare(QStringLiteral("[Clock]"), Qt::CaseInsensitive) == 0;
        if (!inside && !line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

} // namespace

// The tests drive the settings through a real TClockForm. Making the form reads the file, so a
// test writes its file first and then creates the form. Each test starts with an empty
// configuration folder of its own, and reported errors are collected in Messages instead of being
// shown.
class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The sink is set once for the whole run and captures this object. It keeps just the text,
        // which is what the checks compare, and drops the first argument.
        SetErrorMessageSink([this](const QString&, const QString& text) { Messages.append(text); });
    }

    void init() {
        // Assigning the new folder destroys the previous one, and QTemporaryDir removes its
        // content with it, so no settings file passes from one test to the next.
        ConfigHome = std::make_unique<QTemporaryDir>();
        QVERIFY(ConfigHome->isValid());
        // This has to be set before a test asks for the settings file name or creates a form,
        // because the name is derived from it.
        qputenv("XDG_CONFIG_HOME", ConfigHome->path().toLocal8Bit());
        // A test that failed early may have left messages behind; without this they would fail the
        // next test as well.
        Messages.clear();
    }

    void cleanup() {
        // Every test that expects a message takes it out; anything left is a fault.
        QCOMPARE(Messages, QStringList());
    }

    void noFileGivesTheDefaults() {
        // The folder is still empty here, so the values below come from the form's own defaults.
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), QPoint(53, 50));
        QCOMPARE(form->ClockStyle, csAnalog);
        QVERIFY(form->ShowDate);
        QVERIFY(form->TitleBarVisible());
        QVERIFY(form->StaysOnTop());
        QCOMPARE(QRect(form->FaceLeft, form->FaceTop, form->FaceWidth, form->FaceHeight),
                 QRect(6, 6, 88, 88));
        QCOMPARE(form->TimeLabel.Font.Name, QStringLiteral("Arial"));
        // The height is negative and in pixels. It is saved in points, so 16 pixels become 16 * 72
        // / 96 = 12.
        QCOMPARE(form->TimeLabel.Font.Height, -16);
        QCOMPARE(form->TimeLabel.Font.Style, TFontStyles(0));
        // A time is a fraction of a day, so 0.5 is noon and is saved as 12:00:00.
        QCOMPARE(form->AlarmTime, 0.5);
        QCOMPARE(form->AlarmTriggeredOn, NeverDateTime);
        // Making the form may read the settings but must not create the file.
        QVERIFY(!QFile::exists(GetSettingsFileName()));
    }

    void defaultsAreWrittenInOrder() {
        const auto form = std::make_unique<TClockForm>();
        SaveSettings(*form);
        const TKeyValues values = SectionValues(ReadSettings(), QStringLiteral("Clock"));
        QStringList keys;
        for (const auto& [key, value] : values)
            keys.append(key);
        // The whole list is compared, so a key that is added, dropped, renamed or moved fails
        // here, whatever its value.
        QCOMPARE(keys, (QStringList{
                           "WindowPos",    "Background",   "Style",         "ShowDate",
                           "AlwaysOnTop",  "ShowTitleBar", "FacePos",       "DatePos",
                           "HourHand",     "MinuteHand",   "SecondHand",    "DigitDisplay",
                           "DateText",     "TimeFontName", "TimeFontSize",  "TimeFontStyle",
                           "DateFontName", "DateFontSize", "DateFontStyle", "AlarmStatus",
                           "AlarmMessage", "AlarmSound",   "AlarmTime",     "AlarmTriggeredOn"}));
        // Colours are decimal numbers with red in the lowest byte: 255 is red, 65535 (FFFF hex) is
        // yellow and 12632256 (C0C0C0 hex) is light grey. Five keys are left out of this table and
        // are checked for presence and order alone: DatePos, DateFontName, DateFontStyle,
        // AlarmMessage and AlarmSound.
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
                                  {"AlarmTriggeredOn", "01/01/01"}};
        for (const auto& [key, value] : expected)
            QCOMPARE(Value(values, key), value);
    }

    void windowPosition_data() {
        // The limits depend on the screen the test runs on, so the rows are worked out from its
        // size instead of being fixed numbers.
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("beyond-both-edges") << QStringLiteral("WindowPos=%1,%2")
                                                  .arg(screen.width() + 5000)
                                                  .arg(screen.height() + 5000)
                                           << QPoint(0, 0);
        // A position is kept while at least 30 pixels remain between it and the far edge. With 29
        // left, both coordinates go back to 0.
        QTest::newRow("twenty-nine-pixels-from-the-edges")
            << QStringLiteral("WindowPos=%1,%2").arg(screen.width() - 29).arg(screen.height() - 29)
            << QPoint(0, 0);
        QTest::newRow("thirty-pixels-from-the-edges")
            << QStringLiteral("WindowPos=%1,%2").arg(screen.width() - 30).arg(screen.height() - 30)
            << QPoint(screen.width() - 30, screen.height() - 30);
        // The two axes are judged separately: the left of 40 stays although the top is reset.
        QTest::newRow("only-the-top-beyond")
            << QStringLiteral("WindowPos=40,%1").arg(screen.height()) << QPoint(40, 0);
        // Nothing limits a position on the low side, so a window partly off the left edge stays
        // there.
        QTest::newRow("negative-left-kept") << "WindowPos=-200,10" << QPoint(-200, 10);
        // A missing second item leaves the default top of 50.
        QTest::newRow("left-alone-keeps-the-top") << "WindowPos=120" << QPoint(120, 50);
    }
    void windowPosition() {
        QFETCH(QString, line);
        QFETCH(QPoint, expected);
        WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), expected);
    }

    void keepWindowOnScreen_data() {
        // The rule is called directly with a fixed screen size here, so its limits are tested with
        // the same numbers on any machine.
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("far-off-a-1024-by-768-screen") << QPoint(5000, 5000) << QPoint(0, 0);
        // On a 1024 by 768 screen the last places kept are 1024 - 30 = 994 and 768 - 30 = 738.
        QTest::newRow("last-place-kept") << QPoint(994, 738) << QPoint(994, 738);
        QTest::newRow("one-past-the-last-place") << QPoint(995, 739) << QPoint(0, 0);
        QTest::newRow("negative-kept") << QPoint(-200, -300) << QPoint(-200, -300);
    }
    void keepWindowOnScreen() {
        QFETCH(QPoint, position);
        QFETCH(QPoint, expected);
        QCOMPARE(KeepWindowOnScreen(position, QSize(1024, 768)), expected);
    }

    void faceRectangleList_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QRect>("expected");
        // A blank next to a comma counts with it as one separator. If it did not, "10 , 10" would
        // hold an empty item and shift the numbers after it.
        QTest::newRow("blanks-and-commas-separate") << "10 , 10, 50, 50" << QRect(10, 10, 50, 50);
        // An item that is present but not a number becomes 0, not the default of 6. Only a missing
        // item keeps its default, as the next row shows for the width and height.
        QTest::newRow("letter-gives-0") << "a,10,50,50" << QRect(0, 10, 50, 50);
        QTest::newRow("missing-items-keep-the-defaults") << "20,30" << QRect(20, 30, 88, 88);
        QTest::newRow("negative-left") << "-40,6,88,88" << QRect(-40, 6, 88, 88);
    }
    void faceRectangleList() {
        QFETCH(QString, value);
        QFETCH(QRect, expected);
        WriteSettings(QStringLiteral("[Clock]\nFacePos=") + value + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(QRect(form->FaceLeft, form->FaceTop, form->FaceWidth, form->FaceHeight), expected);
    }

    void elementList_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("expected");
        // 16711680 is FF0000 hex, which is blue because red is in the lowest byte. The second
        // colour and both colour indexes are missing from the line and keep 255, 9 and 9.
        QTest::newRow("hour-hand-colour-alone")
            << "HourHand=16711680" << int(eiHourHand) << QList<int>{clBlue, 255, 9, 9};
        QTest::newRow("digit-display-key-has-no-blank")
            << "DigitDisplay=65280,65280,10,10" << int(eiDigitDisplay)
            << QList<int>{clLime, clLime, 10, 10};
        // Two commas in a row do not make an empty item, so the 3 moves up into the second colour
        // and the indexes keep 9 and 9. Negative numbers such as -9 stand for system colours.
        QTest::newRow("system-colour-and-empty-item")
            << "DateText=-9,,3" << int(eiDateText) << QList<int>{clWindowText, 3, 9, 9};
    }
    void elementList() {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(QList<int>, expected);
        WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        const TScreenElement& element = form->Elements[index];
        // The inner parentheses keep the commas of the braced list from being taken as separators
        // between the macro's arguments.
        QCOMPARE(
            (QList<int>{element.Color, element.Color2, element.ColorIndex, element.ColorIndex2}),
            expected);
        // The other elements keep their defaults.
        QCOMPARE(form->Elements[eiSecondHand].Color, clYellow);
    }

    void fontStyle_data() {
        // The style is a sum of bits. Reading keeps bold, italic and underline and drops
        // strike-out, which is 8: a stored 8 gives 0 and a stored 15 gives 7. Numbers may also be
        // written in hex with 0x.
        QTest::addColumn<QString>("line");
        QTest::addColumn<uint>("timeStyle");
        QTest::addColumn<uint>("dateStyle");
        QTest::newRow("time-3-bold-italic") << "TimeFontStyle=3" << uint(fsBold | fsItalic) << 0u;
        QTest::newRow("time-8-strike-out-not-stored") << "TimeFontStyle=8" << 0u << 0u;
        QTest::newRow("time-15-all-but-strike-out")
            << "TimeFontStyle=15" << uint(fsBold | fsItalic | fsUnderline) << 0u;
        QTest::newRow("date-0x4-underline") << "DateFontStyle=0x4" << 0u << uint(fsUnderline);
        // A style that is not a number reads as 0, so the font becomes regular.
        QTest::newRow("not-a-number-regular") << "TimeFontStyle=bold" << 0u << 0u;
    }
    void fontStyle() {
        QFETCH(QString, line);
        QFETCH(uint, timeStyle);
        QFETCH(uint, dateStyle);
        WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->TimeLabel.Font.Style, timeStyle);
        QCOMPARE(form->DateLabel.Font.Style, dateStyle);
    }

    void flagsAndStyle_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("showDate");
        QTest::addColumn<int>("style");
        // A row sets one key and expects the defaults for the rest, so a key that reached the
        // wrong field would show in another column.
        QTest::newRow("always-on-top-0") << "AlwaysOnTop=0" << false << true << true << 0;
        QTest::newRow("always-on-top-0x0") << "AlwaysOnTop=0x0" << false << true << true << 0;
        // Text that is not a number leaves the default, which is true for this flag. It is not
        // read as 0, which would switch the flag off.
        QTest::newRow("always-on-top-not-a-number-default")
            << "AlwaysOnTop=no" << true << true << true << 0;
        QTest::newRow("always-on-top-2-true") << "AlwaysOnTop=2" << true << true << true << 0;
        QTest::newRow("title-bar-0") << "ShowTitleBar=0" << true << false << true << 0;
        QTest::newRow("show-date-0") << "ShowDate=0" << true << true << false << 0;
        QTest::newRow("style-1-digital") << "Style=1" << true << true << true << int(csDigital);
        QTest::newRow("style-0x2-vcr") << "Style=0x2" << true << true << true << int(csVCR);
        QTest::newRow("style-not-a-number-analog") << "Style=x" << true << true << true << 0;
        // The style is not checked against the known ones: 3 lies beyond csVCR, which is 2, and is
        // kept as it stands.
        QTest::newRow("style-3-kept") << "Style=3" << true << true << true << 3;
    }
    void flagsAndStyle() {
        QFETCH(QString, line);
        QFETCH(bool, onTop);
        QFETCH(bool, titleBar);
        QFETCH(bool, showDate);
        QFETCH(int, style);
        WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->StaysOnTop(), onTop);
        QCOMPARE(form->TitleBarVisible(), titleBar);
        QCOMPARE(form->ShowDate, showDate);
        QCOMPARE(int(form->ClockStyle), style);
        // The window is sized after the title bar has been read.
        QCOMPARE(form->height(), titleBar ? 120 : 100);
    }

    void alarmTextsFallBackEachOnItsOwn_data() {
        // The time and the date are read separately: a bad time becomes noon while a good date
        // beside it is kept, and a bad date becomes NeverDateTime while the time is kept. An empty
        // timeFormat leaves the current format in place.
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("expectedTime");
        QTest::addColumn<double>("expectedDate");
        QTest::addColumn<QString>("timeFormat");
        const double morning = EncodeTime(7, 30, 0);
        const double christmasEve = EncodeDate(2026, 12, 24);
        // Written under a 24-hour locale, read under a 12-hour one.
        QTest::newRow("24-hour-time-after-a-locale-change")
            << "22:20:30"
            << "12/24/26" << EncodeTime(22, 20, 30) << christmasEve << "%I:%M:%S %p";
        QTest::newRow("12-hour-time-in-a-12-hour-locale")
            << "10:20:30 PM"
            << "12/24/26" << EncodeTime(22, 20, 30) << christmasEve << "%I:%M:%S %p";
        // The form with hours above 12 is accepted in a 12-hour locale, but its parts are still
        // checked. 99 minutes is out of range, so the time falls back to noon.
        QTest::newRow("bad-time-in-a-12-hour-locale")
            << "22:99:30"
            << "12/24/26" << 0.5 << christmasEve << "%I:%M:%S %p";
        QTest::newRow("both-good") << "07:30:00"
                                   << "12/24/26" << morning << christmasEve << QString();
        QTest::newRow("bad-time") << "25:99:00"
                                  << "12/24/26" << 0.5 << christmasEve << QString();
        // The month comes first in the date text, so 13 is no valid month.
        QTest::newRow("bad-date") << "07:30:00"
                                  << "13/45/26" << morning << NeverDateTime << QString();
        QTest::newRow("both-bad") << "noon"
                                  << "never" << 0.5 << NeverDateTime << QString();
        // The short date format has a two-digit year, so year 1 is written as 01.
        QTest::newRow("text-of-never-reads-as-never")
            << "07:30:00" << DateToStr(NeverDateTime) << morning << NeverDateTime << QString();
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
        // The time format is shared by the whole program. The guard puts it back even when a
        // failed QCOMPARE leaves the function early, so later tests don't inherit the 12-hour
        // format.
        const auto restoreFormat = qScopeGuard([&] { SetLongTimeFormat(savedFormat); });
        if (!timeFormat.isEmpty())
            SetLongTimeFormat(timeFormat);
        const auto form = std::make_unique<TClockForm>();
        // Values other than the fallbacks, so that keeping them would show.
        form->AlarmTime = EncodeTime(6, 0, 0);
        form->AlarmTriggeredOn = EncodeDate(2020, 1, 1);
        WriteSettings(
            QStringLiteral("[Clock]\nAlarmStatus=1\nAlarmMessage=Wake up\n"
                           "AlarmSound=/tmp/bell.wav\nAlarmTime=%1\nAlarmTriggeredOn=%2\n")
                .arg(time, date));
        LoadSettings(*form);
        QCOMPARE(form->AlarmTime, expectedTime);
        QCOMPARE(form->AlarmTriggeredOn, expectedDate);
        // The other alarm keys must be read whether or not the time and date could be.
        QVERIFY(form->AlarmStatus);
        QCOMPARE(form->AlarmMessage, QStringLiteral("Wake up"));
        QCOMPARE(form->AlarmSound, QStringLiteral("/tmp/bell.wav"));
    }

    void everyKeyRoundTrips() {
        auto form = std::make_unique<TClockForm>();
        // The position must lie at least 30 pixels inside the far edges of the screen, or the next
        // start would reset it to 0.
        form->move(140, 160);
        // A real picture, so that the next start loads it and keeps its name.
        const QString picture = ConfigHome->filePath(QStringLiteral("My Pictures/face 1.png"));
        // Saving an image does not create missing folders. The blanks in the folder and file names
        // check that a path is stored as one value.
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QImage face(120, 90, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        QVERIFY(face.save(picture));
        form->Background = picture;
        form->ClockStyle = csVCR;
        form->ShowDate = false;
        form->SetStaysOnTop(false);
        form->TitleBar->hide();
        form->FaceLeft = -5;
        form->FaceTop = 7;
        form->FaceWidth = 60;
        form->FaceHeight = 61;
        form->DateLeft = 11;
        form->DateTop = 12;
        form->DateWidth = 40;
        form->DateHeight = 13;
        // The element's name is passed through unchanged; the colours and indexes are the parts
        // that are stored.
        form->Elements[eiMinuteHand] = {form->Elements[eiMinuteHand].Name, clNavy, clHighlight, 4,
                                        14};
        // Strike-out is set on purpose: the full sum is 15, but the file must hold 7 and the next
        // form must come back without it. The size is 27 * 72 / 96 = 20.25, stored as 20.
        form->TimeLabel.Font = TFont{QStringLiteral("Liberation Serif"), -27,
                                     fsBold | fsItalic | fsUnderline | fsStrikeOut, clBlack};
        // The height of 11 pixels survives the rounding: 11 * 72 / 96 = 8.25 is stored as 8, and 8
        // * 96 / 72 = 10.67 reads back as 11.
        form->DateLabel.Font = TFont{QStringLiteral("DejaVu Sans"), -11, fsItalic, clBlack};
        form->AlarmStatus = true;
        // The comma checks that a message is not split into items as the number lists are.
        form->AlarmMessage = QStringLiteral("Tea, then the post");
        form->AlarmSound = QStringLiteral("/usr/share/sounds/bell.wav");
        form->AlarmTime = EncodeTime(17, 45, 10);
        form->AlarmTriggeredOn = EncodeDate(2026, 3, 9);
        SaveSettings(*form);
        const TKeyValues values = SectionValues(ReadSettings(), QStringLiteral("Clock"));
        QCOMPARE(Value(values, QStringLiteral("TimeFontStyle")), QStringLiteral("7"));
        QCOMPARE(Value(values, QStringLiteral("TimeFontSize")), QStringLiteral("20"));
        QCOMPARE(Value(values, QStringLiteral("MinuteHand")), QStringLiteral("8388608,-14,4,14"));

        // The new form is built, and so reads the file, before the assignment destroys the old
        // one.
        form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), QPoint(140, 160));
        QCOMPARE(form->Background, picture);
        QCOMPARE(form->ClockStyle, csVCR);
        QVERIFY(!form->ShowDate);
        QVERIFY(!form->StaysOnTop());
        QVERIFY(!form->TitleBarVisible());
        QCOMPARE(QRect(form->FaceLeft, form->FaceTop, form->FaceWidth, form->FaceHeight),
                 QRect(-5, 7, 60, 61));
        QCOMPARE(QRect(form->DateLeft, form->DateTop, form->DateWidth, form->DateHeight),
                 QRect(11, 12, 40, 13));
        const TScreenElement& minute = form->Elements[eiMinuteHand];
        QCOMPARE((QList<int>{minute.Color, minute.Color2, minute.ColorIndex, minute.ColorIndex2}),
                 (QList<int>{clNavy, clHighlight, 4, 14}));
        QCOMPARE(form->TimeLabel.Font.Name, QStringLiteral("Liberation Serif"));
        QCOMPARE(form->TimeLabel.Font.Size(), 20);
        QCOMPARE(form->TimeLabel.Font.Style, TFontStyles(fsBold | fsItalic | fsUnderline));
        QCOMPARE(form->DateLabel.Font.Name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(form->DateLabel.Font.Height, -11);
        QCOMPARE(form->DateLabel.Font.Style, TFontStyles(fsItalic));
        QVERIFY(form->AlarmStatus);
        QCOMPARE(form->AlarmMessage, QStringLiteral("Tea, then the post"));
        QCOMPARE(form->AlarmSound, QStringLiteral("/usr/share/sounds/bell.wav"));
        QCOMPARE(form->AlarmTime, EncodeTime(17, 45, 10));
        QCOMPARE(form->AlarmTriggeredOn, EncodeDate(2026, 3, 9));
    }

    // Names are bytes: a face picture and a sound whose names are not UTF-8 load, and their names
    // survive a save byte for byte.
    void fileNamesThatAreNotUtf8Survive() {
        QImage face(120, 90, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        // The picture is encoded in memory because TRawNameFile is given the content as bytes
        // together with the raw name.
        QByteArray bmp;
        QBuffer buffer(&bmp);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && face.save(&buffer, "BMP"));
        // The byte E9 followed by an ASCII character is not valid UTF-8, so a name that went
        // through a UTF-8 conversion would no longer match the file on disk.
        const TRawNameFile picture(ConfigHome->path(), "caf\xe9.bmp", bmp);
        const TRawNameFile sound(ConfigHome->path(), "cloche \xe9t\xe9.wav", "RIFF");
        QVERIFY(picture.IsWritten() && sound.IsWritten());
        const QByteArray pictureName = FileNameToBytes(picture.Name());
        const QByteArray soundName = FileNameToBytes(sound.Name());
        QVERIFY(QDir().mkpath(GetSettingsDir()));
        {
            // The bytes are written directly because WriteSettings converts its text to UTF-8 and
            // could not put a lone E9 byte into the file. The braces close the file, and so flush
            // it, before the form reads it.
            QFile file(GetSettingsFileName());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[Clock]\nBackground=" + pictureName + "\nAlarmSound=" + soundName + "\n");
        }

        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->Background, picture.Name());
        // The size shows that the picture was really opened under this name and not merely that
        // the name was kept.
        QCOMPARE(form->OriginalImage->Picture.size(), QSize(120, 90));
        QCOMPARE(form->AlarmSound, sound.Name());
        SaveSettings(*form);
        QFile file(GetSettingsFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are compared, since ReadSettings would replace the invalid ones while
        // decoding. The line breaks on both sides of the searched text make sure that the whole
        // line matches.
        const QByteArray saved = file.readAll();
        QVERIFY(saved.contains("\nBackground=" + pictureName + "\n"));
        QVERIFY(saved.contains("\nAlarmSound=" + soundName + "\n"));
    }

    void windowsFileSelectorIsReadButNeverWritten() {
        WriteSettings(QStringLiteral("[Clock]\nWindowsFileSelector=1\n"));
        const auto form = std::make_unique<TClockForm>();
        QVERIFY(form->WindowsFileSelector);
        // The field now differs from the file, so a save that wrote this key would turn the stored
        // 1 into something else.
        form->WindowsFileSelector = false;
        SaveSettings(*form);
        // The second save works on the file left by the first, so the key has to survive a
        // rewritten file too.
        SaveSettings(*form);
        QCOMPARE(Value(SectionValues(ReadSettings(), QStringLiteral("Clock")),
                       QStringLiteral("WindowsFileSelector")),
                 QStringLiteral("1"));
    }

    void otherProgramsSectionsSurviveASave() {
        // The text covers what a save could easily lose: a comment ahead of the first section,
        // sections on both sides of "Clock", an unknown key inside it, and a line that is not a
        // key and value at all.
        const QString before = QStringLiteral("; shared by the suite\n"
                                              "[File Browser]\n"
                                              "Location1=Home|/home/user|*.*\n"
                                              "[Clock]\n"
                                              "Style=1\n"
                                              "Colour Scheme=kept too\n"
                                              "[File Viewer]\n"
                                              "Font=Mono\n"
                                              "odd line without an equals sign\n");
        WriteSettings(before);
        const auto form = std::make_unique<TClockForm>();
        SaveSettings(*form);
        const QString after = ReadSettings();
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
            // Permissions do not stop the superuser, so the save would succeed and no message
            // would come.
            if (geteuid() == 0)
                QSKIP("the superuser writes into a read-only folder");
            // The file has to be in place before the folder loses its write permission. Only the
            // folder is changed; a save is expected to fail because of it and to leave the old
            // file as it was.
            WriteSettings(oldContent);
            QFile::setPermissions(QFileInfo(GetSettingsFileName()).path(),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            // A regular file stands where the path needs a folder, so the settings folder cannot
            // be created, whatever the user's rights.
            const QString blocker = ConfigHome->filePath(QStringLiteral("regular-file"));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            qputenv("XDG_CONFIG_HOME", (blocker + QStringLiteral("/config")).toLocal8Bit());
        }
        const auto form = std::make_unique<TClockForm>();
        SaveSettings(*form);
        // The name is asked for after the variable was changed, so it is the path that the save
        // tried and the message must contain.
        const QString fileName = GetSettingsFileName();
        // Write permission comes back before the first check, because a failed check leaves the
        // function and the temporary folder could then not be removed.
        if (readOnlyFolder)
            QFile::setPermissions(QFileInfo(fileName).path(), QFileDevice::ReadOwner |
                                                                  QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner);
        // Comparing the whole list also fails on a second message for the same save.
        QCOMPARE(Messages, QStringList{QStringLiteral("Unable to write to ") + fileName});
        // The expected message is taken out here, or cleanup would report it as a fault.
        Messages.clear();
        if (readOnlyFolder)
            QCOMPARE(ReadSettings(), oldContent);
        else
            QVERIFY(!QFile::exists(fileName));
    }

    void closingTheWindowSaves() {
        const auto form = std::make_unique<TClockForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The style is changed in memory after the form has loaded, and the test never calls
        // SaveSettings itself, so the stored 1 can come only from closing the window.
        form->ClockStyle = csDigital;
        form->Close1Click();
        QVERIFY(!form->isVisible());
        QCOMPARE(
            Value(SectionValues(ReadSettings(), QStringLiteral("Clock")), QStringLiteral("Style")),
            QStringLiteral("1"));
    }

private:
    // The text replaces any earlier content, and the file is closed on return, so a form made next
    // sees all of it. A failed QVERIFY here records the failure but returns only from this helper,
    // not from the test that called it.
    void WriteSettings(const QString& text) {
        const QString fileName = GetSettingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString ReadSettings() {
        QFile file(GetSettingsFileName());
        // A file that can't be opened gives an empty text, so a lookup in it ends in "<missing>"
        // and the caller's comparison fails.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    // Owns the folder of the running test, which lasts until init replaces it for the next one.
    std::unique_ptr<QTemporaryDir> ConfigHome;
    // Texts of the errors reported since init, in the order in which they came.
    QStringList Messages;
};

// The macro also creates the application object, which must exist before a form is made or the
// primary screen is asked for. The include after it is needed because the class with Q_OBJECT is
// declared in a source file, not in a header.
QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
