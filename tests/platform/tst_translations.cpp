// Tests of the user's language: the catalogues the environment asks for, loading the first that
// exists, and every translation keeping the form of its English text.
// SPDX-License-Identifier: MIT
#include "platform/Translations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The parts of a text that code or layout rely on, whatever the language.
struct TForm {
    bool Mnemonic = false;
    // Sorted, with repeats kept: the order may change in a translation, but the number of uses may
    // not.
    QStringList Placeholders;
    bool LeadingBreak = false;
    bool TrailingBreak = false;
    qsizetype Bars = 0;
    qsizetype Tildes = 0;
    bool LeadingSpace = false;
    bool TrailingSpace = false;
    // Compares every field, so a field added here is checked at once. FormOf has to fill it and
    // Describe has to print it, or a failure would show two forms that look alike.
    bool operator==(const TForm&) const = default;
};

TForm FormOf(const QString& text) {
    TForm form;
    // "&&" stands for a visible ampersand, so pairs are removed first: "Cut && &Paste" still has a
    // mnemonic, "Cut && Paste" has none. The removal works on a copy, as the later checks need the
    // whole text.
    form.Mnemonic = QString(text).remove(QStringLiteral("&&")).contains(u'&');
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        form.Placeholders << match.captured();
    // "%1 of %2" and "%2: %1" both give %1, %2 and so count as the same form.
    form.Placeholders.sort();
    // Lines may break elsewhere in another language, but a break that starts or ends the text
    // joins it to what the code puts beside it.
    form.LeadingBreak = text.startsWith(u'\n') || text.startsWith(u'\r');
    form.TrailingBreak = text.endsWith(u'\n') || text.endsWith(u'\r');
    form.Bars = text.count(u'|');
    form.Tildes = text.count(u'~');
    form.LeadingSpace = text.startsWith(u' ');
    form.TrailingSpace = text.endsWith(u' ');
    return form;
}

QString Describe(const TForm& form) {
    return QStringLiteral(
               "mnemonic %1, placeholders %2, breaks %3%4, bars %5, tildes %6, spaces %7%8")
        .arg(form.Mnemonic)
        .arg(form.Placeholders.join(u','))
        .arg(form.LeadingBreak)
        .arg(form.TrailingBreak)
        .arg(form.Bars)
        .arg(form.Tildes)
        .arg(form.LeadingSpace)
        .arg(form.TrailingSpace);
}

// The source and translation of every message of a catalogue.
QList<std::pair<QString, QString>> Messages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QList<std::pair<QString, QString>> messages;
    // Kept from one element to the next: in a catalogue the source of a message comes before its
    // translation, and the pair is added when the translation is read.
    QString source;
    // lupdate writes a carriage return as <byte value="xd"/> inside the text.
    const auto readText = [&xml] {
        QString text;
        // Entered with the reader on the start tag of the element. The end tag of a nested byte
        // element must not stop the loop; the first other end tag closes the element itself.
        while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() == u"byte") {
            if (xml.isCharacters())
                text += xml.text();
            else if (xml.isStartElement() && xml.name() == u"byte")
                text += QChar(
                    xml.attributes().value(QStringLiteral("value")).mid(1).toInt(nullptr, 16));
        }
        return text;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source")
            source = readText();
        else if (xml.name() == u"translation")
            messages.append({source, readText()});
    }
    // atEnd() is also true after an error, so without this check a damaged catalogue could pass
    // for a short one.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

} // namespace

// The tests follow the way from the environment to a translated text: first the list of languages,
// then the catalogue loaded for such a list. The last test reads the catalogue sources as XML and
// does not depend on what is installed.
class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageLanguages_data();
    void messageLanguages();
    void installsTheFirstLanguageWithACatalogue();
    void translationsKeepTheFormOfTheirText();
};

