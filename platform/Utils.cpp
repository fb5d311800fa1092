// Small routines every part of the program shares: list values, numbers, paths, attributes, bars.
// SPDX-License-Identifier: MIT
#include "platform/Utils.h"

#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <limits>

QString CutText(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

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
        if (value > limit)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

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

bool HasWildcard(const QString& text) {
    return text.contains(u'*') || text.contains(u'?');
}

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
    split.Third = split.Second.mid(bar + 1);
    split.Second.truncate(bar);
    return split;
}

QString ProgramFileName() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString GetConfigHome() {
    // Relative values are to be ignored, as the base directory rules say; a relative HOME would
    // put the file wherever the program happens to be started.
    const QString config = FileNameFromBytes(qgetenv("XDG_CONFIG_HOME"));
    if (config.startsWith(u'/'))
        return config;
    const QString home = FileNameFromBytes(qgetenv("HOME"));
    if (home.startsWith(u'/'))
        return JoinPath(home, QStringLiteral(".config"));
    return QString();
}

QString GetSettingsDir() {
    const QString config = GetConfigHome();
    if (!config.isEmpty())
        return JoinPath(config, QStringLiteral("pellarix"));
    return ExtractDir(ProgramFileName());
}

QString GetSettingsFileName() {
    return JoinPath(GetSettingsDir(), QStringLiteral("PX.INI"));
}
