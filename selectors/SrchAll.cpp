// The progress dialog of a drive-wide search, and the routines that show progress and ask to stop.
// SPDX-License-Identifier: MIT
#include "selectors/SrchAll.h"

#include "messages/Ask.h"
#include "messages/Errors.h"
#include "messages/MessageLayout.h"
#include "messages/ModalDialog.h"
#include "platform/Graphics.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowMove.h"
#include "widgets/Panel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace Qt::StringLiterals;

// Shows how a drive-wide search is getting on and lets the user stop it. BeginSearchProgress
// creates or resets the one dialog held in this pointer, the search then calls
// ReportSearchProgress, and EndSearchProgress deletes the dialog. Counts and texts pass through
// the progress object, whose change signal refreshes the labels. A stop travels the other way: the
// confirmed answer sets a flag, and the next report returns SearchStopped. While the pointer is
// null, reports return 0 and the search carries on.
TFileSearchProgressDialog* SearchProgressDialog = nullptr;

namespace {

constexpr QSize ClientSize{185, 139};

TPanel* LoweredPanel(QWidget* parent, const QRect& place) {
    auto* panel = new TPanel(parent);
    panel->BevelOuter = bvLowered;
    panel->BorderWidth = 4;
    panel->setGeometry(place);
    return panel;
}

} // namespace

// The dialog has no Qt parent to delete it, so EndSearchProgress must. FoundCount is built inside
// Panel5, which requires Panel5 to be declared before it in the class.
TFileSearchProgressDialog::TFileSearchProgressDialog(QWidget* selector)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , Label1(new QLabel(tr("Searching entire drive..."), this))
    , Location(LoweredPanel(this, QRect(8, 28, 169, 25)))
    , Panel5(LoweredPanel(this, QRect(8, 61, 169, 25)))
    , FoundCount(new TPanel(Panel5))
    , CancelButton(GlyphButton(this, tr("Stop"), QRect(52, 102, 81, 28), u"stopglyph"_s)) {
    NameControls({{Label1, "Label1"},
                  {Location, "Location"},
                  {Panel5, "Panel5"},
                  {FoundCount, "FoundCount"},
                  {CancelButton, "CancelButton"}});
    setWindowTitle(tr("File Search"));
    setFont(FormFont());
    setFixedSize(ClientSize);
    // Application-modal, so that only this dialog and its question take input during the walk.
    setWindowModality(Qt::ApplicationModal);
    Centre();
    // Transient for the selector without being its child, so disabling the selector leaves it
    // enabled.
    winId();
    // A title bar alone: the search is stopped with its button, which asks first.
    SetWindowFunctions(*windowHandle(), windowFlags(), false);
    if (selector) {
        // winId() forces the native window into being; before that windowHandle() may be null and
        // there would be nothing to link to.
        selector->winId();
        windowHandle()->setTransientParent(selector->window()->windowHandle());
    }

    Label1->move(8, 8);
    Label1->adjustSize();
    Location->Alignment = taRightJustify;
    Panel5->SetCaption(tr("Files Found:"));
    Panel5->Alignment = taLeftJustify;
    FoundCount->BevelOuter = bvNone;
    FoundCount->Alignment = taRightJustify;
    FoundCount->resize(81, FoundCount->height());
    SetAlign(FoundCount, alRight);
    FoundCount->SetCaption(u"0"_s);
    CancelButton->setDefault(true);
    connect(CancelButton, &QPushButton::clicked, this,
            &TFileSearchProgressDialog::CancelButtonClick);
    // Each caption is set only when its value differs, so a change of the text alone leaves the
    // count as it is. The starting total of 0 matches the "0" already shown.
    connect(&FProgress, &TProgress::Changed, this, [this] {
        if (FProgress.Text() != Location->Caption())
            Location->SetCaption(FProgress.Text());
        if (FFoundTotal != FProgress.Count()) {
            FFoundTotal = std::int32_t(FProgress.Count());
            FoundCount->SetCaption(QString::number(FFoundTotal));
        }
    });
}

// Progress is paused while the question is open. A no resumes it; a yes leaves it paused and
// requests the stop.
void TFileSearchProgressDialog::CancelButtonClick() {
    FProgress.SetPaused(true);
    Stopped = AskYesNo(tr("File Search"), tr("Do you want to stop the search?"));
    if (Stopped)
        FProgress.RequestStop();
    else
        FProgress.SetPaused(false);
}

// Escape arrives here. The base class is not called, so the dialog stays open and asks the same
// question as the button.
void TFileSearchProgressDialog::reject() {
    CancelButtonClick();
}

// Ignoring the event keeps the window open until EndSearchProgress removes it, even after a yes.
void TFileSearchProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    CancelButtonClick();
}

void TFileSearchProgressDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    Centre();
}

// Centres once for each frame size. The size can grow when the window system adds the title bar,
// say from 185 by 139 to 185 by 167, and then the dialog is centred again; a move at an unchanged
// size is left alone.
void TFileSearchProgressDialog::Centre() {
    const QSize frame = frameGeometry().size();
    if (frame == CentredFrame)
        return;
    // Stored before the move, because move() can lead back here through moveEvent, and the equal
    // size then ends the recursion.
    CentredFrame = frame;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(CentredIn(screen->geometry(), frame));
}

void TFileSearchProgressDialog::Restart() {
    // A stop left over from an earlier search would end the new one at its first report.
    Stopped = false;
    FFoundTotal = 0;
    FProgress.Reset();
}

std::int16_t TFileSearchProgressDialog::ReportProgress(std::int32_t count, const QString& text) {
    // Tested first, so a stopped search or a closing application neither adds progress nor brings
    // the dialog up.
    if (Stopped || ApplicationTerminating())
        return SearchStopped;
    Centre();
    // A report with no count and no text adds nothing, yet still learns whether to stop.
    if (count > 0 || !text.isEmpty())
        FProgress.Add(count, text);
    // The dialog first appears with the first report, not when it is created.
    if (!isVisible())
        show();
    return 0;
}

void BeginSearchProgress(QWidget* selector) {
    try {
        // An existing dialog is reused and keeps the selector it was created with. If creation
        // throws, the pointer stays null and the search can run without a display.
        if (!SearchProgressDialog)
            SearchProgressDialog = new TFileSearchProgressDialog(selector);
        SearchProgressDialog->Restart();
    } catch (...) {
        ReportCurrentException();
    }
}

void EndSearchProgress() {
    delete SearchProgressDialog;
    SearchProgressDialog = nullptr;
}

std::int16_t ReportSearchProgress(std::int32_t count, const QString& text) {
    return SearchProgressDialog ? SearchProgressDialog->ReportProgress(count, text) : 0;
}
