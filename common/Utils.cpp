// Small routines every part of the program shares: list values, numbers, paths, attributes, bars.
#include "common/Utils.h"

#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The magnitude as unsigned, so that the most negative value has digits too.
QString AbsoluteDigits(qint64 value) {
    // Unsigned subtraction wraps, so -5 gives 5 and the lowest qint64 gives 9223372036854775808,
    // where a signed negation would overflow.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : quint64(value);
    return QString::number(magnitude);
}

// The last component of a path, ignoring trailing slashes.
QString LastName(const QString& path) {
    // "/a/b//" gives "b"; a path of slashes alone gives an empty name.
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return QString();
    // Without a slash lastIndexOf gives -1, so the name starts at 0.
    const qsizetype start = path.lastIndexOf(u'/', end - 1) + 1;
    return path.mid(start, end - start);
}

} // namespace

// The length counts UTF-16 units. A cut that would part a surrogate pair drops its first half too,
// so the result can be one unit shorter than asked.
QString CutText(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

// Items count from 1, and index 0 gives the default. Runs of blanks and commas act as one
// separator, except inside quotes, where they belong to the item. Quotes alone do not start an
// item: in a,"",b the second item is b.
QString GetListItem(const QString& list, std::uint8_t index, const QString& defaultValue) {
    QString result;
    bool inQuotes = false;
    bool inItem = false;
    int counter = 0;
    // Ends as soon as the item after the wanted one begins.
    for (qsizetype position = 0; position < list.size() && counter <= index; ++position) {
        const QChar c = list[position];
        if (c == u'"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (!inQuotes && (c == u' ' || c == u',')) {
            inItem = false;
            continue;
        }
        if (!inItem) {
            ++counter;
            inItem = true;
        }
        if (counter == index)
            result += c;
    }
    return result.isEmpty() ? defaultValue : result;
}

// Returns 0 for whatever is not a number in range, so a caller cannot tell bad text from a real 0.
// Spaces are dropped wherever they stand: "1 000" is 1000.
std::int32_t TextToInt(const QString& text) {
    const QString digits = RemoveSpaces(text);
    qsizetype position = 0;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        ++position;
    if (position == digits.size())
        return 0;
    // One past the largest magnitude, so that the most negative value still fits.
    const qint64 limit = qint64(std::numeric_limits<std::int32_t>::max()) + 1;
    qint64 value = 0;
    for (; position < digits.size(); ++position) {
        const char16_t c = digits[position].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        // Checked after every digit, so value stays far below the qint64 range however long the
        // text is.
        if (value > limit)
            return 0;
    }
    if (negative)
        value = -value;
    // 2147483648 passes the limit in the loop and is valid only with a minus sign, so it is
    // refused here without one.
    if (value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

// Removes the space character alone; a tab stays, and makes TextToInt give 0.
QString RemoveSpaces(const QString& text) {
    QString result = text;
    result.remove(u' ');
    return result;
}

std::int32_t MinLong(std::int32_t a, std::int32_t b) {
    return std::min(a, b);
}

std::int32_t MaxLong(std::int32_t a, std::int32_t b) {
    return std::max(a, b);
}

QString IntToThousands(qint64 value) {
    QString digits = AbsoluteDigits(value);
    // Works from the right, so the positions still to come do not shift: 1234567 becomes 1234,567
    // and then 1,234,567. Stopping at 0 keeps a comma from leading a number of three digits.
    for (qsizetype p = digits.size() - 3; p > 0; p -= 3)
        digits.insert(p, u',');
    return value < 0 ? u'-' + digits : digits;
}

QString IntToZeroPadded(qint64 value, std::uint8_t width) {
    QString digits = AbsoluteDigits(value).rightJustified(width, u'0');
    // The sign takes the place of the first padding zero and counts towards the width: -5 at width
    // 3 goes from 005 to -05.
    if (value < 0)
        digits[0] = u'-';
    return digits;
}

// An empty directory gives the bare name, not a path from the root.
QString JoinPath(const QString& dir, const QString& name) {
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(u'/'))
        return dir + name;
    return dir + u'/' + name;
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives an empty string.
QString ExtractDir(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    // The root keeps its slash; every longer directory loses it.
    return path.left(slash == 0 ? 1 : slash);
}

bool HasWildcard(const QString& text) {
    return text.contains(u'*') || text.contains(u'?');
}

// Starts with lstat, so a link whose target is gone still counts as existing. exists may be null;
// it lets a caller tell a missing file from one without attributes, as both return 0.
std::uint8_t FileAttributes(const QString& path, bool* exists) {
    const QByteArray name = FileNameToBytes(path);
    struct stat entry {};
    const bool found = !name.isEmpty() && lstat(name.constData(), &entry) == 0;
    if (exists)
        *exists = found;
    if (!found)
        return 0;

    std::uint8_t attr = 0;
    // Hidden goes by the name in the path given, not by that of a link's target.
    const QString last = LastName(path);
    if (last.startsWith(u'.') && last != QLatin1String(".") && last != QLatin1String(".."))
        attr |= faHidden;
    // stat overwrites entry, so the type checks below see the target of a link. A broken link ends
    // here as a system file.
    if (S_ISLNK(entry.st_mode) && stat(name.constData(), &entry) != 0)
        return attr | faSystem;
    if (S_ISDIR(entry.st_mode))
        attr |= faDirectory;
    else if (!S_ISREG(entry.st_mode))
        attr |= faSystem;
    // The effective ids decide, as they do for the write itself.
    if (faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        attr |= faReadOnly;
    return attr;
}

// Not 0 only for an existing directory, or a link to one, so the result also serves as a test.
std::uint16_t GetDirAttr(const QString& path) {
    const std::uint8_t attr = FileAttributes(path);
    return (attr & faDirectory) ? attr : 0;
}

QString AttrToLetters(std::uint8_t attr) {
    QString letters;
    if (attr & faReadOnly)
        letters += u'R';
    if (attr & faHidden)
        letters += u'H';
    if (attr & faSystem)
        letters += u'S';
    if (attr & faArchive)
        letters += u'A';
    return letters;
}

// Without a bar the whole text lands in Second and First stays empty. Further bars stay in Second:
// "a|b|c" gives "a" and "b|c".
TBarSplit SplitAtBar(const QString& s) {
    const qsizetype bar = s.indexOf(u'|');
    if (bar < 0)
        return {QString(), s, QString()};
    return {s.left(bar), s.mid(bar + 1), QString()};
}

TBarSplit SplitAtBars(const QString& s) {
    TBarSplit split = SplitAtBar(s);
    // Without any bar Second is all of s and holds none either.
    const qsizetype bar = split.Second.indexOf(u'|');
    if (bar < 0)
        return split;
    // Third must be copied before Second is cut. Bars after the second one stay in it: "a|b|c|d"
    // ends with "c|d".
    split.Third = split.Second.mid(bar + 1);
    split.Second.truncate(bar);
    return split;
}

// Qt knows the file path only once an application object exists; before that, the kernel's link to
// the running executable answers.
QString ProgramFileName() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// Tries XDG_CONFIG_HOME, then .config under HOME, and last the program's own directory. An unset
// variable reads as empty and fails the slash test like a relative one.
QString GetSettingsDir() {
    // Relative values are to be ignored, as the base directory rules say; a relative HOME would
    // put the file wherever the program happens to be started.
    const QString config = FileNameFromBytes(qgetenv("XDG_CONFIG_HOME"));
    if (config.startsWith(u'/'))
        return JoinPath(config, QStringLiteral("pellarix"));
    const QString home = FileNameFromBytes(qgetenv("HOME"));
    if (home.startsWith(u'/'))
        return JoinPath(JoinPath(home, QStringLiteral(".config")), QStringLiteral("pellarix"));
    return ExtractDir(ProgramFileName());
}

// Only builds the name; neither the directory nor the file is created or checked here.
QString GetSettingsFileName() {
    return JoinPath(GetSettingsDir(), QStringLiteral("PX.INI"));
}
