// libFuzzer target: arbitrary bytes as the program's arguments, split at NUL bytes and decoded
// as the program decodes its argv.
// SPDX-License-Identifier: MIT
#include "platform/CommandLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

const TProgramInfo Program{QStringLiteral("pxclock"), QStringLiteral("Pellarix Clock"),
                           QStringLiteral("1.0"), QStringLiteral("2027-01-01")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList arguments;
    if (!bytes.isEmpty())
        for (const QByteArray& argument : bytes.split('\0'))
            arguments.append(QString::fromLocal8Bit(argument));
    const TCommandLine line = ParseCommandLine(arguments, Program);
    if (!line.ExitCode) {
        // The program runs: nothing to print, and every value taken is an argument given.
        Check(line.Output.isEmpty() && line.Error.isEmpty());
        Check(line.Platform.isNull() || arguments.contains(line.Platform));
        Check(line.Display.isNull() || arguments.contains(line.Display));
        // A dialog to open is one that was named.
        Check(line.Request == srRaise ||
              arguments.contains(line.Request == srAlarm ? QStringLiteral("--alarm")
                                                         : QStringLiteral("--preferences")));
    } else if (*line.ExitCode == 0) {
        Check(!line.Output.isEmpty() && line.Error.isEmpty());
    } else {
        Check(*line.ExitCode == 2 && line.Output.isEmpty());
        Check(line.Error.startsWith(QStringLiteral("pxclock: ")) && line.Error.endsWith(u'\n'));
    }
    return 0;
}
