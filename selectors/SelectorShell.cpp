// The frame both file selectors share: layout, settings, navigation, split and search handlers.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorShell.h"

#include "controls/KelSpeed.h"
#include "controls/Kelhead.h"
#include "messages/Alert.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "messages/ModalDialog.h"
#include "platform/FileNames.h"
#include "platform/Resources.h"
#include "platform/Utils.h"
#include "selectors/SelectorComboAccessible.h"
#include "selectors/SrchAll.h"
#include "settings/IniFile.h"
#include "settings/SelectorSettings.h"
#include "widgets/Header.h"
#include "widgets/Help.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const TFont HeaderFont{u"Arial"_s, -11, 0, clBtnText};
const TFont ListFont{u"Arial"_s, -12, fsBold, clWindowText};
constexpr QSize DesignFrame{528, 402};
constexpr QSize MinimumFrame{526, 300};
constexpr QSize ButtonSize{81, 28};
constexpr int SplitGroup = 101;
constexpr int SplitterThickness = 4;
constexpr int HelpTopic = 100;
constexpr int MinimumNameWidth = 30;
constexpr int ComboItemHeight = 14;
constexpr std::array<TFileDetailItems, DetailColumns> DetailItems{fdName, fdSize, fdDate, fdTime,
                                                                  fdAttr};

// The frame a window manager adds around a dialog, as last seen on a shown selector, so that a
// saved frame size comes back as the same frame before the new dialog is mapped.
QMargins& KnownFrameMargins() {
    static QMargins margins;
    return margins;
}

QMargins FrameMarginsOf(const QWidget* dialog) {
    if (const QWindow* window = dialog->windowHandle()) {
        const QMargins margins = window->frameMargins();
        if (!margins.isNull())
            KnownFrameMargins() = margins;
    }
    return KnownFrameMargins();
}

// By the name's bytes, so that a folder whose name is not UTF-8 is found too.
bool IsFolder(const QString& path) {
    struct stat info {};
    return ::stat(FileNameToBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QSize Extra(const QMargins& margins) {
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

TPanel* Panel(QWidget* parent, TAlign align, QSize size, TBevelCut bevel = bvRaised,
              int borderWidth = 0) {
    auto* panel = new TPanel(parent);
    panel->BevelOuter = bevel;
    panel->BorderWidth = borderWidth;
    panel->resize(size);
    SetAlign(panel, align);
    return panel;
}

QLabel* Label(QWidget* parent, const QString& caption, QPoint pos, QWidget* focusControl) {
    auto* label = new QLabel(caption, parent);
    label->move(pos);
    label->adjustSize();
    label->setBuddy(focusControl);
    return label;
}

QLineEdit* Edit(QWidget* parent, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    return edit;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& glyph, QPoint pos) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(QRect(pos, ButtonSize));
    SetButtonGlyph(*button, glyph);
    return button;
}

QCheckBox* CheckBox(QWidget* parent, const QString& caption, const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    return box;
}

TKelSpeedButton* SpeedButton(QWidget* parent, const QString& glyph, const QRect& place) {
    auto* button = new TKelSpeedButton(parent);
    button->setGeometry(place);
    button->SetGlyph(GlyphImage(glyph));
    return button;
}

// Fills the item's rectangle as the combo box prepared it and writes the entry's caption, the
// text before its first bar, 2 pixels from the left edge at the top, clipped to the rectangle.
class TCaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, ColorToQColor(selected ? clHighlight : clWindow));
        painter->setPen(ColorToQColor(selected ? clHighlightText : clWindowText));
        painter->setClipRect(option.rect);
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          EntryCaption(index.data().toString()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ComboItemHeight);
    }
};

} // namespace

TSelectorCombo::TSelectorCombo(QWidget* parent)
    : QComboBox(parent) {
    setItemDelegate(new TCaptionDelegate(this));
    setFocusPolicy(Qt::ClickFocus);
    ShowCaptionsToScreenReaders(this);
}

