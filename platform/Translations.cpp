// The user's language: which catalogues the environment asks for, and loading them.
// SPDX-License-Identifier: MIT
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

bool IsPlainLocale(const QString& name) {
    return name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"C.");
}

// "de_DE.UTF-8@euro" without its codeset and modifier: "de_DE".
QString WithoutCodeset(const QString& name) {
    qsizetype end = name.size();
    for (const QChar stop : {u'.', u'@'}) {
        const qsizetype at = name.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return name.left(end);
}

} // namespace

TLanguageEnvironment ProcessLanguageEnvironment() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QStringList MessageLanguages(const TLanguageEnvironment& environment) {
    QString locale = environment.LcAll;
    if (locale.isEmpty())
        locale = environment.LcMessages;
    if (locale.isEmpty())
        locale = environment.Lang;
    if (IsPlainLocale(locale))
        return {};
    QStringList wanted = environment.Language.split(u':', Qt::SkipEmptyParts);
    wanted.append(locale);
    QStringList languages;
    for (const QString& entry : wanted) {
        const QString name = WithoutCodeset(entry);
        const QString language = name.section(u'_', 0, 0);
        // The built-in texts are the English catalogue: asking for English ends the search.
        if (IsPlainLocale(name) || language == u"en")
            break;
        for (const QString& candidate : {name, language})
            if (!languages.contains(candidate))
                languages.append(candidate);
    }
    return languages;
}

QStringList TranslationDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir + QStringLiteral("/translations"),
            QDir::cleanPath(programDir + QStringLiteral("/../share/pxclock/translations"))};
}

namespace {

// Loads the catalogue and hands it to the application, which keeps it for the program's life.
bool Install(const QString& name, const QString& dir) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, dir))
        return false;
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace

QString InstallTranslations(const QStringList& languages, const QStringList& dirs) {
    for (const QString& language : languages) {
        for (const QString& dir : dirs) {
            const QString name = QStringLiteral("pxclock_") + language;
            if (!QFileInfo::exists(dir + u'/' + name + QStringLiteral(".qm")))
                continue;
            // Installed first, so it is asked last: our own texts win over Qt's.
            Install(QStringLiteral("qtbase_") + language,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            if (Install(name, dir))
                return language;
        }
    }
    return {};
}
