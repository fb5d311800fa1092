// The windows in each locale the program is shown in, its built-in English texts and each
// translation: every caption of the dialogs, selectors and messages fits its control, as the style
// lays it out, and no two controls of a window share a mnemonic; the settings the dialogs hand
// back are written the same in any language; the About box's date follows the language.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "dialogs/About.h"
#include "dialogs/Alarm.h"
#include "dialogs/Clock2.h"
#include "messages/Alert.h"
#include "messages/Ask.h"
#include "messages/DialogHook.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"
#include "selectors/SrchAll.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsFile.h"
#include "support/ClockFormParts.h"
#include "support/DialogDriver.h"
#include "support/SettingsHome.h"
#include "widgets/CustomLabel.h"
#include "widgets/Panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The caption as drawn: "&&" is one ampersand, a single "&" marks the mnemonic and is not shown.
QString Shown(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// The mnemonic letter of a caption, lower case, or a null character.
QChar Mnemonic(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

int LongestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width a control's caption needs and the width it has, or nothing for a control without one.
struct TNeed {
    QString Caption;
    int Needed = 0;
    int Available = 0;
};

std::optional<TNeed> CaptionNeed(QWidget& control) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return std::nullopt;
        if (label->wordWrap())
            return TNeed{label->text(), label->heightForWidth(label->width()), label->height()};
        return TNeed{label->text(), label->sizeHint().width(), label->width()};
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        if (button->text().isEmpty())
            return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return TNeed{button->text(),
                     icon + LongestLine(button->fontMetrics(), Shown(button->text())),
                     contents.width()};
    }
    const bool radio = qobject_cast<QRadioButton*>(&control) != nullptr;
    if (radio || qobject_cast<QCheckBox*>(&control)) {
        auto& button = static_cast<QAbstractButton&>(control);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        const QRect contents = button.style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
        return TNeed{button.text(), button.fontMetrics().horizontalAdvance(Shown(button.text())),
                     contents.width()};
    }
    // A text shown whole, as the About box's, has each line on one line.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) {
        if (!memo->isReadOnly() && memo->isEnabled())
            return std::nullopt;
        const QString text = memo->toPlainText();
        const int margins = 2 * int(memo->document()->documentMargin());
        return TNeed{text.section(u'\n', 0, 0), LongestLine(memo->fontMetrics(), text) + margins,
                     memo->viewport()->width()};
    }
    if (auto* box = qobject_cast<QGroupBox*>(&control))
        return TNeed{box->title(), box->minimumSizeHint().width(), box->width()};
    if (auto* panel = qobject_cast<TPanel*>(&control)) {
        if (panel->Caption().isEmpty())
            return std::nullopt;
        // Panels docked inside cover the caption.
        int available = panel->width() - 2 * (panel->BevelWidth + panel->BorderWidth);
        for (const QWidget* inside : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (inside->isVisibleTo(panel))
                available -= inside->width();
        return TNeed{panel->Caption(), panel->fontMetrics().horizontalAdvance(panel->Caption()),
                     available};
    }
    if (auto* label = qobject_cast<TCustomLabel*>(&control)) {
        if (label->Caption().isEmpty() || label->AutoSize())
            return std::nullopt;
        QImage scratch(1, 1, QImage::Format_RGB32);
        TCanvas canvas(scratch);
        canvas.Font = label->Font();
        return TNeed{label->Caption(), canvas.TextExtent(Shown(label->Caption())).width(),
                     label->width()};
    }
    return std::nullopt;
}

// What does not fit in the window, one line each.
QStringList Clipped(QWidget& window) {
    QStringList problems;
    QHash<QChar, QString> mnemonics;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        const std::optional<TNeed> need = CaptionNeed(*control);
        if (!need)
            continue;
        if (need->Needed > need->Available)
            problems << QStringLiteral("\"%1\" needs %2 pixels and has %3")
                            .arg(need->Caption)
                            .arg(need->Needed)
                            .arg(need->Available);
        if (!control->parentWidget()->rect().contains(control->geometry()))
            problems << QStringLiteral("\"%1\" reaches out of its parent").arg(need->Caption);
        const QChar key = Mnemonic(need->Caption);
        if (!key.isNull() && mnemonics.contains(key))
            problems << QStringLiteral("\"%1\" and \"%2\" share the mnemonic %3")
                            .arg(mnemonics[key], need->Caption, key);
        else if (!key.isNull())
            mnemonics.insert(key, need->Caption);
    }
    return problems;
}

// The mnemonics shared within one menu of the clock.
QStringList SharedMnemonics(const QMenu& menu) {
    QStringList problems;
    QHash<QChar, QString> seen;
    for (const QAction* action : menu.actions()) {
        const QChar key = Mnemonic(action->text());
        if (key.isNull())
            continue;
        if (seen.contains(key))
            problems << QStringLiteral("\"%1\" and \"%2\" share the mnemonic %3")
                            .arg(seen[key], action->text(), key);
        seen.insert(key, action->text());
        if (action->menu())
            problems << SharedMnemonics(*action->menu());
    }
    return problems;
}

using TWindowMaker = std::function<std::unique_ptr<QWidget>()>;