// The list drops below the box, as a drop-down list does, not over it as the style would put it;
// above the box when there is no room below.
void TSelectorCombo::showPopup() {
    Q_EMIT PopupShown();
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const QScreen* screen = this->screen();
    if (!popup || !screen)
        return;
    const QRect room = screen->availableGeometry();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (at.y() + popup->height() > room.bottom() + 1)
        at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
    popup->move(at.x(), std::max(at.y(), room.top()));
}

TSelectorDialog::TSelectorDialog(TSelectorKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setFont(FormFont());
    resize(DesignFrame - Extra(KnownFrameMargins()));
    move(6, kind == skImage ? 7 : 9);

    Panel1 = Panel(this, alTop, QSize(DesignFrame.width(), 36));
    Panel2 = Panel(this, alBottom, QSize(DesignFrame.width(), 109));
    MainPanel = Panel(this, alClient, QSize(), bvNone);

    LocationList = new TSelectorCombo(Panel1);
    LocationList->setGeometry(64, 8, 389, 20);
    LocationBox = Edit(Panel1, QRect(64, 8, 373, 20));
    Label2 = Label(Panel1, tr("&Location:"), QPoint(8, 11), LocationBox);
    QWidget* splitHolder = Panel1;
    if (kind == skImage)
        splitHolder = Panel(Panel1, alRight, QSize(59, 34), bvNone);
    SplitBtnPanel = Panel(splitHolder, alRight, QSize(59, 34), bvNone);
    SplitVButton = SpeedButton(SplitBtnPanel, u"splitvglyph"_s, QRect(7, 6, 22, 22));
    SplitHButton = SpeedButton(SplitBtnPanel, u"splithglyph"_s, QRect(31, 6, 22, 22));
    for (TKelSpeedButton* button : {SplitVButton, SplitHButton})
        button->SetGroupIndex(SplitGroup);
    SplitVButton->SetDown(true);

    Panel5 = Panel(Panel2, alRight, QSize(95, 109), bvNone);
    OkButton = Button(Panel5, tr("OK"), u"okglyph"_s, QPoint(7, 8));
    CancelButton = Button(Panel5, tr("Cancel"), u"cancelglyph"_s, QPoint(7, 40));
    HelpButton = Button(Panel5, tr("&Help"), u"helpglyph"_s, QPoint(7, 72));
    OkButton->setDefault(true);
    FName = Edit(Panel2, QRect(72, 16, 345, 20));
    Label1 = Label(Panel2, tr("&File Name:"), QPoint(8, 19), FName);
    FilterList = new TSelectorCombo(Panel2);
    FilterList->setGeometry(72, 48, 345, 20);
    FilterList->setMaxVisibleItems(5);
    FilterBox = Edit(Panel2, QRect(72, 48, 329, 20));
    FilterLabel = Label(Panel2, tr("File &Type:"), QPoint(8, 51), FilterBox);
    ShowDetail = CheckBox(Panel2, tr("Show File &Details"), QRect(72, 80, 116, 17));
    SearchAll = CheckBox(Panel2, tr("&Search Entire Drive"), QRect(190, 80, 129, 17));
    // Wide enough for its caption in the suite's font, ending where the name box ends.
    Preview = CheckBox(Panel2, tr("Show &Preview"), QRect(321, 80, 96, 17));

    FileListPanel = Panel(MainPanel, alLeft, QSize(257, 0), bvRaised, 6);
    SplitterPanel = Panel(MainPanel, alLeft, QSize(SplitterThickness, 0), bvNone);
    SplitterPanel->Color = clBlack;
    SplitterPanel->setCursor(Qt::SplitHCursor);
    ViewerPanel = Panel(MainPanel, alClient, QSize(), bvRaised, 6);
    Panel3 = Panel(FileListPanel, alClient, QSize(), bvLowered);
    Panel4 = Panel(Panel3, alClient, QSize(), bvNone);
    Panel4->BorderStyle = pbSingle;
    HeaderPanel = Panel(Panel4, alTop, QSize(0, 17), bvNone);
    HeaderPanel->hide();
    InvertPanel = Panel(HeaderPanel, alRight, QSize(17, 17), bvNone);
    InvertControl = SpeedButton(InvertPanel, u"invertglyph"_s, QRect(0, 0, 18, 19));
    Header = kind == skImage ? new TKelHeader(HeaderPanel) : new THeader(HeaderPanel);
    Header->setFont(HeaderFont.ToQFont());
    Header->SetSections({tr("Name"), tr("Size"), tr("Date"), tr("Time"), tr("Attr"), QString()});
    Header->SetSectionWidth(5, 11);
    SetAlign(Header, alClient);
    // The list stretches the header under the invert button, which stays on top of it.
    InvertPanel->raise();

    FileList = new TFileList(Panel4);
    FileList->setFrameShape(QFrame::NoFrame);
    FileList->SetFont(ListFont);
    FileList->SetHeader(Header);
    SetAlign(FileList, alClient);

    LocationList->setAccessibleName(tr("Locations"));
    FilterList->setAccessibleName(tr("File Types"));
    SplitVButton->setAccessibleName(tr("Preview Beside the List"));
    SplitHButton->setAccessibleName(tr("Preview Below the List"));
    InvertControl->setAccessibleName(tr("Reverse the Order"));
    FileList->setAccessibleName(tr("Files"));

    const QList<QWidget*> tabOrder{LocationBox, SplitVButton, SplitHButton, InvertControl, FileList,
                                   FName,       FilterBox,    ShowDetail,   SearchAll,     Preview,
                                   OkButton,    CancelButton, HelpButton};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    for (QObject* watched : std::initializer_list<QObject*>{LocationList, FilterList, LocationBox,
                                                            FilterBox, SplitterPanel})
        watched->installEventFilter(this);
    // A pick counts even of the entry in view, so a location can be chosen again.
    connect(LocationList, &QComboBox::activated, this, &TSelectorDialog::LocationListChange);
    connect(LocationList, &TSelectorCombo::PopupShown, this, &TSelectorDialog::LocationListEnter);
    connect(FilterList, &QComboBox::activated, this, &TSelectorDialog::FilterListChange);
    connect(FilterList, &TSelectorCombo::PopupShown, this, &TSelectorDialog::FilterListEnter);
    connect(FileList, &TFileList::OnChange, this, &TSelectorDialog::FileListChange);
    connect(FileList, &TFileList::OnDblClick, this, &TSelectorDialog::FileListDblClick);
    connect(FileList, &TFileList::OnSearchBegin, this, &TSelectorDialog::FileListSearchBegin);
    connect(FileList, &TFileList::OnSearchEnd, this, &TSelectorDialog::FileListSearchEnd);
    // Connected for good: the list sees at the start of a listing, before it raises
    // OnSearchBegin, whether anyone takes its files. The handler reports only while the progress
    // dialog of a search exists.
    connect(FileList, &TFileList::OnAddFile, this, &TSelectorDialog::FileListAddFile);
    connect(OkButton, &QPushButton::clicked, this, &TSelectorDialog::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSelectorDialog::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TSelectorDialog::HelpButtonClick);
    connect(ShowDetail, &QCheckBox::toggled, this, &TSelectorDialog::ShowDetailClick);
    connect(SearchAll, &QCheckBox::toggled, this, &TSelectorDialog::SearchAllClick);
    connect(Preview, &QCheckBox::toggled, this, &TSelectorDialog::PreviewClick);
    connect(Header, &THeader::SectionResized, this, &TSelectorDialog::HeaderSized);
    connect(SplitVButton, &QAbstractButton::clicked, this, &TSelectorDialog::SplitVButtonClick);
    connect(SplitHButton, &QAbstractButton::clicked, this, &TSelectorDialog::SplitVButtonClick);
    Realign(this);
}

