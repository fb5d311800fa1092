// Tests of the clock as a screen reader and a keyboard user meet it: the face tells the time in
// the locale's formats when asked; Shift+F10 opens the menu.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "clock/FaceArea.h"
#include "controls/KelSpeed.h"
#include "platform/DateTime.h"
#include "support/ClockFormParts.h"
#include "support/SettingsHome.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

QString TextOf(QAccessibleInterface* face) {
    return face->textInterface()->text(0, face->textInterface()->characterCount());
}

} // namespace

class TestFaceAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Home = std::make_unique<TSettingsHome>();
        SetClockSource([this] { return Time; });
        Form = std::make_unique<TClockForm>();
    }
    void cleanup() {
        Form.reset();
        Home.reset();
        SetClockSource({});
    }

    void spokenTimeInTheLocaleFormats_data() {
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<bool>("showDate");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("c-locale-with-date") << "%H:%M:%S" << true << "15:04:06, 12/22/26";
        QTest::newRow("c-locale-time-only") << "%H:%M:%S" << false << "15:04:06";
        QTest::newRow("twelve-hour-locale") << "%I:%M:%S %p" << false << "03:04:06 PM";
    }
    void spokenTimeInTheLocaleFormats() {
        QFETCH(QString, timeFormat);
        QFETCH(bool, showDate);
        QFETCH(QString, spoken);
        const QString previous = LongTimeFormat();
        SetLongTimeFormat(timeFormat);
        QCOMPARE(SpokenTime(Time, showDate), spoken);
        SetLongTimeFormat(previous);
    }

    void faceTellsTheTimeWhenAsked() {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(Control<TFaceArea>(*Form, "FaceArea"));
        QCOMPARE(face->role(), QAccessible::StaticText);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Pellarix Clock"));
        QVERIFY(face->state().focusable);
        QCOMPARE(TextOf(face), QStringLiteral("15:04:06, 12/22/26"));
        ChangeSettings(*Form, [](TClockSettings& settings) { settings.ShowDate = false; });
        // No tick between: the time is read as it is now, not as last drawn.
        Time += EncodeTime(0, 0, 9);
        QCOMPARE(TextOf(face), QStringLiteral("15:04:15"));
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("15:04:15"));
        QCOMPARE(face->textInterface()->text(3, 5), QStringLiteral("04"));
        // The face covers the picture below the title bar, and the clock is a window.
        QCOMPARE(
            Control<TFaceArea>(*Form, "FaceArea")->geometry(),
            QRect(QPoint(0, Form->TitleBarVisible() ? Control<QFrame>(*Form, "TitleBar")->height()
                                                    : 0),
                  Form->Picture().size()));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form.get())->role(), QAccessible::Window);
    }

    void tabAndShiftF10() {
        Form->show();
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        QCOMPARE(QApplication::focusWidget(), Control<TFaceArea>(*Form, "FaceArea"));
        QVERIFY(!Control<TFaceArea>(*Form, "FaceArea")->ShowsFocus());
        // Tab goes to the menu button and back, and then the face shows that it has the focus.
        QTest::keyClick(Form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Control<TKelSpeedButton>(*Form, "MenuButton"));
        QTest::keyClick(Form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Control<TFaceArea>(*Form, "FaceArea"));
        QVERIFY(Control<TFaceArea>(*Form, "FaceArea")->ShowsFocus());
        QTest::keyClick(Control<TFaceArea>(*Form, "FaceArea"), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(Control<QMenu>(*Form, "PopupMenu")->isVisible());
        QCOMPARE(Control<QMenu>(*Form, "PopupMenu")->pos(),
                 Control<TFaceArea>(*Form, "FaceArea")->mapToGlobal(QPoint(0, 0)));
        Control<QMenu>(*Form, "PopupMenu")->close();
        // F10 alone is not the menu's key.
        QTest::keyClick(Control<TFaceArea>(*Form, "FaceArea"), Qt::Key_F10);
        QVERIFY(!Control<QMenu>(*Form, "PopupMenu")->isVisible());
    }

private:
    std::unique_ptr<TSettingsHome> Home;
    std::unique_ptr<TClockForm> Form;
    TDateTime Time = EncodeDate(2026, 12, 22) + EncodeTime(15, 4, 6);
};

QTEST_MAIN(TestFaceAccessible)
#include "tst_faceaccessible.moc"
