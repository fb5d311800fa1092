// The help commands of the program and the help window that shows its help topics.
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QUrl;
class QWindow;

inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_CONTENTS = 0x0003;
inline constexpr unsigned HELP_HELPONHELP = 0x0004;
inline constexpr unsigned HELP_FORCEFILE = 0x0009;
inline constexpr unsigned HELP_COMMAND = 0x0102;

// One page of help. Context is the number the program asks for it by; 0 for pages that are
// reached only through the contents, the search and links.
struct THelpTopic {
    int Context = 0;
    QString File;
    QString Title;
    QStringList Keywords;
};

// Every topic, the contents page first.
const QList<THelpTopic>& HelpTopics();
// Null when no topic has that file name or that (positive) context number.
const THelpTopic* FindHelpTopic(const QString& file);
const THelpTopic* FindHelpContext(int context);
// Topics whose title or a keyword holds the text, regardless of case: title matches first,
// each group in contents order. An empty text gives every topic.
QList<const THelpTopic*> SearchHelpTopics(const QString& text);
// The resource path of a topic file, ":/help/<file>".
QString HelpTopicPath(const QString& file);

inline const QString HelpContentsFile = QStringLiteral("contents.html");
inline const QString HelpOnHelpFile = QStringLiteral("howtouse.html");

// The name of the help set that the commands go to. Every name shows our own topics; with no
// name set, the commands do nothing and fail.
void SetHelpFile(const QString& name);
QString HelpFile();

// Runs a help command as the program sends it; false for an unknown command, macro or context.
bool HelpCommand(unsigned command, const QVariant& data = {});
bool HelpContext(int context);

// The one help window of the program: contents, topic search, history and the topic page.
// Tests reach its controls by object name: SearchEdit, SearchMatches, BackButton, ForwardButton.
// Closing it only hides it; it is deleted when the application quits and does not keep the
// application running.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    // The window, made on first use (hidden, at the contents page).
    static THelpWindow* Instance();
    // The window when it has been made, else null.
    static THelpWindow* Existing();

    // Shows and raises the window; a window that was closed comes back at the contents page.
    // Opened while a modal dialog is up, it belongs to that dialog until the dialog hides, so
    // that it can be used beside it. Escape closes it.
    void Open();
    void ShowContents();
    // False, showing nothing new, for a file that is not one of the topics.
    bool ShowTopic(const QString& file);
    void ShowSearch();

    QString CurrentTopic() const;
    bool SearchVisible() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    THelpWindow();

    void SetOwner(QWindow* owner);
    void SourceChanged(const QUrl& source);
    void OpenItem(QListWidgetItem* item);
    void SearchTextChanged(const QString& text);

    QToolButton* ContentsButton = nullptr;
    QToolButton* SearchButton = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;
    QTabWidget* SidePanel = nullptr;
    QListWidget* ContentsList = nullptr;
    QWidget* SearchPage = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QListWidget* SearchMatches = nullptr;
    QTextBrowser* Browser = nullptr;
    QMetaObject::Connection OwnerHidden;
};