TSelectorDialog::~TSelectorDialog() {
    Closing = true;
    EndSearchProgress();
}

void TSelectorDialog::Prepare(const QString& caption, const QString& directory, const QString& mask,
                              const QString& fileName, bool allowPreview) {
    setWindowTitle(caption);
    SplitVertical = true;
    Dragging = false;
    const QString firstMask = mask.isEmpty() ? u"*.*"_s : mask;
    FileList->SetFileMask(firstMask);
    FilterBox->setText(firstMask);
    LoadSettings();
    if (!allowPreview)
        Preview->hide();
    const bool previewShown = allowPreview && Preview->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{SplitterPanel, ViewerPanel, SplitBtnPanel})
        control->setVisible(previewShown);
    (GetAlign(SplitterPanel) == alLeft ? SplitVButton : SplitHButton)->SetDown(true);
    if (!previewShown)
        SetAlign(FileListPanel, alClient);
    FileList->SetDirectory(EnterableFolder(directory.isEmpty() ? QDir::currentPath() : directory));
    FName->setText(fileName);
    FName->setFocus();
}

bool RunSelector(TSelectorDialog& dialog, const QString& caption, QString& directory, QString& mask,
                 QString& fileName, bool allowPreview) {
    dialog.Prepare(caption, directory, mask, fileName, allowPreview);
    const bool confirmed = ExecModal(dialog) == mrOk;
    if (confirmed)
        fileName = ChosenFileName(dialog.FName->text(), dialog.FileList->Directory());
    directory = dialog.FileList->Directory();
    mask = dialog.FileList->FileMask();
    dialog.SaveSettings();
    return confirmed;
}

