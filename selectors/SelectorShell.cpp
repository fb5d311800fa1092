// The frame both file selectors share: its controls, and the list, button, header, preview and
// search handlers.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorShell.h"

#include "controls/KelSpeed.h"
#include "controls/Kelhead.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "messages/ModalDialog.h"
#include "platform/MountTable.h"
#include "platform/Resources.h"
#include "platform/Utils.h"
#include "selectors/SelectorCombo.h"
#include "selectors/SplitterDrag.h"
#include "selectors/SrchAll.h"
#include "widgets/Help.h"
#include "widgets/Panel.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Builds the controls, connects them and runs the dialog modally. RunSelector calls Prepare, which
// loads the settings and lists the first folder, then waits in ExecModal and reads the results
// back from the name box and the list. Meanwhile a selection in the list feeds the location box,
// the name box and the preview, and the focused control decides what OK and Cancel mean. Folder
// and mask changes go to Navigation, pane sizes to Layout and the window's frame to Frame. Derived
// selectors take part through virtual handlers that have plain defaults here.
const TFont HeaderFont{u"Arial"_s, -11, 0, clBtnText};
const TFont ListFont{u"Arial"_s, -12, fsBold, clWindowText};
constexpr QSize ButtonSize{81, 28};
constexpr int SplitGroup = 101;
constexpr int HelpTopic = 100;
constexpr int MinimumNameWidth = 30;

// Each control is named as the dialog knows it, so tests and tools find it by its name.
template <typename TControl> TControl* WithName(TControl* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// The size counts across the alignment: HeaderPanel is made 0 by 17 because alTop stretches it
// over its parent's width.
TPanel* Panel(QWidget* parent, const char* name, TAlign align, QSize size,
              TBevelCut bevel = bvRaised, int borderWidth = 0) {
    auto* panel = WithName(new TPanel(parent), name);
    panel->BevelOuter = bevel;
    panel->BorderWidth = borderWidth;
    panel->resize(size);
    SetAlign(panel, align);
    return panel;
}

// The buddy gets the focus when the caption's Alt key is pressed, so the edit must exist before
// its label is made.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, QPoint pos,
              QWidget* focusControl) {
    auto* label = WithName(new QLabel(caption, parent), name);
    label->move(pos);
    label->adjustSize();
    label->setBuddy(focusControl);
    return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QRect& place) {
    auto* edit = WithName(new QLineEdit(parent), name);
    edit->setGeometry(place);
    return edit;
}

TSelectorCombo* Combo(QWidget* parent, const char* name, const QRect& place) {
    auto* combo = WithName(new TSelectorCombo(parent), name);
    combo->setGeometry(place);
    return combo;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& glyph,
                    QPoint pos) {
    return WithName(GlyphButton(parent, caption, QRect(pos, ButtonSize), glyph), name);
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* box = WithName(new QCheckBox(caption, parent), name);
    box->setGeometry(place);
    return box;
}

TKelSpeedButton* SpeedButton(QWidget* parent, const char* name, const QString& glyph,
                             const QRect& place) {
    auto* button = WithName(new TKelSpeedButton(parent), name);
    button->setGeometry(place);
    button->SetGlyph(GlyphImage(glyph));
    return button;
}

} // namespace

