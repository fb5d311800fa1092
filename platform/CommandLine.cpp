// The program's command line: help, version, errors, and Qt's options passed through.
// SPDX-License-Identifier: MIT
#include "platform/CommandLine.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

namespace {

// Options that Qt 6 reads from the command line of a widget program on X11, named without their
// leading dash. Qt takes them with one dash or two, a value as the next argument.
const QStringList QtValueOptions = {QStringLiteral("platform"),
                                    QStringLiteral("platformpluginpath"),
                                    QStringLiteral("platformtheme"),
                                    QStringLiteral("plugin"),
                                    QStringLiteral("qwindowgeometry"),
                                    QStringLiteral("geometry"),
                                    QStringLiteral("qwindowtitle"),
                                    QStringLiteral("title"),
                                    QStringLiteral("qwindowicon"),
                                    QStringLiteral("icon"),
                                    QStringLiteral("session"),
                                    QStringLiteral("display"),
                                    QStringLiteral("name"),
                                    QStringLiteral("visual"),
                                    QStringLiteral("style"),
                                    QStringLiteral("stylesheet")};
// These take no value, so the parser skips just the one argument.
const QStringList QtFlagOptions = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                   QStringLiteral("sync"),    QStringLiteral("testability")};
// These carry their value after "=" in the same argument.
const QStringList QtJoinedOptions = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                     QStringLiteral("qmljsdebugger=")};

// The call to arg with both strings fills the markers in one pass, so a "%" in Name or Title is
// not taken for another marker, and each %1 gets the name.
QString HelpText(const TProgramInfo& program) {
    return QStringLiteral("Usage: %1 [OPTION]...\n"
                          "%2: a small clock that stays on top of other windows and shows the\n"
                          "time over a picture, with the date and an alarm. Started again, it\n"
                          "brings the running clock to the front.\n"
                          "\n"
                          "      --alarm        open the alarm dialog, of the clock already\n"
                          "                     running if there is one\n"
                          "      --preferences  open the Preferences dialog, likewise\n"
                          "  -h, --help         print this help and exit\n"
                          "  -v, --version      print the version and release date and exit\n"
                          "\n"
                          "Qt's own options are accepted too, such as -display DISPLAY,\n"
                          "-platform NAME and -style STYLE.\n"
                          "Settings are kept in $XDG_CONFIG_HOME/pellarix/PX.INI, by default\n"
                          "~/.config/pellarix/PX.INI. See also: man %1.\n")
        .arg(program.Name, program.Title);
}

QString VersionText(const TProgramInfo& program) {
    return QStringLiteral("%1 (%2) %3\nReleased %4\n")
        .arg(program.Name, program.Title, program.Version, program.Date);
}

// Starts from a fresh result, so a request or display read before the faulty argument is dropped.
// Code 2 tells a usage error from the 0 of help and version.
TCommandLine Failure(const TProgramInfo& program, const QString& problem) {
    TCommandLine result;
    result.ExitCode = 2;
    result.Error =
        QStringLiteral("%1: %2; try '%1 --help' for more information\n").arg(program.Name, problem);
    return result;
}

// Converts to the locale's encoding and writes by byte count. Flushing at once keeps the text from
// waiting in the stream's buffer while the program goes on or ends.
void Print(std::FILE* stream, const QString& text) {
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

// Walks the arguments once from left to right, and the first that settles the outcome returns. So
// "--help --bogus" prints the help, while "--bogus --help" fails. Reaching the end leaves ExitCode
// empty, which means run.
TCommandLine ParseCommandLine(const QStringList& arguments, const TProgramInfo& program) {
    TCommandLine result;
    bool optionsEnded = false;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // The program takes no plain arguments, and a lone "-" counts as one. After "--" whatever
        // follows is refused here, even "--help".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) ||
            argument == QLatin1String("-"))
            return Failure(program, QStringLiteral("unexpected argument '%1'").arg(argument));
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            result.ExitCode = 0;
            result.Output = HelpText(program);
            return result;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            result.ExitCode = 0;
            result.Output = VersionText(program);
            return result;
        }
        // Stays empty when the argument is neither of the two, which sends it on to the checks for
        // Qt's options.
        std::optional<TStartRequest> request;
        if (argument == QLatin1String("--alarm"))
            request = srAlarm;
        else if (argument == QLatin1String("--preferences"))
            request = srPreferences;
        if (request) {
            // srRaise, the default, doubles as "nothing asked yet". Giving "--alarm" twice
            // therefore passes, and only a different second request is refused.
            if (result.Request != srRaise && result.Request != *request)
                return Failure(program, QStringLiteral("'--alarm' and '--preferences' exclude "
                                                       "each other"));
            result.Request = *request;
            continue;
        }
        // Strips one dash or two, so "-style" and "--style" are both looked up as "style".
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (QtFlagOptions.contains(name))
            continue;
        if (QtValueOptions.contains(name)) {
            // Checked before the index moves on, since the next line would otherwise read past the
            // end of the list.
            if (index + 1 == arguments.size())
                return Failure(program, QStringLiteral("option '%1' needs a value").arg(argument));
            // Takes the next argument whatever it looks like and steps over it, so in "-title
            // --help" the second word is the title and no help is printed. Only platform and
            // display are kept; the other values are just skipped.
            const QString& value = arguments[++index];
            if (name == QLatin1String("platform"))
                result.Platform = value;
            else if (name == QLatin1String("display"))
                result.Display = value;
            continue;
        }
        // The prefixes include the "=", so "-style=fusion" matches here, while a bare "-style" was
        // handled above as taking a separate value. An option not in this list, such as
        // "-display=:0", is refused as unknown.
        const bool joined =
            std::any_of(QtJoinedOptions.cbegin(), QtJoinedOptions.cend(),
                        [&name](const QString& prefix) { return name.startsWith(prefix); });
        if (!joined)
            return Failure(program, QStringLiteral("unknown option '%1'").arg(argument));
    }
    return result;
}

// Has to run before the application object is made, because Qt reads these variables and the
// arguments while starting. argv is only read, so Qt still finds its own options there.
std::optional<int> RunCommandLine(int argc, char* argv[], const TProgramInfo& program,
                                  TStartRequest& request) {
    QStringList arguments;
    // Begins at 1 to leave out the program's name.
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const TCommandLine commandLine = ParseCommandLine(arguments, program);
    // Print does nothing with an empty text, so both calls can stand without a test; an ordinary
    // start prints nothing.
    Print(stdout, commandLine.Output);
    Print(stderr, commandLine.Error);
    // Null means the option was absent, and the variable then keeps the value it had from the
    // environment.
    if (!commandLine.Platform.isNull())
        qputenv("QT_QPA_PLATFORM", commandLine.Platform.toLocal8Bit());
    if (!commandLine.Display.isNull())
        qputenv("DISPLAY", commandLine.Display.toLocal8Bit());
    // Set on each path, also when an exit code is returned. After a usage error it is srRaise, as
    // Failure begins with the defaults.
    request = commandLine.Request;
    return commandLine.ExitCode;
}