void TSelectorDialog::LoadSettings() {
    {
        const QSignalBlocker locations(LocationList), filters(FilterList);
        LocationList->clear();
        FilterList->clear();
    }
    try {
        const TIniFile file(GetSettingsFileName());
        TFileBrowserSettings browser;
        browser.WindowPos = FrameRect();
        for (int column = 0; column < DetailColumns; ++column)
            browser.DetailWidth[column] = FileList->ColumnWidth(DetailItems[column]);
        ReadFileBrowser(file, browser);

        SetFrameRect(browser.WindowPos);
        for (int column = 0; column < DetailColumns; ++column)
            FileList->SetColumnWidth(DetailItems[column], browser.DetailWidth[column]);
        if (browser.ShowFileDetails)
            ShowDetail->setChecked(true);
        if (browser.InvertFileList)
            FileList->SetListOrder(flInverted);
        Preview->setChecked(browser.Preview);
        if (browser.SplitHorizontal)
            ToStacked();
        OpeningSplitPos = browser.SplitPos;
        ApplySplitPos(OpeningSplitPos);

        LoadViewerSettings(file);

        TFileManagerSettings manager;
        manager.Font = FileList->Font();
        ReadFileManager(file, manager);
        FileList->SetShowSystemFiles(manager.ShowSystemFiles);
        FileList->SetTextCase(manager.TextCase == 0 ? tcLowerCase : tcUpperCase);
        FileList->SetFont(manager.Font);
        FileList->SetColor(manager.ListColor);
        FileList->SetHighlightFG(manager.HighlightFG);
        FileList->SetHighlightBG(manager.HighlightBG);

        const QSignalBlocker locations(LocationList), filters(FilterList);
        FilterList->addItem(tr("Default|") + FileList->FileMask());
        FilterList->addItems(manager.Filters.isEmpty() ? BuiltInFilters() : manager.Filters);
        LocationList->addItems(manager.Locations.isEmpty() ? BuiltInLocations()
                                                           : manager.Locations);
        // No location is chosen until the user picks one; the box above shows the folder.
        LocationList->setCurrentIndex(-1);
    } catch (...) {
        ReportCurrentException();
    }
}

void TSelectorDialog::ApplySplitPos(int position) {
    const bool sideBySide = GetAlign(SplitterPanel) == alLeft;
    const QSize client = size();
    SetListPaneSize(sideBySide ? ClampSplitPos(position, client.width(), SplitterPanel->width())
                               : ClampSplitPos(position, client.height(), SplitterPanel->height()));
    SavedSplitPos = static_cast<std::int16_t>(ListPaneSize());
}

