// Tests of the clock window: geometry, defaults, menu, dragging, title bar colours and the
// Preferences run from the menu.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "controls/KelSpeed.h"
#include "dialogs/Clock2.h"
#include "face/ClockFace.h"
#include "face/FaceImage.h"
#include "messages/Alert.h"
#include "messages/DialogHook.h"
#include "platform/DateTime.h"
#include "support/ClockFormParts.h"
#include "support/DialogDriver.h"
#include "support/SettingsHome.h"
#include "widgets/MultiImage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Runs a live clock window under a fixed time and a throwaway settings home, and checks it from
// outside: by its public methods, by actions and controls looked up by name, and by synthetic
// mouse and key events. The fixture builds home, time source and window in that order before a
// case and drops the window first afterwards. Dialogs run modally from the call that opens them,
// so a case queues its answer with TNextAnswer beforehand; the answer runs inside the open dialog
// and has to close it before the case can go on. Cases that need another time replace the source
// and call TimerUpdate themselves instead of waiting for the timer.
QList<QAction*> VisibleItems(QMenu* menu) {
    QList<QAction*> items;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            items.append(action);
    return items;
}

} // namespace

// Qt Test runs the private slots as cases, and a slot ending in _data supplies the rows of the
// case it is named after. init and cleanup run around each row as well, so no row sees the window
// or settings of the one before.
class TestClockForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Closing the window saves; every case starts from no settings file.
        Home = std::make_unique<TSettingsHome>();
        // The source has to be in place before the window is built: defaultsFromTheBuiltInPicture
        // expects the date caption of 22 December 2026 without ever calling TimerUpdate.
        SetClockSource([] { return EncodeDate(2026, 12, 22) + EncodeTime(3, 0, 0); });
        Form = std::make_unique<TClockForm>();
    }
    void cleanup() {
        // The window goes first, while the settings home and the fixed time it works with still
        // exist. Clearing the source last keeps this case's time from reaching the next one.
        Form.reset();
        Home.reset();
        SetClockSource({});
    }

    void defaultsFromTheBuiltInPicture() {
        const TClockSettings& settings = Form->Settings();
        QCOMPARE(Form->Picture().size(), QSize(100, 100));
        QCOMPARE(
            QRect(settings.FaceLeft, settings.FaceTop, settings.FaceWidth, settings.FaceHeight),
            QRect(6, 6, 88, 88));
        QImage picture = Form->Picture();
        TCanvas canvas(picture);
        canvas.Font = settings.DateFont;
        // The corner is fixed but the size is measured, since the extent of a text depends on the
        // fonts of the machine. The space that ends the sample text counts towards the width, so
        // the sample must be kept exactly.
        QCOMPARE(
            QRect(settings.DateLeft, settings.DateTop, settings.DateWidth, settings.DateHeight),
            QRect(QPoint(3, 84), canvas.TextExtent(QStringLiteral("18/88/88 "))));
        QCOMPARE(settings.Elements[1].Name, QStringLiteral("MinuteHand"));
        QCOMPARE(settings.Elements[4].Color, 0xC0C0C0);
        QCOMPARE(settings.Elements[4].ColorIndex, 9);
        QCOMPARE(settings.ClockStyle, csAnalog);
        QVERIFY(settings.ShowDate);
        QCOMPARE(settings.AlarmTriggeredOn, -693593.0);
        QCOMPARE(settings.AlarmTime, 0.5);
        QCOMPARE(Form->DateCaption(), DateToStr(EncodeDate(2026, 12, 22)));
        QVERIFY(TickTimer(*Form)->isActive());
    }

    // Each tick sets the next one just after the coming second, wherever in its second it ran.
    void ticksJustAfterTheSecond_data() {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<int>("delay");
        // The delay is 1002 minus the millisecond, which lands the tick 2 ms into the next second:
        // from 500, 502 ms more makes 1002. A tick at 0 waits 1002 and not 2, so the same second
        // is not drawn twice.
        QTest::newRow("on the second") << 0 << 1002;
        QTest::newRow("on time") << 2 << 1000;
        QTest::newRow("half late") << 500 << 502;
        QTest::newRow("last millisecond") << 999 << 3;
    }
    void ticksJustAfterTheSecond() {
        QFETCH(int, millisecond);
        QFETCH(int, delay);
        // Captured by value because the source stays installed after this method returns, until
        // cleanup clears it, and the window is destroyed before that.
        SetClockSource([=] { return EncodeDate(2026, 12, 22) + EncodeTime(3, 0, 5, millisecond); });
        Form->TimerUpdate();
        QCOMPARE(TickTimer(*Form)->interval(), delay);
        // Qt lets a coarse timer be off by up to 5 percent, which for 1000 ms is 50 ms, far more
        // than the 2 ms of margin. Such a tick could come before the second has changed.
        QCOMPARE(TickTimer(*Form)->timerType(), Qt::PreciseTimer);
        QVERIFY(TickTimer(*Form)->isActive());
    }

    void windowSizeAndPlace() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QCOMPARE(Form->pos(), QPoint(53, 50));
        // The 100 by 100 picture plus the 20 pixels of the title bar above it.
        QCOMPARE(Form->size(), QSize(100, 120));
        QCOMPARE(Form->windowTitle(), QStringLiteral("Pellarix Clock"));
        QVERIFY(Form->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(Form->StaysOnTop());
        QCOMPARE(Control<QFrame>(*Form, "TitleBar")->geometry(), QRect(0, 0, 100, 20));
        QCOMPARE(Control<TKelSpeedButton>(*Form, "MenuButton")->geometry(), QRect(2, 2, 13, 13));
    }

    void titleBarToggleKeepsTheTopLeft() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        const QPoint topLeft = Form->pos();
        // The window's coordinates include the title bar, so y 70 is row 50 of the picture. Once
        // the bar is gone the same spot is at y 50, which the second double click uses.
        QTest::mouseDClick(Form.get(), Qt::LeftButton, {}, QPoint(50, 70));
        QVERIFY(!Form->TitleBarVisible());
        QCOMPARE(Form->size(), QSize(100, 100));
        QCOMPARE(Form->pos(), topLeft);
        QTest::mouseDClick(Form.get(), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(Form->TitleBarVisible());
        QCOMPARE(Form->size(), QSize(100, 120));
        QCOMPARE(Form->pos(), topLeft);

        // A double click on the title bar itself does nothing.
        QTest::mouseDClick(Control<QFrame>(*Form, "TitleBar"), Qt::LeftButton, {}, QPoint(60, 10));
        QVERIFY(Form->TitleBarVisible());
    }

    void picturePaintsBelowTheTitleBar() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        const QImage face = Form->ShownFace();
        // QImage's comparison takes images of different formats as unequal, so the grab is
        // converted to RGB32 before it is compared. The copy below skips the 20 rows of the title
        // bar.
        const QImage shot = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(0, 20, 100, 100), face);
        Control<QAction>(*Form, "TitleBar1")->trigger();
        // Without the title bar the picture fills the window, so the whole grab is compared and a
        // leftover strip or a wrong window size would show up.
        const QImage bare = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bare, face);
    }

    // The face is composed straight into the window's buffer, tick by tick; what the screen shows
    // is the whole face drawn afresh.
    void windowShowsTheFullRedrawTickByTick() {
        // With x below 160 as red and y below 120 as green, no two pixels have the same colour.
        // Background put back from the wrong place after a hand has moved therefore differs from
        // the fresh drawing, which a plain fill would hide.
        QImage picture(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
        TClockSettings settings = Form->Settings();
        settings.ShowDate = true;
        settings.SetFaceRect(QRect(20, 10, 110, 100));
        // The date lies wholly inside the face, in rows 90 to 103 of the face's 10 to 109, so the
        // two have to be composed together when either one changes.
        settings.SetDateRect(QRect(30, 90, 60, 14));
        Form->ApplyPreferences(settings, picture);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));

        struct TStep {
            int Hour, Minute, Second;
            std::uint8_t Style;
        };
        // The order matters, as each step is drawn in the window that showed the one before. The
        // steps cover a single second, a jump of several minutes, the turn of midnight, a change
        // to each other style and ticks within a style, and the return to the hands.
        const TStep steps[] = {{3, 0, 0, csAnalog},    {3, 0, 1, csAnalog},  {3, 12, 59, csAnalog},
                               {23, 59, 59, csAnalog}, {0, 0, 0, csAnalog},  {0, 0, 1, csDigital},
                               {0, 0, 2, csDigital},   {0, 0, 3, csVCR},     {0, 0, 4, csVCR},
                               {0, 0, 5, csVCR},       {7, 42, 18, csAnalog}};
        for (const TStep& step : steps) {
            // Hour 23 belongs to the 22nd and all other steps to the 23rd, so the date text
            // changes on entering 23:59:59 and again at 0:00:00. The step is copied into the
            // source, which outlives this turn of the loop.
            SetClockSource([=] {
                return EncodeDate(2026, 12, step.Hour == 23 ? 22 : 23) +
                       EncodeTime(step.Hour, step.Minute, step.Second);
            });
            ChangeSettings(*Form,
                           [&](TClockSettings& changed) { changed.ClockStyle = step.Style; });
            // The tick comes after the style change, so it is the last thing to update the face.
            // Handling the events then delivers the paints still waiting, before the screen is
            // read.
            Form->TimerUpdate();
            QCoreApplication::processEvents();

            // A new drawing for each step carries nothing over from earlier ones, which makes it
            // the reference for the window's step by step composing. The blink state is read from
            // the window after its tick, since TimerUpdate flips it.
            TFaceDrawing fresh;
            fresh.Draw(Form->Picture(),
                       {settings.Elements, true, step.Style, QRect(20, 10, 110, 100),
                        QRect(30, 90, 60, 14), settings.TimeFont, settings.DateFont,
                        DateToStr(Now())},
                       FaceRatio(Form->Picture().size(), Form->devicePixelRatioF()), Time(),
                       Form->BlinkOn());
            // Read from the screen and not with grab(), which would make the widget paint itself
            // anew and so could hide an area that was never refreshed.
            const QImage shown = Form->screen()
                                     ->grabWindow(Form->winId())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32)
                                     .copy(0, 20, 160, 120);
            QCOMPARE(shown, fresh.Picture());
        }
    }

    void sizeClockWindowKeepsTenPixelsOnThePicture_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        // The picture is 100 pixels wide, so with a length of 88 the start is held between 10 - 88
        // = -78 and 100 - 10 = 90. At -79 the box would end at 9 and show nine pixels, so it moves
        // to -78; at 91 it would show columns 91 to 99, again nine, so it moves to 90.
        QTest::newRow("inside") << 6 << 88 << 6;
        QTest::newRow("far-left") << -200 << 88 << -78;
        QTest::newRow("ten-pixels-left") << -78 << 88 << -78;
        QTest::newRow("nine-pixels-left") << -79 << 88 << -78;
        QTest::newRow("far-right") << 300 << 88 << 90;
        QTest::newRow("ten-pixels-right") << 90 << 88 << 90;
        QTest::newRow("nine-pixels-right") << 91 << 88 << 90;
    }
    void sizeClockWindowKeepsTenPixelsOnThePicture() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, expected);
        ChangeSettings(*Form, [=](TClockSettings& settings) {
            // Face and date take the same start and length on both axes. The built-in picture is
            // square, so one expected value serves for left and top alike.
            settings.FaceLeft = settings.FaceTop = settings.DateLeft = settings.DateTop =
                static_cast<std::int16_t>(start);
            settings.FaceWidth = settings.FaceHeight = settings.DateWidth = settings.DateHeight =
                static_cast<std::int16_t>(length);
        });
        const TClockSettings& settings = Form->Settings();
        QCOMPARE(int(settings.FaceLeft), expected);
        QCOMPARE(int(settings.FaceTop), expected);
        QCOMPARE(int(settings.DateLeft), expected);
        QCOMPARE(int(settings.DateTop), expected);
        // Only the position is corrected; a box that reaches out of the picture keeps its size.
        QCOMPARE(int(settings.FaceWidth), length);
        QCOMPARE(int(settings.DateHeight), length);
    }

    void onlyTheLeftButtonArmsADrag() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTest::mousePress(Form.get(), Qt::RightButton, {}, QPoint(50, 60));
        QVERIFY(!Form->WindowDrag().Armed());
        QTest::mouseRelease(Form.get(), Qt::RightButton, {}, QPoint(50, 60));
        QTest::mousePress(Form.get(), Qt::LeftButton, {}, QPoint(50, 60));
        QVERIFY(Form->WindowDrag().Armed());
        QTest::mouseRelease(Form.get(), Qt::LeftButton, {}, QPoint(50, 60));
        QVERIFY(!Form->WindowDrag().Armed());
        // Press and release were at the same point, so arming and disarming a drag must leave the
        // window where it was.
        QCOMPARE(Form->pos(), QPoint(53, 50));

        QTest::mousePress(Control<QLabel>(*Form, "TitlePanel"), Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(Form->WindowDrag().Armed());
        // The left button has not been released here, so the drag is still armed from the press
        // above. The press of another button has to cancel it.
        QTest::mousePress(Control<QLabel>(*Form, "TitlePanel"), Qt::MiddleButton, {},
                          QPoint(10, 5));
        QVERIFY(!Form->WindowDrag().Armed());
        QTest::mouseRelease(Control<QLabel>(*Form, "TitlePanel"), Qt::MiddleButton, {},
                            QPoint(10, 5));

        // The menu button does not arm a drag: it opens the menu.
        QTest::mousePress(Control<TKelSpeedButton>(*Form, "MenuButton"), Qt::LeftButton, {},
                          QPoint(5, 5));
        QVERIFY(!Form->WindowDrag().Armed());
        QTest::mouseRelease(Control<TKelSpeedButton>(*Form, "MenuButton"), Qt::LeftButton, {},
                            QPoint(5, 5));
    }

    void menuItemsCaptionsAndShortcuts() {
        // Hidden entries are left out and separators written as "-", so the comparison checks the
        // order and grouping that the user sees, not just the texts.
        const QList<QAction*> items = VisibleItems(Control<QMenu>(*Form, "PopupMenu"));
        QStringList captions;
        for (QAction* item : items)
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(captions, (QStringList{"Set &Preferences...", "Set &Alarm...", "-", "Title &Bar",
                                        "Always on &Top", "Start at &Login", "-", "&Help", "-",
                                        "&About...", "-", "&Close"}));
        // Text and shortcut are joined with a bar, so an entry without a shortcut ends in "|" and
        // one that gained a key by mistake would fail.
        QStringList help;
        for (QAction* item : Control<QMenu>(*Form, "Help1")->actions())
            help << item->text() + QLatin1Char('|') + item->shortcut().toString();
        QCOMPARE(help, (QStringList{"&Contents|", "&Topic Search...|", "&How to Use Help|",
                                    "&Using the Clock|F1"}));
        QCOMPARE(Control<QAction>(*Form, "SetAlarm1")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(Control<QAction>(*Form, "About1")->shortcut(), QKeySequence(QStringLiteral("F2")));
        QCOMPARE(Control<QAction>(*Form, "Close1")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(Control<QAction>(*Form, "Close2")->shortcut(),
                 QKeySequence(QStringLiteral("Alt+X")));
        QVERIFY(!Control<QMenu>(*Form, "PopupMenu")
                     ->actions()
                     .contains(Control<QAction>(*Form, "Close2")));
        // Close2 is in no visible menu, and Qt acts on an action's shortcut only if the action
        // belongs to a widget. It must therefore be added to the window itself, or Alt+X would do
        // nothing.
        QVERIFY(Form->actions().contains(Control<QAction>(*Form, "Close2")));
        QVERIFY(Control<QAction>(*Form, "TitleBar1")->isCheckable() &&
                Control<QAction>(*Form, "AlwaysonTop1")->isCheckable());
    }

    // The check mark shows whether the entry is there, also when another program made or took it.
    void startAtLoginWritesAndRemovesTheEntry() {
        const QString entry = Home->FilePath(QStringLiteral("autostart/pxclock.desktop"));
        QVERIFY(Control<QAction>(*Form, "StartatLogin1")->isCheckable());
        // Emitting the signal by hand runs what the menu does on opening, here the refresh of the
        // check mark, without a popup that would wait for input.
        Q_EMIT Control<QMenu>(*Form, "PopupMenu")->aboutToShow();
        QVERIFY(!Control<QAction>(*Form, "StartatLogin1")->isChecked());
        Control<QAction>(*Form, "StartatLogin1")->trigger();
        QVERIFY(Control<QAction>(*Form, "StartatLogin1")->isChecked());
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The line breaks on both sides make this match a whole line: a longer path or added
        // arguments after the program's path would fail.
        QVERIFY(file.readAll().contains(
            "\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + '\n'));
        file.close();
        Control<QAction>(*Form, "StartatLogin1")->trigger();
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!Control<QAction>(*Form, "StartatLogin1")->isChecked());

        // Opening for writing creates an empty file, standing for an entry made by another
        // program. The mark has to follow the file's existence alone, as there is no content to
        // read.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Q_EMIT Control<QMenu>(*Form, "PopupMenu")->aboutToShow();
        QVERIFY(Control<QAction>(*Form, "StartatLogin1")->isChecked());
    }

    // A start's request opens its dialog, unless one is open: then it only comes to the front.
    void requestsOpenTheirDialog_data() {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("title");
        QTest::newRow("alarm") << int(srAlarm) << "Set Alarm";
        QTest::newRow("preferences") << int(srPreferences) << "Preferences";
    }
    void requestsOpenTheirDialog() {
        QFETCH(int, request);
        QFETCH(QString, title);
        Form->show();
        QStringList opened;
        // The answer records the title, makes both requests while the dialog is open and then
        // closes it. Were one of them to open a dialog, there would be no answer queued for it.
        TNextAnswer::Queue([&](QDialog& shown) {
            opened.append(shown.windowTitle());
            // A second request while the dialog is open opens nothing more.
            Form->OpenRequested(srAlarm);
            Form->OpenRequested(srPreferences);
            shown.reject();
        });
        Form->OpenRequested(TStartRequest(request));
        // OpenRequested returns only after the dialog is closed, so the list is complete here.
        // Comparing it whole checks both the title and that one dialog was opened.
        QCOMPARE(opened, QStringList{title});
        QCOMPARE(TNextAnswer::Pending(), 0);
        QVERIFY(Form->isVisible());
        Form->OpenRequested(srRaise);
        QCOMPARE(opened.size(), 1);
    }

    void checkMarksFollowTheWindowWhenTheMenuOpens() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Control<QAction>(*Form, "TitleBar1")->trigger();
        Control<QAction>(*Form, "AlwaysonTop1")->trigger();
        QVERIFY(!Form->StaysOnTop());
        // Qt hides a widget when its window flags change, so a switch of staying on top can lose
        // the window's place or leave it hidden. Hence this check and the one for visibility at
        // the end.
        QCOMPARE(Form->pos(), QPoint(53, 50));
        Q_EMIT Control<QMenu>(*Form, "PopupMenu")->aboutToShow();
        QVERIFY(!Control<QAction>(*Form, "TitleBar1")->isChecked());
        QVERIFY(!Control<QAction>(*Form, "AlwaysonTop1")->isChecked());
        Control<QAction>(*Form, "AlwaysonTop1")->trigger();
        Q_EMIT Control<QMenu>(*Form, "PopupMenu")->aboutToShow();
        QVERIFY(Control<QAction>(*Form, "AlwaysonTop1")->isChecked());
        QVERIFY(Form->isVisible());
    }

    void closeShortcutsCloseTheWindow_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("ctrl-e") << "Ctrl+E";
        QTest::newRow("alt-x") << "Alt+X";
    }
    void closeShortcutsCloseTheWindow() {
        QFETCH(QString, keys);
        Form->show();
        // Qt matches shortcuts against the active window, so the keys are sent only once the
        // window is known to be active.
        QApplication::setActiveWindow(Form.get());
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        QTest::keySequence(Form.get(), QKeySequence(keys));
        QTRY_VERIFY(!Form->isVisible());
    }

    void titleBarColoursFollowActivation() {
        Form->show();
        QApplication::setActiveWindow(Form.get());
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        QCOMPARE(Control<QFrame>(*Form, "TitleBar")->palette().color(QPalette::Window),
                 ColorToQColor(clActiveCaption));
        QCOMPARE(Control<QLabel>(*Form, "TitlePanel")->palette().color(QPalette::WindowText),
                 ColorToQColor(clCaptionText));

        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(!Form->isActiveWindow());
        QCOMPARE(Control<QFrame>(*Form, "TitleBar")->palette().color(QPalette::Window),
                 ColorToQColor(clInactiveCaption));
        QCOMPARE(Control<QLabel>(*Form, "TitlePanel")->palette().color(QPalette::WindowText),
                 ColorToQColor(clInactiveCaptionText));
        // Guards the checks above: if the two colours were equal, a title bar that never changed
        // would pass them.
        QVERIFY(ColorToQColor(clInactiveCaption) != ColorToQColor(clActiveCaption));
    }

    void tickFlipsTheBlinkAndRedraws() {
        SetClockSource([] { return EncodeDate(2026, 12, 23) + EncodeTime(0, 0, 1); });
        const bool blink = Form->BlinkOn();
        Form->TimerUpdate();
        QCOMPARE(Form->BlinkOn(), !blink);
        QCOMPARE(Form->DateCaption(), DateToStr(EncodeDate(2026, 12, 23)));
        // The time source has not moved between the two ticks, so the blink has to follow the
        // number of ticks and not the second of the clock.
        Form->TimerUpdate();
        QCOMPARE(Form->BlinkOn(), blink);
    }

    // The Preferences run with the clock hidden and stopped; OK applies what the dialog hands
    // back, Cancel nothing, and either way the settings are written.
    void preferencesFromTheMenu_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok-applies") << true;
        QTest::newRow("cancel-keeps") << false;
    }
    void preferencesFromTheMenu() {
        QFETCH(bool, ok);
        const QString path = Home->FilePath(QStringLiteral("new face.png"));
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path));
        const QImage before = Form->Picture();
        // Starts as false and is set only inside the answer, so it also fails the case if the
        // dialog never opened.
        bool hiddenAndStopped = false;
        // Both rows make the same changes in the dialog and differ only in the last button, so
        // what the Cancel row finds unchanged was really offered. The style is chosen by its
        // button id, which is the style's own number.
        TNextAnswer::Queue([&](QDialog& shown) {
            hiddenAndStopped = !Form->isVisible() && !TickTimer(*Form)->isActive();
            Control<QButtonGroup>(shown, "AppearanceButtons")->button(csVCR)->click();
            Control<QLineEdit>(shown, "FileName")->setText(path);
            Control<QCheckBox>(shown, "DefBknd")->click();
            Control<QPushButton>(shown, ok ? "OkButton" : "CancelButton")->click();
        });
        Form->show();
        Control<QAction>(*Form, "Settings1")->trigger();

        QCOMPARE(TNextAnswer::Pending(), 0);
        QVERIFY(hiddenAndStopped);
        QVERIFY(Form->isVisible());
        QVERIFY(TickTimer(*Form)->isActive());
        QCOMPARE(Form->Settings().ClockStyle, ok ? csVCR : csAnalog);
        QCOMPARE(Form->Settings().Background, ok ? path : QString());
        QCOMPARE(Form->Picture().size(), ok ? QSize(120, 80) : before.size());
        // With OK the window takes the new picture's size plus the title bar: 120 by 80 becomes
        // 120 by 100.
        QCOMPARE(Form->size(), ok ? QSize(120, 100) : QSize(100, 120));
        // The window is still open, so the file read here was written when the dialog ended and
        // not when the clock closed. The style is stored as its number, 2 for csVCR and 0 for
        // csAnalog.
        const TKeyValues values = SectionValues(Home->ReadSettings(), QStringLiteral("Clock"));
        QCOMPARE(Value(values, QStringLiteral("Style")),
                 ok ? QStringLiteral("2") : QStringLiteral("0"));
    }

    // A second start brings back what takes input: the clock, or the modal dialog open over the
    // hidden clock, also from minimised, never the clock behind it.
    void secondStartBringsTheFrontWindow_data() {
        QTest::addColumn<bool>("withPreferences");
        QTest::newRow("clock-minimised") << false;
        QTest::newRow("preferences-minimised") << true;
    }
    void secondStartBringsTheFrontWindow() {
        QFETCH(bool, withPreferences);
        Form->show();
        if (!withPreferences) {
            Form->showMinimized();
            BringProgramToFront();
            QVERIFY(Form->isVisible() && !Form->isMinimized());
            QTRY_VERIFY(Form->isActiveWindow());
            return;
        }
        bool checked = false;
        TNextAnswer::Queue([&](QDialog& shown) {
            // static_cast checks nothing, so this answer relies on Settings1 opening a
            // TClockSetupDialog.
            auto& dialog = static_cast<TClockSetupDialog&>(shown);
            dialog.showMinimized();
            BringProgramToFront();
            QVERIFY(!dialog.isMinimized());
            QTRY_VERIFY(dialog.isActiveWindow());
            QVERIFY(!Form->isVisible());
            // A QVERIFY that fails in the answer returns from the lambda only. The flag is set
            // after the last of them, so the case can tell that all were passed.
            checked = true;
            Control<QPushButton>(dialog, "CancelButton")->click();
        });
        Control<QAction>(*Form, "Settings1")->trigger();
        QVERIFY(checked);
        QVERIFY(Form->isVisible());
    }

    // The clock stays on top, so each dialog belongs to the window it was opened from and comes
    // above it: the clock, or the dialog on the screen; a dialog opened while the clock is hidden
    // belongs to nothing. Each stands in the middle of the screen all the same (give or take its
    // frame).
    void dialogsBelongToTheWindowTheyOpenFrom() {
        Form->show();
        // Each dialog's window and its owner, by name; some open a message of their own.
        QMap<QString, std::pair<QWindow*, QWindow*>> shown;
        QMap<QString, QPoint> centres;
        // A std::function with a name, because the answer calls expect again for the message it
        // opens. The inner call passes an empty message, which ends the recursion.
        std::function<void(const QString&, const QString&)> expect = [&](const QString& name,
                                                                         const QString& message) {
            // The name and message are copied, as the answer runs after this call has returned;
            // the maps and expect itself live until the case ends and are taken by reference.
            TNextAnswer::Queue([&, name, message](QDialog& dialog) {
                shown[name] = {dialog.windowHandle(), dialog.windowHandle()->transientParent()};
                centres[name] = dialog.geometry().center();
                if (!message.isEmpty()) {
                    // The message's answer is queued just before ShowAlert, which returns only
                    // once that answer has closed it. The message thus opens while the dialog is
                    // still on the screen and can belong to it.
                    expect(message, QString());
                    ShowAlert(QStringLiteral("Pellarix Clock"), message);
                }
                dialog.done(mrCancel);
            });
        };
        expect(QStringLiteral("about"), QStringLiteral("over about"));
        Control<QAction>(*Form, "About1")->trigger();
        expect(QStringLiteral("over clock"), QString());
        ShowAlert(QStringLiteral("Pellarix Clock"), QStringLiteral("Time is up!"));
        expect(QStringLiteral("preferences"), QStringLiteral("over preferences"));
        Control<QAction>(*Form, "Settings1")->trigger();
        expect(QStringLiteral("alarm"), QString());
        Control<QAction>(*Form, "SetAlarm1")->trigger();

        QCOMPARE(TNextAnswer::Pending(), 0);
        QWindow* clock = Form->windowHandle();
        QCOMPARE(shown.value(QStringLiteral("about")).second, clock);
        QCOMPARE(shown.value(QStringLiteral("over about")).second,
                 shown.value(QStringLiteral("about")).first);
        QCOMPARE(shown.value(QStringLiteral("over clock")).second, clock);
        // The clock is hidden while the Preferences run, so there is no window on the screen for
        // them to belong to.
        QCOMPARE(shown.value(QStringLiteral("preferences")).second, nullptr);
        QCOMPARE(shown.value(QStringLiteral("over preferences")).second,
                 shown.value(QStringLiteral("preferences")).first);
        QCOMPARE(shown.value(QStringLiteral("alarm")).second, nullptr);
        // Looking up a missing name gives a pair of null pointers, which would pass the nullptr
        // checks above. The count proves that all six were recorded: three dialogs, the messages
        // over two of them and the one over the clock.
        QCOMPARE(shown.size(), 6);
        const QPoint middle = Form->screen()->availableGeometry().center();
        // The distance is the horizontal and vertical offsets added up: 6 and 10 make 16 and pass,
        // 8 and 9 make 17 and fail.
        for (auto it = centres.cbegin(); it != centres.cend(); ++it)
            QVERIFY2((it.value() - middle).manhattanLength() <= 16, qPrintable(it.key()));
    }

private:
    // Members are destroyed in reverse order, so Home must stay declared before Form for the
    // window to go first here too.
    std::unique_ptr<TSettingsHome> Home;
    std::unique_ptr<TClockForm> Form;
};

// Supplies main with the application object that widgets need. The class with Q_OBJECT is defined
// in this source file, so moc's output has to be included after it.
QTEST_MAIN(TestClockForm)
#include "tst_clockform.moc"