// Layout, Navigation and Store receive Ui while its pointers are still null, so they can be used
// only once the body has filled it in.
TSelectorDialog::TSelectorDialog(TSelectorKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , Frame(*this)
    , Layout(*this, Ui)
    , Navigation(Ui, [this] { DirectoryOpened(); })
    , Store(Ui, Layout, Frame) {
    setFont(FormFont());
    move(6, kind == skImage ? 7 : 9);

    const int width = TSelectorFrame::FormFrame.width();
    Ui.Panel1 = Panel(this, "Panel1", alTop, QSize(width, 36));
    Ui.Panel2 = Panel(this, "Panel2", alBottom, QSize(width, 109));
    Ui.MainPanel = Panel(this, "MainPanel", alClient, QSize(), bvNone);

    Ui.LocationList = Combo(Ui.Panel1, "LocationList", QRect(64, 8, 389, 20));
    // The box lies over the combo from the same corner and is 16 pixels narrower, 373 against 389,
    // which leaves the drop-down button free. It must be created after the combo to be stacked
    // above it; FilterBox and FilterList are paired the same way, 329 against 345.
    Ui.LocationBox = Edit(Ui.Panel1, "LocationBox", QRect(64, 8, 373, 20));
    Ui.Label2 = Label(Ui.Panel1, "Label2", tr("&Location:"), QPoint(8, 11), Ui.LocationBox);
    QWidget* splitHolder = Ui.Panel1;
    // The image selector gets an extra holder on the right, which stays when the layout hides
    // SplitBtnPanel inside it.
    if (kind == skImage)
        splitHolder = Panel(Ui.Panel1, "SplitHolder", alRight, QSize(59, 34), bvNone);
    Ui.SplitBtnPanel = Panel(splitHolder, "SplitBtnPanel", alRight, QSize(59, 34), bvNone);
    Ui.SplitVButton =
        SpeedButton(Ui.SplitBtnPanel, "SplitVButton", u"splitvglyph"_s, QRect(7, 6, 22, 22));
    Ui.SplitHButton =
        SpeedButton(Ui.SplitBtnPanel, "SplitHButton", u"splithglyph"_s, QRect(31, 6, 22, 22));
    for (TKelSpeedButton* button : {Ui.SplitVButton, Ui.SplitHButton})
        button->SetGroupIndex(SplitGroup);
    // Matches the alLeft panels built below and the direction Layout starts with.
    Ui.SplitVButton->SetDown(true);

    Ui.Panel5 = Panel(Ui.Panel2, "Panel5", alRight, QSize(95, 109), bvNone);
    Ui.OkButton = Button(Ui.Panel5, "OkButton", tr("OK"), u"okglyph"_s, QPoint(7, 8));
    Ui.CancelButton =
        Button(Ui.Panel5, "CancelButton", tr("Cancel"), u"cancelglyph"_s, QPoint(7, 40));
    Ui.HelpButton = Button(Ui.Panel5, "HelpButton", tr("&Help"), u"helpglyph"_s, QPoint(7, 72));
    // Enter in an edit or in the list therefore arrives at OkButtonClick, which looks at the focus
    // to decide what it means.
    Ui.OkButton->setDefault(true);
    Ui.FName = Edit(Ui.Panel2, "FName", QRect(72, 16, 345, 20));
    Ui.Label1 = Label(Ui.Panel2, "Label1", tr("&File Name:"), QPoint(8, 19), Ui.FName);
    Ui.FilterList = Combo(Ui.Panel2, "FilterList", QRect(72, 48, 345, 20));
    Ui.FilterList->setMaxVisibleItems(5);
    Ui.FilterBox = Edit(Ui.Panel2, "FilterBox", QRect(72, 48, 329, 20));
    Ui.FilterLabel =
        Label(Ui.Panel2, "FilterLabel", tr("File &Type:"), QPoint(8, 51), Ui.FilterBox);
    Ui.ShowDetail =
        CheckBox(Ui.Panel2, "ShowDetail", tr("Show File &Details"), QRect(72, 80, 116, 17));
    Ui.SearchAll =
        CheckBox(Ui.Panel2, "SearchAll", tr("&Search Entire Drive"), QRect(190, 80, 129, 17));
    // Wide enough for its caption in the suite's font, ending where the name box ends.
    Ui.Preview = CheckBox(Ui.Panel2, "Preview", tr("Show &Preview"), QRect(321, 80, 96, 17));

    Ui.FileListPanel = Panel(Ui.MainPanel, "FileListPanel", alLeft, QSize(257, 0), bvRaised, 6);
    Ui.SplitterPanel =
        Panel(Ui.MainPanel, "SplitterPanel", alLeft, QSize(SplitterThickness, 0), bvNone);
    Ui.SplitterPanel->Color = clBlack;
    Ui.SplitterPanel->setCursor(Qt::SplitHCursor);
    Ui.ViewerPanel = Panel(Ui.MainPanel, "ViewerPanel", alClient, QSize(), bvRaised, 6);
    Ui.Panel3 = Panel(Ui.FileListPanel, "Panel3", alClient, QSize(), bvLowered);
    Ui.Panel4 = Panel(Ui.Panel3, "Panel4", alClient, QSize(), bvNone);
    Ui.Panel4->BorderStyle = pbSingle;
    Ui.HeaderPanel = Panel(Ui.Panel4, "HeaderPanel", alTop, QSize(0, 17), bvNone);
    Ui.HeaderPanel->hide();
    Ui.InvertPanel = Panel(Ui.HeaderPanel, "InvertPanel", alRight, QSize(17, 17), bvNone);
    Ui.InvertControl =
        SpeedButton(Ui.InvertPanel, "InvertControl", u"invertglyph"_s, QRect(0, 0, 18, 19));
    Ui.Header = WithName(
        kind == skImage ? new TKelHeader(Ui.HeaderPanel) : new THeader(Ui.HeaderPanel), "Header");
    Ui.Header->setFont(HeaderFont.ToQFont());
    // The first five sections follow the order of DetailItems, as the loops over DetailColumns
    // need. The sixth has no caption and no column; it fills the place at the right end, by the
    // invert button.
    Ui.Header->SetSections({tr("Name"), tr("Size"), tr("Date"), tr("Time"), tr("Attr"), QString()});
    Ui.Header->SetSectionWidth(5, 11);
    SetAlign(Ui.Header, alClient);
    // The list stretches the header under the invert button, which stays on top of it.
    Ui.InvertPanel->raise();

    Ui.FileList = WithName(new TFileList(Ui.Panel4), "FileList");
    Ui.FileList->setFrameShape(QFrame::NoFrame);
    Ui.FileList->SetFont(ListFont);
    Ui.FileList->SetHeader(Ui.Header);
    SetAlign(Ui.FileList, alClient);

    Ui.LocationList->setAccessibleName(tr("Locations"));
    Ui.FilterList->setAccessibleName(tr("File Types"));
    Ui.SplitVButton->setAccessibleName(tr("Preview Beside the List"));
    Ui.SplitHButton->setAccessibleName(tr("Preview Below the List"));
    Ui.InvertControl->setAccessibleName(tr("Reverse the Order"));
    Ui.FileList->setAccessibleName(tr("Files"));

    // The two combos are left out, since they take the focus by a click; the boxes lying over them
    // stand in the order instead.
    const QList<QWidget*> tabOrder{
        Ui.LocationBox, Ui.SplitVButton, Ui.SplitHButton, Ui.InvertControl, Ui.FileList,
        Ui.FName,       Ui.FilterBox,    Ui.ShowDetail,   Ui.SearchAll,     Ui.Preview,
        Ui.OkButton,    Ui.CancelButton, Ui.HelpButton};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    for (QObject* watched : std::initializer_list<QObject*>{Ui.LocationBox, Ui.FilterBox})
        watched->installEventFilter(this);
    Drag = new TSplitterDrag(Ui, Layout, this);
    // Chosen is used rather than a change of index, so moving through the closed combo with the
    // keys opens no folder.
    connect(Ui.LocationList, &TSelectorCombo::Chosen, this,
            [this] { Navigation.LocationListChange(); });
    connect(Ui.FilterList, &TSelectorCombo::Chosen, this,
            [this] { Navigation.FilterListChange(); });
    TFileList* list = Ui.FileList;
    connect(list, &TFileList::OnChange, this, &TSelectorDialog::FileListChange);
    connect(list, &TFileList::OnDblClick, this, &TSelectorDialog::FileListDblClick);
    connect(list, &TFileList::OnSearchBegin, this, &TSelectorDialog::FileListSearchBegin);
    connect(list, &TFileList::OnSearchEnd, this, &TSelectorDialog::FileListSearchEnd);
    // Connected for good: the list sees at the start of a listing, before it raises
    // OnSearchBegin, whether anyone takes its files. The handler reports only while the progress
    // dialog of a search exists.
    connect(list, &TFileList::OnAddFile, this, &TSelectorDialog::FileListAddFile);
    connect(Ui.OkButton, &QPushButton::clicked, this, &TSelectorDialog::OkButtonClick);
    connect(Ui.CancelButton, &QPushButton::clicked, this, &TSelectorDialog::CancelButtonClick);
    connect(Ui.HelpButton, &QPushButton::clicked, this, &TSelectorDialog::HelpButtonClick);
    // The toggled signal also comes when code changes a check box, so the handlers run then as
    // they do after a click.
    connect(Ui.ShowDetail, &QCheckBox::toggled, this, &TSelectorDialog::ShowDetailClick);
    connect(Ui.SearchAll, &QCheckBox::toggled, this, &TSelectorDialog::SearchAllClick);
    connect(Ui.Preview, &QCheckBox::toggled, this, &TSelectorDialog::PreviewClick);
    connect(Ui.Header, &THeader::SectionResized, this, &TSelectorDialog::HeaderSized);
    for (TKelSpeedButton* button : {Ui.SplitVButton, Ui.SplitHButton})
        connect(button, &QAbstractButton::clicked, this, [this] { Layout.SplitVButtonClick(); });
    Realign(this);
}

TSelectorDialog::~TSelectorDialog() {
    // From here on eventFilter takes no loss of focus as an exit, so no listing starts in a dialog
    // that is being destroyed.
    Closing = true;
    EndSearchProgress();
}

// The order matters: mask and settings come before the folder, so that the first listing already
// uses them, and the name comes after it, since FileListChange may write the name box when a file
// is selected.
void TSelectorDialog::Prepare(const QString& caption, const QString& directory, const QString& mask,
                              const QString& fileName, bool allowPreview) {
    setWindowTitle(caption);
    Layout.StartSideBySide();
    Drag->CancelDrag();
    const QString firstMask = mask.isEmpty() ? u"*.*"_s : mask;
    Ui.FileList->SetFileMask(firstMask);
    Ui.FilterBox->setText(firstMask);
    Store.LoadSettings([this](const TIniFile& file) { LoadViewerSettings(file); });
    if (!allowPreview)
        Ui.Preview->hide();
    // The check box may be ticked by the settings even where the caller allows no preview, so both
    // are asked.
    Layout.ShowPanes(allowPreview && Ui.Preview->isChecked());
    Ui.FileList->SetDirectory(
        EnterableFolder(directory.isEmpty() ? QDir::currentPath() : directory));
    Ui.FName->setText(fileName);
    Ui.FName->setFocus();
}

// Folder and mask go back to the caller and the settings are saved after Cancel too; fileName
// changes only when the user confirmed.
bool TSelectorDialog::RunSelector(const QString& caption, QString& directory, QString& mask,
                                  QString& fileName, bool allowPreview) {
    Prepare(caption, directory, mask, fileName, allowPreview);
    const bool confirmed = ExecModal(*this) == mrOk;
    if (confirmed)
        fileName = ChosenFileName(Ui.FName->text(), Ui.FileList->Directory());
    directory = Ui.FileList->Directory();
    mask = Ui.FileList->FileMask();
    Store.SaveSettings();
    return confirmed;
}

void TSelectorDialog::FileListChange() {
    try {
        TFileList* list = Ui.FileList;
        // Done before the test for a file, so the box follows the list into folders as well, and
        // LocationBoxExit then finds nothing changed.
        Ui.LocationBox->setText(list->Directory());
        const int index = list->ItemIndex();
        if (index < 0 || list->ItemKind(index) != ekFile)
            return;
        const QString path = list->ItemPath(index);
        Ui.FName->setText(path);
        // The cursor goes before the last character, which scrolls the end of a long path into
        // view: "/tmp/a.txt" has 10 characters and gives 9, an empty path gives 0.
        Ui.FName->setCursorPosition(std::max<int>(static_cast<int>(path.size()) - 1, 0));
        if (!Ui.ViewerPanel->isHidden())
            UpdatePreview(path);
    } catch (...) {
        // Called from Qt signals, which exceptions must not pass through, so a failing preview is
        // reported here.
        ReportCurrentException();
    }
}

void TSelectorDialog::FileListDblClick() {
    const TFileList* list = Ui.FileList;
    const int index = list->ItemIndex();
    if (index < 0)
        return;
    switch (list->ItemKind(index)) {
    case ekNewFile:
        // The empty name is the answer for a new file; it closes the dialog without asking
        // NameOptional.
        Ui.FName->clear();
        done(mrOk);
        break;
    case ekFile:
        Ui.FName->setText(list->ItemPath(index));
        done(mrOk);
        break;
    case ekDrive:
    case ekRoot:
        // Drives and the root are opened by their full path, the parent and folders below by their
        // bare name.
        Navigation.OpenFromList(list->ItemPath(index));
        break;
    case ekParent:
    case ekDirectory:
        Navigation.OpenFromList(list->ItemName(index));
        break;
    default:
        break;
    }
}

// Enter first finishes the work of the focused control and closes the dialog only when there is
// none left. With the focus on the OK button itself, the name box decides.
void TSelectorDialog::OkButtonClick() {
    QWidget* focus = focusWidget();
    if (focus == Ui.FileList) {
        FileListDblClick();
    } else if (focus == Ui.FilterBox || focus == Ui.LocationBox) {
        // Moving the focus makes eventFilter see the box being left, and that applies the typed
        // text. The next Enter then acts on the list's current entry.
        Ui.FileList->setFocus();
    } else if (focus == Ui.FilterList) {
        Ui.FilterList->ConfirmChoice();
    } else if (focus == Ui.LocationList) {
        Ui.LocationList->ConfirmChoice();
    } else if (Navigation.OpenTypedName()) {
        // The name was a folder or a mask, or a location that failed, so the dialog stays open for
        // another name.
        Ui.FName->setFocus();
    } else if (!Ui.FName->text().isEmpty() || NameOptional()) {
        done(mrOk);
    } else {
        ErrorBeep();
    }
}

void TSelectorDialog::CancelButtonClick() {
    QWidget* focus = focusWidget();
    // Cancel on a combo only steps back to the edit lying over it; a second Cancel closes the
    // dialog.
    if (focus == Ui.FilterList)
        Ui.FilterBox->setFocus();
    else if (focus == Ui.LocationList)
        Ui.LocationBox->setFocus();
    else
        done(mrCancel);
}

// QDialog also comes here when the window is closed from its title bar, so that ends with mrCancel
// like the button.
void TSelectorDialog::reject() {
    done(mrCancel);
}

void TSelectorDialog::HelpButtonClick() {
    HelpContext(HelpTopic);
}

void TSelectorDialog::ShowDetailClick() {
    if (Ui.ShowDetail->isChecked()) {
        Ui.FileList->SetFileDetails({fdName, fdSize, fdDate, fdTime, fdAttr});
        // The widths go from the list to the header here, and from the header to the list in
        // HeaderSized.
        for (int column = 0; column < DetailColumns; ++column)
            Ui.Header->SetSectionWidth(column, Ui.FileList->ColumnWidth(DetailItems[column]));
        Ui.HeaderPanel->show();
    } else {
        Ui.FileList->SetFileDetails({fdName});
        Ui.HeaderPanel->hide();
    }
}

void TSelectorDialog::HeaderSized() {
    // A name column dragged to 12 pixels springs back to 30 before the widths are copied to the
    // list, so the names cannot vanish.
    if (Ui.Header->SectionWidth(0) < MinimumNameWidth)
        Ui.Header->SetSectionWidth(0, MinimumNameWidth);
    for (int column = 0; column < DetailColumns; ++column)
        Ui.FileList->SetColumnWidth(DetailItems[column], Ui.Header->SectionWidth(column));
    Ui.FileList->viewport()->update();
}

void TSelectorDialog::FlipListOrder() {
    TFileList* list = Ui.FileList;
    list->SetListOrder(list->ListOrder() == flNormal ? flInverted : flNormal);
}

void TSelectorDialog::PreviewClick() {
    const bool on = Ui.Preview->isChecked();
    // The panes come first: FileListChange loads a picture or file only when ViewerPanel is no
    // longer hidden.
    Layout.ShowPreview(on);
    if (on)
        FileListChange();
    else
        ClearPreview();
}

void TSelectorDialog::SearchAllClick() {
    TFileList* list = Ui.FileList;
    if (Ui.SearchAll->isChecked()) {
        // The search starts at the mount point of the current folder: with a file system mounted
        // at /home, /home/ann/docs becomes /home. Clearing the box later changes the mode but does
        // not lead back to the former folder.
        list->SetDirectory(MountPointOf(list->Directory(), ReadMountTable()));
        list->SetSearchMode(smSubDirectories);
    } else {
        list->SetSearchMode(smNormal);
    }
}

void TSelectorDialog::FileListSearchBegin() {
    // A plain listing raises the same signal but gets no progress dialog and leaves the controls
    // enabled.
    if (Ui.FileList->SearchMode() != smSubDirectories)
        return;
    BeginSearchProgress(this);
    if (SearchProgressDialog)
        Ui.FileList->SetProgress(&SearchProgressDialog->SearchProgress());
    // Disabled until FileListSearchEnd, so that no control here can start another listing inside
    // the running one.
    setEnabled(false);
}

void TSelectorDialog::FileListSearchEnd() {
    // The progress belongs to the dialog that EndSearchProgress takes away, so the list must let
    // go of it first. The selector is enabled before that too, as a disabled window cannot take
    // the keyboard back.
    Ui.FileList->SetProgress(nullptr);
    setEnabled(true);
    EndSearchProgress();
    // The progress dialog had the keyboard; without a window manager no one gives it back.
    activateWindow();
}

void TSelectorDialog::FileListAddFile(TSearchRec& rec, const QString& path, bool&,
                                      std::int16_t& error) {
    if (!SearchProgressDialog)
        return;
    // A folder is reported by its path and counts no file; a file counts one and gives no path.
    // The code that comes back is handed to the list through error.
    error =
        rec.Attr & faDirectory ? ReportSearchProgress(0, path) : ReportSearchProgress(1, QString());
}

void TSelectorDialog::UpdatePreview(const QString&) {}

void TSelectorDialog::ClearPreview() {}

void TSelectorDialog::LoadViewerSettings(const TIniFile&) {}

// With false, OK on an empty name beeps and the dialog stays open; a derived selector may accept
// the empty name.
bool TSelectorDialog::NameOptional() const {
    return false;
}

void TSelectorDialog::DirectoryOpened() {}

bool TSelectorDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Ui.LocationBox || watched == Ui.FilterBox) &&
        event->type() == QEvent::FocusOut) {
        // Only a move to another control of the dialog is an exit, not a change of window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a context menu on the box is no exit either, nor is a loss of focus while the
        // dialog is hidden or being destroyed.
        if (!Closing && isVisible() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            watched == Ui.LocationBox ? Navigation.LocationBoxExit() : Navigation.FilterBoxExit();
    }
    // The event is passed on in every case, so the box still does its own work on losing the
    // focus.
    return QDialog::eventFilter(watched, event);
}

void TSelectorDialog::keyPressEvent(QKeyEvent* event) {
    // Caught before QDialog, whose own handling of Escape calls reject and would close the dialog
    // even from a combo.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSelectorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The panels must have their new sizes before the split is checked against them below.
    Realign(this);
    // The resize a window gets when it is first shown is no change of size, and fitting the
    // frame is still the opening.
    if (Frame.Fitting() && !Layout.ListFills())
        Layout.ApplyOpeningSplitPos();
    else if (!Frame.Fitting() && event->oldSize().isValid())
        Layout.FormResize();
    // This may resize the dialog and enter this method again. Frame then reports Fitting, which
    // picks the first branch above, and Adjusted is already true, so it goes no deeper.
    if (!Frame.Adjusted())
        Frame.AdjustToFrame();
}

void TSelectorDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // A move can be the first event after the window manager has added its frame, so the margins
    // are tried here as well until they are known.
    if (!Frame.Adjusted())
        Frame.AdjustToFrame();
}

void TSelectorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Frame.AdjustToFrame();
}

void TSelectorDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Once another window is active, the release of the mouse button may never arrive here, and
    // the drag would go on without it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && Drag->Dragging())
        Drag->CancelDrag();
}