void TSelectorDialog::SaveSettings() {
    try {
        TFileBrowserSettings browser;
        browser.WindowPos = FrameRect();
        browser.ShowFileDetails = ShowDetail->isChecked();
        browser.InvertFileList = FileList->ListOrder() == flInverted;
        browser.Preview = Preview->isChecked();
        // The split as shown; with the preview closed, the last one it had.
        if (!Preview->isHidden() && !ViewerPanel->isHidden()) {
            browser.SplitHorizontal = SplitterPanel->width() > SplitterPanel->height();
            browser.SplitPos = ListPaneSize();
        } else {
            browser.SplitHorizontal = !SplitVertical;
            browser.SplitPos = SavedSplitPos;
        }
        for (int column = 0; column < DetailColumns; ++column)
            browser.DetailWidth[column] = FileList->ColumnWidth(DetailItems[column]);
        TIniFile file(GetSettingsFileName());
        WriteFileBrowser(file, browser);
        file.UpdateFile();
    } catch (...) {
        ReportCurrentException();
    }
}

void TSelectorDialog::LocationListChange() {
    if (LocationListTag == 1) {
        LocationListTag = 0;
        return;
    }
    const int index = LocationList->currentIndex();
    if (index < 0)
        return;
    const TLocationEntry entry = ParseLocation(LocationList->itemText(index));
    if (!entry.Masks.isEmpty())
        FilterBox->setText(entry.Masks);
    const std::int16_t code = FileList->SetLocation(entry.Masks, entry.Directory);
    if (code != 0 && code != SearchStopped)
        InvalidLocation(entry.Directory);
    FileList->setFocus();
}

void TSelectorDialog::LocationListEnter() {
    LocationListTag = 0;
}

void TSelectorDialog::LocationListKeyDown() {
    LocationListTag = 1;
}

void TSelectorDialog::LocationBoxExit() {
    const QString text = LocationBox->text();
    if (text == FileList->Directory())
        return;
    if (!GoToTypedLocation(text))
        LocationBox->setFocus();
}

bool TSelectorDialog::GoToTypedLocation(const QString& text) {
    const TLocationEntry typed = ParseTypedLocation(text, FileList->Directory());
    const std::int16_t code = FileList->SetLocation(typed.Masks, typed.Directory);
    const bool opened = code == 0 || code == SearchStopped;
    if (!opened)
        InvalidLocation(text);
    if (!typed.Masks.isEmpty())
        FilterBox->setText(typed.Masks);
    return opened;
}

bool TSelectorDialog::OpenTypedName() {
    const QString text = FName->text();
    if (text.isEmpty() ||
        (!HasWildcard(text) && !IsFolder(ChosenFileName(text, FileList->Directory()))))
        return false;
    if (GoToTypedLocation(text))
        FName->clear();
    return true;
}

void TSelectorDialog::FilterListChange() {
    if (FilterListTag == 1) {
        FilterListTag = 0;
        return;
    }
    const int index = FilterList->currentIndex();
    if (index < 0)
        return;
    const TFilterEntry entry = ParseFilter(FilterList->itemText(index));
    FilterBox->setText(entry.Masks);
    if (entry.Masks != FileList->FileMask())
        FileList->SetFileMask(entry.Masks);
    FileList->setFocus();
}

void TSelectorDialog::FilterListEnter() {
    FilterListTag = 0;
}

void TSelectorDialog::FilterListKeyDown() {
    FilterListTag = 1;
}

void TSelectorDialog::FilterBoxExit() {
    if (FilterBox->text() != FileList->FileMask())
        FileList->SetFileMask(FilterBox->text());
}

void TSelectorDialog::FileListChange() {
    try {
        LocationBox->setText(FileList->Directory());
        const int index = FileList->ItemIndex();
        if (index < 0 || FileList->ItemKind(index) != 6)
            return;
        const QString path = FileList->ItemPath(index);
        FName->setText(path);
        FName->setCursorPosition(std::max<int>(static_cast<int>(path.size()) - 1, 0));
        if (!ViewerPanel->isHidden())
            UpdatePreview(path);
    } catch (...) {
        ReportCurrentException();
    }
}

