// Tests of the error texts, the errno mapping, the caption, the reporting of exceptions and the
// application object that reports exceptions escaping event handlers.
// SPDX-License-Identifier: MIT
#include "messages/Alert.h"
#include "messages/Application.h"
#include "messages/Errors.h"
#include "platform/Exceptions.h"
#include "platform/Sound.h"

#include <QCursor>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

using TThrower = std::function<void()>;
// Lets the data table of reportException() carry functions that throw, so that each row can raise
// an exception of its own type.
Q_DECLARE_METATYPE(TThrower)

namespace {

// The carriage returns are line breaks that reach the sink unchanged. They become newlines only in
// the alert, as defaultShowsTheAlertWithLineBreaks() checks.
const QString OutOfMemoryText = QStringLiteral(
    "There is not enough memory to complete\rthe requested operation! Try closing\runused "
    "applications or reconfiguring\rWindows to free additional memory.");
const QString InvalidPointerText = QStringLiteral(
    "Unable to release allocated memory! Memory\rmay have been corrupted by another application.");

// Throws from its event handler, as a faulty form would.
class TThrowingObject : public QObject {
public:
    // Only QEvent::User throws, and other events take their normal way. Code 5 stands for "Access
    // denied!", the text that the event tests look for.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw EInOutError(5);
        return QObject::event(event);
    }
};

} // namespace

// init() installs a recording sink before each test and data row, so messages land in the two
// lists instead of opening a modal alert that would block the run. A test that needs other
// behaviour replaces the sink itself.
class TestErrors : public QObject {
    Q_OBJECT

    QStringList Shown;
    // Filled together with Shown, so the same index in both lists belongs to the same message.
    QStringList Captions;

private Q_SLOTS:
    void init() {
        Shown.clear();
        Captions.clear();
        SetErrorMessageSink([this](const QString& caption, const QString& text) {
            Captions.append(caption);
            Shown.append(text);
        });
    }
    void cleanup() {
        SetErrorMessageSink({});
        // A failed check returns early and can leave a wait cursor set. Override cursors form a
        // stack, so the loop takes off all of them and the next test starts without one.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void dosErrorText_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("success-is-empty") << 0 << "";
        QTest::newRow("file-not-found") << 2 << "File not found!";
        QTest::newRow("path") << 3 << "Invalid filename or directory!";
        QTest::newRow("access-denied") << 5 << "Access denied!";
        QTest::newRow("cannot-remove-current") << 16 << "Cannot remove current directory.";
        QTest::newRow("read-error") << 100 << "Disk read error! File may be damaged.";
        QTest::newRow("write-protected") << 150 << "Disk is write protected!";
        QTest::newRow("drive-empty-keeps-its-tilde")
            << 152 << "The drive is empty! Please insert~a diskette and try again.";
        QTest::newRow("hardware-failure") << 162 << "Hardware failure!";
        QTest::newRow("temporary-file-has-carriage-returns")
            << 10001
            << "Unable to create temporary file! Check\rdirectory settings under Preferences "
               "in\rthe Options menu.";
        QTest::newRow("gap-in-table") << 7 << "Unknown Error #7";
        QTest::newRow("negative") << -1 << "Unknown Error #-1";
        QTest::newRow("past-table") << 163 << "Unknown Error #163";
        QTest::newRow("most-negative-16-bit") << -32768 << "Unknown Error #-32768";
        // The base alone carries no errno, so it is shown whole and not as number 0.
        QTest::newRow("errno-base-itself") << ErrnoCodeBase << "Unknown Error #20000";
        // The base is taken off again for display: EEXIST is 17 on Linux, so code 20017 shows #17.
        QTest::newRow("carried-errno") << ErrnoCodeBase + EEXIST << "Unknown Error #17";
        QTest::newRow("highest-carried-errno") << ErrnoCodeBase + MaxErrno << "Unknown Error #4095";
        // This errno and EFBIG below are carried like the others but have texts of their own, so
        // they do not fall back to the bare number.
        QTest::newRow("quota-used-up")
            << ErrnoCodeBase + EDQUOT
            << "Your disk quota is used up! Delete some files\rand try again.";
        QTest::newRow("file-too-large")
            << ErrnoCodeBase + EFBIG << "The file is too large for this disk!";
        // The last carried code is 20000 + 4095 = 24095. The next one is an ordinary unknown code
        // and keeps its full number.
        QTest::newRow("past-carried-errnos")
            << ErrnoCodeBase + MaxErrno + 1 << "Unknown Error #24096";
    }
    void dosErrorText() {
        QFETCH(int, code);
        QFETCH(QString, expected);
        // The codes of the table lie between -32768 and 24096, so the cast to 16 bits changes none
        // of them.
        QCOMPARE(DosErrorText(std::int16_t(code)), expected);
    }

