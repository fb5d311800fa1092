// Tests of the autostart entry: where it goes, its text and the quoting of its command, writing
// and removing it, and the failures that are reported.
// SPDX-License-Identifier: MIT
#include "platform/Autostart.h"

#include "platform/Exceptions.h"
#include "support/SettingsHome.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

// Calls the autostart functions against a real folder and compares strings, file contents and
// exceptions. TSettingsHome supplies the folder in which the entry is expected, so the tests that
// need a place to write create it first and ask it for paths. SetAutostart makes or removes the
// file, AutostartEnabled is asked after each change, and AutostartFileName ties both to one path.
// The last test works on the process environment directly and puts it back at the end.
class TestAutostart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two layers of escaping meet in these rows. Inside double quotes a quote, dollar, backtick or
    // backslash gets a backslash in front, and each backslash is then doubled because the value is
    // stored as a desktop entry string. So a dollar ends up behind two backslashes, and one
    // backslash becomes four.
    void execArgument_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "/usr/bin/pxclock"
                               << "/usr/bin/pxclock";
        QTest::newRow("blank") << "/opt/my clock/pxclock"
                               << "\"/opt/my clock/pxclock\"";
        QTest::newRow("quote-dollar-backtick") << "/a\"b$c`d"
                                               << "\"/a\\\\\"b\\\\$c\\\\`d\"";
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\"";
        // A percent sign starts a field code in an Exec line, so it is doubled. It does not call
        // for quotes by itself.
        QTest::newRow("percent-alone") << "/100%/pxclock"
                                       << "/100%%/pxclock";
        QTest::newRow("single-quote-and-tilde") << "/x'y~"
                                                << "\"/x'y~\"";
        // An empty argument has to stay visible as a pair of quotes, or it would vanish from the
        // command.
        QTest::newRow("empty") << ""
                               << "\"\"";
    }
    void execArgument() {
        QFETCH(QString, argument);
        QFETCH(QString, written);
        QCOMPARE(ExecArgument(argument), written);
    }

    void writtenAndRemoved() {
        const TSettingsHome home;
        const QString name = home.FilePath(QStringLiteral("autostart/pxclock.desktop"));
        QCOMPARE(AutostartFileName(), name);
        QVERIFY(!AutostartEnabled());
        // Removing what is not there is no failure.
        SetAutostart(false, QStringLiteral("/usr/bin/pxclock"));

        SetAutostart(true, QStringLiteral("/opt/my clock/pxclock"));
        QVERIFY(AutostartEnabled());
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        file.close();
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
        // The newlines on both sides prove that Exec fills a line of its own with nothing after
        // the closing quote.
        QVERIFY(text.contains("\nExec=\"/opt/my clock/pxclock\"\n"));
        // Written again, it is replaced whole.
        SetAutostart(true, QStringLiteral("/usr/bin/pxclock"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("Exec="), 1);
        file.close();

        // Removal works with an empty command too.
        SetAutostart(false, QString());
        QVERIFY(!QFileInfo::exists(name));
        QVERIFY(!AutostartEnabled());
    }

    void failuresNameTheFile() {
        const TSettingsHome home;
        // A file where the folder should be.
        QFile blocker(home.FilePath(QStringLiteral("autostart")));
        // With a plain file named autostart in the way, no folder of that name can be made, so the
        // write must fail even for root.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            SetAutostart(true, QStringLiteral("/usr/bin/pxclock"));
            QFAIL("no exception");
        } catch (const Exception& error) {
            QCOMPARE(error.Message(), "Unable to write to " + AutostartFileName());
        }
        QVERIFY(!AutostartEnabled());
    }

    void noConfigurationHome() {
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        const QByteArray home = qgetenv("HOME");
        // The base directory rules ignore a relative XDG_CONFIG_HOME, and the empty HOME leaves
        // nothing to fall back on. The name is then empty, asking is harmless, and only writing
        // throws.
        qputenv("XDG_CONFIG_HOME", "relative");
        qputenv("HOME", "");
        QVERIFY(AutostartFileName().isEmpty());
        QVERIFY(!AutostartEnabled());
        QVERIFY_THROWS_EXCEPTION(Exception, SetAutostart(true, QStringLiteral("/usr/bin/pxclock")));
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("HOME", home);
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
