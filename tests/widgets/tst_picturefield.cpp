// Tests of the time entry field: the time text both ways, overtype editing, error colours and
// the block caret.
// SPDX-License-Identifier: MIT
#include "widgets/PictureField.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTestEventList>

class TestPictureField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A steady caret, so that a picture of the field shows it.
        QApplication::setCursorFlashTime(0);
    }

    void timeShownFromValue_data() {
        QTest::addColumn<TDateTime>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight-is-12-am") << EncodeTime(0, 0, 0) << "12:00 AM";
        QTest::newRow("noon-is-12-pm") << 0.5 << "12:00 PM";
        QTest::newRow("last-minute") << EncodeTime(23, 59, 59, 999) << "11:59 PM";
        QTest::newRow("first-hour-after-midnight") << EncodeTime(0, 59, 0) << "12:59 AM";
        QTest::newRow("date-dropped-seconds-cut")
            << EncodeDate(2026, 12, 22) + EncodeTime(19, 5, 59) << "07:05 PM";
    }
    void timeShownFromValue() {
        QFETCH(TDateTime, value);
        QFETCH(QString, text);
        TOvcPictureField field;
        field.SetAsDateTime(value);
        QCOMPARE(field.text(), text);
        QVERIFY(field.IsValid());
    }

    void timeReadFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<TDateTime>("value");
        QTest::newRow("12-am-is-midnight") << "12:00 AM" << true << 0.0;
        QTest::newRow("12-30-pm") << "12:30 PM" << true << EncodeTime(12, 30, 0);
        QTest::newRow("01-05-am") << "01:05 AM" << true << EncodeTime(1, 5, 0);
        QTest::newRow("11-59-pm") << "11:59 PM" << true << EncodeTime(23, 59, 0);
        QTest::newRow("hour-00") << "00:30 AM" << false << 0.0;
        QTest::newRow("hour-13") << "13:00 PM" << false << 0.0;
        QTest::newRow("minute-60") << "10:60 AM" << false << 0.0;
        QTest::newRow("pad-in-letters") << "10:15 0M" << false << 0.0;
        QTest::newRow("all-pad") << "00:00 00" << false << 0.0;
        QTest::newRow("lower-case-letters") << "10:15 am" << false << 0.0;
        QTest::newRow("short") << "1:15 PM" << false << 0.0;
        QTest::newRow("blank-is-no-digit") << " 1:15 PM" << false << 0.0;
        QTest::newRow("other-literal") << "10.15 PM" << false << 0.0;
    }
    void timeReadFromText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(TDateTime, value);
        TOvcPictureField field;
        field.setText(text);
        QCOMPARE(field.IsValid(), valid);
        QCOMPARE(field.AsDateTime(), value);
    }

    void everyMinuteRoundTrips() {
        TOvcPictureField field;
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const TDateTime value = EncodeTime(minute / 60, minute % 60, 0);
            field.SetAsDateTime(value);
            QCOMPARE(field.AsDateTime(), value);
        }
    }

    void emptyFieldIsPaddedAndMidnight() {
        TOvcPictureField field;
        QCOMPARE(field.text(), QStringLiteral("00:00 00"));
        QCOMPARE(field.maxLength(), 8);
        QVERIFY(!field.IsValid());
        QCOMPARE(field.AsDateTime(), 0.0);
    }

    void editing_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");

        QTestEventList overtype;
        overtype.addKeyClicks(QStringLiteral("0945a"));
        QTest::newRow("overtype-steps-over-literals") << "12:00 PM" << overtype << "09:45 AM" << 8;

        QTestEventList wrongKinds;
        wrongKinds.addKeyClicks(QStringLiteral("x0a9"));
        QTest::newRow("letters-refused-in-digits") << "12:00 PM" << wrongKinds << "09:00 PM" << 3;

        QTestEventList tooMany;
        tooMany.addKeyClicks(QStringLiteral("1234567"));
        QTest::newRow("digits-refused-in-letters") << "12:00 PM" << tooMany << "12:34 PM" << 6;

        QTestEventList secondLetter;
        secondLetter.addKeyClick(Qt::Key_End);
        secondLetter.addKeyClick(Qt::Key_Left);
        secondLetter.addKeyClicks(QStringLiteral("am"));
        QTest::newRow("second-letter-takes-m-only")
            << "12:00 PM" << secondLetter << "12:00 PM" << 8;

        QTestEventList backspace;
        backspace.addKeyClick(Qt::Key_End);
        backspace.addKeyClick(Qt::Key_Backspace);
        backspace.addKeyClick(Qt::Key_Backspace);
        backspace.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("backspace-pads-over-literals") << "12:45 PM" << backspace << "12:40 00" << 4;

        QTestEventList deleteKey;
        deleteKey.addKeyClick(Qt::Key_Right);
        deleteKey.addKeyClick(Qt::Key_Right);
        deleteKey.addKeyClick(Qt::Key_Delete);
        QTest::newRow("delete-pads-under-caret") << "12:45 PM" << deleteKey << "12:05 PM" << 3;

        QTestEventList arrows;
        arrows.addKeyClick(Qt::Key_Left);
        arrows.addKeyClick(Qt::Key_Right);
        arrows.addKeyClick(Qt::Key_Right);
        arrows.addKeyClick(Qt::Key_Right);
        arrows.addKeyClick(Qt::Key_Right);
        arrows.addKeyClick(Qt::Key_Left);
        QTest::newRow("arrows-skip-literals") << "12:45 PM" << arrows << "12:45 PM" << 4;

        QTestEventList noInsert;
        noInsert.addKeyClick(Qt::Key_Insert);
        noInsert.addKeyClicks(QStringLiteral("3"));
        QTest::newRow("insert-key-keeps-overtype") << "12:45 PM" << noInsert << "32:45 PM" << 1;

        QTestEventList undo;
        undo.addKeyClicks(QStringLiteral("0730"));
        undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        QTest::newRow("undo-restores-text-on-entry") << "12:45 PM" << undo << "12:45 PM" << 0;
    }
    void editing() {
        QFETCH(QString, start);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        TOvcPictureField field;
        field.setText(start);
        field.setCursorPosition(0);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.activateWindow();
        field.setFocus();
        QTRY_VERIFY(field.hasFocus());
        keys.simulate(&field);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.cursorPosition(), caret);
        QVERIFY(!field.hasSelectedText());
    }

    void enteredByTheKeyboardStartsAtTheStart() {
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* field = new TOvcPictureField(&window);
        field->move(0, 30);
        field->SetAsDateTime(0.5);
        field->setCursorPosition(4);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->cursorPosition(), 0);
        QVERIFY(!field->hasSelectedText());
        QTest::keyClicks(field, QStringLiteral("0945a"));
        QCOMPARE(field->text(), QStringLiteral("09:45 AM"));
    }

    void pasteIsTyped() {
        TOvcPictureField field;
        field.SetAsDateTime(0.5);
        QGuiApplication::clipboard()->setText(QStringLiteral("0815a"));
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.text(), QStringLiteral("08:15 AM"));
        QCOMPARE(field.AsDateTime(), EncodeTime(8, 15, 0));
    }

    void enterAndEscapeGoToTheParent() {
        TOvcPictureField field;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&field, &press);
            QVERIFY(!press.isAccepted());
        }
    }

    void invalidTimeIsRedOnBlack() {
        TOvcPictureField field;
        field.resize(73, 22);
        field.SetAsDateTime(0.5);
        const QColor normalBase = field.palette().color(QPalette::Base);
        QVERIFY(normalBase != Qt::black);

        field.setText(QStringLiteral("13:00 PM"));
        QCOMPARE(field.palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(field.palette().color(QPalette::Text), QColor(Qt::red));
        // Inside the frame, above the text.
        QCOMPARE(field.grab().toImage().pixelColor(field.width() / 2, 3), QColor(Qt::black));

        field.setText(QStringLiteral("01:00 PM"));
        QCOMPARE(field.palette().color(QPalette::Base), normalBase);
    }

    // The caret inverts a block as wide as a digit over the character under it; a font set on the
    // shown field gives the block its width.
    void blockCaretCoversTheCharacter() {
        TOvcPictureField field;
        field.resize(160, 36);
        field.SetAsDateTime(0.5);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QFont font = field.font();
        font.setPixelSize(24);
        field.setFont(font);
        field.activateWindow();
        field.setFocus();
        QTRY_VERIFY(field.hasFocus());

        field.setCursorPosition(3);
        const QImage onMinutes = field.grab().toImage();
        field.setCursorPosition(8);
        const QImage atEnd = field.grab().toImage();

        // Columns left of the last character differ only under the block at position 3.
        const int textEnd = field.width() / 2;
        int first = -1;
        int last = -1;
        for (int x = 0; x < textEnd; ++x)
            for (int y = 0; y < field.height(); ++y) {
                const QRgb shown = onMinutes.pixel(x, y);
                const QRgb plain = atEnd.pixel(x, y);
                if (shown == plain)
                    continue;
                QCOMPARE(qRgb(255 - qRed(plain), 255 - qGreen(plain), 255 - qBlue(plain)),
                         (shown & 0xFFFFFF) | 0xFF000000);
                first = first < 0 ? x : first;
                last = x;
            }
        QVERIFY(first > 0);
        QCOMPARE(last - first + 1, field.fontMetrics().horizontalAdvance(u'0'));
    }
};

QTEST_MAIN(TestPictureField)
#include "tst_picturefield.moc"
