// Tests of the clock window with its settings file: the window placed, styled and sized as read,
// and everything it shows saved and restored.
#include "clock/Clock1.h"
#include "common/Errors.h"
#include "common/SettingsHome.h"
#include "common/Utils.h"
#include "face/SettingsFile.h"
#include "platform/DateTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>

class TestClockSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        SetErrorMessageSink([this](const QString&, const QString& text) { Messages.append(text); });
    }

    void init() {
        Home = std::make_unique<TSettingsHome>();
        QVERIFY(Home->IsValid());
        Messages.clear();
    }

    void cleanup() {
        // Every test that expects a message takes it out; anything left is a fault.
        QCOMPARE(Messages, QStringList());
    }

    void noFileGivesTheDefaults() {
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), QPoint(53, 50));
        QCOMPARE(form->Settings.ClockStyle, csAnalog);
        QVERIFY(form->Settings.ShowDate);
        QVERIFY(form->TitleBarVisible());
        QVERIFY(form->StaysOnTop());
        QCOMPARE(QRect(form->Settings.FaceLeft, form->Settings.FaceTop, form->Settings.FaceWidth,
                       form->Settings.FaceHeight),
                 QRect(6, 6, 88, 88));
        QCOMPARE(form->Settings.TimeFont.Name, QStringLiteral("Arial"));
        QCOMPARE(form->Settings.TimeFont.Height, -16);
        QCOMPARE(form->Settings.TimeFont.Style, TFontStyles(0));
        QCOMPARE(form->Settings.AlarmTime, 0.5);
        QCOMPARE(form->Settings.AlarmTriggeredOn, NeverDateTime);
        QVERIFY(!QFile::exists(GetSettingsFileName()));
    }

    void windowPosition_data() {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("beyond-both-edges") << QStringLiteral("WindowPos=%1,%2")
                                                  .arg(screen.width() + 5000)
                                                  .arg(screen.height() + 5000)
                                           << QPoint(0, 0);
        QTest::newRow("twenty-nine-pixels-from-the-edges")
            << QStringLiteral("WindowPos=%1,%2").arg(screen.width() - 29).arg(screen.height() - 29)
            << QPoint(0, 0);
        QTest::newRow("thirty-pixels-from-the-edges")
            << QStringLiteral("WindowPos=%1,%2").arg(screen.width() - 30).arg(screen.height() - 30)
            << QPoint(screen.width() - 30, screen.height() - 30);
        QTest::newRow("only-the-top-beyond")
            << QStringLiteral("WindowPos=40,%1").arg(screen.height()) << QPoint(40, 0);
        QTest::newRow("negative-left-kept") << "WindowPos=-200,10" << QPoint(-200, 10);
        QTest::newRow("left-alone-keeps-the-top") << "WindowPos=120" << QPoint(120, 50);
    }
    void windowPosition() {
        QFETCH(QString, line);
        QFETCH(QPoint, expected);
        WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), expected);
    }

    void flagsAndStyle_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("showDate");
        QTest::addColumn<int>("style");
        QTest::newRow("always-on-top-0") << "AlwaysOnTop=0" << false << true << true << 0;
        QTest::newRow("always-on-top-0x0") << "AlwaysOnTop=0x0" << false << true << true << 0;
        QTest::newRow("always-on-top-not-a-number-default")
            << "AlwaysOnTop=no" << true << true << true << 0;
        QTest::newRow("always-on-top-2-true") << "AlwaysOnTop=2" << true << true << true << 0;
        QTest::newRow("title-bar-0") << "ShowTitleBar=0" << true << false << true << 0;
        QTest::newRow("show-date-0") << "ShowDate=0" << true << true << false << 0;
        QTest::newRow("style-1-digital") << "Style=1" << true << true << true << int(csDigital);
        QTest::newRow("style-0x2-vcr") << "Style=0x2" << true << true << true << int(csVCR);
        QTest::newRow("style-not-a-number-analog") << "Style=x" << true << true << true << 0;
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
        QCOMPARE(form->Settings.ShowDate, showDate);
        QCOMPARE(int(form->Settings.ClockStyle), style);
        // The window is sized after the title bar has been read.
        QCOMPARE(form->height(), titleBar ? 120 : 100);
    }

    void everyKeyRoundTrips() {
        auto form = std::make_unique<TClockForm>();
        form->move(140, 160);
        // A real picture, so that the next start loads it and keeps its name.
        const QString picture = Home->FilePath(QStringLiteral("My Pictures/face 1.png"));
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QImage face(120, 90, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        QVERIFY(face.save(picture));
        form->Settings.Background = picture;
        form->Settings.ClockStyle = csVCR;
        form->Settings.ShowDate = false;
        form->SetStaysOnTop(false);
        form->TitleBar->hide();
        form->Settings.FaceLeft = -5;
        form->Settings.FaceTop = 7;
        form->Settings.FaceWidth = 60;
        form->Settings.FaceHeight = 61;
        form->Settings.DateLeft = 11;
        form->Settings.DateTop = 12;
        form->Settings.DateWidth = 40;
        form->Settings.DateHeight = 13;
        form->Settings.Elements[eiMinuteHand] = {form->Settings.Elements[eiMinuteHand].Name, clNavy,
                                                 clHighlight, 4, 14};
        form->Settings.TimeFont = TFont{QStringLiteral("Liberation Serif"), -27,
                                        fsBold | fsItalic | fsUnderline | fsStrikeOut, clBlack};
        form->Settings.DateFont = TFont{QStringLiteral("DejaVu Sans"), -11, fsItalic, clBlack};
        form->Settings.AlarmStatus = true;
        form->Settings.AlarmMessage = QStringLiteral("Tea, then the post");
        form->Settings.AlarmSound = QStringLiteral("/usr/share/sounds/bell.wav");
        form->Settings.AlarmTime = EncodeTime(17, 45, 10);
        form->Settings.AlarmTriggeredOn = EncodeDate(2026, 3, 9);
        SaveClockSettings(*form);
        const TKeyValues values = SectionValues(Home->ReadSettings(), QStringLiteral("Clock"));
        QCOMPARE(Value(values, QStringLiteral("TimeFontStyle")), QStringLiteral("7"));
        QCOMPARE(Value(values, QStringLiteral("TimeFontSize")), QStringLiteral("20"));
        QCOMPARE(Value(values, QStringLiteral("MinuteHand")), QStringLiteral("8388608,-14,4,14"));

        form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), QPoint(140, 160));
        QCOMPARE(form->Settings.Background, picture);
        QCOMPARE(form->Settings.ClockStyle, csVCR);
        QVERIFY(!form->Settings.ShowDate);
        QVERIFY(!form->StaysOnTop());
        QVERIFY(!form->TitleBarVisible());
        QCOMPARE(QRect(form->Settings.FaceLeft, form->Settings.FaceTop, form->Settings.FaceWidth,
                       form->Settings.FaceHeight),
                 QRect(-5, 7, 60, 61));
        QCOMPARE(QRect(form->Settings.DateLeft, form->Settings.DateTop, form->Settings.DateWidth,
                       form->Settings.DateHeight),
                 QRect(11, 12, 40, 13));
        const TScreenElement& minute = form->Settings.Elements[eiMinuteHand];
        QCOMPARE((QList<int>{minute.Color, minute.Color2, minute.ColorIndex, minute.ColorIndex2}),
                 (QList<int>{clNavy, clHighlight, 4, 14}));
        QCOMPARE(form->Settings.TimeFont.Name, QStringLiteral("Liberation Serif"));
        QCOMPARE(form->Settings.TimeFont.Size(), 20);
        QCOMPARE(form->Settings.TimeFont.Style, TFontStyles(fsBold | fsItalic | fsUnderline));
        QCOMPARE(form->Settings.DateFont.Name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(form->Settings.DateFont.Height, -11);
        QCOMPARE(form->Settings.DateFont.Style, TFontStyles(fsItalic));
        QVERIFY(form->Settings.AlarmStatus);
        QCOMPARE(form->Settings.AlarmMessage, QStringLiteral("Tea, then the post"));
        QCOMPARE(form->Settings.AlarmSound, QStringLiteral("/usr/share/sounds/bell.wav"));
        QCOMPARE(form->Settings.AlarmTime, EncodeTime(17, 45, 10));
        QCOMPARE(form->Settings.AlarmTriggeredOn, EncodeDate(2026, 3, 9));
    }

    void closingTheWindowSaves() {
        const auto form = std::make_unique<TClockForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->Settings.ClockStyle = csDigital;
        form->Close1Click();
        QVERIFY(!form->isVisible());
        QCOMPARE(Value(SectionValues(Home->ReadSettings(), QStringLiteral("Clock")),
                       QStringLiteral("Style")),
                 QStringLiteral("1"));
    }

private:
    void WriteSettings(const QString& text) { QVERIFY(Home->WriteSettings(text)); }

    std::unique_ptr<TSettingsHome> Home;
    QStringList Messages;
};

QTEST_MAIN(TestClockSettings)
#include "tst_clocksettings.moc"
