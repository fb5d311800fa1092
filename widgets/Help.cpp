// The help commands, the table of help topics and the help window that shows them.
// SPDX-License-Identifier: MIT
#include "widgets/Help.h"

#include "widgets/AccessibleItems.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Requests come in through HelpCommand, which does nothing until a help file name is set, and are
// carried out on one shared window made on first use. The topics are a fixed table, and their
// pages are Qt resources that the text browser loads by URL. Buttons, lists and links all end in a
// change of the browser's source, and SourceChanged then marks the matching row of the contents
// list. A command opens the window before it picks a page, because opening a hidden window resets
// it to the contents.
QString& HelpFileName() {
    static QString name;
    return name;
}

// A QPointer turns null when the window is deleted, so Instance makes a new window instead of
// handing out a dangling pointer.
QPointer<THelpWindow>& SharedWindow() {
    static QPointer<THelpWindow> window;
    return window;
}

QUrl TopicUrl(const QString& file) {
    return QUrl(QStringLiteral("qrc") + HelpTopicPath(file));
}

void FillTopicList(QListWidget* list, const QList<const THelpTopic*>& topics) {
    list->clear();
    for (const THelpTopic* topic : topics) {
        auto* item = new QListWidgetItem(topic->Title, list);
        // The file name under UserRole is what OpenItem and SourceChanged work with; the title is
        // only for show.
        item->setData(Qt::UserRole, topic->File);
    }
    // The first topic becomes current so that Enter in the search box has something to open. An
    // empty list has no row 0, and its current item stays null.
    list->setCurrentRow(0);
}

QToolButton* MakeButton(QWidget* parent, const QString& text, const QKeySequence& shortcut = {}) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (!shortcut.isEmpty())
        button->setShortcut(shortcut);
    return button;
}

THelpWindow* OpenWindow() {
    THelpWindow* window = THelpWindow::Instance();
    // Open comes before the caller chooses a page: the other way round, a hidden window would lose
    // that page to the contents.
    window->Open();
    return window;
}

