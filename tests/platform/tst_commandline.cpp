// Tests of the command line: help, version, the dialogs to open, mistakes, and Qt's options
// passed through.
// SPDX-License-Identifier: MIT
#include "platform/CommandLine.h"

#include <QTest>

namespace {

// Hands argument lists to ParseCommandLine together with this fixed program description and checks
// the TCommandLine that comes back. The lists hold no program name, just what follows it. A result
// has one of three shapes: exit code 0 with text in Output, exit code 2 with text in Error, or no
// exit code, in which case the program goes on with Request, Platform and Display. Each test
// function covers one shape or one detail of it, mostly through a table of rows.
const TProgramInfo Program{QStringLiteral("pxclock"), QStringLiteral("Pellarix Clock"),
                           QStringLiteral("1.2.3"), QStringLiteral("4 May 2027")};

// Ends every expected error message. It brings the only newline, so comparing the whole Error with
// problem plus Hint also proves that a mistake gives a single line.
const QString Hint = QStringLiteral("; try 'pxclock --help' for more information\n");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersionEndAtOnce_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        const QString usage = QStringLiteral("Usage: pxclock [OPTION]...");
        const QString version = QStringLiteral("pxclock (Pellarix Clock) 1.2.3");
        QTest::newRow("long-help") << QStringList{"--help"} << usage;
        QTest::newRow("short-help") << QStringList{"-h"} << usage;
        QTest::newRow("long-version") << QStringList{"--version"} << version;
        QTest::newRow("short-version") << QStringList{"-v"} << version;
        // The value ":3" belongs to -display and must be consumed with it; otherwise it would be
        // reported as an unexpected argument before --help is reached.
        QTest::newRow("help-after-qt-option") << QStringList{"-display", ":3", "--help"} << usage;
        // Reading goes from left to right and the first of the two decides, so --help after
        // --version has no effect.
        QTest::newRow("first-of-help-and-version") << QStringList{"--version", "--help"} << version;
    }
    void helpAndVersionEndAtOnce() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        const TCommandLine result = ParseCommandLine(arguments, Program);
        // Compared as an optional, so that code 0 (end now, successfully) is not confused with no
        // code at all (keep running).
        QCOMPARE(result.ExitCode, std::optional<int>(0));
        QCOMPARE(result.Output.section(QLatin1Char('\n'), 0, 0), firstLine);
        QVERIFY(result.Output.endsWith(QLatin1Char('\n')));
        QVERIFY(result.Error.isEmpty());
    }

    void versionGivesTheReleaseDate() {
        QCOMPARE(ParseCommandLine({"--version"}, Program).Output,
                 QStringLiteral("pxclock (Pellarix Clock) 1.2.3\nReleased 4 May 2027\n"));
    }

    void helpNamesEveryOptionWithinEightyColumns() {
        const QString help = ParseCommandLine({"--help"}, Program).Output;
        for (const char* option :
             {"--alarm", "--preferences", "--help", "--version", "-display", "-platform"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // The text ends in a newline, so the last piece of the split is empty and passes. The
        // limit allows 79 characters at most, which keeps a line from touching the edge of an
        // 80-column terminal.
        for (const QString& line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() < 80, qPrintable(line));
    }

    void mistakesGiveOneLineAndCodeTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown-long")
            << QStringList{"--frobnicate"} << "pxclock: unknown option '--frobnicate'";
        QTest::newRow("unknown-short") << QStringList{"-x"} << "pxclock: unknown option '-x'";
        // --help takes no value, so the joined form is not cut at the equals sign but reported
        // whole.
        QTest::newRow("help-with-value")
            << QStringList{"--help=all"} << "pxclock: unknown option '--help=all'";
        // -reverse stands alone while -style takes Fusion with it. Only when both are passed over
        // correctly is --nope the first thing to complain about.
        QTest::newRow("unknown-after-qt-options")
            << QStringList{"-reverse", "-style", "Fusion", "--nope"}
            << "pxclock: unknown option '--nope'";
        QTest::newRow("file-name")
            << QStringList{"face.bmp"} << "pxclock: unexpected argument 'face.bmp'";
        QTest::newRow("lone-dash") << QStringList{"-"} << "pxclock: unexpected argument '-'";
        // After the double dash nothing is an option any more, so --help is an ordinary argument
        // here, and those are not accepted.
        QTest::newRow("option-after-double-dash")
            << QStringList{"--", "--help"} << "pxclock: unexpected argument '--help'";
        QTest::newRow("display-without-value")
            << QStringList{"-display"} << "pxclock: option '-display' needs a value";
        // The message repeats the option as it was typed, with two dashes here and one in the row
        // above.
        QTest::newRow("platform-without-value")
            << QStringList{"--platform"} << "pxclock: option '--platform' needs a value";
        QTest::newRow("both-dialogs")
            << QStringList{"--alarm", "--preferences"}
            << "pxclock: '--alarm' and '--preferences' exclude each other";
        // Qt's own options are taken with one dash or two, but the program's long options need
        // both dashes.
        QTest::newRow("single-dash-alarm")
            << QStringList{"-alarm"} << "pxclock: unknown option '-alarm'";
    }
    void mistakesGiveOneLineAndCodeTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const TCommandLine result = ParseCommandLine(arguments, Program);
        QCOMPARE(result.ExitCode, std::optional<int>(2));
        QCOMPARE(result.Error, problem + Hint);
        QVERIFY(result.Output.isEmpty());
    }

    void qtOptionsLetTheProgramRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        // A null string stands for an option that was not given, as opposed to one given with an
        // empty value.
        const QString none;
        QTest::newRow("none") << QStringList{} << none << none;
        QTest::newRow("display") << QStringList{"-display", ":7"} << none << ":7";
        QTest::newRow("double-dash-platform")
            << QStringList{"--platform", "xcb:nograb"} << "xcb:nograb" << none;
        // A repeated option overwrites the earlier value: ":1" is read first, then replaced by
        // ":2", and the -platform between them is kept.
        QTest::newRow("last-display-wins")
            << QStringList{"-display", ":1", "-platform", "offscreen", "-display", ":2"}
            << "offscreen"
            << ":2";
        // An option that needs a value takes the next argument whatever it looks like. Here --help
        // is the window title, so no help is printed and the program runs.
        QTest::newRow("value-looking-like-an-option")
            << QStringList{"-qwindowtitle", "--help"} << none << none;
        QTest::newRow("flags-and-joined-values")
            << QStringList{"-reverse", "--nograb", "-style=Fusion", "-qmljsdebugger=port:1"} << none
            << none;
        // An empty argument still counts as a value, so this is not the "needs a value" mistake.
        QTest::newRow("empty-display-value") << QStringList{"-display", ""} << none << "";
        QTest::newRow("double-dash-alone") << QStringList{"--"} << none << none;
    }
    void qtOptionsLetTheProgramRun() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const TCommandLine result = ParseCommandLine(arguments, Program);
        QCOMPARE(result.ExitCode, std::nullopt);
        QVERIFY(result.Output.isEmpty() && result.Error.isEmpty());
        QCOMPARE(result.Platform, platform);
        // QString treats null and empty as equal, so the comparison above cannot tell "not given"
        // from "given empty". The null state is compared separately, here and for the display.
        QCOMPARE(result.Platform.isNull(), platform.isNull());
        QCOMPARE(result.Display, display);
        QCOMPARE(result.Display.isNull(), display.isNull());
    }

    void dialogToOpen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("request");
        // Without a dialog option the request is srRaise, so Request has a usable value in each
        // run that goes on.
        QTest::newRow("none") << QStringList{} << int(srRaise);
        QTest::newRow("alarm") << QStringList{"--alarm"} << int(srAlarm);
        QTest::newRow("preferences") << QStringList{"--preferences"} << int(srPreferences);
        // Only two different dialogs exclude each other; the same one named twice is accepted.
        QTest::newRow("twice-the-same") << QStringList{"--alarm", "--alarm"} << int(srAlarm);
        QTest::newRow("among-qt-options")
            << QStringList{"-display", ":3", "--preferences", "-reverse"} << int(srPreferences);
    }
    void dialogToOpen() {
        QFETCH(QStringList, arguments);
        QFETCH(int, request);
        const TCommandLine result = ParseCommandLine(arguments, Program);
        QCOMPARE(result.ExitCode, std::nullopt);
        QCOMPARE(int(result.Request), request);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
