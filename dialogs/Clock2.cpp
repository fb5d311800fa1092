// The Preferences dialog: its controls, the copy of the clock's settings, the preview's drawing
// and mouse handling, and the return of the results to the clock.
// SPDX-License-Identifier: MIT
#include "dialogs/Clock2.h"

#include "controls/KelImage.h"
#include "controls/KelSpeed.h"
#include "dialogs/Browse.h"
#include "face/ClockFace.h"
#include "face/FaceImage.h"
#include "face/FaceLayout.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "platform/Cursors.h"
#include "platform/DateTime.h"
#include "platform/Resources.h"
#include "platform/Utils.h"
#include "settings/SelectorSettings.h"
#include "widgets/ColorGrid.h"
#include "widgets/Help.h"
#include "widgets/MultiImage.h"
#include "widgets/PaintBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Edits a copy of the clock's settings and shows the changes in a running preview. The handlers of
// the controls write into Settings and call RedrawPreview, which renders the clock and lays the
// frames over it. Dragging changes the same rectangles but moves only the frames until the button
// is released. A timer redraws once a second and is held during a drag or while a background
// loads. The file name and the date switch stay in their controls until Results merges them in,
// and EditPreferences passes everything back only on OK.
QCheckBox* CheckBox(QWidget* parent, const QString& caption, const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    return box;
}

// Sizes the label at once in the font it inherits, so the parent's font must be set before.
QLabel* Label(QWidget* parent, const QString& caption, QPoint place, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->move(place);
    label->adjustSize();
    label->setBuddy(buddy);
    return label;
}

// The font dialog works in points; our fonts keep their height in pixels.
QFont DialogFont(const TFont& font) {
    QFont dialogFont = font.ToQFont();
    // setPointSize accepts only sizes above zero, hence the lower bound. It also replaces a pixel
    // size, so the dialog sees a font in points.
    dialogFont.setPointSize(std::max(1, font.Size()));
    return dialogFont;
}

// The way back from DialogFont. The colour is passed through because QFont has none.
TFont ChosenFont(const QFont& chosen, TColor color) {
    TFont font{chosen.family(), 0, 0, color};
    // pixelSize() is -1 for a font set in points. A pixel size of 16 becomes a Height of -16; a
    // point size of 10.5 is rounded to 11.
    if (chosen.pixelSize() > 0)
        font.Height = -chosen.pixelSize();
    else
        font.SetSize(static_cast<int>(std::lround(chosen.pointSizeF())));
    const std::pair<bool, TFontStyle> styles[] = {{chosen.bold(), fsBold},
                                                  {chosen.italic(), fsItalic},
                                                  {chosen.underline(), fsUnderline},
                                                  {chosen.strikeOut(), fsStrikeOut}};
    for (const auto& [on, style] : styles)
        if (on)
            font.Style |= style;
    return font;
}

} // namespace

// BuiltInPicture is set before the body runs because FormCreate can set off DefBkndClick, which
// passes it on to LoadClockImage. The controls must exist before FormCreate fills them.
TClockSetupDialog::TClockSetupDialog(const TClockSettings& settings, const QImage& picture,
                                     const QImage& builtIn, QWidget* parent)
    : TModalDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , BuiltInPicture(builtIn) {
    CreateControls();
    FormCreate(settings, picture);
    Timer1->start();
}

