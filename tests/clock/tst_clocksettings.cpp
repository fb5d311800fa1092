// Tests of the clock window with its settings file: the window placed, styled and sized as read,
// and everything it shows saved and restored.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "messages/Errors.h"
#include "platform/Utils.h"
#include "settings/SettingsFile.h"
#include "support/ClockFormParts.h"
#include "support/SettingsHome.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QTest>

#include <memory>

class TestClockSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nothing here expects a message: any error the window reports is a fault.
    void init() {
        Messages.clear();
        SetErrorMessageSink([this](const QString&, const QString& text) { Messages.append(text); });
        Home = std::make_unique<TSettingsHome>();
    }
    void cleanup() { QCOMPARE(Messages, QStringList()); }

    void noFileGivesTheDefaults() {
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), QPoint(53, 50));
        QCOMPARE(form->Settings().ClockStyle, csAnalog);
        QVERIFY(form->Settings().ShowDate);
        QVERIFY(form->TitleBarVisible());
        QVERIFY(form->StaysOnTop());
        QCOMPARE(QRect(form->Settings().FaceLeft, form->Settings().FaceTop,
                       form->Settings().FaceWidth, form->Settings().FaceHeight),
                 QRect(6, 6, 88, 88));
        QCOMPARE(form->Settings().TimeFont.Name, QStringLiteral("Arial"));
        QCOMPARE(form->Settings().TimeFont.Height, -16);
        QCOMPARE(form->Settings().TimeFont.Style, TFontStyles(0));
        QCOMPARE(form->Settings().AlarmTime, 0.5);
        QCOMPARE(form->Settings().AlarmTriggeredOn, NeverDateTime);
        QVERIFY(!QFile::exists(GetSettingsFileName()));
    }

    // The reading rules are the settings file's; the window takes what was read.
    void windowPosition_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("beyond-both-edges") << "WindowPos=50000,50000" << QPoint(0, 0);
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

    // The window takes its style and its title bar as read, and is sized after the title bar.
    void windowStyle_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("normal-window") << "AlwaysOnTop=0" << false << true;
        QTest::newRow("no-title-bar") << "ShowTitleBar=0" << true << false;
        QTest::newRow("neither") << "AlwaysOnTop=0\nShowTitleBar=0" << false << false;
    }
    void windowStyle() {
        QFETCH(QString, line);
        QFETCH(bool, onTop);
        QFETCH(bool, titleBar);
        WriteSettings(QStringLiteral("[Clock]\n") + line + QLatin1Char('\n'));
        const auto form = std::make_unique<TClockForm>();
        QCOMPARE(form->StaysOnTop(), onTop);
        QCOMPARE(form->TitleBarVisible(), titleBar);
        QCOMPARE(form->height(), titleBar ? 120 : 100);
    }

    // Every key's round trip is the settings file's; the window keeps its own state and picture.
    void windowStateRoundTrips() {
        auto form = std::make_unique<TClockForm>();
        form->move(140, 160);
        // A real picture, so that the next start loads it and keeps its name.
        const QString picture = Home->FilePath(QStringLiteral("My Pictures/face 1.png"));
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QImage face(120, 90, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        QVERIFY(face.save(picture));
        ChangeSettings(*form, [&](TClockSettings& settings) {
            settings.Background = picture;
            settings.ClockStyle = csVCR;
        });
        form->SetStaysOnTop(false);
        Control<QAction>(*form, "TitleBar1")->trigger();
        SaveClockSettings(*form);

        form = std::make_unique<TClockForm>();
        QCOMPARE(form->pos(), QPoint(140, 160));
        QCOMPARE(form->Settings().Background, picture);
        QCOMPARE(form->Picture().size(), QSize(120, 90));
        QCOMPARE(form->Settings().ClockStyle, csVCR);
        QVERIFY(!form->StaysOnTop());
        QVERIFY(!form->TitleBarVisible());
        QCOMPARE(form->size(), QSize(120, 90));
    }

    void closingTheWindowSaves() {
        const auto form = std::make_unique<TClockForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        ChangeSettings(*form, [](TClockSettings& settings) { settings.ClockStyle = csDigital; });
        Control<QAction>(*form, "Close1")->trigger();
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