bool IsSearchMacro(const QVariant& data) {
    return data.toString().trimmed().compare(QStringLiteral("Search()"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Built on the first call and constant afterwards, so the topic pointers handed out by the
// functions below stay valid. A context of 0 marks a topic that can't be reached by number.
const QList<THelpTopic>& HelpTopics() {
    static const QList<THelpTopic> topics = {
        {0,
         HelpContentsFile,
         QStringLiteral("Contents"),
         {QStringLiteral("contents"), QStringLiteral("topics"), QStringLiteral("index")}},
        {400,
         QStringLiteral("clock.html"),
         QStringLiteral("Using the Clock"),
         {QStringLiteral("analog"), QStringLiteral("digital"), QStringLiteral("VCR"),
          QStringLiteral("styles"), QStringLiteral("date"), QStringLiteral("moving the clock"),
          QStringLiteral("dragging"), QStringLiteral("title bar"), QStringLiteral("menu"),
          QStringLiteral("keyboard shortcuts"), QStringLiteral("always on top"),
          QStringLiteral("closing the clock"), QStringLiteral("about")}},
        {401,
         QStringLiteral("preferences.html"),
         QStringLiteral("Preferences"),
         {QStringLiteral("colors"), QStringLiteral("colours"), QStringLiteral("screen elements"),
          QStringLiteral("fonts"), QStringLiteral("style"), QStringLiteral("show date"),
          QStringLiteral("background picture"), QStringLiteral("clock face"),
          QStringLiteral("preview"), QStringLiteral("resizing the face"),
          QStringLiteral("center")}},
        {402,
         QStringLiteral("alarm.html"),
         QStringLiteral("Set Alarm"),
         {QStringLiteral("alarm"), QStringLiteral("message"), QStringLiteral("sound"),
          QStringLiteral("WAV files"), QStringLiteral("time"), QStringLiteral("reminder")}},
        {100,
         QStringLiteral("selectors.html"),
         QStringLiteral("Selecting Files"),
         {QStringLiteral("file selector"), QStringLiteral("image selector"),
          QStringLiteral("location"), QStringLiteral("file type"), QStringLiteral("filters"),
          QStringLiteral("masks"), QStringLiteral("drives"), QStringLiteral("file details"),
          QStringLiteral("preview"), QStringLiteral("split"), QStringLiteral("search entire drive"),
          QStringLiteral("pictures")}},
        {0,
         HelpOnHelpFile,
         QStringLiteral("How to Use Help"),
         {QStringLiteral("help"), QStringLiteral("search"), QStringLiteral("back"),
          QStringLiteral("forward"), QStringLiteral("links")}},
    };
    return topics;
}

const THelpTopic* FindHelpTopic(const QString& file) {
    for (const THelpTopic& topic : HelpTopics()) {
        if (topic.File == file)
            return &topic;
    }
    return nullptr;
}

const THelpTopic* FindHelpContext(int context) {
    // Several topics share the context 0, so it must not match the first of them.
    if (context <= 0)
        return nullptr;
    for (const THelpTopic& topic : HelpTopics()) {
        if (topic.Context == context)
            return &topic;
    }
    return nullptr;
}

// Topics matching by title come before those matching only by keyword, each group in table order
// and no topic twice. "files" gives "Selecting Files" first and then "Set Alarm", which stands
// earlier in the table but matches only through its keyword "WAV files".
QList<const THelpTopic*> SearchHelpTopics(const QString& text) {
    const QString wanted = text.trimmed();
    QList<const THelpTopic*> byTitle;
    QList<const THelpTopic*> byKeyword;
    for (const THelpTopic& topic : HelpTopics()) {
        // Every title contains the empty text, so blank input lists all topics; the constructor
        // relies on this to fill both lists.
        if (topic.Title.contains(wanted, Qt::CaseInsensitive))
            byTitle.append(&topic);
        else if (!topic.Keywords.filter(wanted, Qt::CaseInsensitive).isEmpty())
            byKeyword.append(&topic);
    }
    return byTitle + byKeyword;
}

QString HelpTopicPath(const QString& file) {
    return QStringLiteral(":/help/") + file;
}

void SetHelpFile(const QString& name) {
    HelpFileName() = name;
}

QString HelpFile() {
    return HelpFileName();
}

bool HelpCommand(unsigned command, const QVariant& data) {
    // The name only turns help on; which pages are shown does not depend on it.
    if (HelpFileName().isEmpty())
        return false;
    switch (command) {
    case HELP_CONTENTS:
        OpenWindow()->ShowContents();
        return true;
    case HELP_FORCEFILE:
        // An open window stays on the page it shows; only a hidden one goes back to the contents,
        // inside Open.
        OpenWindow();
        return true;
    case HELP_HELPONHELP:
        OpenWindow()->ShowTopic(HelpOnHelpFile);
        return true;
    case HELP_CONTEXT: {
        bool isNumber = false;
        const int context = data.toInt(&isNumber);
        // Data that is no number and a number without a topic are treated alike: the window opens
        // at the contents, and the result is false.
        const THelpTopic* topic = isNumber ? FindHelpContext(context) : nullptr;
        THelpWindow* window = OpenWindow();
        if (!topic) {
            window->ShowContents();
            return false;
        }
        window->ShowTopic(topic->File);
        return true;
    }
    case HELP_COMMAND:
        // Checked before OpenWindow, so an unknown macro brings up no window.
        if (!IsSearchMacro(data))
            return false;
        OpenWindow()->ShowSearch();
        return true;
    case HELP_QUIT:
        // Existing rather than Instance, since quitting must not create a window just to close it.
        // With no window the result is still true.
        if (THelpWindow* window = THelpWindow::Existing())
            window->close();
        return true;
    default:
        return false;
    }
}

bool HelpContext(int context) {
    return HelpCommand(HELP_CONTEXT, context);
}

THelpWindow* THelpWindow::Instance() {
    QPointer<THelpWindow>& window = SharedWindow();
    if (!window) {
        window = new THelpWindow;
        // The window has no parent that would delete it, so the end of the application does.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window,
                &QObject::deleteLater);
    }
    return window;
}

THelpWindow* THelpWindow::Existing() {
    return SharedWindow();
}

// A dialog to the window system, so that it belongs to the dialog it is opened from (or to the
// program) and a window manager keeps it above its owner; with the buttons of a main window.
THelpWindow::THelpWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Pellarix Help"));
    InstallAccessibleFactory(PlainWidgetAccessible);
    // Help is a companion of the clock: it must not keep the program alive on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 520);

    ContentsButton = MakeButton(this, tr("&Contents"));
    SearchButton = MakeButton(this, tr("Search"), QKeySequence::Find);
    BackButton = MakeButton(this, tr("Back"), QKeySequence::Back);
    ForwardButton = MakeButton(this, tr("Forward"), QKeySequence::Forward);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    ForwardButton->setObjectName(QStringLiteral("ForwardButton"));
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);

    auto* splitter = new QSplitter(this);
    SidePanel = new QTabWidget(splitter);
    ContentsList = new QListWidget(SidePanel);
    FillTopicList(ContentsList, SearchHelpTopics({}));
    SidePanel->addTab(ContentsList, tr("Contents"));

    SearchPage = new QWidget(SidePanel);
    auto* searchLabel = new QLabel(tr("&Type a word to look for:"), SearchPage);
    SearchEdit = new QLineEdit(SearchPage);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    searchLabel->setBuddy(SearchEdit);
    SearchMatches = new QListWidget(SearchPage);
    SearchMatches->setObjectName(QStringLiteral("SearchMatches"));
    FillTopicList(SearchMatches, SearchHelpTopics({}));
    auto* searchLayout = new QVBoxLayout(SearchPage);
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(SearchEdit);
    searchLayout->addWidget(SearchMatches);
    SidePanel->addTab(SearchPage, tr("Search"));

    Browser = new QTextBrowser(splitter);
    SidePanel->setAccessibleName(tr("Contents and Search"));
    ContentsList->setAccessibleName(tr("Topics"));
    SearchMatches->setAccessibleName(tr("Topics Found"));
    Browser->setAccessibleName(tr("Help Topic"));
    splitter->addWidget(SidePanel);
    splitter->addWidget(Browser);
    // Index 1 is the browser, which takes the extra width when the window grows. The starting
    // sizes 200 and 520 add up to the window's 720.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContentsButton);
    buttons->addWidget(SearchButton);
    buttons->addWidget(BackButton);
    buttons->addWidget(ForwardButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);

    connect(ContentsButton, &QToolButton::clicked, this, &THelpWindow::ShowContents);
    connect(SearchButton, &QToolButton::clicked, this, &THelpWindow::ShowSearch);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, &THelpWindow::SourceChanged);
    connect(ContentsList, &QListWidget::itemClicked, this, &THelpWindow::OpenItem);
    connect(ContentsList, &QListWidget::itemActivated, this, &THelpWindow::OpenItem);
    connect(SearchMatches, &QListWidget::itemActivated, this, &THelpWindow::OpenItem);
    connect(SearchEdit, &QLineEdit::textChanged, this, &THelpWindow::SearchTextChanged);
    connect(SearchEdit, &QLineEdit::returnPressed, this,
            [this] { OpenItem(SearchMatches->currentItem()); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    // Comes last: the contents list must be filled and sourceChanged connected for the first page
    // to mark its row.
    ShowContents();
}

void THelpWindow::Open() {
    // Taken before the window may be hidden below: a closed window starts again at the contents,
    // while one mapped again for a new owner keeps its page.
    const bool wasOpen = isVisible();
    if (!wasOpen)
        ShowContents();
    // A modal dialog blocks every window but its own: help asked for while one is open becomes
    // the dialog's transient, which takes input and stays above it. Without one, help belongs to
    // the window it was asked from, which may stay on top of every other. The window manager
    // reads that only as the window is mapped, so an open window is mapped again for a new owner.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* from = modal ? modal : QApplication::activeWindow();
    QWindow* owner = nullptr;
    // There are three cases: another window becomes the owner, help asked for from the help window
    // itself keeps the owner it has, and with no active window there is no owner.
    if (from && from->window() != this)
        owner = from->window()->windowHandle();
    else if (from && windowHandle())
        owner = windowHandle()->transientParent();
    if (wasOpen && windowHandle()->transientParent() != owner)
        hide();
    if (!isVisible()) {
        // The window handle may not exist before create, and SetOwner needs it while the window is
        // still unmapped.
        create();
        SetOwner(owner);
        // First shown in the middle of the screen; later where the user left it.
        if (!testAttribute(Qt::WA_Moved))
            if (const QScreen* screen = this->screen())
                move(screen->availableGeometry().center() - rect().center());
        show();
    } else {
        raise();
    }
    // Not activateWindow(): Qt counts a transient of the active dialog as active already.
    windowHandle()->requestActivate();
}

// The hide in Open comes through here too, with the old owner still set, so that owner is asked to
// activate first; the request at the end of Open then brings the keyboard to the help window.
void THelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Without a window manager nobody else gives the keyboard back to the dialog.
    QWindow* owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
    if (owner && owner->isVisible())
        owner->requestActivate();
}