// Makes all controls first and connects them at the end, so that setting them up here triggers no
// handler. The form's font comes before the labels, which are measured in it.
void TClockSetupDialog::CreateControls() {
    setWindowTitle(tr("Preferences"));
    setFixedSize(469, 353);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);

    ElementList = new QListWidget(this);
    ElementList->setGeometry(8, 25, 201, 72);
    ElementList->setSelectionMode(QAbstractItemView::SingleSelection);
    ElementList->setUniformItemSizes(true);
    Label2 = Label(this, tr("Screen &Element:"), QPoint(8, 8), ElementList);
    // Qt names a list by its own current text, not by its label.
    ElementList->setAccessibleName(Label2->text().remove(u'&'));

    ColorGrid = new TColorGrid(this);
    ColorGrid->setGeometry(8, 116, 200, 56);
    Label1 = Label(this, tr("&Color:"), QPoint(8, 100), ColorGrid);

    FontButton =
        GlyphButton(this, tr("&Font..."), QRect(8, 177, 89, 28), QStringLiteral("fontglyph"));
    FontButton->setEnabled(false);
    ShowDateCheckBox = CheckBox(this, tr("&Show Date"), QRect(116, 183, 85, 17));

    Appearance = new QGroupBox(tr("Style"), this);
    Appearance->setGeometry(8, 212, 201, 53);
    AppearanceButtons = new QButtonGroup(this);
    const QString styles[] = {tr("&Analog"), tr("&Digital"), tr("&VCR")};
    // The button's id is the style's own value, so AppearanceClick can store checkedId() directly.
    // The captions must stay in the order of the enumeration, as the value indexes them; values 0,
    // 1 and 2 give x positions 8, 72 and 136.
    for (int style = csAnalog; style <= csVCR; ++style) {
        auto* button = new QRadioButton(styles[style], Appearance);
        button->setGeometry(8 + style * 64, 22, 62, 20);
        AppearanceButtons->addButton(button, style);
    }

    GroupBox2 = new QGroupBox(tr("Background"), this);
    GroupBox2->setGeometry(8, 272, 365, 73);
    FileName = new QLineEdit(GroupBox2);
    FileName->setGeometry(8, 19, 324, 22);
    BrowseButton = new TKelSpeedButton(GroupBox2);
    BrowseButton->setGeometry(334, 18, 23, 23);
    BrowseButton->SetGlyph(GlyphImage(QStringLiteral("browseglyph")));
    DefBknd = CheckBox(GroupBox2, tr("Use Default &Background"), QRect(8, 48, 157, 17));
    FileName->setAccessibleName(tr("Background Picture"));
    BrowseButton->setAccessibleName(tr("Browse for a Picture"));

    GroupBox3 = new QGroupBox(tr("Preview"), this);
    GroupBox3->setGeometry(216, 8, 157, 257);
    ScrollBox = new QScrollArea(GroupBox3);
    ScrollBox->setGeometry(4, 17, 149, 236);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The preview is placed with the mouse and with Center; as a stop for Tab it would only
    // hide the focus.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    ClockPreview = new TPaintBox;
    ClockPreview->setAccessibleName(tr("The clock as it will look"));
    ClockPreview->setAccessibleDescription(tr("Drag the face or the date to move it"));
    ScrollBox->setWidget(ClockPreview);

    CenterButton =
        GlyphButton(this, tr("Cen&ter"), QRect(380, 32, 81, 28), QStringLiteral("centerglyph"));
    OkButton = GlyphButton(this, tr("OK"), QRect(380, 252, 81, 28), QStringLiteral("okglyph"));
    OkButton->setDefault(true);
    CancelButton =
        GlyphButton(this, tr("Cancel"), QRect(380, 284, 81, 28), QStringLiteral("cancelglyph"));
    HelpButton =
        GlyphButton(this, tr("&Help"), QRect(380, 316, 81, 28), QStringLiteral("helpglyph"));

    // Two hidden holders: WorkingImage receives a picture being loaded, and OriginalImage keeps
    // the one on show. A failed load therefore leaves the preview's picture alone.
    OriginalImage = new TPMultiImage(this);
    OriginalImage->hide();
    WorkingImage = new TPMultiImage(this);
    WorkingImage->hide();
    OriginalImage->DitherToPalette = DitherPictures();
    WorkingImage->DitherToPalette = DitherPictures();

    OpenDialog = new QFileDialog(this, tr("Select Clock Face"));
    FontDialog = new QFontDialog(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    NameControls({{Label2, "Label2"},
                  {ElementList, "ElementList"},
                  {Label1, "Label1"},
                  {ColorGrid, "ColorGrid"},
                  {FontButton, "FontButton"},
                  {ShowDateCheckBox, "ShowDateCheckBox"},
                  {Appearance, "Appearance"},
                  {AppearanceButtons, "AppearanceButtons"},
                  {GroupBox2, "GroupBox2"},
                  {FileName, "FileName"},
                  {BrowseButton, "BrowseButton"},
                  {DefBknd, "DefBknd"},
                  {GroupBox3, "GroupBox3"},
                  {ScrollBox, "ScrollBox"},
                  {ClockPreview, "ClockPreview"},
                  {CenterButton, "CenterButton"},
                  {OkButton, "OkButton"},
                  {CancelButton, "CancelButton"},
                  {HelpButton, "HelpButton"},
                  {OriginalImage, "OriginalImage"},
                  {WorkingImage, "WorkingImage"},
                  {OpenDialog, "OpenDialog"},
                  {FontDialog, "FontDialog"},
                  {Timer1, "Timer1"}});

    connect(ElementList, &QListWidget::currentRowChanged, this,
            &TClockSetupDialog::ElementListClick);
    connect(ColorGrid, &TColorGrid::Change, this, &TClockSetupDialog::ColorGridChange);
    connect(FontButton, &QPushButton::clicked, this, &TClockSetupDialog::FontButtonClick);
    // Like the other check boxes, the style reacts to changes made by the dialog itself too.
    connect(AppearanceButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            AppearanceClick();
    });
    connect(ShowDateCheckBox, &QCheckBox::toggled, this, &TClockSetupDialog::ShowDateCheckBoxClick);
    connect(DefBknd, &QCheckBox::toggled, this, &TClockSetupDialog::DefBkndClick);
    connect(BrowseButton, &QAbstractButton::clicked, this, &TClockSetupDialog::BrowseButtonClick);
    connect(CenterButton, &QPushButton::clicked, this, &TClockSetupDialog::CenterButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TClockSetupDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, &TClockSetupDialog::HelpButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TClockSetupDialog::Timer1Timer);
    connect(ClockPreview, &TPaintBox::MouseDown, this, &TClockSetupDialog::ClockPreviewMouseDown);
    connect(ClockPreview, &TPaintBox::MouseMove, this, &TClockSetupDialog::ClockPreviewMouseMove);
    connect(ClockPreview, &TPaintBox::MouseUp, this, &TClockSetupDialog::ClockPreviewMouseUp);
}