void TSelectorDialog::FileListDblClick() {
    const int index = FileList->ItemIndex();
    if (index < 0)
        return;
    switch (FileList->ItemKind(index)) {
    case 1:
        FName->clear();
        done(mrOk);
        break;
    case 6:
        FName->setText(FileList->ItemPath(index));
        done(mrOk);
        break;
    case 2:
    case 3:
        OpenFromList(FileList->ItemPath(index));
        break;
    case 4:
    case 5:
        OpenFromList(FileList->ItemName(index));
        break;
    default:
        break;
    }
}

void TSelectorDialog::OpenFromList(const QString& name) {
    FileList->SetDirectory(name);
    DirectoryOpened();
}

void TSelectorDialog::InvalidLocation(const QString& location) {
    ShowAlert(tr("Invalid Location"), location + tr("\nis not a valid location! A location must\n"
                                                    "point to an existing directory."));
}

void TSelectorDialog::OkButtonClick() {
    QWidget* focus = focusWidget();
    if (focus == FileList) {
        FileListDblClick();
    } else if (focus == FilterBox || focus == LocationBox) {
        FileList->setFocus();
    } else if (focus == FilterList) {
        FilterListTag = 0;
        FilterListChange();
    } else if (focus == LocationList) {
        LocationListTag = 0;
        LocationListChange();
    } else if (OpenTypedName()) {
        FName->setFocus();
    } else if (!FName->text().isEmpty() || NameOptional()) {
        done(mrOk);
    } else {
        ErrorBeep();
    }
}

void TSelectorDialog::CancelButtonClick() {
    QWidget* focus = focusWidget();
    if (focus == FilterList)
        FilterBox->setFocus();
    else if (focus == LocationList)
        LocationBox->setFocus();
    else
        done(mrCancel);
}

void TSelectorDialog::reject() {
    done(mrCancel);
}

void TSelectorDialog::HelpButtonClick() {
    HelpContext(HelpTopic);
}

void TSelectorDialog::ShowDetailClick() {
    if (ShowDetail->isChecked()) {
        FileList->SetFileDetails({fdName, fdSize, fdDate, fdTime, fdAttr});
        for (int column = 0; column < DetailColumns; ++column)
            Header->SetSectionWidth(column, FileList->ColumnWidth(DetailItems[column]));
        HeaderPanel->show();
    } else {
        FileList->SetFileDetails({fdName});
        HeaderPanel->hide();
    }
}

void TSelectorDialog::HeaderSized() {
    if (Header->SectionWidth(0) < MinimumNameWidth)
        Header->SetSectionWidth(0, MinimumNameWidth);
    for (int column = 0; column < DetailColumns; ++column)
        FileList->SetColumnWidth(DetailItems[column], Header->SectionWidth(column));
    FileList->viewport()->update();
}

void TSelectorDialog::FlipListOrder() {
    FileList->SetListOrder(FileList->ListOrder() == flNormal ? flInverted : flNormal);
}

void TSelectorDialog::SplitVButtonClick() {
    if (SplitVButton->Down() && !SplitVertical)
        ToSideBySide();
    else if (SplitHButton->Down() && SplitVertical)
        ToStacked();
}

void TSelectorDialog::ToStacked() {
    SetSplitAlign(alTop, QSize(MainPanel->width(), MainPanel->height() / 2),
                  QSize(MainPanel->width(), SplitterThickness));
    SplitterPanel->setCursor(Qt::SplitVCursor);
    SplitVertical = false;
}

void TSelectorDialog::ToSideBySide() {
    SetSplitAlign(alLeft, QSize(MainPanel->width() / 2, MainPanel->height()),
                  QSize(SplitterThickness, MainPanel->height()));
    SplitterPanel->setCursor(Qt::SplitHCursor);
    SplitVertical = true;
}

// The sizes are given after both alignments, so neither pane keeps what the other alignment
// made of it.
void TSelectorDialog::SetSplitAlign(TAlign align, QSize listPane, QSize splitter) {
    SetAlign(FileListPanel, align);
    SetAlign(SplitterPanel, align);
    FileListPanel->resize(listPane);
    SplitterPanel->resize(splitter);
    Realign(MainPanel);
}

int TSelectorDialog::ListPaneSize() const {
    return GetAlign(FileListPanel) == alTop ? FileListPanel->height() : FileListPanel->width();
}

