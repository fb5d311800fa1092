// DOS file masks: "*" and "?", without regard to case; "*.*" matches every name and "NAME."
// the names without an extension.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class TFileMask {
public:
    explicit TFileMask(const QString& mask);
    bool Matches(const QString& name) const;
    // "*" or "*.*".
    bool MatchesEverything() const { return All; }

private:
    QString Pattern;
    bool All = false;
    bool NoExtension = false;
};