// Each step may set off change events of the controls; the later steps overwrite what those
// did, so the dialog opens with exactly the clock's settings.
void TClockSetupDialog::FormCreate(const TClockSettings& settings, const QImage& picture) {
    // Set before the controls are filled because the handlers read it: SelectElement, for one,
    // takes the colour index from it.
    Settings = settings;
    try {
        // All five show at once, without a scroll bar.
        const int itemHeight =
            (ElementList->height() - 2 * ElementList->frameWidth()) / ElementCount;
        // With a frame of 1 pixel, each of the five rows gets (72 - 2) / 5 = 14 pixels.
        for (const TScreenElement& element : Settings.Elements) {
            auto* item = new QListWidgetItem(ScreenElementCaption(element.Name), ElementList);
            item->setSizeHint(QSize(0, itemHeight));
        }
    } catch (...) {
        // A failure while the list is filled costs only the missing rows; the dialog still opens.
        ErrorBeep();
    }
    SelectElement(eiHourHand);

    // button() returns null for an id that no button has, so an unknown style leaves all three
    // unchecked. Otherwise checking the button runs AppearanceClick.
    if (QAbstractButton* style = AppearanceButtons->button(settings.ClockStyle))
        style->setChecked(true);

    FileName->setText(settings.Background);
    // The name must be in the field first, as it decides the check mark. The box starts unchecked,
    // so DefBkndClick runs here only for an empty name, and it then disables the field and loads
    // the default.
    DefBknd->setChecked(FileName->text().isEmpty());
    ShowDateCheckBox->setChecked(settings.ShowDate);

    // Puts the caller's picture in place of one that DefBkndClick may have loaded just before.
    OriginalImage->SetPicture(picture);
    SizePreview();

    // Copied a second time: AppearanceClick has recomputed the face's rectangle, and loading a
    // background may have shifted both rectangles.
    Settings = settings;
    RedrawPreview();
}

// One logical pixel of the preview stands for one pixel of the picture, so mouse positions and the
// rectangles in Settings can be compared directly. A picture larger than ScrollBox is scrolled.
void TClockSetupDialog::SizePreview() {
    ClockPreview->resize(OriginalImage->Picture.size());
}

// The canvas serves for measuring only; nothing is drawn on the preview's image.
QSize TClockSetupDialog::TextSize(const TFont& font, const QString& text) {
    TCanvas canvas(ClockPreview->Image);
    canvas.Font = font;
    return canvas.TextExtent(text);
}

