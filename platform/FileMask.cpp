// DOS file masks: "*" and "?" without regard to case.
// SPDX-License-Identifier: MIT
#include "platform/FileMask.h"

namespace {

bool SameLetter(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Matches with one remembered star, which is enough for "*" patterns: a later star only moves
// the place to go back to.
bool Glob(QStringView pattern, QStringView name) {
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

TFileMask::TFileMask(const QString& mask)
    : Pattern(mask) {
    All = mask == QLatin1String("*") || mask == QLatin1String("*.*");
    // "NAME." names the files without an extension.
    if (!All && mask.size() > 1 && mask.endsWith(u'.')) {
        NoExtension = true;
        Pattern.chop(1);
    }
}

bool TFileMask::Matches(const QString& name) const {
    if (All)
        return true;
    if (NoExtension && name.contains(u'.'))
        return false;
    return Glob(Pattern, name);
}
