// Tests of the alert dialog: the layout of a message, the temporary and the shared dialog, the
// plain message box on re-entry and failure, the arrow cursor and the sounds.
// SPDX-License-Identifier: MIT
#include "controls/KelImage.h"
#include "messages/Alert.h"
#include "messages/Balloon.h"
#include "messages/MessageLayout.h"
#include "platform/Sound.h"
#include "support/DialogDriver.h"
#include "widgets/CustomLabel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// The dialog's numbers: the balloon's margins and stem, the face and the button.
constexpr int XOffset = 8;
constexpr int YOffset = 8;
constexpr int StemSize = 12;
constexpr QSize FaceSize(59, 41);
constexpr QSize OkSize(81, 28);

// Has to be the font the balloon draws with, since the expected widths below are compared to the
// pixel.
const TFont PromptFont{QStringLiteral("Arial"), -13, fsBold, clBlack};

// The size of text in the balloon's font as the drawing layer measures it, with no breaking.
QSize TextSize(const QString& text) {
    // One pixel is enough: DT_CALCRECT draws nothing and only sets the rectangle to the size of
    // the text.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.TextRendering = trDesktop;
    canvas.Font = PromptFont;
    QRect rect(0, 0, 0, 0);
    // DT_NOPREFIX makes "&" count as a character of its own, not as the mark of an underlined
    // letter. For text of several lines the width is that of the widest line.
    canvas.DrawText(text, rect, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    return rect.size();
}

// The client width a title bar needs beside the caption, with room for an icon and three buttons.
int TitleWidth(const QString& caption) {
    // The layout test compares the client width exactly, so this has to follow the dialog's own
    // sum, bold type and the 96 pixels included, whenever the caption decides the width.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 96;
}

// What the alert dialog showed while it was open.
struct TShownAlert {
    // Everything is copied while the dialog is open, because the next message changes the shared
    // dialog. The child rectangles are relative to their parent, unlike Window.
    QString Caption;
    QString Text;
    QRect Prompt;
    QRect Image;
    QRect Ok;
    QSize Client;
    QRect Window; // on the screen
    QString TestCaption;
    // Stays false when no override cursor is set or when it has another shape.
    bool Arrow = false;
};

// Queues the answer to the next dialog, so it has to be called before ShowAlert, which does not
// return until the dialog is answered. The record is held by reference and has to outlive that
// call.
void RecordAlert(TShownAlert& shown) {
    TNextAnswer::Queue([&shown](QDialog& dialog) {
        // The cast to a reference throws if some other kind of dialog opens, so a wrong dialog
        // cannot pass as an alert.
        auto& alert = dynamic_cast<TAlertDialog&>(dialog);
        shown.Caption = alert.windowTitle();
        QPushButton* okButton = Control<QPushButton>(alert, "OkButton");
        // This is the text after line breaking and shortening, with line feeds between the lines,
        // not the text passed to ShowAlert.
        shown.Text = alert.ShownText();
        shown.Prompt = Control<TBalloon>(alert, "Prompt")->geometry();
        shown.Image = Control<TKelImage>(alert, "Image1")->geometry();
        shown.Ok = okButton->geometry();
        shown.Client = alert.size();
        shown.Window = alert.geometry();
        shown.TestCaption = Control<TCustomLabel>(alert, "Test")->Caption();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shown.Arrow = cursor && cursor->shape() == Qt::ArrowCursor;
        // Comes last because the click ends the dialog.
        okButton->click();
    });
}

} // namespace

// Each test queues what is to be done with the dialog, calls ShowAlert, which waits for that
// answer, and then checks what was copied out. init and cleanup run around every test and every
// data row, so each starts with a new shared dialog and an empty sound record.
class TestAlert : public QObject {
    Q_OBJECT