// The background's name and the date switch are read from their controls here because no handler
// writes them into Settings; the other edits are already there.
TClockSettings TClockSetupDialog::Results() const {
    TClockSettings results = Settings;
    results.Background = FileName->text();
    results.ShowDate = ShowDateCheckBox->isChecked();
    return results;
}

// A name typed without Browse is kept for the next start; until then the clock shows what the
// preview showed.
QImage TClockSetupDialog::ResultPicture() const {
    // An empty name selects the built-in picture, whatever OriginalImage holds at that moment.
    return FileName->text().isEmpty() ? BuiltInPicture : OriginalImage->Picture;
}

// Blocks the list's signal and calls the handler itself, so that it runs exactly once, even when
// the row was already the current one and no signal would come.
void TClockSetupDialog::SelectElement(int index) {
    {
        const QSignalBlocker blocker(ElementList);
        ElementList->setCurrentRow(index);
    }
    ElementListClick();
}

void TClockSetupDialog::ElementListClick() {
    const int index = ElementList->currentRow();
    if (index < 0 || index >= ElementCount)
        return;
    // Tag marks a change made by the dialog. ColorGridChange returns while it is set, so showing
    // an element's colour does not write it back as an edit.
    ColorGrid->Tag = 1;
    ColorGrid->SetForegroundIndex(Settings.Elements[index].ColorIndex);
    ColorGrid->Tag = 0;
    // Only the digits and the date have a font. FontButtonClick relies on this: it takes any
    // element other than the digits to be the date.
    FontButton->setEnabled(index == eiDigitDisplay || index == eiDateText);
}

// Colour and index are stored together, since ElementListClick later restores the grid from the
// index alone. Row -1, no selection, is ignored.
void TClockSetupDialog::ColorGridChange() {
    const int index = ElementList->currentRow();
    if (ColorGrid->Tag != 0 || index < 0 || index >= ElementCount)
        return;
    Settings.Elements[index].Color = ColorGrid->ForegroundColor();
    Settings.Elements[index].ColorIndex = static_cast<std::int16_t>(ColorGrid->ForegroundIndex());
    RedrawPreview();
}

void TClockSetupDialog::FontButtonClick() {
    const bool timeFont = ElementList->currentRow() == eiDigitDisplay;
    // A reference into Settings, so the assignment after OK changes the edited copy itself; on
    // cancel it is left untouched.
    TFont& font = timeFont ? Settings.TimeFont : Settings.DateFont;
    FontDialog->setCurrentFont(DialogFont(font));
    if (ExecModal(*FontDialog) != mrOk)
        return;
    font = ChosenFont(FontDialog->selectedFont(), font.Color);
    if (timeFont)
        Settings.SetFaceRect(QRect(FaceRect().topLeft(), TextSize(font, TimeSampleText)));
    else
        Settings.SetDateRect(QRect(DateRect().topLeft(), TextSize(font, DateSampleText(font))));
    // The new size keeps the old top left corner, so a larger font may push the rectangle beyond
    // the preview.
    KeepRectsVisible();
    RedrawPreview();
}

// checkedId() is -1 when no button is checked. The analog size is derived from the present face
// rectangle, while the other two styles take the size of the sample time in the time font; the top
// left corner stays.
void TClockSetupDialog::AppearanceClick() {
    const int style = AppearanceButtons->checkedId();
    if (style < 0)
        return;
    Settings.ClockStyle = static_cast<std::uint8_t>(style);
    const QSize face = style == csAnalog ? AnalogFaceSize(FaceRect().size())
                                         : TextSize(Settings.TimeFont, TimeSampleText);
    Settings.SetFaceRect(QRect(FaceRect().topLeft(), face));
    RedrawPreview();
}

// Stores nothing, as RedrawPreview and Results both ask the check box itself.
void TClockSetupDialog::ShowDateCheckBoxClick() {
    RedrawPreview();
}

// An empty name stands for the default picture, in line with FormCreate, which ticks the box for
// it, and ResultPicture. Clearing the box loads whatever name the field holds.
void TClockSetupDialog::DefBkndClick() {
    const bool useDefault = DefBknd->isChecked();
    FileName->setEnabled(!useDefault);
    BrowseButton->setEnabled(!useDefault);
    LoadPreviewBackground(useDefault ? QString() : FileName->text());
}

