// Tests of the help commands, the help topics in the resources and the help window.
// SPDX-License-Identifier: MIT
#include "widgets/Help.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// Gives an empty string when the page can't be opened; topicFiles then fails on the length of the
// text.
QString ReadTopic(const QString& file) {
    QFile page(HelpTopicPath(file));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

// Link targets as a reader of the page sees them, fragments dropped.
QStringList LinkTargets(const QTextDocument& document) {
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text in one format, so a link that is partly bold arrives as
        // several fragments with the same target.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // "clock.html#set" becomes "clock.html"; a link within the page, such as "#top",
            // leaves an empty target.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                targets.append(format.anchorHref().section(QLatin1Char('#'), 0, 0));
        }
    }
    // Keeps the first of equal targets, so the order of the page is preserved.
    targets.removeDuplicates();
    return targets;
}

// Titles come in row order, so comparing the result with a list checks the ranking of the matches
// too.
QStringList MatchTitles(const QListWidget* list) {
    QStringList titles;
    for (int row = 0; row < list->count(); ++row)
        titles.append(list->item(row)->text());
    return titles;
}

} // namespace

// Drives help through HelpCommand and HelpContext and reads the result from the one window that
// THelpWindow::Existing returns. The help file name and that window are shared by the tests, so
// each test starts by closing the window and has to put back what it changes in the file name. The
// topic tests need no window: they compare the topic table with the pages in the resources.
class TTestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; without a file name HelpContext opens nothing, as
    // nothingWithoutHelpFile shows.
    void initTestCase() { SetHelpFile(QStringLiteral("PXWIN.HLP")); }
    // Runs before each test and again before each data row. It closes the window but doesn't reset
    // it, so a search may still be open in it.
    void init() { HelpCommand(HELP_QUIT); }

    void commandOpensPage_data();
    void commandOpensPage();
    void forceFileKeepsOpenPage();
    void nothingWithoutHelpFile();
    void quitClosesWindow();
    void backAndForward();

    void topicFiles_data();
    void topicFiles();
    void everyPageIsListed();

    void searchTopics_data();
    void searchTopics();
    void searchInWindow();

    void endsWithTheProgram();

    void belongsToTheWindowItIsAskedFrom();
    void usableBesideAModalDialog_data();
    void usableBesideAModalDialog();
};

// Each row is a command with its data, then the expected return value, page and state of the
// search. The result and the page are separate because a failed command may still show a page.
void TTestHelp::commandOpensPage_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("result");
    // Empty: the window stays closed.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("search");

    const QString contents = QStringLiteral("contents.html");
    QTest::newRow("contents") << HELP_CONTENTS << QVariant(0) << true << contents << false;
    QTest::newRow("help-on-help") << HELP_HELPONHELP << QVariant(0) << true
                                  << QStringLiteral("howtouse.html") << false;
    QTest::newRow("context-400-using-the-clock")
        << HELP_CONTEXT << QVariant(400) << true << QStringLiteral("clock.html") << false;
    QTest::newRow("context-401-preferences")
        << HELP_CONTEXT << QVariant(401) << true << QStringLiteral("preferences.html") << false;
    QTest::newRow("context-402-set-alarm")
        << HELP_CONTEXT << QVariant(402) << true << QStringLiteral("alarm.html") << false;
    QTest::newRow("context-100-selectors")
        << HELP_CONTEXT << QVariant(100) << true << QStringLiteral("selectors.html") << false;
    QTest::newRow("forcefile-opens-contents")
        << HELP_FORCEFILE << QVariant(0) << true << contents << false;
    QTest::newRow("search-macro") << HELP_COMMAND << QVariant(QStringLiteral("Search()")) << true
                                  << contents << true;
    // A context that isn't found returns false yet falls back to the contents, whereas an unknown
    // macro or command opens nothing.
    QTest::newRow("unknown-context-shows-contents")
        << HELP_CONTEXT << QVariant(999) << false << contents << false;
    QTest::newRow("context-0-of-contents-is-not-a-context")
        << HELP_CONTEXT << QVariant(0) << false << contents << false;
    // QVariant turns text that is no number into 0, so this must end like the row for context 0.
    QTest::newRow("context-that-is-no-number")
        << HELP_CONTEXT << QVariant(QStringLiteral("clock")) << false << contents << false;
    QTest::newRow("unknown-macro")
        << HELP_COMMAND << QVariant(QStringLiteral("Print()")) << false << QString() << false;
    // The u suffix matters: QTest insists that a value has exactly the type of its column, here
    // unsigned.
    QTest::newRow("unknown-command") << 0x0042u << QVariant(0) << false << QString() << false;
}

