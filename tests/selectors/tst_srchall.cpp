// Tests of the search progress dialog: when it shows, what it counts, the stop question from
// Stop, Escape and the close button, and its answers to the walk.
// SPDX-License-Identifier: MIT
#include "selectors/SrchAll.h"

#include "support/SelectorFixture.h"

#include "messages/DialogHook.h"
#include "platform/TerminationSignals.h"
#include "widgets/Panel.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

namespace {

// Answers the next stop question with answer and notes what it asked.
void AnswerStopQuestion(int answer, QString& asked) {
    // The lambda runs later, when the question opens, and holds asked by reference, so the
    // caller's string must outlive it. Queue it before the click or key that opens the question.
    TNextAnswer::Queue([answer, &asked](QDialog& question) {
        asked = question.windowTitle();
        question.done(answer);
    });
}

} // namespace

// The dialog under test is reached through the global SearchProgressDialog: BeginSearchProgress
// sets it, ReportSearchProgress feeds it, EndSearchProgress clears it.
class TestSrchAll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        // Qt Test calls this after a failed test too, so neither an open dialog nor an unused
        // answer reaches the next test.
        EndSearchProgress();
        TNextAnswer::Clear();
    }

    void layout() {
        QDialog selector;
        BeginSearchProgress(&selector);
        TFileSearchProgressDialog* dialog = SearchProgressDialog;
        QVERIFY(dialog);
        const TProgressView ui(*dialog);
        // The dialog starts hidden; countsFilesAndShowsFolders finds it visible after a report.
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), u"File Search"_s);
        QCOMPARE(dialog->size(), QSize(185, 139));
        QCOMPARE(ui.Label1->text(), u"Searching entire drive..."_s);
        QCOMPARE(ui.Location->geometry(), QRect(8, 28, 169, 25));
        QCOMPARE(ui.Location->Alignment, taRightJustify);
        QCOMPARE(ui.Panel5->Caption(), u"Files Found:"_s);
        QCOMPARE(ui.FoundCount->Caption(), u"0"_s);
        QCOMPARE(ui.FoundCount->width(), 81);
        QCOMPARE(ui.FoundCount->geometry().right(), ui.Panel5->ClientRect().right());
        QCOMPARE(ui.CancelButton->text(), u"Stop"_s);
        // Centred: 52 + 81 = 133, which leaves 52 of the 185 pixels on the right.
        QCOMPARE(ui.CancelButton->geometry(), QRect(52, 102, 81, 28));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);

        // It is no child of the selector, so the disabled selector leaves it enabled.
        selector.setEnabled(false);
        QVERIFY(dialog->isEnabled());
        EndSearchProgress();
        QVERIFY(!SearchProgressDialog);
    }

    void countsFilesAndShowsFolders() {
        BeginSearchProgress(nullptr);
        TFileSearchProgressDialog* dialog = SearchProgressDialog;
        const TProgressView ui(*dialog);
        // The number is added to the count and the text names a folder, so 0 with a path moves on
        // without counting. A result of 0 lets the walk go on.
        QCOMPARE(ReportSearchProgress(0, u"/srv/a"_s), std::int16_t(0));
        QVERIFY(dialog->isVisible());
        QCOMPARE(ui.Location->Caption(), u"/srv/a"_s);
        QCOMPARE(ui.FoundCount->Caption(), u"0"_s);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ReportSearchProgress(1, QString()), std::int16_t(0));
        QCOMPARE(ReportSearchProgress(0, u"/srv/a/b"_s), std::int16_t(0));
        QCOMPARE(dialog->FoundTotal(), 3);
        QCOMPARE(ui.FoundCount->Caption(), u"3"_s);
        QCOMPARE(ui.Location->Caption(), u"/srv/a/b"_s);

        // A new search starts counting afresh in the same dialog.
        BeginSearchProgress(nullptr);
        QCOMPARE(SearchProgressDialog, dialog);
        QCOMPARE(dialog->FoundTotal(), 0);
    }

    void stopAsks_data() {
        // 0 clicks Stop, 1 presses Escape, 2 sends a close event.
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<std::int16_t>("report");
        QTest::newRow("stop-no-goes-on") << 0 << mrNo << std::int16_t(0);
        QTest::newRow("stop-yes-ends") << 0 << mrYes << SearchStopped;
        QTest::newRow("escape-asks-too") << 1 << mrYes << SearchStopped;
        QTest::newRow("close-button-asks-too") << 2 << mrYes << SearchStopped;
    }
    void stopAsks() {
        QFETCH(int, way);
        QFETCH(int, answer);
        QFETCH(std::int16_t, report);
        BeginSearchProgress(nullptr);
        TFileSearchProgressDialog* dialog = SearchProgressDialog;
        const TProgressView ui(*dialog);
        // One file is counted before the question. The later report makes it 2 after No, but is
        // refused after Yes, so the total stays 1.
        ReportSearchProgress(1, QString());
        QString asked;
        AnswerStopQuestion(answer, asked);
        if (way == 0) {
            ui.CancelButton->click();
        } else if (way == 1) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QCloseEvent close;
            // Sent straight to the dialog so that the event can be inspected: it must come back
            // ignored, as the dialog stays up.
            QCoreApplication::sendEvent(dialog, &close);
            QVERIFY(!close.isAccepted());
        }
        // Zero shows that the question did open and used up the queued answer.
        QCOMPARE(TNextAnswer::Pending(), 0);
        QCOMPARE(asked, u"File Search"_s);
        QCOMPARE(ReportSearchProgress(1, QString()), report);
        // The counter stays where it was either way.
        QCOMPARE(dialog->FoundTotal(), report == 0 ? 2 : 1);
        QVERIFY(dialog->isVisible());
    }

    void terminationStopsAtOnce() {
        BeginSearchProgress(nullptr);
        QCOMPARE(ReportSearchProgress(1, QString()), std::int16_t(0));
        // No answer is queued, so the stop has to come without a question. cleanup has no call
        // that names this state, so tests that expect 0 from an open dialog belong above.
        SetApplicationTerminating();
        QCOMPARE(ReportSearchProgress(1, QString()), SearchStopped);
    }

    void noDialogNoReport() { QCOMPARE(ReportSearchProgress(1, u"/x"_s), std::int16_t(0)); }
};

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestSrchAll)
#include "tst_srchall.moc"