void TClockSetupDialog::BrowseButtonClick() {
    QString directory = ExtractDir(FileName->text());
    if (directory.isEmpty())
        directory = UserPicturesFolder();
    // Linux names are not 8.3: the long forms of the extensions name the same formats.
    const QStringList masks{u"*.BMP"_s,  u"*.PCX"_s,  u"*.JPG"_s, u"*.JPEG"_s, u"*.JPE"_s,
                            u"*.JFIF"_s, u"*.PNG"_s,  u"*.ICO"_s, u"*.WMF"_s,  u"*.TIF"_s,
                            u"*.TIFF"_s, u"*.WEBP"_s, u"*.GIF"_s};
    // The same masks are joined in two ways: with semicolons as one entry of the system dialog's
    // filters, and with spaces for the image selector.
    const QString chosen = BrowseFile(
        *OpenDialog, {Settings.WindowsFileSelector ? brSystemDialog : brImageSelector, directory,
                      tr("All Files|*.*|Bitmaps|*.BMP;*.PCX|Pictures|") + masks.join(u';'),
                      tr("Select an Image"), masks.join(u' ')});
    if (!chosen.isEmpty())
        LoadPreviewBackground(chosen);
}

// Takes the name by value because LoadClockImage returns the one to keep. If loading throws, the
// steps after it are skipped, so the old picture and name remain, and the preview is redrawn and
// the timer restarted in either case.
void TClockSetupDialog::LoadPreviewBackground(QString name) {
    // Stopped so that no tick redraws the preview while the picture changes or the error is being
    // reported.
    Timer1->stop();
    try {
        name = LoadClockImage(name, *WorkingImage, true, BuiltInPicture).FileName;
        OriginalImage->SetPicture(WorkingImage->Picture);
        // Must precede KeepRectsVisible, which measures against the preview's size: a smaller
        // picture has to pull the rectangles in to its own bounds.
        SizePreview();
        KeepRectsVisible();
        FileName->setText(name);
    } catch (...) {
        ReportCurrentException();
    }
    RedrawPreview();
    Timer1->start();
}

// Places both rectangles, the date's too when it is not shown, so that it is in position once it
// is switched on.
void TClockSetupDialog::CenterButtonClick() {
    const TCenteredRects centred =
        CenteredRects(OriginalImage->Picture.size(), Settings.ClockStyle == csAnalog,
                      TextSize(Settings.TimeFont, TimeSampleText),
                      TextSize(Settings.DateFont, DateSampleText(Settings.DateFont)));
    Settings.SetFaceRect(centred.Face);
    Settings.SetDateRect(centred.Date);
    RedrawPreview();
}

void TClockSetupDialog::HelpButtonClick() {
    HelpContext(401);
}

// BlinkOn flips once a second, so a full blink takes two. The redraw also brings the time up to
// date.
void TClockSetupDialog::Timer1Timer() {
    BlinkOn = !BlinkOn;
    RedrawPreview();
}

// The frames go on the preview's own picture rather than on PreviewFace, which keeps only what
// the renderer drew, so that the renderer can go on repairing just its own last drawing.
void TClockSetupDialog::RedrawPreview() {
    // Change events while the dialog opens come before it has a picture.
    if (OriginalImage->Picture.isNull())
        return;
    const bool showDate = ShowDateCheckBox->isChecked();
    const QImage& picture = OriginalImage->Picture;
    const qreal ratio = FaceRatio(picture.size(), ClockPreview->devicePixelRatioF());
    // Date and time are read afresh on each call, so the preview runs like a clock.
    PreviewFace.Draw(picture, FaceLayout(Settings, showDate, DateToStr(Date())), ratio, Time(),
                     BlinkOn);
    // Replacing the whole image discards the old frames. Each frame is then drawn exactly once,
    // which the erasing in ClockPreviewMouseMove depends on.
    ClockPreview->Image = PreviewFace.Picture();
    // The frames are drawn in logical pixels over the face's device pixels.
    ClockPreview->Image.setDevicePixelRatio(ratio);
    TCanvas canvas(ClockPreview->Image);
    DrawFaceFrame(canvas);
    if (showDate)
        DrawDateFrame(canvas);
    ClockPreview->update();
}