    std::unique_ptr<TAlertDialog> Shared;
    // Takes the place of the real sound service and lists the calls in order, as "exclamation" or
    // "file:" and the path.
    std::unique_ptr<TSoundRecorder> Recorder;

private Q_SLOTS:
    void init() {
        Shared = std::make_unique<TAlertDialog>();
        // The global pointer does not own the dialog here; Shared does. cleanup relies on the
        // dialog's destruction setting the global back to null.
        AlertDialog = Shared.get();
        Recorder = std::make_unique<TSoundRecorder>();
        SetSoundService(Recorder.get());
    }
    void cleanup() {
        // An answer left over means a dialog that should have opened did not.
        const int unused = TNextAnswer::Pending();
        // Everything is torn down before the first comparison, since a failing QCOMPARE returns at
        // once and would leave answers or a dialog to the next test.
        TNextAnswer::Clear();
        Recorder.reset();
        Shared.reset();
        QCOMPARE(unused, 0);
        QCOMPARE(AlertDialog, nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void layout_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // The line that sets the balloon's width, named by hand so that the expected size does not
        // depend on the code that breaks the text.
        QTest::addColumn<QString>("widestLine");
        QTest::addColumn<int>("lines");
        QTest::newRow("one-word") << "Pellarix Clock"
                                  << "Hello"
                                  << "Hello" << 1;
        QTest::newRow("sentence-measured-as-drawn") << "Pellarix Clock"
                                                    << "Wj, f. Tilde~stays"
                                                    << "Wj, f. Tilde~stays" << 1;
        QTest::newRow("ampersand-is-a-character") << "Pellarix Clock"
                                                  << "Salt & pepper"
                                                  << "Salt & pepper" << 1;
        QTest::newRow("two-lines-still-below-face") << "Pellarix Clock"
                                                    << "Short\rtwo"
                                                    << "Short" << 2;
        QTest::newRow("carriage-returns-break-lines")
            << "Pellarix Clock"
            << "There is not enough memory to complete\rthe requested operation! Try closing\r"
               "unused applications or reconfiguring\rWindows to free additional memory."
            << "There is not enough memory to complete" << 4;
        // Breaking at both characters of each pair would give seven lines instead of four.
        QTest::newRow("crlf-is-one-break") << "Pellarix Clock"
                                           << "one\r\ntwo\r\nthree\r\nfour"
                                           << "three" << 4;
        // A window manager cuts a caption wider than its title bar's room.
        QTest::newRow("long-caption-widens-the-window")
            << "Alarm Clock: 03:00:21 and a long caption"
            << "Tea"
            << "Tea" << 1;
    }
    // Works out the whole layout from the text's measured size and compares it with the recorded
    // one. If a line were 15 pixels high, one line would need 2 * 8 + 15 = 31, less than the
    // face's 41, so the balloon would be 41 high. Four lines would need 76 and make the balloon
    // taller than the face.
    void layout() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, widestLine);
        QFETCH(int, lines);
        TShownAlert shown;
        RecordAlert(shown);
        ShowAlert(caption, text);