void TSelectorDialog::SetListPaneSize(int size) {
    if (GetAlign(FileListPanel) == alTop)
        FileListPanel->resize(FileListPanel->width(), size);
    else
        FileListPanel->resize(size, FileListPanel->height());
    Realign(MainPanel);
}

void TSelectorDialog::PreviewClick() {
    const bool on = Preview->isChecked();
    if (on) {
        if (SplitVertical)
            ToSideBySide();
        else
            ToStacked();
    } else if (!ViewerPanel->isHidden()) {
        SavedSplitPos = static_cast<std::int16_t>(ListPaneSize());
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{ViewerPanel, SplitterPanel, SplitBtnPanel})
        control->setVisible(on);
    if (on) {
        FileListChange();
    } else {
        SetAlign(FileListPanel, alClient);
        ClearPreview();
    }
}

void TSelectorDialog::FormResize() {
    if (GetAlign(FileListPanel) == alClient)
        return;
    if (SplitVertical) {
        if (FileListPanel->width() >= MainPanel->width() - SplitterPanel->width())
            SetListPaneSize(MainPanel->width() / 2);
    } else if (FileListPanel->height() >= MainPanel->height() - SplitterPanel->height()) {
        SetListPaneSize(MainPanel->height() / 2);
    }
}

void TSelectorDialog::SearchAllClick() {
    if (SearchAll->isChecked()) {
        FileList->SetDirectory(MountPointOf(FileList->Directory(), ReadMountTable()));
        FileList->SetSearchMode(smSubDirectories);
    } else {
        FileList->SetSearchMode(smNormal);
    }
}

void TSelectorDialog::FileListSearchBegin() {
    if (FileList->SearchMode() != smSubDirectories)
        return;
    BeginSearchProgress(this);
    if (SearchProgressDialog)
        FileList->SetProgress(&SearchProgressDialog->Progress);
    setEnabled(false);
}

void TSelectorDialog::FileListSearchEnd() {
    FileList->SetProgress(nullptr);
    setEnabled(true);
    EndSearchProgress();
    // The progress dialog had the keyboard; without a window manager no one gives it back.
    activateWindow();
}

void TSelectorDialog::FileListAddFile(TSearchRec& rec, const QString& path, bool&,
                                      std::int16_t& error) {
    if (!SearchProgressDialog)
        return;
    error =
        rec.Attr & faDirectory ? ReportSearchProgress(0, path) : ReportSearchProgress(1, QString());
}

QRect TSelectorDialog::DragLineAt(QPoint pos) const {
    const QPoint at = SplitterPanel->mapTo(MainPanel, ClampedToMainPanel(pos));
    const int thickness = std::min(SplitterPanel->width(), SplitterPanel->height());
    const QRect bar = SplitterPanel->geometry();
    return GetAlign(SplitterPanel) == alLeft ? QRect(at.x(), bar.top(), thickness, bar.height())
                                             : QRect(bar.left(), at.y(), bar.width(), thickness);
}

// The pointer stays inside the main panel during a drag, as the design confines it there.
QPoint TSelectorDialog::ClampedToMainPanel(QPoint pos) const {
    const QPoint inMain = SplitterPanel->mapTo(MainPanel, pos);
    const QPoint clamped(std::clamp(inMain.x(), 0, std::max(MainPanel->width() - 1, 0)),
                         std::clamp(inMain.y(), 0, std::max(MainPanel->height() - 1, 0)));
    return SplitterPanel->mapFrom(MainPanel, clamped);
}

void TSelectorDialog::SplitterPanelMouseDown(QPoint pos) {
    if (!DragLine) {
        DragLine = new QWidget(MainPanel);
        DragLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        DragLine->setAutoFillBackground(true);
        QPalette palette = DragLine->palette();
        palette.setColor(QPalette::Window, ColorToQColor(clGray));
        DragLine->setPalette(palette);
    }
    Dragging = true;
    // A move with no button held then tells that the grab was lost.
    SplitterPanel->setMouseTracking(true);
    const QRect line = DragLineAt(pos);
    DragFrom = line.topLeft();
    DragTo = line.bottomRight();
    DragLine->setGeometry(line);
    DragLine->show();
    DragLine->raise();
}