void TestTranslations::messageLanguages_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected");
    // The four values stand in the order in which messageLanguages hands them to MessageLanguages;
    // as all are strings, a swap would compile without a word.
    const auto Row = [](const char* name, const QString& language, const QString& lcAll,
                        const QString& lcMessages, const QString& lang,
                        const QStringList& expected) {
        QTest::newRow(name) << language << lcAll << lcMessages << lang << expected;
    };
    const QString none;
    // No language to load means English, since the texts in the code are used as they are.
    const QStringList english;
    const QStringList german{u"de_DE"_s, u"de"_s};
    Row("nothing-set", none, none, none, none, english);
    Row("lang-with-codeset", none, none, none, u"de_DE.UTF-8"_s, german);
    Row("lang-with-modifier", none, none, none, u"de_DE@euro"_s, german);
    Row("language-only", none, none, none, u"de"_s, {u"de"_s});
    // Only the variable that wins counts. French from LANG is not even added as a later choice.
    Row("lc-messages-over-lang", none, none, u"de_AT.UTF-8"_s, u"fr_FR.UTF-8"_s,
        {u"de_AT"_s, u"de"_s});
    Row("lc-all-over-lc-messages", none, u"fr_FR.UTF-8"_s, u"de_DE.UTF-8"_s, none,
        {u"fr_FR"_s, u"fr"_s});
    // LC_ALL comes first even when it says C, so the two German settings below it have no effect.
    Row("c-locale-is-english", none, u"C"_s, u"de_DE.UTF-8"_s, u"de_DE.UTF-8"_s, english);
    Row("c-utf8-is-english", none, none, none, u"C.UTF-8"_s, english);
    Row("posix-is-english", none, none, u"POSIX"_s, none, english);
    // As gettext: LANGUAGE counts only when the locale is not C, and comes before the locale.
    Row("language-ignored-under-c", u"de"_s, none, none, u"C"_s, english);
    // No locale set at all counts as C, so LANGUAGE is ignored here too.
    Row("language-ignored-without-locale", u"de"_s, none, none, none, english);
    // LANGUAGE is split at its colons, and the locale follows in its long and short form.
    Row("language-before-locale", u"fr:de"_s, none, none, u"nl_NL.UTF-8"_s,
        {u"fr"_s, u"de"_s, u"nl_NL"_s, u"nl"_s});
    Row("language-empty-entries", u"::de::"_s, none, none, u"fr_FR"_s,
        {u"de"_s, u"fr_FR"_s, u"fr"_s});
    // LANGUAGE already gives de_DE and de; the locale would give both again, and each is kept only
    // at its first place.
    Row("repeats-dropped", u"de_DE:de"_s, none, none, u"de_DE.UTF-8"_s, german);
    // The built-in texts are English: an English wish ends the list.
    Row("english-locale", none, none, none, u"en_US.UTF-8"_s, english);
    Row("english-first-in-language", u"en_GB:de"_s, none, none, u"de_DE.UTF-8"_s, english);
    // German is listed before the English entry ends the list, so the French locale is not
    // reached.
    Row("english-after-german", u"de:en"_s, none, none, u"fr_FR.UTF-8"_s, {u"de"_s});
}

void TestTranslations::messageLanguages() {
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QStringList, expected);
    QCOMPARE(MessageLanguages({language, lcAll, lcMessages, lang}), expected);
}

void TestTranslations::installsTheFirstLanguageWithACatalogue() {
    const QString built = QStringLiteral(PXCLOCK_TRANSLATIONS_DIR);
    const QTemporaryDir empty;
    // Expects that the built folder has no French catalogue; adding one means choosing another
    // language here and below. This step has to come before German is installed, because the next
    // line checks that the text is still English.
    QCOMPARE(InstallTranslations({u"fr_FR"_s, u"fr"_s}, {empty.path(), built}), QString());
    QCOMPARE(QCoreApplication::translate("TClockSetupDialog", "Preferences"), u"Preferences"_s);
    // Missing folders and languages are passed over; the built catalogue answers for "de".
    QCOMPARE(
        InstallTranslations({u"fr"_s, u"de_DE"_s, u"de"_s}, {empty.path() + u"/none"_s, built}),
        u"de"_s);
    // The returned name alone would not show that the catalogue is in use, so a text is looked up
    // as well. It must match the wording in the German catalogue.
    QCOMPARE(QCoreApplication::translate("TClockSetupDialog", "Preferences"), u"Einstellungen"_s);
}

void TestTranslations::translationsKeepTheFormOfTheirText() {
    const QDir sources(QStringLiteral(PXCLOCK_SOURCE_DIR "/translations"));
    const QStringList catalogues = sources.entryList({QStringLiteral("pxclock_*.ts")});
    // With no catalogue found, the loop below would check nothing and the test would pass.
    QVERIFY(!catalogues.isEmpty());
    // Collected instead of stopping at the first, so one run lists every message to correct.
    QStringList problems;
    for (const QString& name : catalogues)
        for (const auto& [source, translation] : Messages(sources.filePath(name))) {
            const TForm expected = FormOf(source);
            // An empty translation has none of the parts, so it is reported whenever its source
            // has at least one of them.
            const TForm found = FormOf(translation);
            if (!(found == expected))
                problems << QStringLiteral("%1: \"%2\" -> \"%3\": %4, expected %5")
                                .arg(name, source, translation, Describe(found),
                                     Describe(expected));
        }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