// An XOR frame drawn twice over the same rectangle restores the pixels beneath. Calls must
// therefore pair up: once to show, once more at the same place to erase.
void TClockSetupDialog::DrawFaceFrame(TCanvas& canvas) {
    DrawXorFrame(canvas, FaceRect(), Settings.ClockStyle == csAnalog);
}

void TClockSetupDialog::DrawDateFrame(TCanvas& canvas) {
    DrawXorFrame(canvas, DateRect(), false);
}

// Uses the preview's size as the bounds, so SizePreview has to run first when the picture has
// changed.
void TClockSetupDialog::KeepRectsVisible() {
    Settings.SetFaceRect(KeepRectVisible(FaceRect(), ClockPreview->size()));
    Settings.SetDateRect(KeepRectVisible(DateRect(), ClockPreview->size()));
}

// Remembers the last number, so the mouse moving within one zone does not set the same cursor over
// and over. Number 0 returns to the default cursor.
void TClockSetupDialog::SetPreviewCursor(int number) {
    if (number == FPreviewCursor)
        return;
    FPreviewCursor = number;
    if (number == 0)
        ClockPreview->unsetCursor();
    else
        ClockPreview->setCursor(ScreenCursor(number));
}

void TClockSetupDialog::ClockPreviewMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool analog = Settings.ClockStyle == csAnalog;
    const TPreviewGrab grab = GrabAt(event->position().toPoint(), FaceRect(), DateRect(),
                                     ShowDateCheckBox->isChecked(), analog);
    if (grab.Mode == dmNone)
        return;
    // Grabbing a part also selects it in the list, so the colour grid and the font button then act
    // on what was clicked: the date, or the hour hand or digits depending on the style.
    SelectElement(grab.Mode == dmDate ? eiDateText : analog ? eiHourHand : eiDigitDisplay);
    Drag = grab;
    // Stays stopped until ClockPreviewMouseUp, so that no tick renders the whole clock in the
    // middle of a drag.
    Timer1->stop();
}

void TClockSetupDialog::ClockPreviewMouseMove(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (Drag.Mode == dmNone) {
        SetPreviewCursor(CursorAt(point, FaceRect(), DateRect(), Settings.ClockStyle == csAnalog));
        return;
    }
    // Only the frames move, over the picture rendered last; the clock follows on release.
    TCanvas canvas(ClockPreview->Image);
    const QPoint grabbed = Drag.Offset;
    if (Drag.Mode == dmDate) {
        // Erases the frame at its old place, so it must come before the rectangle changes; the
        // second call draws it at the new one.
        DrawDateFrame(canvas);
        // The grab's offset is taken off the mouse position to give the top left corner: offset
        // (5, 3) with the mouse at (45, 33) puts it at (40, 30).
        Settings.SetDateRect(QRect(point - grabbed, DateRect().size()));
        KeepRectsVisible();
        DrawDateFrame(canvas);
    } else if (Drag.Mode == dmFace) {
        DrawFaceFrame(canvas);
        Settings.SetFaceRect(QRect(point - grabbed, FaceRect().size()));
        KeepRectsVisible();
        DrawFaceFrame(canvas);
    } else {
        DrawFaceFrame(canvas);
        const int side = ResizedSide(point, grabbed, FaceRect().topLeft());
        // Both sides get the same length, so the face stays square, and its top left corner does
        // not move.
        Settings.SetFaceRect(QRect(FaceRect().topLeft(), QSize(side, side)));
        DrawFaceFrame(canvas);
    }
    ClockPreview->update();
}

// Runs on the release of any button, even when no drag was begun; it then just restarts the timer
// and redraws. After a drag, the redraw renders the clock at its new place.
void TClockSetupDialog::ClockPreviewMouseUp(QMouseEvent*) {
    SetPreviewCursor(0);
    Drag = TPreviewGrab();
    Timer1->start();
    RedrawPreview();
}

// Both of the caller's objects are assigned only after OK. Cancel and a reported exception alike
// return false.
bool EditPreferences(TClockSettings& settings, QImage& picture, const QImage& builtIn) {
    try {
        TClockSetupDialog dialog(settings, picture, builtIn);
        if (ExecModal(dialog) != mrOk)
            return false;
        settings = dialog.Results();
        picture = dialog.ResultPicture();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