void THelpWindow::SetOwner(QWindow* owner) {
    // Only the present owner is watched; otherwise the hiding of an earlier one would clear the
    // new one.
    disconnect(OwnerHidden);
    windowHandle()->setTransientParent(owner);
    // An owner that hides is dropped by a nested call, which also ends this connection. Help then
    // stands alone until Open finds it another owner.
    if (owner)
        OwnerHidden = connect(owner, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                SetOwner(nullptr);
        });
}

bool THelpWindow::ShowTopic(const QString& file) {
    // Only files named in the table are loaded; any other name leaves the page as it is.
    if (!FindHelpTopic(file))
        return false;
    Browser->setSource(TopicUrl(file));
    return true;
}

void THelpWindow::ShowContents() {
    SidePanel->setCurrentWidget(ContentsList);
    ShowTopic(HelpContentsFile);
}

void THelpWindow::ShowSearch() {
    SidePanel->setCurrentWidget(SearchPage);
    SearchEdit->setFocus();
    // With the old word selected, typing replaces it.
    SearchEdit->selectAll();
}

QString THelpWindow::CurrentTopic() const {
    // fileName leaves out the directory and any fragment, so the result can be compared with a
    // topic's File even after a link into the middle of a page.
    return Browser->source().fileName();
}

bool THelpWindow::SearchVisible() const {
    return isVisible() && SidePanel->currentWidget() == SearchPage;
}

void THelpWindow::SourceChanged(const QUrl& source) {
    // The list only follows the browser here; with its signals blocked, moving the current row
    // can't set off anything in return.
    const QSignalBlocker blocker(ContentsList);
    for (int row = 0; row < ContentsList->count(); ++row) {
        if (ContentsList->item(row)->data(Qt::UserRole).toString() == source.fileName())
            ContentsList->setCurrentRow(row);
    }
}

void THelpWindow::OpenItem(QListWidgetItem* item) {
    if (item)
        ShowTopic(item->data(Qt::UserRole).toString());
}

void THelpWindow::SearchTextChanged(const QString& text) {
    // The list is rebuilt at each change of the text, and clearing the box brings all topics back.
    FillTopicList(SearchMatches, SearchHelpTopics(text));
}