void TTestHelp::commandOpensPage() {
    QFETCH(unsigned, command);
    QFETCH(QVariant, data);
    QFETCH(bool, result);
    QFETCH(QString, topic);
    QFETCH(bool, search);

    // A search left open by an earlier row must not leak into this one.
    HelpCommand(HELP_FORCEFILE);
    // Opens the search on purpose, so that each row starts from the worst case. It also makes sure
    // that the window exists, which the check below needs even in rows that open nothing.
    HelpCommand(HELP_COMMAND, QStringLiteral("Search()"));
    HelpCommand(HELP_QUIT);

    QCOMPARE(HelpCommand(command, data), result);
    THelpWindow* window = THelpWindow::Existing();
    QVERIFY(window);
    QCOMPARE(window->isVisible(), !topic.isEmpty());
    // A closed window may still hold the page of an earlier command, so its topic says nothing
    // here.
    if (topic.isEmpty())
        return;
    QCOMPARE(window->CurrentTopic(), topic);
    QCOMPARE(window->SearchVisible(), search);
}

// HELP_FORCEFILE shows the contents only when no page is open; here one is, so it must stay. The
// macro is written in lower case to check that its name is matched in either case.
void TTestHelp::forceFileKeepsOpenPage() {
    QVERIFY(HelpContext(402));
    QVERIFY(HelpCommand(HELP_FORCEFILE));
    QCOMPARE(THelpWindow::Existing()->CurrentTopic(), QStringLiteral("alarm.html"));

    // The topic search of the clock's menu opens the file first, then the search.
    QVERIFY(HelpCommand(HELP_COMMAND, QStringLiteral("search()")));
    QVERIFY(THelpWindow::Existing()->SearchVisible());
    QCOMPARE(THelpWindow::Existing()->CurrentTopic(), QStringLiteral("alarm.html"));
}

void TTestHelp::nothingWithoutHelpFile() {
    SetHelpFile({});
    const bool opened = HelpContext(400);
    // Put back before any check, because a failing QVERIFY returns at once and would leave the
    // later tests without a help file.
    SetHelpFile(QStringLiteral("PXWIN.HLP"));
    QVERIFY(!opened);
    THelpWindow* window = THelpWindow::Existing();
    // There may be no window at all when this test runs on its own.
    QVERIFY(!window || !window->isVisible());
}

void TTestHelp::quitClosesWindow() {
    QVERIFY(HelpContext(401));
    THelpWindow* window = THelpWindow::Instance();
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(HelpCommand(HELP_QUIT));
    QVERIFY(!window->isVisible());
    // Closing help that is already closed counts as success, which init relies on for a harmless
    // start.
    QVERIFY(HelpCommand(HELP_QUIT));

    // Closed and opened again, it is the same window, back at the page asked for.
    QVERIFY(HelpContext(100));
    // The pointers are compared: quitting hides the window and keeps the object, so pointers to it
    // stay valid across a quit.
    QCOMPARE(THelpWindow::Existing(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->CurrentTopic(), QStringLiteral("selectors.html"));
}

void TTestHelp::backAndForward() {
    QVERIFY(HelpContext(400));
    QVERIFY(HelpContext(402));
    THelpWindow* window = THelpWindow::Existing();
    // The buttons are found by object name, so renaming them in the window makes these lookups
    // return null.
    auto* back = window->findChild<QToolButton*>(QStringLiteral("BackButton"));
    auto* forward = window->findChild<QToolButton*>(QStringLiteral("ForwardButton"));
    QVERIFY(back && forward);
    QVERIFY(back->isEnabled());
    // Opening a page makes it the newest in the history, so there is nothing to go forward to
    // until Back has been used.
    QVERIFY(!forward->isEnabled());

    back->click();
    QCOMPARE(window->CurrentTopic(), QStringLiteral("clock.html"));
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(window->CurrentTopic(), QStringLiteral("alarm.html"));
    QVERIFY(!forward->isEnabled());
}

// One row for each topic, named after its file, so that a failure tells which page is at fault.
void TTestHelp::topicFiles_data() {
    QTest::addColumn<QString>("file");
    for (const THelpTopic& topic : HelpTopics())
        QTest::newRow(qPrintable(topic.File)) << topic.File;
}

void TTestHelp::topicFiles() {
    QFETCH(QString, file);
    const THelpTopic* topic = FindHelpTopic(file);
    QVERIFY(topic);
    QVERIFY2(QFile::exists(HelpTopicPath(file)), qPrintable(HelpTopicPath(file)));

    QTextDocument document;
    document.setHtml(ReadTopic(file));
    // The title stands both in the page and in the topic table; this keeps the two the same.
    QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), topic->Title);
    QVERIFY(document.toPlainText().size() > 200);

    const QStringList targets = LinkTargets(document);
    QVERIFY2(!targets.isEmpty(), "a page with no way onwards");
    for (const QString& target : targets) {
        // Each target must be a listed topic as well as an existing file, so a page can't link to
        // anything outside the help.
        QVERIFY2(FindHelpTopic(target), qPrintable(file + QStringLiteral(" links to ") + target));
        QVERIFY(QFile::exists(HelpTopicPath(target)));
    }

    // The contents page must link to each other topic, so that no page can be reached by search
    // alone.
    if (file == HelpContentsFile) {
        for (const THelpTopic& other : HelpTopics()) {
            if (other.File != HelpContentsFile)
                QVERIFY2(targets.contains(other.File), qPrintable(other.File));
        }
    }
}