QImage BuiltInFace() {
    TPicture face;
    face.SetBitmap(ResourceImage(QStringLiteral("face")));
    return face.Bitmap();
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionsFit_data();
    void captionsFit();
    void menuMnemonicsAreUnique_data();
    void menuMnemonicsAreUnique();
    void settingsDoNotDependOnTheLanguage_data();
    void settingsDoNotDependOnTheLanguage();
    void aboutBoxDateIsInTheLanguage_data();
    void aboutBoxDateIsInTheLanguage();
    void cleanup();

private:
    static void AddLanguageRows(bool withBuiltIn);
    void UseLanguage();
    TSettingsHome Home;
    std::unique_ptr<QTranslator> Translator;
};

// Rows of a locale, as LC_ALL names it, and the catalogue its language loads.
void TestCaptions::AddLanguageRows(bool withBuiltIn) {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("language");
    if (withBuiltIn) {
        QTest::newRow("C") << QByteArray("C") << QString();
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << QString();
    }
    QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8") << QStringLiteral("de");
}

// The time formats, Qt's locale and the catalogue of the row, as the program takes them at start.
void TestCaptions::UseLanguage() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, language);
    qputenv("LC_ALL", locale);
    InitLocaleFormats();
    QLocale::setDefault(QLocale(QString::fromLatin1(locale.left(locale.indexOf('.')))));
    if (language.isEmpty())
        return;
    Translator = std::make_unique<QTranslator>();
    QVERIFY2(Translator->load(QStringLiteral("pxclock_") + language,
                              QStringLiteral(PXCLOCK_TRANSLATIONS_DIR)),
             "the catalogue was not built");
    QCoreApplication::installTranslator(Translator.get());
}

void TestCaptions::cleanup() {
    qputenv("LC_ALL", "C");
    InitLocaleFormats();
    QLocale::setDefault(QLocale::c());
    if (Translator)
        QCoreApplication::removeTranslator(Translator.get());
    Translator.reset();
}

void TestCaptions::captionsFit_data() {
    AddLanguageRows(true);
}

void TestCaptions::captionsFit() {
    UseLanguage();
    const QImage face = BuiltInFace();
    const std::pair<const char*, TWindowMaker> windows[] = {
        {"Preferences",
         [&face] {
             return std::make_unique<TClockSetupDialog>(DefaultClockSettings(face.size()), face,
                                                        face);
         }},
        {"Set Alarm", [] { return std::make_unique<TAlarmSetDialog>(TClockSettings()); }},
        {"About", [] { return std::make_unique<TAboutBox>(); }},
        {"Alert",
         [] {
             auto alert = std::make_unique<TAlertDialog>();
             alert->LayOut(QStringLiteral("Caption"), QStringLiteral("A message."));
             return alert;
         }},
        {"Question",
         [] {
             auto ask = std::make_unique<TAskUserDialog>();
             ask->LayOut(QStringLiteral("Caption"), QStringLiteral("A question?"),
                         TAskUserDialog::tr("Yes"), TAskUserDialog::tr("No"),
                         TAskUserDialog::tr("Cancel"));
             return ask;
         }},
        {"File selector", [] { return std::make_unique<TFileSelectorDialog>(); }},
        {"Image selector", [] { return std::make_unique<TImageSelectorDialog>(); }},
    };
    QStringList problems;
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (const QString& problem : Clipped(*window))
            problems << QStringLiteral("%1: %2").arg(QLatin1String(name), problem);
    }
    // The search's progress belongs to a selector.
    TFileSelectorDialog selector;
    TFileSearchProgressDialog search(&selector);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    for (const QString& problem : Clipped(search))
        problems << QStringLiteral("File Search: %1").arg(problem);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// The built-in menu shares "A" between "Set Alarm" and "About", as it was designed; a
// translation gives every item its own.
void TestCaptions::menuMnemonicsAreUnique_data() {
    AddLanguageRows(false);
}

void TestCaptions::menuMnemonicsAreUnique() {
    UseLanguage();
    TClockForm clock;
    const QStringList problems = SharedMnemonics(*Control<QMenu>(clock, "PopupMenu"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestCaptions::settingsDoNotDependOnTheLanguage_data() {
    AddLanguageRows(false);
}

// The screen elements are shown by their translated names, and the alarm dialog offers the
// default message: neither may reach the file.
void TestCaptions::settingsDoNotDependOnTheLanguage() {
    const auto written = [] {
        const TSettingsHome home;
        const QImage face = BuiltInFace();
        TClockSettings settings = DefaultClockSettings(face.size());
        settings = TClockSetupDialog(settings, face, face).Results();
        TNextAnswer::Queue(
            [](QDialog& dialog) { Control<QPushButton>(dialog, "OkButton")->click(); });
        if (!EditAlarm(settings))
            qWarning("the alarm dialog did not hand back its settings");
        SaveSettings(settings);
        return home.ReadSettings();
    };
    // The date's box is sized for the locale's date format, so both are written in the row's
    // locale.
    QFETCH(QByteArray, locale);
    qputenv("LC_ALL", locale);
    InitLocaleFormats();
    const QString builtIn = written();
    UseLanguage();
    QCOMPARE(written(), builtIn);
}

void TestCaptions::aboutBoxDateIsInTheLanguage_data() {
    AddLanguageRows(true);
}

void TestCaptions::aboutBoxDateIsInTheLanguage() {
    QFETCH(QString, language);
    UseLanguage();
    TClockForm clock;
    QString date;
    TNextAnswer::Queue([&date](QDialog& dialog) {
        date = Control<TCustomLabel>(dialog, "ProgramDate")->Caption();
        dialog.done(mrOk);
    });
    Control<QAction>(clock, "About1")->trigger();
    QCOMPARE(date, language.isEmpty() ? u"22 December 2026"_s : u"22. Dezember 2026"_s);
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