        const int lineHeight = TextSize(QStringLiteral("X")).height();
        const int textHeight = 2 * YOffset + lines * lineHeight;
        const int promptWidth = 2 * XOffset + TextSize(widestLine).width() + StemSize;
        QCOMPARE(shown.Caption, caption);
        QCOMPARE(shown.Text.split(QLatin1Char('\n')).size(), lines);
        QCOMPARE(shown.Prompt.topLeft(), QPoint(80, 16));
        QCOMPARE(shown.Prompt.width(), promptWidth);
        QCOMPARE(shown.Prompt.height(), std::max(textHeight, FaceSize.height()));
        QCOMPARE(shown.Image.size(), FaceSize);
        QCOMPARE(shown.Image.left(), 16);
        if (textHeight > FaceSize.height()) {
            // The face is centred on the taller balloon, with each half rounded down: a text
            // height of 76 puts it at 38 - 20 + 16 = 34.
            QCOMPARE(shown.Image.top(), textHeight / 2 - FaceSize.height() / 2 + 16);
            QVERIFY(shown.Image.top() > 16);
        } else {
            QCOMPARE(shown.Image.top(), 16);
        }
        // The widest of three needs decides: the button with its margins, the face beside the
        // balloon, or the caption. When the balloon decides, it ends 19 pixels short of the right
        // edge, as it starts at 80 and the sum adds 59 + 40 = 99. QRect::bottom() is the last row
        // inside, hence the + 1.
        const QSize client(std::max({OkSize.width() + 32, FaceSize.width() + promptWidth + 40,
                                     TitleWidth(caption)}),
                           shown.Prompt.bottom() + 1 + OkSize.height() + 32);
        QCOMPARE(shown.Client, client);
        // The 32 pixels added to the height leave 16 above the button and 16 below it.
        QCOMPARE(shown.Ok, QRect(QPoint(client.width() / 2 - OkSize.width() / 2,
                                        client.height() - 16 - OkSize.height()),
                                 OkSize));
        QCOMPARE(shown.TestCaption, QString());
        QVERIFY(shown.Arrow);
    }

    // Lines too wide for the screen break at blanks, after the last "/" of a long word that fits,
    // or else where the line is full; one pixel per character stands for the font here.
    void breakToWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QString>("broken");
        // Exactly ten characters: a line as wide as the limit still fits.
        QTest::newRow("fits-untouched") << "short text" << 10 << "short text";
        // The blank at a break is replaced by the line feed, so no line starts or ends with it.
        QTest::newRow("words-wrap-at-blanks") << "aaaa bbbb cccc" << 10 << "aaaa bbbb\ncccc";
        // "/usr/share/" would be 11 characters and "faces/x.bmp" too, so each breaks after the
        // slash.
        QTest::newRow("path-breaks-after-slashes")
            << "/usr/share/pellarix/faces/x.bmp" << 10 << "/usr/\nshare/\npellarix/\nfaces/\nx.bmp";
        QTest::newRow("word-without-slash-breaks-where-full")
            << "abcdefghijklmnopqrstuvwxy" << 10 << "abcdefghij\nklmnopqrst\nuvwxy";
        // The path moves to a new line before it is broken itself; "/aaaaaaaa/" then fills the ten
        // characters exactly.
        QTest::newRow("path-after-words-starts-a-line")
            << "see /aaaaaaaa/bbbbbbbb" << 10 << "see\n/aaaaaaaa/\nbbbbbbbb";
        QTest::newRow("line-feeds-kept") << "one\ntwo three" << 9 << "one\ntwo three";
        // A line takes at least one character even when none fits, otherwise the breaking would
        // never get to the end of the text.
        QTest::newRow("narrower-than-a-character") << "abc" << 0 << "a\nb\nc";
    }
    void breakToWidth() {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(QString, broken);
        QCOMPARE(BreakToWidth(text, maxWidth, [](const QString& line) { return int(line.size()); }),
                 broken);
    }

    // Text too long for the balloon gives up the middle of its longest path, not its own words.
    void shortenPaths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shortened");
        // The text is exactly 24 characters long, so the limit itself is allowed.
        QTest::newRow("fits-untouched")
            << "/a/b.png does not exist!" << 24 << "/a/b.png does not exist!";
        // The message's words take 16 of the 32 characters, which leaves 16 for the path. One goes
        // to the ellipsis and six to "/x.png"; the other nine are shared as five from the front
        // and four before the file name.
        QTest::newRow("folders-lose-their-middle")
            << "/aaaa/bbbb/cccc/x.png does not exist!" << 32
            << QStringLiteral("/aaaa\u2026cccc/x.png does not exist!");
        QTest::newRow("blanks-inside-the-path")
            << "/my pics/long folder/face.png\nis not a compatible image file!" << 50
            << QStringLiteral("/my \u2026lder/face.png\nis not a compatible image file!");
        // The path gets 14 characters, too few for its file name, so the name is cut as well: six
        // from the front, the ellipsis and seven from the end.
        QTest::newRow("long-file-name-loses-its-middle-too")
            << "/a/bbbbbbbbbbbbbbbbbbbb does not exist!" << 30
            << QStringLiteral("/a/bbb\u2026bbbbbbb does not exist!");
        // Only the longest path gives way; "/x/y/zz.png" stays whole, as do the line feeds.
        QTest::newRow("longest-path-of-several-lines")
            << "Unable to read\n/x/y/zz.png\n/aaaaaaaaaa/bbbbbbbbbbb/c.png" << 40
            << QStringLiteral("Unable to read\n/x/y/zz.png\n/aa\u2026bbb/c.png");
        QTest::newRow("without-a-path-cut") << "no path here at all" << 10 << "no path he";
        // Seven characters have to go and the path has three, so the end of the text is cut off
        // instead.
        QTest::newRow("path-too-short-to-give-enough")
            << "/ab does not exist!" << 12 << "/ab does not";
    }
    void shortenPaths() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, shortened);
        QCOMPARE(ShortenPaths(text, length), shortened);
    }

    // A missing picture with a long name: the balloon breaks the path so that the dialog is
    // on the screen, whole, and shortens it so that the message's words show.
    void longPathStaysOnTheScreen() {
        // Each folder name adds 26 characters, so the loop stops at 260, and the message's second
        // line brings the text to 292.
        QString path;
        while (path.size() < 240)
            path += QStringLiteral("/a-rather-long-folder-name");
        const QString text = path + QStringLiteral("\nis not a compatible image file!");
        TShownAlert shown;
        RecordAlert(shown);
        ShowAlert(QStringLiteral("Pellarix Clock"), text);

        // The available area leaves out panels and docks, so the dialog has to be clear of these
        // too.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(shown.Window), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(shown.Window.x())
                                                             .arg(shown.Window.y())
                                                             .arg(shown.Window.width())
                                                             .arg(shown.Window.height())));
        const QStringList lines = shown.Text.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines.last(), QStringLiteral("is not a compatible image file!"));
        // The line above the message's words still ends with the last name of the path, so
        // shortening took the middle and not the end.
        QVERIFY2(lines[lines.size() - 2].endsWith(QStringLiteral("/a-rather-long-folder-name")),
                 qPrintable(shown.Text));
        // The line feeds put in by the breaking count towards the limit as well.
        QVERIFY(shown.Text.size() <= TBalloon::MaxCaptionLength);
        // Drops the message's own line and joins the broken pieces again, so that the path can be
        // checked wherever its lines happened to break.
        const QString shownPath = shown.Text.left(shown.Text.lastIndexOf(u'\n')).remove(u'\n');
        QVERIFY2(shownPath.contains(QStringLiteral("\u2026")), qPrintable(shownPath));
        QVERIFY(shownPath.startsWith(QStringLiteral("/a-rather-long-folder-name/a-rather")));
        // The balloon is as wide as the widest line after breaking, not as wide as the limit used
        // for the breaking.
        QCOMPARE(shown.Prompt.width(), 2 * XOffset + StemSize + TextSize(shown.Text).width());
        QVERIFY(shown.Prompt.right() < shown.Client.width() - 16);
    }

    // Only the alarm's message offers Snooze, beside OK and clear of it, and the shared dialog
    // drops it again for the next message. Snooze answers true; OK, Escape and Enter do not.
    void snoozeOnlyOnTheAlarm_data() {
        // Picks how the dialog is answered: 0 clicks Snooze, 1 presses Alt+S, 2 clicks OK, 3
        // presses Enter and 4 presses Escape.
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("snoozed");
        QTest::newRow("snooze-button") << 0 << true;
        QTest::newRow("alt-s") << 1 << true;
        QTest::newRow("ok-button") << 2 << false;
        QTest::newRow("enter") << 3 << false;
        QTest::newRow("escape") << 4 << false;
    }
    void snoozeOnlyOnTheAlarm() {
        QFETCH(int, way);
        QFETCH(bool, snoozed);
        QRect ok;
        QRect snooze;
        QString text;
        TNextAnswer::Queue([&](QDialog& dialog) {
            auto& alert = dynamic_cast<TAlertDialog&>(dialog);
            QPushButton* okButton = Control<QPushButton>(alert, "OkButton");
            QPushButton* snoozeButton = Control<QPushButton>(alert, "SnoozeButton");
            ok = okButton->geometry();
            // isVisibleTo asks whether the button would show with its dialog, whether or not the
            // dialog is on the screen yet. A hidden button leaves a null rectangle, which no
            // rectangle contains, so the check below fails for it.
            snooze = snoozeButton->isVisibleTo(&alert) ? snoozeButton->geometry() : QRect();
            text = snoozeButton->text();
            QVERIFY(alert.rect().contains(snooze));
            if (way == 0)
                snoozeButton->click();
            else if (way == 1) {
                // Qt hands a mnemonic to the active window's buttons, so the key has to wait until
                // the dialog is active.
                alert.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&alert));
                QTest::keyClick(okButton, Qt::Key_S, Qt::AltModifier);
                // A mnemonic clicks its button a moment later, as the button is seen pressed.
                QTRY_VERIFY(!alert.isVisible());
            } else if (way == 2)
                okButton->click();
            else
                QTest::keyClick(&alert, way == 3 ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(ShowAlarmAlert(QStringLiteral("Alarm Clock: 08:00:00"), QStringLiteral("Up"),
                                QString()),
                 snoozed);
        QCOMPARE(text, QStringLiteral("&Snooze"));
        QCOMPARE(snooze.size(), ok.size());
        QCOMPARE(snooze.top(), ok.top());
        // right() is the last column inside OK, so 1 more is taken off to count the free columns:
        // with OK ending at column 90 and Snooze starting at 99, the gap is 8.
        QCOMPARE(snooze.left() - ok.right() - 1, 8);

        TShownAlert plain;
        // Starts as true so that the check fails if the handler never runs.
        bool snoozeShown = true;
        TNextAnswer::Queue([&](QDialog& dialog) {
            snoozeShown = Control<QPushButton>(dialog, "SnoozeButton")->isVisibleTo(&dialog);
            dialog.accept();
        });
        ShowAlert(QStringLiteral("Pellarix Clock"), QStringLiteral("Later"));
        QVERIFY(!snoozeShown);
    }

    // The shared dialog keeps nothing of the message before.
    void eachMessageLaidOutAfresh() {
        TShownAlert tall;
        TShownAlert shortOne;
        // The answers are used in the order they were queued, so the first record belongs to the
        // four lines and the second to "Hi".
        RecordAlert(tall);
        RecordAlert(shortOne);
        ShowAlert(QStringLiteral("A"), QStringLiteral("one\rtwo\rthree\rfour"));
        ShowAlert(QStringLiteral("B"), QStringLiteral("Hi"));
        QVERIFY(tall.Image.top() > 16);
        QCOMPARE(shortOne.Image.topLeft(), QPoint(16, 16));
        QCOMPARE(shortOne.Prompt.height(), FaceSize.height());
        QVERIFY(shortOne.Client.height() < tall.Client.height());
    }

    void temporaryDialogBeforeTheShared() {
        // Takes away the dialog made by init, as before the application has created its own.
        Shared.reset();
        // A QPointer turns null when its object is destroyed, which lets the test see after
        // ShowAlert that the temporary dialog is gone.
        QPointer<QDialog> temporary;
        bool sharedStillEmpty = false;
        TNextAnswer::Queue([&](QDialog& dialog) {
            temporary = &dialog;
            sharedStillEmpty = AlertDialog == nullptr;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Early"));
            dialog.accept();
        });
        ShowAlert(QStringLiteral("Early"), QStringLiteral("Before the clock"));
        QVERIFY(sharedStillEmpty);
        QCOMPARE(temporary.data(), nullptr);
        QCOMPARE(AlertDialog, nullptr);
    }

    void secondMessageWhileOpenGoesToPlainBox() {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Pellarix Clock"));
        TPlainBox plain;
        QString openCaption;
        TNextAnswer::Queue([&](QDialog& dialog) {
            // Has to be set up before the inner ShowAlert, which waits until the plain box is
            // answered.
            RecordPlainBox(plain);
            ShowAlert(QStringLiteral("Alarm"), QStringLiteral("Wake\rup"));
            openCaption = dialog.windowTitle();
            dialog.accept();
        });
        ShowAlert(QStringLiteral("First"), QStringLiteral("Open"));
        QVERIFY(plain.Shown);
        // The plain box carries the application's name, not the caption "Alarm" passed with the
        // second message.
        QCOMPARE(plain.Title, QStringLiteral("Pellarix Clock"));
        QCOMPARE(plain.Text, QStringLiteral("Wake\nup"));
        // The open dialog keeps its own message; the second one does not overwrite it.
        QCOMPARE(openCaption, QStringLiteral("First"));
        // The plain box makes no sound of its own.
        QCOMPARE(Recorder->Calls, QStringList{"exclamation"});
    }

    // The same from a timer inside the dialog's real modal loop.
    void timerMessageDuringModalLoopGoesToPlainBox() {
        TPlainBox plain;
        // Runs its function once the dialog's modal loop is going, where the test above answers
        // through the queue.
        WhenModal([&](QDialog& dialog) {
            RecordPlainBox(plain);
            ShowAlert(QStringLiteral("Alarm"), QStringLiteral("Tick"));
            // The first dialog is still open after the plain box has closed, and has to be closed
            // here for the outer ShowAlert to return.
            QVERIFY(dialog.isVisible());
            Control<QPushButton>(*AlertDialog, "OkButton")->click();
        });
        ShowAlert(QStringLiteral("First"), QStringLiteral("Open"));
        QVERIFY(plain.Shown);
        QCOMPARE(plain.Text, QStringLiteral("Tick"));
        QVERIFY(!AlertDialog->isVisible());
    }

    void failureGoesToPlainBox() {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Pellarix Clock"));
        TPlainBox plain;
        // The exception stands for the dialog failing to open. ShowAlert has to catch it and show
        // the same text in the plain box, so that the message is not lost.
        TNextAnswer::Queue([](QDialog&) { throw std::runtime_error("show failed"); });
        RecordPlainBox(plain);
        ShowAlert(QStringLiteral("Caption"), QStringLiteral("The text"));
        QVERIFY(plain.Shown);
        QCOMPARE(plain.Title, QStringLiteral("Pellarix Clock"));
        QCOMPARE(plain.Text, QStringLiteral("The text"));
        // The failed dialog must not stay behind on the screen.
        QVERIFY(!AlertDialog->isVisible());
    }

    void cursorComesBack() {
        // Override cursors form a stack: the alert puts its arrow on top of this one and has to
        // take off just that arrow.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        TShownAlert shown;
        RecordAlert(shown);
        ShowAlert(QStringLiteral("C"), QStringLiteral("T"));
        QVERIFY(shown.Arrow);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Removes the test's own cursor, without which the check in cleanup would fail.
        QGuiApplication::restoreOverrideCursor();
    }

    void sounds_data() {
        QTest::addColumn<QString>("soundFile");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("sound-file-plays-that-file")
            << "/sounds/alarm.wav" << QStringList{"file:/sounds/alarm.wav"};
        QTest::newRow("no-sound-file-beeps") << "" << QStringList{"exclamation"};
    }
    // Each opening plays, and the sound has started while the dialog still waits for the user.
    void sounds() {
        QFETCH(QString, soundFile);
        QFETCH(QStringList, played);
        QStringList whileOpen;
        // The second opening shows that the sound is not limited to the first use of the shared
        // dialog.
        for (int opening = 0; opening < 2; ++opening) {
            WhenModal([&](QDialog&) {
                whileOpen = Recorder->Calls;
                Control<QPushButton>(*AlertDialog, "OkButton")->click();
            });
            ShowAlert(QStringLiteral("Alarm"), QStringLiteral("Time"), soundFile);
            // Equal lists mean that the sound was already recorded while the dialog was open and
            // that closing it added nothing.
            QCOMPARE(whileOpen, Recorder->Calls);
        }
        // The record grows over both openings, so one expected call gives two entries.
        QCOMPARE(Recorder->Calls, played + played);
        QCOMPARE(AlertDialog->SoundFile(), soundFile);
    }

    // Last, since keeping cannot be undone: the first alert makes the dialog, the next reuses it.
    void keptDialogIsMadeByTheFirstAlert() {
        // Without this the dialog from init would be there already, and nothing would show that
        // the first alert makes one.
        Shared.reset();
        KeepAlertDialog();
        // Asking to keep the dialog does not make it yet.
        QCOMPARE(AlertDialog, nullptr);
        QList<QDialog*> shown;
        for (int i = 0; i < 2; ++i)
            TNextAnswer::Queue([&](QDialog& dialog) {
                shown.append(&dialog);
                dialog.accept();
            });
        ShowAlert(QStringLiteral("First"), QStringLiteral("one"));
        ShowAlert(QStringLiteral("Second"), QStringLiteral("two"));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], static_cast<QDialog*>(AlertDialog));
        QCOMPARE(shown[1], shown[0]);
        // Shared does not own this dialog, so it is deleted here; cleanup then expects the global
        // pointer to be null.
        delete AlertDialog;
    }
};

QTEST_MAIN(TestAlert)
#include "tst_alert.moc"