void TTestHelp::everyPageIsListed() {
    QStringList listed;
    for (const THelpTopic& topic : HelpTopics())
        listed.append(topic.File);
    listed.sort();
    // Equality works both ways: a page missing from the table fails, and so does a topic without a
    // page or one listed twice. Both lists are sorted because the table has an order of its own.
    QCOMPARE(QDir(QStringLiteral(":/help")).entryList(QDir::Files, QDir::Name), listed);
}

void TTestHelp::searchTopics_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    // -1 leaves the number of matches unchecked; an empty "first" does the same for the first
    // match.
    QTest::addColumn<int>("count");

    QTest::newRow("alarm-title-before-keywords")
        << QStringLiteral("alarm") << QStringLiteral("alarm.html") << -1;
    QTest::newRow("keyword-in-other-case")
        << QStringLiteral("COLOURS") << QStringLiteral("preferences.html") << 1;
    // The text contains a blank and breaks off within a word, so matching can't go by whole words.
    QTest::newRow("part-of-a-keyword")
        << QStringLiteral("entire dr") << QStringLiteral("selectors.html") << 1;
    QTest::newRow("blanks-around") << QStringLiteral("  vcr ") << QStringLiteral("clock.html") << 1;
    QTest::newRow("empty-lists-all")
        << QString() << QStringLiteral("contents.html") << int(HelpTopics().size());
    QTest::newRow("no-match") << QStringLiteral("zebra") << QString() << 0;
}

void TTestHelp::searchTopics() {
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(int, count);
    const QList<const THelpTopic*> found = SearchHelpTopics(text);
    if (count >= 0)
        QCOMPARE(found.size(), count);
    if (!first.isEmpty()) {
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.first()->File, first);
    }
}