void TSelectorDialog::SplitterPanelMouseMove(QPoint pos) {
    if (!Dragging)
        return;
    const QRect line = DragLineAt(pos);
    DragFrom = line.topLeft();
    DragTo = line.bottomRight();
    DragLine->setGeometry(line);
}

void TSelectorDialog::SplitterPanelMouseUp(QPoint pos) {
    if (!Dragging)
        return;
    CancelDrag();
    const QPoint at = ClampedToMainPanel(pos);
    const int size = GetAlign(SplitterPanel) == alLeft
                         ? at.x() + FileListPanel->width() - SplitterPanel->width()
                         : at.y() + FileListPanel->height() - SplitterPanel->height();
    SetListPaneSize(std::max(size, 0));
}

void TSelectorDialog::CancelDrag() {
    Dragging = false;
    SplitterPanel->setMouseTracking(false);
    delete DragLine;
    DragLine = nullptr;
}

QRect TSelectorDialog::FrameRect() const {
    const QMargins margins = FrameMarginsOf(this);
    return QRect(pos(), size() + Extra(margins));
}

void TSelectorDialog::SetFrameRect(const QRect& frame) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect fitted = FitOnScreen(frame, screens, MinimumFrame);
    WantedFrame = fitted;
    const QSize extra = Extra(FrameMarginsOf(this));
    move(fitted.topLeft());
    resize(fitted.size() - extra);
    setMinimumSize(MinimumFrame - extra);
    Realign(this);
}

void TSelectorDialog::UpdatePreview(const QString&) {}

void TSelectorDialog::ClearPreview() {}

void TSelectorDialog::LoadViewerSettings(const TIniFile&) {}

bool TSelectorDialog::NameOptional() const {
    return false;
}

void TSelectorDialog::DirectoryOpened() {}

bool TSelectorDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == LocationList || watched == FilterList) {
        const bool location = watched == LocationList;
        if (type == QEvent::FocusIn)
            location ? LocationListEnter() : FilterListEnter();
        else if (type == QEvent::KeyPress || type == QEvent::Wheel)
            location ? LocationListKeyDown() : FilterListKeyDown();
    } else if ((watched == LocationBox || watched == FilterBox) && type == QEvent::FocusOut) {
        // Only a move to another control of the dialog is an exit, not a change of window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!Closing && isVisible() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            watched == LocationBox ? LocationBoxExit() : FilterBoxExit();
    } else if (watched == SplitterPanel &&
               (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                type == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress)
            SplitterPanelMouseDown(pos);
        else if (type == QEvent::MouseButtonRelease)
            SplitterPanelMouseUp(pos);
        else if (mouse->buttons() == Qt::NoButton)
            CancelDrag();
        else
            SplitterPanelMouseMove(pos);
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSelectorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Realign(this);
    // The resize a window gets when it is first shown is no change of size, and fitting the
    // frame is still the opening.
    if (FittingFrame && GetAlign(FileListPanel) != alClient)
        ApplySplitPos(OpeningSplitPos);
    else if (!FittingFrame && event->oldSize().isValid())
        FormResize();
    if (!FrameAdjusted)
        AdjustToFrame();
}

void TSelectorDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (!FrameAdjusted)
        AdjustToFrame();
}

void TSelectorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    AdjustToFrame();
}

// The window manager's frame is known only once the window is on the screen: the saved frame
// size is then given back exactly, so the dialog never grows from one opening to the next.
void TSelectorDialog::AdjustToFrame() {
    const QWindow* window = windowHandle();
    if (!window || window->frameMargins().isNull())
        return;
    FrameAdjusted = true;
    const QSize extra = Extra(FrameMarginsOf(this));
    setMinimumSize(MinimumFrame - extra);
    if (size() + extra != WantedFrame.size()) {
        const QScopedValueRollback<bool> fitting(FittingFrame, true);
        resize(WantedFrame.size() - extra);
    }
}

void TSelectorDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && Dragging)
        CancelDrag();
}
