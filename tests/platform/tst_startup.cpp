// Tests of the start-up guards: the display platform choice and the no-display exit.
// SPDX-License-Identifier: MIT
#include "platform/Startup.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

namespace {

// Each name here is saved before and restored after every test row, and removed from the child's
// environment in startWithoutDisplay. A test that changes a further variable must add it here, or
// the value stays in place for the rows that follow.
const char* const DisplayVariables[] = {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY",
                                        "QT_QPA_PLATFORM", "QT_XCB_NO_MITSHM"};

// A null value unsets the variable.
void SetVariable(const char* name, const QString& value) {
    // A default QString is null and unsets the variable, while "" is empty but not null and sets
    // an empty value. Rows such as empty-choice-kept rest on that difference, so isEmpty() would
    // not do here.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

// Child process: the start of the program up to its application object, with a warning of its own
// that the guard holds back and passes on once the application exists.
int OpenDisplay(int argc, char* argv[]) {
    InstallStartupGuard("pxclock");
    qWarning("kept warning");
    PrepareDisplayPlatform();
    // Qt ends the process inside this constructor when no platform plugin can start, so the lines
    // below count only for a start that succeeds.
    QGuiApplication application(argc, argv);
    RemoveStartupGuard();
    return 0;
}

} // namespace

// The first two tests change this process's environment and look at what the called function
// leaves in it. The third starts this same executable again with --open-display, because a display
// that cannot be opened ends the process, and that must not end the test run.
class TestStartup : public QObject {
    Q_OBJECT

    QList<QByteArray> Saved;

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, not just once for each test function,
    // so no row sees the variables of the row before.
    void init() {
        Saved.clear();
        // An unset variable is saved as a null array. It still takes its place in the list,
        // because cleanup pairs values with names by index.
        for (const char* name : DisplayVariables)
            Saved.append(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    void cleanup() {
        for (qsizetype index = 0; index < Saved.size(); ++index) {
            if (Saved[index].isNull())
                qunsetenv(DisplayVariables[index]);
            else
                qputenv(DisplayVariables[index], Saved[index]);
        }
    }

    void displayPlatform_data() {
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("expected");
        // In an input column null means that the variable is unset; in the expected column it
        // means that QT_QPA_PLATFORM must stay unset.
        const QString unset;
        QTest::newRow("wayland-with-x11-gets-xcb") << "wayland-0"
                                                   << "wayland"
                                                   << ":0" << unset << "xcb";
        QTest::newRow("wayland-session-type-alone-gets-xcb") << unset << "wayland"
                                                             << ":1" << unset << "xcb";
        QTest::newRow("wayland-display-alone-gets-xcb")
            << "wayland-0" << unset << ":0" << unset << "xcb";
        // Without DISPLAY there is no X server to turn to, so no platform is forced.
        QTest::newRow("wayland-without-x11-unchanged") << "wayland-0"
                                                       << "wayland" << unset << unset << unset;
        QTest::newRow("explicit-platform-kept") << "wayland-0"
                                                << "wayland"
                                                << ":0"
                                                << "wayland"
                                                << "wayland";
        QTest::newRow("x11-session-unchanged") << unset << "x11"
                                               << ":0" << unset << unset;
    }
    void displayPlatform() {
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        SetVariable("WAYLAND_DISPLAY", waylandDisplay);
        SetVariable("XDG_SESSION_TYPE", sessionType);
        SetVariable("DISPLAY", display);
        SetVariable("QT_QPA_PLATFORM", platform);
        PrepareDisplayPlatform();
        // QCOMPARE takes a null and an empty string as equal, so the value alone could not tell an
        // unset variable from an empty one.
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !expected.isNull());
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), expected);
    }

    void imageTransfer_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain-puts-asked-for") << QString() << "1";
        QTest::newRow("users-value-kept") << "yes"
                                          << "yes";
        QTest::newRow("empty-choice-kept") << ""
                                           << "";
    }
    void imageTransfer() {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        SetVariable("QT_XCB_NO_MITSHM", chosen);
        PrepareImageTransfer();
        QCOMPARE(qEnvironmentVariable("QT_XCB_NO_MITSHM"), expected);
    }

    void startWithoutDisplay_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("errors");
        const QString unset;
        // The row needs a display number that no X server answers. The expected text is the whole
        // of standard error, so the held-back "kept warning" must not appear when the start fails.
        QTest::newRow("unreachable-display")
            << ":987"
            << "xcb" << 1 << QByteArray("pxclock: cannot open the display \":987\"\n");
        QTest::newRow("display-not-set")
            << unset << unset << 1 << QByteArray("pxclock: no display (DISPLAY is not set)\n");
        QTest::newRow("display-empty-with-xcb")
            << ""
            << "xcb" << 1 << QByteArray("pxclock: no display (DISPLAY is not set)\n");
        QTest::newRow("unknown-platform")
            << ":987"
            << "no-such-platform" << 1
            << QByteArray("pxclock: cannot start the display platform \"no-such-platform\"\n");
        // Qt tries the platforms in the order given: xcb fails on :987, then offscreen starts
        // without a display. The exit code is therefore 0 and only the held-back warning is
        // printed.
        QTest::newRow("fallback-platform-starts")
            << ":987"
            << "xcb;offscreen" << 0 << QByteArray("kept warning\n");
    }
    void startWithoutDisplay() {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, errors);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Cleared first, so that the child sees only what the row sets and not the session in
        // which the tests happen to run.
        for (const char* name : DisplayVariables)
            environment.remove(QLatin1String(name));
        if (!display.isNull())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isNull())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-display")});
        QVERIFY(child.waitForFinished(30000));
        // The exit code has a meaning only after a normal exit, so this comes first. It also tells
        // an orderly exit with code 1 from the abort that Qt's fatal message would cause.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
        QCOMPARE(child.readAllStandardError(), errors);
    }
};

int main(int argc, char* argv[]) {
    // Decided before any application object exists, since a process may have only one and the
    // child has to create a QGuiApplication itself.
    if (argc == 2 && qstrcmp(argv[1], "--open-display") == 0)
        return OpenDisplay(argc, argv);
    QCoreApplication application(argc, argv);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