// Types into the search field as a user would and follows the list of matches. The steps build on
// each other: the page left open by one is what the next starts from.
void TTestHelp::searchInWindow() {
    QVERIFY(HelpCommand(HELP_FORCEFILE));
    QVERIFY(HelpCommand(HELP_COMMAND, QStringLiteral("Search()")));
    THelpWindow* window = THelpWindow::Existing();
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    auto* matches = window->findChild<QListWidget*>(QStringLiteral("SearchMatches"));
    QVERIFY(edit && matches);

    QTest::keyClicks(edit, QStringLiteral("zebra"));
    QCOMPARE(matches->count(), 0);
    // With no match to open, Enter must leave the contents page where it is.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(window->CurrentTopic(), QStringLiteral("contents.html"));

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("alarm"));
    QVERIFY(MatchTitles(matches).contains(QStringLiteral("Set Alarm")));
    // The best match is selected without touching the list, which is why Enter in the search field
    // can open it.
    QCOMPARE(matches->currentItem()->text(), QStringLiteral("Set Alarm"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(window->CurrentTopic(), QStringLiteral("alarm.html"));

    // A match picked in the list and opened with Enter there.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("preview"));
    QCOMPARE(MatchTitles(matches),
             QStringList({QStringLiteral("Preferences"), QStringLiteral("Selecting Files")}));
    // Row 1 is the second match, so opening it shows that Enter follows the selection and not
    // simply the first row.
    matches->setCurrentRow(1);
    QTest::keyClick(matches, Qt::Key_Return);
    QCOMPARE(window->CurrentTopic(), QStringLiteral("selectors.html"));
}

void TTestHelp::endsWithTheProgram() {
    QWidget mainWindow;
    mainWindow.show();
    QVERIFY(HelpContext(400));
    // The QPointer turns null when the window is deleted, which the last check waits for.
    QPointer<THelpWindow> window = THelpWindow::Existing();

    // An open help window must not keep the program running once its main window closes.
    // Help is closed right after, so that the loop ends even when that fails.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // -1 can't be a signal count, so it shows that the timer's function never ran.
    qsizetype closedWithHelpOpen = -1;
    // A timer of 0 fires only once exec() runs, so the main window closes inside the event loop as
    // it does in the program.
    QTimer::singleShot(0, &mainWindow, [&] {
        mainWindow.close();
        // Read before help is closed: a count of 1 means that the main window counted as the last
        // one although help was still open.
        closedWithHelpOpen = lastClosed.count();
        HelpCommand(HELP_QUIT);
    });
    QCoreApplication::exec();
    QCOMPARE(closedWithHelpOpen, 1);
    QVERIFY(window.isNull());
}

// The clock stays on top of other windows; help asked for from it belongs to it, so that window
// managers keep help above it.
void TTestHelp::belongsToTheWindowItIsAskedFrom() {
    QWidget mainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    // Activation is only a request and arrives later through the event loop; help must be asked
    // for while this window is really the active one.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QVERIFY(HelpContext(400));
    THelpWindow* help = THelpWindow::Existing();
    // The transient parent belongs to the QWindow, which a widget has only once it has been shown.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowHandle()->transientParent(), mainWindow.windowHandle());
    // Asked for again from itself, it keeps its owner.
    QTRY_VERIFY(help->isActiveWindow());
    QVERIFY(HelpContext(401));
    QCOMPARE(help->windowHandle()->transientParent(), mainWindow.windowHandle());
    // Once its owner is hidden, help must let go of it.
    mainWindow.hide();
    QCOMPARE(help->windowHandle()->transientParent(), nullptr);
}

// In the second row help is already open when the dialog appears, so it is blocked at first and
// has to be taken over by the dialog.
void TTestHelp::usableBesideAModalDialog_data() {
    QTest::addColumn<bool>("openBefore");
    QTest::newRow("opened-from-the-dialog") << false;
    QTest::newRow("already-open-when-the-dialog-asks") << true;
}

// A modal dialog blocks every other window of the program; help opened from it must still take
// clicks and keys, stay above it, and close on Escape without closing the dialog.
void TTestHelp::usableBesideAModalDialog() {
    QFETCH(bool, openBefore);
    if (openBefore)
        QVERIFY(HelpContext(400));
    QDialog dialog;
    // show() returns at once, unlike exec(), so the test can go on while the dialog is modal.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);

    QVERIFY(HelpContext(401));
    THelpWindow* help = THelpWindow::Existing();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowHandle()->transientParent(), dialog.windowHandle());
    // Focus moves some time after the window appears, so the comparison is repeated until it holds
    // or time runs out.
    QTRY_COMPARE(QGuiApplication::focusWindow(), help->windowHandle());

    // The Search button by the mouse, which puts the keyboard into the search field.
    QToolButton* search = nullptr;
    for (QToolButton* button : help->findChildren<QToolButton*>())
        if (button->text() == QStringLiteral("Search"))
            search = button;
    QVERIFY(search);
    // The click goes to the QWindow, not to the button, because Qt holds back input for blocked
    // windows at that level. An event sent straight to the widget would pass even if help were
    // blocked.
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                      search->mapTo(help, search->rect().center()));
    QVERIFY(help->SearchVisible());
    // Keys sent to the window reach whichever widget has the focus, so the text arrives in the
    // field only if the click on Search moved the focus there.
    for (const char key : {'a', 'l', 'a', 'r', 'm'})
        QTest::keyClick(help->windowHandle(), key);
    auto* edit = help->findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    QCOMPARE(edit->text(), QStringLiteral("alarm"));

    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());
    QVERIFY(dialog.isVisible());
    // The keyboard must return to the dialog, which Escape has left open.
    QTRY_COMPARE(QGuiApplication::focusWindow(), dialog.windowHandle());
}

QTEST_MAIN(TTestHelp)
#include "tst_help.moc"