    void errnoMapping_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<bool>("writing");
        QTest::addColumn<int>("expected");
        QTest::newRow("success") << 0 << false << false << 0;
        QTest::newRow("missing-file") << ENOENT << false << false << 2;
        // The directory flag decides between "File not found!" with code 2 and "Invalid filename
        // or directory!" with code 3 for the same errno.
        QTest::newRow("missing-directory") << ENOENT << true << false << 3;
        QTest::newRow("not-a-directory") << ENOTDIR << false << false << 3;
        QTest::newRow("name-too-long") << ENAMETOOLONG << false << false << 3;
        QTest::newRow("link-loop") << ELOOP << false << false << 3;
        QTest::newRow("access") << EACCES << false << false << 5;
        QTest::newRow("permission") << EPERM << true << true << 5;
        QTest::newRow("process-files") << EMFILE << false << false << 4;
        QTest::newRow("system-files") << ENFILE << false << false << 4;
        QTest::newRow("memory") << ENOMEM << false << false << 8;
        QTest::newRow("bad-descriptor") << EBADF << false << false << 6;
        QTest::newRow("invalid") << EINVAL << false << false << 12;
        QTest::newRow("no-device") << ENODEV << false << false << 15;
        QTest::newRow("no-such-device") << ENXIO << false << false << 15;
        QTest::newRow("no-medium") << ENOMEDIUM << false << false << 152;
        // EIO depends on the writing flag: 100 is the text for a disk read error, so a failed
        // write has to give another code.
        QTest::newRow("io-reading") << EIO << false << false << 100;
        QTest::newRow("io-writing") << EIO << false << true << 160;
        QTest::newRow("disk-full") << ENOSPC << false << true << 101;
        QTest::newRow("read-only-file-system") << EROFS << false << true << 150;
        QTest::newRow("unmapped-is-carried") << EEXIST << false << false << ErrnoCodeBase + EEXIST;
        // A negative number is no errno and must not be added to the base, which would give 20000
        // - 5 = 19995. It becomes the general code 1.
        QTest::newRow("not-an-errno") << -5 << false << false << 1;
    }
    void errnoMapping() {
        QFETCH(int, error);
        QFETCH(bool, directory);
        QFETCH(bool, writing);
        QFETCH(int, expected);
        QCOMPARE(DosErrorFromErrno(error, directory, writing), expected);
    }

    // Unmapped errnos whose numbers are also codes of the table must still show themselves.
    void unmappedErrnoShowsItself_data() {
        QTest::addColumn<int>("error");
        // ESRCH is 3 on Linux. Passed on as it is, it would read "Invalid filename or directory!",
        // while 20003 shows as unknown error 3.
        QTest::newRow("search-3-is-a-path-code") << ESRCH;
        QTest::newRow("busy-16-is-a-directory-code") << EBUSY;
        QTest::newRow("network-down-100-is-a-read-code") << ENETDOWN;
        QTest::newRow("connected-106-is-a-format-code") << EISCONN;
        QTest::newRow("exists") << EEXIST;
        QTest::newRow("hardware-poison") << EHWPOISON;
    }
    void unmappedErrnoShowsItself() {
        QFETCH(int, error);
        const int code = DosErrorFromErrno(error);
        QCOMPARE(DosErrorText(std::int16_t(code)), "Unknown Error #" + QString::number(error));
        // The file list hands codes on negated, in 16 bits.
        QCOMPARE(int(std::int16_t(-code)), -code);
    }

    void captionIsTakenAtStart() {
        InitMessageCaption();
        QCOMPARE(MessageCaption, QStringLiteral("tst_errors"));
        // The display name changes after InitMessageCaption(), yet the message below must still
        // carry the earlier caption. It is therefore stored once in MessageCaption and not asked
        // for again with each message.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Pellarix Clock"));
        ShowErrorMessage(QStringLiteral("x"));
        QCOMPARE(Captions, QStringList{QStringLiteral("tst_errors")});
    }

    void showErrorMessage() {
        // An empty text is still passed on here, unlike an exception with an empty message, for
        // which ReportException() shows nothing.
        ShowErrorMessage(QString());
        ShowDosError(152);
        // Only the low 16 bits count: 65538 - 65536 = 2, the code for a missing file.
        ShowDosError(65536 + 2);
        QCOMPARE(Shown,
                 (QStringList{QString(), DosErrorText(152), QStringLiteral("File not found!")}));
    }

    void arrowWhileShownThenCursorBack_data() {
        QTest::addColumn<bool>("withCursor");
        QTest::addColumn<bool>("sinkThrows");
        QTest::newRow("no-cursor-before") << false << false;
        QTest::newRow("wait-cursor-before") << true << false;
        // The earlier cursor has to come back even when an exception leaves ShowErrorMessage()
        // halfway.
        QTest::newRow("sink-throws") << true << true;
    }
    void arrowWhileShownThenCursorBack() {
        QFETCH(bool, withCursor);
        QFETCH(bool, sinkThrows);
        if (withCursor)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // No Qt cursor shape has the value -1, so it marks both a sink that was never called and
        // one that saw no override cursor. The comparison with the arrow fails in either case.
        int shapeWhileShown = -1;
        SetErrorMessageSink([&](const QString&, const QString&) {
            shapeWhileShown = QGuiApplication::overrideCursor()
                                  ? int(QGuiApplication::overrideCursor()->shape())
                                  : -1;
            if (sinkThrows)
                throw std::runtime_error("sink failed");
        });
        try {
            ShowErrorMessage(QStringLiteral("x"));
        } catch (const std::runtime_error&) {
            // ShowErrorMessage() lets the sink's exception through to its caller, in contrast to
            // ReportException(). Without a throwing sink nothing may arrive here.
            QVERIFY(sinkThrows);
        }
        QCOMPARE(shapeWhileShown, int(Qt::ArrowCursor));
        if (withCursor) {
            QVERIFY(QGuiApplication::overrideCursor());
            // Only the arrow may have been taken off the stack, with the wait cursor still beneath
            // it. Once that is removed as well, nothing may be left.
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QGuiApplication::restoreOverrideCursor();
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void defaultShowsTheAlertWithLineBreaks() {
        SetErrorMessageSink({});
        TSoundRecorder quiet;
        SetSoundService(&quiet);
        QString title;
        QString text;
        QTimer closer;
        // ShowErrorMessage() blocks while the alert is open, so the alert is read and accepted by
        // a timer that runs inside its modal loop.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* alert = qobject_cast<TAlertDialog*>(QApplication::activeModalWidget());
            // A tick can come before the alert is the active modal widget. The timer repeats, so a
            // later tick tries again.
            if (!alert)
                return;
            title = alert->windowTitle();
            text = alert->ShownText();
            alert->accept();
        });
        closer.start(0);
        // MessageCaption is a global that init() does not reset, so the test sets the value it
        // expects and does not depend on the tests before it.
        MessageCaption = QStringLiteral("Pxclock");
        ShowErrorMessage(QStringLiteral("one\rtwo"));
        QCOMPARE(title, QStringLiteral("Pxclock"));
        QCOMPARE(text, QStringLiteral("one\ntwo"));
    }

    void reportException_data() {
        QTest::addColumn<TThrower>("thrower");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("io-error-by-code")
            << TThrower([] { throw EInOutError(2); }) << QStringList{"File not found!"};
        QTest::newRow("io-error-code-not-own-message")
            << TThrower([] { throw EInOutError(5, QStringLiteral("ignored")); })
            << QStringList{"Access denied!"};
        // Code 0 means success and has an empty text, so nothing is shown, not even the message
        // that the exception brings along.
        QTest::newRow("io-error-0-shows-nothing")
            << TThrower([] { throw EInOutError(0, QStringLiteral("ignored")); }) << QStringList{};
        QTest::newRow("io-error-unknown-code")
            << TThrower([] { throw EInOutError(7); }) << QStringList{"Unknown Error #7"};
        QTest::newRow("io-error-code-is-16-bit")
            << TThrower([] { throw EInOutError(65536 + 2); }) << QStringList{"File not found!"};
        QTest::newRow("out-of-memory")
            << TThrower([] { throw EOutOfMemory(); }) << QStringList{OutOfMemoryText};
        QTest::newRow("bad-alloc-is-out-of-memory")
            << TThrower([] { throw std::bad_alloc(); }) << QStringList{OutOfMemoryText};
        QTest::newRow("invalid-pointer")
            << TThrower([] { throw EInvalidPointer(); }) << QStringList{InvalidPointerText};
        QTest::newRow("own-message")
            << TThrower([] { throw Exception(QStringLiteral("Unable to write to /x/PX.INI")); })
            << QStringList{"Unable to write to /x/PX.INI"};
        QTest::newRow("empty-message-shows-nothing")
            << TThrower([] { throw Exception(QString()); }) << QStringList{};
        QTest::newRow("standard-exception-what")
            << TThrower([] { throw std::runtime_error("disk on fire"); })
            << QStringList{"disk on fire"};
        // The two bytes c3 a9 are one accented letter in UTF-8. Read as Latin-1 they would show as
        // two wrong characters.
        QTest::newRow("what-is-utf8") << TThrower([] { throw std::runtime_error("caf\xc3\xa9"); })
                                      << QStringList{QString::fromUtf8("caf\xc3\xa9")};
        QTest::newRow("empty-what-shows-nothing")
            << TThrower([] { throw std::runtime_error(""); }) << QStringList{};
        // An int can be caught only by the general handler and has no message to read, so a fixed
        // text is shown.
        QTest::newRow("not-a-standard-exception")
            << TThrower([] { throw 42; }) << QStringList{"An unexpected error occurred."};
    }
    // The same text whether the exception is known at the catch or classified afterwards.
    void reportException() {
        QFETCH(TThrower, thrower);
        QFETCH(QStringList, expected);
        try {
            thrower();
        } catch (const std::exception& e) {
            ReportException(e);
        } catch (...) {
            // Must be called inside a catch block, because it takes no argument and works on the
            // exception being handled at that moment.
            ReportCurrentException();
        }
        QCOMPARE(Shown, expected);
        // Emptied so that the second pass has to produce the text by itself. There the type is not
        // known at the catch, and ReportCurrentException() has to work it out.
        Shown.clear();
        try {
            thrower();
        } catch (...) {
            ReportCurrentException();
        }
        QCOMPARE(Shown, expected);
    }

    void reportingNeverThrows() {
        // The sink fails as it would when memory runs out. An exception that escaped from one of
        // the calls below would fail the test.
        SetErrorMessageSink([](const QString&, const QString&) { throw std::bad_alloc(); });
        ReportException(EInOutError(2));
        try {
            throw 1;
        } catch (...) {
            ReportCurrentException();
        }
        // Called outside any catch block, where no exception is current. A bare rethrow there
        // would end the program through std::terminate, so this case needs handling of its own.
        ReportCurrentException();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void exceptionFromEventHandlerIsReported() {
        TThrowingObject object;
        QEvent event(QEvent::User);
        // sendEvent() passes through the notify() of the application made in main(). The exception
        // is reported there, and the sender gets false, as for an event that nobody handled.
        QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
        QCOMPARE(Shown, QStringList{"Access denied!"});
    }

    void loopGoesOnAfterException() {
        TThrowingObject object;
        bool later = false;
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // This timer and the next throw from inside the event loop, one a standard exception and
        // one a plain int, so both kinds have to be stopped before they unwind the loop.
        QTimer::singleShot(0, &object, [] { throw std::runtime_error("tick failed"); });
        QTimer::singleShot(0, &object, [] { throw 42; });
        QTimer::singleShot(0, &object, [&later] { later = true; });
        // The flag can only be set if the loop is still running, whatever failed before it.
        QTRY_VERIFY(later);
        QTRY_COMPARE(Shown.size(), 3);
        // The posted event and the timers may be served in a different order, so the texts are
        // sorted before they are compared.
        Shown.sort();
        QCOMPARE(Shown,
                 (QStringList{"Access denied!", "An unexpected error occurred.", "tick failed"}));
    }
};

// The program's own application object, so that exceptions escaping handlers reach notify().
int main(int argc, char* argv[]) {
    // Takes the place of QTEST_MAIN, which would make a plain QApplication that does not catch
    // exceptions from handlers. It must exist before the tests run, and the result of qExec()
    // becomes the exit code.
    TApplication application(argc, argv);
    TestErrors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errors.moc"
