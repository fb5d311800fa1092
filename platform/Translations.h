// The user's language: which catalogues the environment asks for, and loading them.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The environment variables that choose the language of messages.
struct TLanguageEnvironment {
    QString Language;   // LANGUAGE: a list of languages, best first, separated by ':'
    QString LcAll;      // LC_ALL
    QString LcMessages; // LC_MESSAGES
    QString Lang;       // LANG
};

TLanguageEnvironment ProcessLanguageEnvironment();

// The catalogue names to try, best first ("de_DE", "de"), chosen as gettext does: LC_ALL, then
// LC_MESSAGES, then LANG name the locale; unless that is C or POSIX, LANGUAGE's list comes
// before it. Empty when the program's own English texts are wanted.
QStringList MessageLanguages(const TLanguageEnvironment& environment);

// Where the catalogues lie: beside the program in the build tree, or installed under share/.
QStringList TranslationDirs();

// Installs the first of the languages that has a catalogue in one of the folders, with Qt's own
// catalogue of that language for the texts of its standard dialogs. Returns the language loaded,
// or an empty text when none was.
QString InstallTranslations(const QStringList& languages, const QStringList& dirs);
