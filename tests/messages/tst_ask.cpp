// Tests of the question dialog: the answers of AskUser and AskYesNo for each way of closing and
// for failures, the captions and places of the buttons, the hidden third button and the glyphs.
// SPDX-License-Identifier: MIT
#include "messages/Ask.h"
#include "messages/Errors.h"
#include "platform/Exceptions.h"
#include "platform/Resources.h"
#include "support/DialogDriver.h"
#include "widgets/SpeedButton.h"

#include <QPushButton>
#include <QTest>

#include <functional>

using TAct = std::function<void(TAskUserDialog&)>;
// Makes the function type known to Qt's meta-type system, so that a data table can hold an act in
// a column and QFETCH can take it out again.
Q_DECLARE_METATYPE(TAct)

namespace {

constexpr QSize ButtonSize(81, 28);

// Both glyph helpers end in the same pixel format, because QImage's comparison treats images of
// different formats as unequal even when they look alike.
QImage Glyph(const QPushButton& button) {
    return button.icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ResourceGlyph(const QString& path) {
    return TransparentGlyph(ResourceImage(path)).convertToFormat(QImage::Format_ARGB32);
}

// Queues an answer that acts on the question dialog.
void Answer(TAct act) {
    // The cast goes to a reference, so a dialog of another kind raises std::bad_cast instead of
    // handing act a null. act is moved into the lambda because the lambda outlives this call.
    TNextAnswer::Queue(
        [act = std::move(act)](QDialog& dialog) { act(dynamic_cast<TAskUserDialog&>(dialog)); });
}

// What the question dialog showed while it was open.
struct TShownQuestion {
    QSize Client;
    QRect Yes, No, Cancel;
    QStringList Captions;
    // Kept apart from the rectangle and the caption, which a hidden button still has.
    bool CancelShown = false;
    QImage NoGlyph;
    bool Arrow = false;
};

// Queues an answer that fills shown and then presses No. shown is held by reference and written
// while the next question is open, so it must outlive the AskUser call that follows.
void RecordQuestion(TShownQuestion& shown) {
    Answer([&shown](TAskUserDialog& dialog) {
        QPushButton* yesButton = Control<QPushButton>(dialog, "YesButton");
        QPushButton* noButton = Control<QPushButton>(dialog, "NoButton");
        QPushButton* cancelButton = Control<QPushButton>(dialog, "CancelButton");
        shown.Client = dialog.size();
        shown.Yes = yesButton->geometry();
        shown.No = noButton->geometry();
        shown.Cancel = cancelButton->geometry();
        shown.Captions = {yesButton->text(), noButton->text(), cancelButton->text()};
        // isVisible() also depends on the dialog being shown, so this is read before the click on
        // No ends the question.
        shown.CancelShown = cancelButton->isVisible();
        shown.NoGlyph = Glyph(*noButton);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shown.Arrow = cursor && cursor->shape() == Qt::ArrowCursor;
        noButton->click();
    });
}

} // namespace

// AskUser and AskYesNo return when the question has been answered, so a test has to arrange its
// answer before it asks. init() and cleanup() run around each data row and give it an empty list,
// a new sink and an empty queue.
class TestAsk : public QObject {
    Q_OBJECT

    QStringList Reported;

private Q_SLOTS:
    void init() {
        Reported.clear();
        SetErrorMessageSink([this](const QString&, const QString& text) { Reported.append(text); });
    }
    void cleanup() {
        // The count is taken before clearing and compared last. QCOMPARE returns from the function
        // when it fails, so comparing first would leave the queue and a sink that refers to this
        // object behind.
        const int unused = TNextAnswer::Pending();
        TNextAnswer::Clear();
        SetErrorMessageSink({});
        QCOMPARE(unused, 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void answers_data() {
        QTest::addColumn<TAct>("act");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("yes-button")
            << TAct([](TAskUserDialog& d) { Control<QPushButton>(d, "YesButton")->click(); })
            << mrYes << QStringList{};
        QTest::newRow("no-button")
            << TAct([](TAskUserDialog& d) { Control<QPushButton>(d, "NoButton")->click(); }) << mrNo
            << QStringList{};
        QTest::newRow("close-button-is-cancel")
            << TAct([](TAskUserDialog& d) { d.close(); }) << mrCancel << QStringList{};
        QTest::newRow("left-open-is-closed-as-cancel")
            << TAct([](TAskUserDialog&) {}) << mrCancel << QStringList{};
        // Escape gives mrNo while closing the window gives mrCancel, so the two ways out need
        // separate handling.
        QTest::newRow("escape-is-no")
            << TAct([](TAskUserDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }) << mrNo
            << QStringList{};
        // The exception must not reach the caller: the question counts as answered with No, and
        // the text goes to the error sink.
        QTest::newRow("failure-is-no-and-reported")
            << TAct([](TAskUserDialog&) { throw Exception(QStringLiteral("Dialog failed")); })
            << mrNo << QStringList{"Dialog failed"};
    }
    void answers() {
        QFETCH(TAct, act);
        QFETCH(int, result);
        QFETCH(QStringList, reported);
        Answer(act);
        QCOMPARE(AskUser(QStringLiteral("Q"), QStringLiteral("Go on?"), QStringLiteral("Yes"),
                         QStringLiteral("No"), QString()),
                 result);
        // One question uses up one answer, so the act is queued again for the second call.
        Answer(act);
        QCOMPARE(AskYesNo(QStringLiteral("Q"), QStringLiteral("Go on?")), result == mrYes);
        // Both calls report for themselves, so the failure row expects its text twice and the
        // other rows an empty list.
        QCOMPARE(Reported, reported + reported);
    }

    void fixedAnswer() {
        TNextAnswer::Queue(mrYes);
        QVERIFY(AskYesNo(QStringLiteral("Q"), QStringLiteral("Go on?")));
    }

    // The same through the dialog's real modal loop, with the third button.
    void cancelButtonInModalLoop() {
        // Arranged before AskUser, which blocks in its own loop until this click ends it.
        WhenModal([](QDialog& dialog) { Control<QPushButton>(dialog, "CancelButton")->click(); });
        QCOMPARE(AskUser(QStringLiteral("File Search"), QStringLiteral("Stop?"),
                         QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")),
                 mrCancel);
    }

    void placements_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("cancelText");
        QTest::newRow("two-buttons") << "Stop?"
                                     << "";
        QTest::newRow("two-buttons-wide-question")
            << "Do you want to stop the search of the whole drive now?"
            << "";
        QTest::newRow("three-buttons") << "Save the changes?"
                                       << "Cancel";
        QTest::newRow("three-buttons-tall-question") << "one\rtwo\rthree\rfour"
                                                     << "Later";
    }
    void placements() {
        QFETCH(QString, question);
        QFETCH(QString, cancelText);
        TShownQuestion shown;
        RecordQuestion(shown);
        AskUser(QStringLiteral("Q"), question, QStringLiteral("Yes"), QStringLiteral("No"),
                cancelText);

        QVERIFY(shown.Arrow);
        QCOMPARE(shown.Captions, (QStringList{"Yes", "No", cancelText}));
        QVERIFY(shown.Client.width() >= 2 * ButtonSize.width() + 40);
        // Every shown button stands 16 pixels or more inside the dialog.
        const QRect inside = QRect(QPoint(), shown.Client).adjusted(16, 0, -16, 0);
        QVERIFY(inside.contains(shown.Yes));
        QVERIFY(inside.contains(shown.No));
        QVERIFY(!shown.CancelShown || inside.contains(shown.Cancel));
        // Leaves 16 pixels below the buttons: in a dialog 100 pixels high the top is 100 - 28 - 16
        // = 56.
        const int top = shown.Client.height() - ButtonSize.height() - 16;
        const int middle = shown.Client.width() / 2;
        QCOMPARE(shown.Yes.size(), ButtonSize);
        QCOMPARE(shown.No.size(), ButtonSize);
        QCOMPARE(shown.Yes.top(), top);
        QCOMPARE(shown.No.top(), top);
        // The Cancel button is placed in the row even when it is hidden, so its top is checked in
        // the two-button rows too.
        QCOMPARE(shown.Cancel.top(), top);
        QCOMPARE(shown.CancelShown, !cancelText.isEmpty());
        if (cancelText.isEmpty()) {
            // QRect::right() is the last pixel inside, so + 1 gives the first one past the button.
            // With a middle of 120, Yes ends at 116 and No starts at 124, a gap of 8.
            QCOMPARE(shown.Yes.right() + 1, middle - 4);
            QCOMPARE(shown.No.left(), middle + 4);
        } else {
            // Here No is centred and the others stand 4 pixels away. 81 / 2 is 40 in integers, so
            // with a middle of 150 No covers 110 to 190, the last pixel of Yes is 105 and Cancel
            // starts at 195.
            QCOMPARE(shown.No.left(), middle - ButtonSize.width() / 2);
            QCOMPARE(shown.Yes.right() + 1, shown.No.left() - 4);
            QCOMPARE(shown.Cancel.left(), shown.No.right() + 1 + 4);
        }
    }

    void glyphSwap_data() {
        QTest::addColumn<QString>("noText");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("no-keeps-its-glyph") << "No"
                                            << "noglyph";
        QTest::newRow("cancel-takes-cancel-glyph") << "Cancel"
                                                   << "cancelglyph";
        // The glyph is chosen by an exact, case-sensitive match with "Cancel", so this caption
        // counts as an ordinary one.
        QTest::newRow("other-case-keeps-its-glyph") << "cancel"
                                                    << "noglyph";
    }
    void glyphSwap() {
        QFETCH(QString, noText);
        QFETCH(QString, glyph);
        TShownQuestion shown;
        RecordQuestion(shown);
        AskUser(QStringLiteral("Q"), QStringLiteral("Go on?"), QStringLiteral("Yes"), noText,
                QString());
        QCOMPARE(shown.NoGlyph, ResourceGlyph(glyph));
    }
};

QTEST_MAIN(TestAsk)
#include "tst_ask.moc"
