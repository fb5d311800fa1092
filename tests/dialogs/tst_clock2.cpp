// Tests of the Preferences dialog: opening with the clock's settings, the preview's mouse, fonts,
// styles and centring, the XOR frames, pictures, and what OK and Cancel hand back.
// SPDX-License-Identifier: MIT
#include "dialogs/Clock2.h"

#include "controls/KelImage.h"
#include "controls/KelSpeed.h"
#include "messages/Alert.h"
#include "messages/Balloon.h"
#include "messages/DialogHook.h"
#include "platform/Cursors.h"
#include "platform/DateTime.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "selectors/Imagesel.h"
#include "settings/SettingsFile.h"
#include "support/DialogDriver.h"
#include "support/SelectorFixture.h"
#include "support/SettingsHome.h"
#include "widgets/ColorGrid.h"
#include "widgets/Help.h"
#include "widgets/MultiImage.h"
#include "widgets/PaintBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The built-in 100 x 100 face gives the face 6, 6, 88, 88; the date sits at 3, 84.
const QRect DefaultFace(6, 6, 88, 88);

// Measures with the fonts of the machine the tests run on, so that expected sizes need no fixed
// numbers. The 1 x 1 image is there just to give the canvas something to select the font into;
// nothing is drawn.
QSize TextSize(const TFont& font, const QString& text) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.Font = font;
    return canvas.TextExtent(text);
}

// Neighbouring pixels differ, so a shifted, scaled or wrong picture fails a comparison. Pixel 12,
// 14, for example, is 24, 42, 26.
QImage Stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2 % 256, y * 3 % 256, (x + y) % 256));
    return image;
}

// Flips the 24 colour bits and leaves the alpha byte, so that an opaque pixel stays opaque: 24,
// 42, 26 becomes 231, 213, 229. Applied twice it gives the pixel back, which is what the XOR
// frames rely on.
QRgb Inverted(QRgb pixel) {
    return pixel ^ 0x00FFFFFF;
}

// Answers of the open and font dialogs, as a user's choice and OK.
TNextAnswer::TAnswerer ChooseFile(const QString& path) {
    // The path is captured by value because the answer runs later, when the dialog opens. The cast
    // is unchecked: the answer must be queued so that a file dialog is the one that takes it.
    return [path](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(path);
        dialog.accept();
    };
}

TNextAnswer::TAnswerer ChooseFont(const QFont& font) {
    return [font](QDialog& dialog) {
        // As in ChooseFile, the cast is unchecked, so this answer may be queued just ahead of a
        // font dialog.
        static_cast<QFontDialog&>(dialog).setCurrentFont(font);
        dialog.accept();
    };
}

QString AlertText(QDialog& dialog) {
    return static_cast<TAlertDialog&>(dialog).ShownText();
}

// The dialog's controls, found by the names it gives them.
struct TPreferencesControls {
    // Looks the controls up once, so the dialog must be fully built before this is made. The
    // initialisers stand in the order of the members, which is the order C++ runs them in.
    explicit TPreferencesControls(const QDialog& dialog)
        : Label2(Control<QLabel>(dialog, "Label2"))
        , ElementList(Control<QListWidget>(dialog, "ElementList"))
        , Label1(Control<QLabel>(dialog, "Label1"))
        , ColorGrid(Control<TColorGrid>(dialog, "ColorGrid"))
        , FontButton(Control<QPushButton>(dialog, "FontButton"))
        , ShowDateCheckBox(Control<QCheckBox>(dialog, "ShowDateCheckBox"))
        , Appearance(Control<QGroupBox>(dialog, "Appearance"))
        , AppearanceButtons(Control<QButtonGroup>(dialog, "AppearanceButtons"))
        , GroupBox2(Control<QGroupBox>(dialog, "GroupBox2"))
        , FileName(Control<QLineEdit>(dialog, "FileName"))
        , BrowseButton(Control<TKelSpeedButton>(dialog, "BrowseButton"))
        , DefBknd(Control<QCheckBox>(dialog, "DefBknd"))
        , GroupBox3(Control<QGroupBox>(dialog, "GroupBox3"))
        , ScrollBox(Control<QScrollArea>(dialog, "ScrollBox"))
        , ClockPreview(Control<TPaintBox>(dialog, "ClockPreview"))
        , CenterButton(Control<QPushButton>(dialog, "CenterButton"))
        , OkButton(Control<QPushButton>(dialog, "OkButton"))
        , CancelButton(Control<QPushButton>(dialog, "CancelButton"))
        , HelpButton(Control<QPushButton>(dialog, "HelpButton"))
        , OriginalImage(Control<TPMultiImage>(dialog, "OriginalImage"))
        , WorkingImage(Control<TPMultiImage>(dialog, "WorkingImage"))
        , Timer1(Control<QTimer>(dialog, "Timer1")) {}

    // Plain pointers that own nothing: they are good as long as the dialog lives, so the view must
    // not outlive it.
    QLabel* Label2;
    QListWidget* ElementList;
    QLabel* Label1;
    TColorGrid* ColorGrid;
    QPushButton* FontButton;
    QCheckBox* ShowDateCheckBox;
    QGroupBox* Appearance;
    QButtonGroup* AppearanceButtons;
    QGroupBox* GroupBox2;
    QLineEdit* FileName;
    TKelSpeedButton* BrowseButton;
    QCheckBox* DefBknd;
    QGroupBox* GroupBox3;
    QScrollArea* ScrollBox;
    TPaintBox* ClockPreview;
    QPushButton* CenterButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TPMultiImage* OriginalImage;
    TPMultiImage* WorkingImage;
    QTimer* Timer1;
};

} // namespace

// The tests share Settings, Picture and BuiltIn, which init() fills afresh for each test and each
// data row. A test first changes these members and then calls Open() or EditPreferences(), because
// the dialog takes its starting state from them.
class TestClock2 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layoutAndCaptions();
    void opensWithTheClockSettings();
    void emptyBackgroundOpensWithTheDefaultFace();
    void keepRectVisibleBoundaries_data();
    void keepRectVisibleBoundaries();
    void dragOnThePreview_data();
    void dragOnThePreview();
    void dragMovesOnlyTheFramesUntilRelease();
    void onlyTheLeftButtonGrabs();
    void cursorOverThePreview_data();
    void cursorOverThePreview();
    void elementChoiceAndColour();
    void fontChoiceSizesTheFaceAndTheDate();
    void centre_data();
    void centre();
    void xorFrameTwiceLeavesThePicture_data();
    void xorFrameTwiceLeavesThePicture();
    void okHandsBackTheResults();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void unusablePicture_data();
    void unusablePicture();
    void browseStartsAtThePicture_data();
    void browseStartsAtThePicture();
    void browseOpensTheImageSelector();
    void helpShowsTopic401();

private:
    std::unique_ptr<TClockSetupDialog> Open();
    QString WritePicture(const QString& name, const QImage& image);
    void Drag(TClockSetupDialog& dialog, QPoint from, QPoint to);

    std::unique_ptr<TSettingsHome> Home;
    // What the clock would give the dialog: its settings, the face it shows, the built-in face.
    TClockSettings Settings;
    // EditPreferences takes this one by reference and replaces it when OK brings a new picture, so
    // after the call it holds the outcome and not the input.
    QImage Picture;
    QImage BuiltIn;
    // The sound service is given this object's address, so cleanup() has to detach it before the
    // test object goes away.
    TSoundRecorder Recorder;
};

void TestClock2::init() {
    Home = std::make_unique<TSettingsHome>();
    // The time is frozen at 3:00:00, so the hour hand points right and the minute and second hands
    // point up. The tests that read single pixels of the rendered face depend on these directions.
    SetClockSource([] { return EncodeDate(2026, 12, 22) + EncodeTime(3, 0, 0); });
    SetSoundService(&Recorder);
    TNextAnswer::Clear();
    TPicture face;
    face.SetBitmap(ResourceImage(QStringLiteral("face")));
    BuiltIn = face.Bitmap();
    Picture = BuiltIn;
    // As a clock starts without a settings file.
    Settings = DefaultClockSettings(Picture.size());
    // Runs over the defaults, in a settings home just made, so no settings of the user running the
    // tests can come in.
    LoadSettings(Settings);
    // Browse opens the system's open dialog here; one test turns it off for the image selector.
    Settings.WindowsFileSelector = true;
    // Grid positions that tell the elements apart.
    for (int index = 0; index < ElementCount; ++index)
        Settings.Elements[index].ColorIndex = static_cast<std::int16_t>(index + 1);
}

void TestClock2::cleanup() {
    // An answer still queued means that a dialog the test expected did not open. It is checked
    // before Clear(), which would hide it.
    QCOMPARE(TNextAnswer::Pending(), 0);
    TNextAnswer::Clear();
    // The sound service and the clock source are global to the process; both are put back so that
    // nothing keeps using what this test supplied.
    SetSoundService(nullptr);
    SetClockSource({});
    Home.reset();
}

// Opens the dialog with the current members and leaves it shown without a modal loop, so a test
// can send events and read Results() in between. The caller owns the dialog.
std::unique_ptr<TClockSetupDialog> TestClock2::Open() {
    auto dialog = std::make_unique<TClockSetupDialog>(Settings, Picture, BuiltIn);
    dialog->show();
    // Mouse events and geometry checks need a window that is really on the screen. A timeout gives
    // a warning, and the test goes on to its own checks.
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qWarning("the dialog was not exposed");
    return dialog;
}

// The format is named outright, so the extension in the name plays no part. PNG loses nothing, so
// a picture loaded from the file compares equal to the one written. Returns the full path inside
// the settings home.
QString TestClock2::WritePicture(const QString& name, const QImage& image) {
    const QString path = Home->FilePath(name);
    if (!image.save(path, "PNG"))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

// One complete left-button drag in the preview's own coordinates. The move comes before the
// release so that the dialog sees the pointer travel, and the release at the same point ends the
// drag.
void TestClock2::Drag(TClockSetupDialog& dialog, QPoint from, QPoint to) {
    TPaintBox* preview = Control<TPaintBox>(dialog, "ClockPreview");
    QTest::mousePress(preview, Qt::LeftButton, {}, from);
    QTest::mouseMove(preview, to);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
}

void TestClock2::layoutAndCaptions() {
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(dialog->size(), QSize(469, 353));
    // Places are relative to each control's parent, as geometry() gives them: FileName at 8, 19 is
    // counted from GroupBox2's corner and not from the dialog's. Captions are compared for buttons
    // and group boxes; for the other controls the entry stays empty and unread.
    const struct {
        QWidget* Control;
        QRect Place;
        QString Caption;
    } controls[] = {
        {ui.ElementList, {8, 25, 201, 72}, {}},
        {ui.ColorGrid, {8, 116, 200, 56}, {}},
        {ui.FontButton, {8, 177, 89, 28}, QStringLiteral("&Font...")},
        {ui.ShowDateCheckBox, {116, 183, 85, 17}, QStringLiteral("&Show Date")},
        {ui.Appearance, {8, 212, 201, 53}, QStringLiteral("Style")},
        {ui.GroupBox2, {8, 272, 365, 73}, QStringLiteral("Background")},
        {ui.FileName, {8, 19, 324, 22}, {}},
        {ui.BrowseButton, {334, 18, 23, 23}, {}},
        {ui.DefBknd, {8, 48, 157, 17}, QStringLiteral("Use Default &Background")},
        {ui.GroupBox3, {216, 8, 157, 257}, QStringLiteral("Preview")},
        {ui.ScrollBox, {4, 17, 149, 236}, {}},
        {ui.CenterButton, {380, 32, 81, 28}, QStringLiteral("Cen&ter")},
        {ui.OkButton, {380, 252, 81, 28}, QStringLiteral("OK")},
        {ui.CancelButton, {380, 284, 81, 28}, QStringLiteral("Cancel")},
        {ui.HelpButton, {380, 316, 81, 28}, QStringLiteral("&Help")},
    };
    for (const auto& control : controls) {
        QCOMPARE(control.Control->geometry(), control.Place);
        if (auto* button = qobject_cast<QAbstractButton*>(control.Control))
            QCOMPARE(button->text(), control.Caption);
        if (auto* box = qobject_cast<QGroupBox*>(control.Control))
            QCOMPARE(box->title(), control.Caption);
    }
    QCOMPARE(ui.Label2->text(), QStringLiteral("Screen &Element:"));
    // The buddy is what the label's shortcut leads to: Alt+E puts the focus on the element list,
    // and Alt+C on the colour grid below.
    QCOMPARE(ui.Label2->buddy(), ui.ElementList);
    QCOMPARE(ui.Label1->text(), QStringLiteral("&Color:"));
    QCOMPARE(ui.Label1->buddy(), ui.ColorGrid);
    QStringList styles;
    for (QAbstractButton* button : ui.AppearanceButtons->buttons())
        styles.append(button->text());
    QCOMPARE(styles, (QStringList{"&Analog", "&Digital", "&VCR"}));
    QVERIFY(ui.OkButton->isDefault());
    // All five elements show without scrolling, and every push button has its glyph.
    QCOMPARE(ui.ElementList->count(), ElementCount);
    for (int row = 0; row < ElementCount; ++row)
        QVERIFY(ui.ElementList->viewport()->rect().contains(
            ui.ElementList->visualItemRect(ui.ElementList->item(row))));
    // Only direct children are searched, so buttons that sit inside the group boxes need no glyph
    // to pass.
    for (const QPushButton* button :
         dialog->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
    QCOMPARE(ui.Timer1->interval(), 1000);
    QVERIFY(ui.Timer1->isActive());
}

void TestClock2::opensWithTheClockSettings() {
    // 120 x 80 differs from the built-in 100 x 100, so the preview's size shows which of the two
    // pictures is in use.
    const QImage picture = Stripes(QSize(120, 80));
    Settings.Background = WritePicture(QStringLiteral("face.png"), picture);
    // The dialog is given both the name of the picture and the picture itself, so the test keeps
    // the two in step.
    Picture = picture;
    // A style whose change event would resize the face: the clock's rectangles still win.
    Settings.ClockStyle = csDigital;
    Settings.ShowDate = false;
    Settings.TimeFont = TFont{QStringLiteral("Liberation Serif"), -20, fsItalic, clBlack};
    Settings.DateFont = TFont{QStringLiteral("Liberation Mono"), -11, 0, clBlack};
    Settings.FaceLeft = 12;
    Settings.FaceTop = 14;
    Settings.FaceWidth = 50;
    Settings.FaceHeight = 40;
    Settings.DateLeft = 20;
    Settings.DateTop = 60;
    Settings.Elements[0].Color = clNavy;

    auto dialog = Open();

    const TPreferencesControls ui(*dialog);
    QStringList names;
    for (int row = 0; row < ui.ElementList->count(); ++row)
        names.append(ui.ElementList->item(row)->text());
    QCOMPARE(names,
             (QStringList{"Hour Hand", "MinuteHand", "Second Hand", "Digit Display", "Date Text"}));
    QCOMPARE(ui.ElementList->currentRow(), 0);
    // The list opens on row 0, whose ColorIndex init() set to 0 + 1. The font button is off
    // because a clock hand has no font.
    QCOMPARE(ui.ColorGrid->ForegroundIndex(), 1);
    QVERIFY(!ui.FontButton->isEnabled());
    QCOMPARE(dialog->Results().Elements[0].Color, clNavy);
    QCOMPARE(ui.AppearanceButtons->checkedId(), int(csDigital));
    QCOMPARE(ui.FileName->text(), Settings.Background);
    QVERIFY(!ui.DefBknd->isChecked());
    QVERIFY(ui.FileName->isEnabled());
    QVERIFY(ui.BrowseButton->isEnabled());
    QVERIFY(!ui.ShowDateCheckBox->isChecked());
    QCOMPARE(dialog->Results().TimeFont, Settings.TimeFont);
    QCOMPARE(dialog->Results().DateFont, Settings.DateFont);
    QCOMPARE(dialog->Results().FaceRect(), QRect(12, 14, 50, 40));
    QCOMPARE(dialog->Results().DateRect(),
             QRect(QPoint(20, 60), QSize(Settings.DateWidth, Settings.DateHeight)));
    QCOMPARE(ui.OriginalImage->Picture, picture);
    QCOMPARE(ui.ClockPreview->size(), QSize(120, 80));
    // The face frame is drawn; the date frame is not while the date is hidden.
    QCOMPARE(ui.ClockPreview->Image.pixel(12, 14), Inverted(picture.pixel(12, 14)));
    // The face covers 12..61 by 14..53, so 20, 60 lies outside it. Nothing but a date frame, whose
    // corner would be here, could invert this pixel.
    QCOMPARE(ui.ClockPreview->Image.pixel(20, 60), picture.pixel(20, 60));
}

void TestClock2::emptyBackgroundOpensWithTheDefaultFace() {
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    // Comparing QImages takes the pixel format into account, so the face is brought to the RGB32
    // that the dialog's copy has; equal colours in another format would fail.
    const QImage face = BuiltIn.convertToFormat(QImage::Format_RGB32);
    QVERIFY(ui.DefBknd->isChecked());
    QVERIFY(!ui.FileName->isEnabled());
    QVERIFY(!ui.BrowseButton->isEnabled());
    QCOMPARE(ui.OriginalImage->Picture, face);
    QCOMPARE(ui.ClockPreview->size(), face.size());

    // Turning it off loads the empty name again: the default face stays.
    ui.DefBknd->click();
    QVERIFY(ui.FileName->isEnabled());
    QVERIFY(ui.BrowseButton->isEnabled());
    QCOMPARE(ui.OriginalImage->Picture, face);
    QVERIFY(ui.FileName->text().isEmpty());
    // The clock in the preview still ticks after the reload.
    QVERIFY(ui.Timer1->isActive());
}

// The rectangle must keep 10 pixels on the picture on each axis. For 40 x 30 on 100 x 80, left may
// run from 10 - 40 = -30 to 100 - 10 = 90, and top from 10 - 30 = -20 to 80 - 10 = 70. The rows
// take each limit and one pixel past it. At width 6 the lower limit is 10 - 6 = 4, which leaves
// the whole rectangle visible.
void TestClock2::keepRectVisibleBoundaries_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("expected");
    // On a 100 x 80 picture.
    QTest::newRow("inside-stays") << QRect(30, 20, 40, 30) << QPoint(30, 20);
    QTest::newRow("left-at-width-less-10-stays") << QRect(90, 70, 40, 30) << QPoint(90, 70);
    QTest::newRow("left-beyond-stops-10-on") << QRect(91, 71, 40, 30) << QPoint(90, 70);
    QTest::newRow("right-edge-10-on-stays") << QRect(-30, -20, 40, 30) << QPoint(-30, -20);
    QTest::newRow("right-edge-9-on-comes-back") << QRect(-31, -21, 40, 30) << QPoint(-30, -20);
    QTest::newRow("narrower-than-10-shows-whole") << QRect(-50, 5, 6, 30) << QPoint(4, 5);
}

void TestClock2::keepRectVisibleBoundaries() {
    QFETCH(QRect, rect);
    QFETCH(QPoint, expected);
    // Expects the full rectangle and not just its corner: it may be moved but must keep its size.
    QCOMPARE(KeepRectVisible(rect, QSize(100, 80)), QRect(expected, rect.size()));
}

// faceMove and dateMove are the expected shifts from the starting places, and an empty QPoint
// means the rectangle stays. faceSize is the expected size after the drag, and element the row the
// list should end on.
void TestClock2::dragOnThePreview_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("showDate");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("faceMove");
    QTest::addColumn<QSize>("faceSize");
    QTest::addColumn<QPoint>("dateMove");
    QTest::addColumn<int>("element");

    const QSize side88(88, 88);
    // The face spans 6..93 on both axes; the date starts at 3, 84 and overlaps it.
    QTest::newRow("face-moves") << int(csAnalog) << true << QPoint(20, 20) << QPoint(35, 28)
                                << QPoint(15, 8) << side88 << QPoint() << int(eiHourHand);
    // The pointer travels 280 to the right, which would put the face's left at 286. It stops at
    // 100 - 10 = 90, a shift of 84 from 6.
    QTest::newRow("face-beyond-the-right-keeps-10-on")
        << int(csAnalog) << true << QPoint(20, 20) << QPoint(300, 20) << QPoint(84, 0) << side88
        << QPoint() << int(eiHourHand);
    // Here the face's top would be 6 - 320 = -314. The limit is 10 - 88 = -78, a shift of -84.
    QTest::newRow("face-beyond-the-top-keeps-its-bottom-10-on")
        << int(csAnalog) << true << QPoint(20, 20) << QPoint(20, -300) << QPoint(0, -84) << side88
        << QPoint() << int(eiHourHand);
    QTest::newRow("face-in-digital-selects-the-digit-display")
        << int(csDigital) << true << QPoint(20, 20) << QPoint(25, 30) << QPoint(5, 10) << side88
        << QPoint() << int(eiDigitDisplay);
    QTest::newRow("date-wins-over-the-face")
        << int(csAnalog) << true << QPoint(8, 86) << QPoint(18, 80) << QPoint() << side88
        << QPoint(10, -6) << int(eiDateText);
    // The x of -1000 is a marker and not a distance. How far the date can go left depends on its
    // width in the machine's font, so the test works out the real place itself.
    QTest::newRow("date-beyond-the-left-keeps-its-right-10-on")
        << int(csAnalog) << true << QPoint(8, 86) << QPoint(-300, 86) << QPoint() << side88
        << QPoint(-1000, 0) << int(eiDateText);
    // The top would go from 84 to 298 and stops at 90, so the date moves down by 6.
    QTest::newRow("date-beyond-the-bottom-keeps-10-on")
        << int(csAnalog) << true << QPoint(8, 86) << QPoint(8, 300) << QPoint() << side88
        << QPoint(0, 6) << int(eiDateText);
    QTest::newRow("hidden-date-gives-the-face-under-it")
        << int(csAnalog) << false << QPoint(8, 86) << QPoint(18, 80) << QPoint(10, -6) << side88
        << QPoint() << int(eiHourHand);
    // The press at 4, 86 is inside the date's rectangle but left of the face, which starts at 6.
    // With the date hidden nothing is there to take, and the hour hand stays selected.
    QTest::newRow("hidden-date-off-the-face-grabs-nothing")
        << int(csAnalog) << false << QPoint(4, 86) << QPoint(30, 30) << QPoint() << side88
        << QPoint() << int(eiHourHand);
    // The pointer goes 10 across and 6 down, yet both sides grow by 10, from 88 to 98: an analog
    // face stays square.
    QTest::newRow("grip-resizes-keeping-the-top-left")
        << int(csAnalog) << true << QPoint(90, 90) << QPoint(100, 96) << QPoint() << QSize(98, 98)
        << QPoint() << int(eiHourHand);
    // Following the pointer, the side would be 88 - 143 = -55; it stops at 32.
    QTest::newRow("grip-never-below-32")
        << int(csAnalog) << true << QPoint(93, 93) << QPoint(-50, 0) << QPoint() << QSize(32, 32)
        << QPoint() << int(eiHourHand);
    // The grip works in analog style. The same corner in digital style is an ordinary part of the
    // face, so the drag moves it by 5, 2 and leaves its size.
    QTest::newRow("grip-in-digital-moves-the-face")
        << int(csDigital) << true << QPoint(90, 90) << QPoint(95, 92) << QPoint(5, 2) << side88
        << QPoint() << int(eiDigitDisplay);
}

void TestClock2::dragOnThePreview() {
    QFETCH(int, style);
    QFETCH(bool, showDate);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, faceMove);
    QFETCH(QSize, faceSize);
    QFETCH(QPoint, dateMove);
    QFETCH(int, element);
    Settings.ClockStyle = static_cast<std::uint8_t>(style);
    Settings.ShowDate = showDate;
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    const QRect date = dialog->Results().DateRect();
    // The table's shifts count from these two places, so they are checked first; a changed default
    // would otherwise show up as wrong drags.
    QCOMPARE(dialog->Results().FaceRect(), DefaultFace);
    QCOMPARE(date.topLeft(), QPoint(3, 84));

    QTest::mousePress(ui.ClockPreview, Qt::LeftButton, {}, from);
    // A press takes hold of something exactly when the row expects a move or a new size. While
    // something is held the timer is stopped, and the last check of the test sees it running again
    // after the release.
    const bool grabbed = !faceMove.isNull() || !dateMove.isNull() || faceSize != QSize(88, 88);
    QCOMPARE(ui.Timer1->isActive(), !grabbed);
    QTest::mouseMove(ui.ClockPreview, to);
    QTest::mouseRelease(ui.ClockPreview, Qt::LeftButton, {}, to);

    QCOMPARE(dialog->Results().FaceRect(), QRect(DefaultFace.topLeft() + faceMove, faceSize));
    // The date's own width decides where 10 pixels of it stay on the picture.
    QPoint expectedDate = date.topLeft() + dateMove;
    // The marker from the table: 10 pixels of the date stay visible at the left edge, so its left
    // is 10 less its own width.
    if (dateMove.x() == -1000)
        expectedDate.setX(10 - date.width());
    QCOMPARE(dialog->Results().DateRect(), QRect(expectedDate, date.size()));
    QCOMPARE(ui.ElementList->currentRow(), element);
    // init() gave element n the grid position n + 1, so the grid shows that it followed the list
    // to the dragged element.
    QCOMPARE(ui.ColorGrid->ForegroundIndex(), element + 1);
    // Of the five elements the digit display and the date text have a font; they stand last in the
    // enumeration, so one comparison covers both.
    QCOMPARE(ui.FontButton->isEnabled(), element >= eiDigitDisplay);
    QCOMPARE(dialog->DragMode(), dmNone);
    QVERIFY(ui.Timer1->isActive());
}

void TestClock2::dragMovesOnlyTheFramesUntilRelease() {
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    // Kept from before the press, so that it can be compared with the rendering in the middle of
    // the drag.
    const QImage rendered = dialog->RenderedFace();
    QTest::mousePress(ui.ClockPreview, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(ui.ClockPreview, QPoint(25, 30));
    QCOMPARE(dialog->Results().FaceRect(), QRect(11, 16, 88, 88));
    // The renderer has not run: the hands are where they were, the frame has moved over them.
    QCOMPARE(dialog->RenderedFace(), rendered);
    const QImage& shown = ui.ClockPreview->Image;
    // The frame's new corner is 6 + 5, 6 + 10 = 11, 16 and its right edge 11 + 88 - 1 = 98. Pixel
    // 6, 6, the old corner, is back to the rendered colour, which shows that the old frame was
    // taken off before the new one was drawn.
    QCOMPARE(shown.pixel(11, 16), Inverted(rendered.pixel(11, 16)));
    QCOMPARE(shown.pixel(6, 6), rendered.pixel(6, 6));
    QCOMPARE(shown.pixel(98, 50), Inverted(rendered.pixel(98, 50)));
    QTest::mouseRelease(ui.ClockPreview, Qt::LeftButton, {}, QPoint(25, 30));
    // At 3:00 the hour hand points right from the new centre 55, 60, no longer from 50, 50.
    const QRgb hourHand = ColorToQColor(Settings.Elements[eiHourHand].Color).rgb();
    // Half of 88 is 44, so the new centre is 11 + 44, 16 + 44. Both pixels lie 20 to the right of
    // a centre: 75, 60 on the new hand, 70, 50 where the old one was.
    QCOMPARE(dialog->RenderedFace().pixel(75, 60), hourHand);
    QVERIFY(dialog->RenderedFace().pixel(70, 50) != hourHand);
}

void TestClock2::onlyTheLeftButtonGrabs() {
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    QTest::mousePress(ui.ClockPreview, Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(dialog->DragMode(), dmNone);
    QVERIFY(ui.Timer1->isActive());
    QTest::mouseMove(ui.ClockPreview, QPoint(40, 40));
    // The press, move and release are the same as in a real drag except for the button, so the
    // button alone accounts for the face staying put.
    QTest::mouseRelease(ui.ClockPreview, Qt::RightButton, {}, QPoint(40, 40));
    QCOMPARE(dialog->Results().FaceRect(), DefaultFace);
}

// The cursor column holds the numbers given to ScreenCursor(), with 0 for the default. With the
// date hidden, 4, 86 still gives cursor 1, although dragOnThePreview expects a press there to take
// hold of nothing.
void TestClock2::cursorOverThePreview_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("showDate");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cursor");
    QTest::newRow("grip-in-analog-points") << int(csAnalog) << true << QPoint(90, 90) << 2;
    QTest::newRow("grip-in-digital-grabs") << int(csDigital) << true << QPoint(90, 90) << 1;
    QTest::newRow("face-grabs") << int(csAnalog) << true << QPoint(50, 50) << 1;
    QTest::newRow("hidden-date-still-grabs") << int(csAnalog) << false << QPoint(4, 86) << 1;
    QTest::newRow("elsewhere-default") << int(csAnalog) << true << QPoint(2, 2) << 0;
}

void TestClock2::cursorOverThePreview() {
    QFETCH(int, style);
    QFETCH(bool, showDate);
    QFETCH(QPoint, at);
    QFETCH(int, cursor);
    Settings.ClockStyle = static_cast<std::uint8_t>(style);
    Settings.ShowDate = showDate;
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    // A move to where the pointer already is never arrives.
    QTest::mouseMove(ui.ClockPreview, at + QPoint(1, 0));
    QTest::mouseMove(ui.ClockPreview, at);
    QCOMPARE(dialog->PreviewCursor(), cursor);
    // Qt sets this attribute while a widget has a cursor of its own, so for 0 the test asks that
    // the cursor was unset and not merely replaced by an arrow.
    QCOMPARE(ui.ClockPreview->testAttribute(Qt::WA_SetCursor), cursor != 0);
    if (cursor != 0)
        QCOMPARE(ui.ClockPreview->cursor().bitmap().toImage(),
                 ScreenCursor(cursor).bitmap().toImage());

    // A release of any button brings the default back.
    QTest::mouseClick(ui.ClockPreview, Qt::RightButton, {}, at);
    QCOMPARE(dialog->PreviewCursor(), 0);
    QVERIFY(!ui.ClockPreview->testAttribute(Qt::WA_SetCursor));
}

void TestClock2::elementChoiceAndColour() {
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    ui.ElementList->setCurrentRow(eiSecondHand);
    QCOMPARE(ui.ColorGrid->ForegroundIndex(), 3);
    // Moving the grid to the element's position and clicking a cell are different events: the
    // first must not write a colour into the results, the second must.
    QVERIFY(!ui.FontButton->isEnabled());
    // Setting the grid for the element changes no colour.
    QCOMPARE(dialog->Results().Elements[eiSecondHand].Color, Settings.Elements[eiSecondHand].Color);

    // Cell 12 carries clBlue. The click has to store both the colour and its position, and leave
    // Color2 as it was.
    QTest::mouseClick(ui.ColorGrid, Qt::LeftButton, {}, ui.ColorGrid->CellRect(12).center());
    QCOMPARE(dialog->Results().Elements[eiSecondHand].Color, clBlue);
    QCOMPARE(dialog->Results().Elements[eiSecondHand].ColorIndex, 12);
    QCOMPARE(dialog->Results().Elements[eiSecondHand].Color2,
             Settings.Elements[eiSecondHand].Color2);
    // The dialog edits its own copy, so the caller's settings still hold position 3.
    QCOMPARE(Settings.Elements[eiSecondHand].ColorIndex, 3);
    // The second hand at 3:00:00 points up from the centre 50, 50: redrawn at once in blue.
    QCOMPARE(dialog->RenderedFace().pixel(50, 20), qRgb(0, 0, 255));

    ui.ElementList->setCurrentRow(eiDateText);
    QCOMPARE(ui.ColorGrid->ForegroundIndex(), 5);
    QVERIFY(ui.FontButton->isEnabled());
}

void TestClock2::fontChoiceSizesTheFaceAndTheDate() {
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    ui.ElementList->setCurrentRow(eiDigitDisplay);
    const QFont chosen(QStringLiteral("Liberation Sans"), 15, QFont::Bold);
    // The answer has to be queued before the click, because the click does not return until the
    // font dialog has closed.
    TNextAnswer::Queue(ChooseFont(chosen));
    ui.FontButton->click();
    // 15 points are 20 pixels on a screen of 96 pixels per inch.
    const TFont timeFont{QStringLiteral("Liberation Sans"), -20, fsBold, clBlack};
    QCOMPARE(dialog->Results().TimeFont, timeFont);
    const QSize readout = TextSize(timeFont, QStringLiteral("88:88:88 PM "));
    // Guards the analog check further down: if the read-out were as high as it is wide, a square
    // made from the wrong side would pass unnoticed.
    QVERIFY(readout.width() > readout.height());
    // Analog style, and still the read-out's size.
    QCOMPARE(dialog->Results().FaceRect(), QRect(DefaultFace.topLeft(), readout));

    // Cancelling the font dialog changes nothing.
    TNextAnswer::Queue(mrCancel);
    ui.FontButton->click();
    QCOMPARE(dialog->Results().TimeFont, timeFont);

    ui.AppearanceButtons->button(csDigital)->click();
    QCOMPARE(dialog->Results().FaceRect().size(), readout);
    ui.AppearanceButtons->button(csAnalog)->click();
    // Going back to analog makes the face a square on its width, not on its height and not on the
    // 88 it had at first.
    QCOMPARE(dialog->Results().FaceRect(),
             QRect(DefaultFace.topLeft(), QSize(readout.width(), readout.width())));

    ui.ElementList->setCurrentRow(eiDateText);
    const QFont dateChoice(QStringLiteral("Liberation Serif"), 24);
    TNextAnswer::Queue(ChooseFont(dateChoice));
    ui.FontButton->click();
    // 24 x 96 / 72 = 32. The date keeps its corner at 3, 84 and takes the size of the widest kind
    // of date text in the new font.
    const TFont dateFont{QStringLiteral("Liberation Serif"), -32, 0, clBlack};
    QCOMPARE(dialog->Results().DateFont, dateFont);
    QCOMPARE(dialog->Results().DateRect(),
             QRect(QPoint(3, 84), TextSize(dateFont, QStringLiteral("18/88/88 "))));
}

void TestClock2::centre_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("analog-on-the-default-face") << int(csAnalog) << QSize(100, 100);
    QTest::newRow("analog-wide-picture") << int(csAnalog) << QSize(160, 90);
    QTest::newRow("digital-wide-picture") << int(csDigital) << QSize(160, 90);
    QTest::newRow("vcr-odd-sizes") << int(csVCR) << QSize(121, 77);
}

void TestClock2::centre() {
    QFETCH(int, style);
    QFETCH(QSize, picture);
    Settings.ClockStyle = static_cast<std::uint8_t>(style);
    Picture = Stripes(picture);
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    // Moves the face off its starting place first; on the default picture the face already stands
    // in the middle, and the button would have nothing to show.
    Drag(*dialog, QPoint(20, 20), QPoint(5, 3));
    ui.CenterButton->click();

    const QSize readout = TextSize(Settings.TimeFont, QStringLiteral("88:88:88 PM "));
    const QSize date = TextSize(Settings.DateFont, QStringLiteral("18/88/88 "));
    // An analog face leaves 6 pixels at each end of the shorter side: 100 gives 88, and 160 x 90
    // gives 78, which puts the face at 80 - 39 = 41, 45 - 39 = 6. The other styles take the size
    // of the read-out.
    const int side = std::min(picture.width(), picture.height()) - 12;
    const QSize face = style == csAnalog ? QSize(side, side) : readout;
    const int w = picture.width();
    const int h = picture.height();
    // The halves are rounded down one by one. With a picture 160 wide and a text 61 wide, that
    // gives 80 - 30 = 50, while (160 - 61) / 2 would give 49, so the expression must keep this
    // form.
    QCOMPARE(dialog->Results().FaceRect(),
             QRect(QPoint(w / 2 - face.width() / 2, h / 2 - face.height() / 2), face));
    // The date is centred across the picture and stands 10 pixels above its bottom edge.
    QCOMPARE(dialog->Results().DateRect(),
             QRect(QPoint(w / 2 - date.width() / 2, h - date.height() - 10), date));
}

void TestClock2::xorFrameTwiceLeavesThePicture_data() {
    QTest::addColumn<bool>("grip");
    QTest::newRow("face-with-grip") << true;
    QTest::newRow("date-without-grip") << false;
}

void TestClock2::xorFrameTwiceLeavesThePicture() {
    QFETCH(bool, grip);
    const QImage original = Stripes(QSize(60, 50));
    QImage picture = original;
    const QRect rect(10, 8, 30, 20); // right edge 39, bottom edge 27
    {
        // The braces end the canvas before the pixels are read, so that no painting is still open
        // on the image. The second drawing below does the same.
        TCanvas canvas(picture);
        DrawXorFrame(canvas, rect, grip);
    }
    const auto inverted = [&](int x, int y) {
        return picture.pixel(x, y) == Inverted(original.pixel(x, y));
    };
    // The corners are where two sides meet. If both sides drew the corner pixel, it would be
    // inverted twice and look untouched, and this check would fail.
    QVERIFY(inverted(10, 8) && inverted(39, 8) && inverted(10, 27) && inverted(39, 27));
    QVERIFY(inverted(25, 8) && inverted(10, 17) && inverted(39, 17) && inverted(25, 27));
    // One pixel beyond the right and the bottom edge, and one inside the top-left corner: the
    // frame is a single pixel thick and reaches no further than 39 and 27.
    QVERIFY(!inverted(40, 17) && !inverted(25, 28) && !inverted(11, 9));
    // The grip: the 7 x 7 pixels inside the frame's bottom-right corner, 32..38 by 20..26.
    QCOMPARE(inverted(32, 20), grip);
    QCOMPARE(inverted(38, 26), grip);
    QVERIFY(!inverted(31, 20) && !inverted(32, 19));
    // The grip leaves the frame's edges beside it inverted once.
    QVERIFY(inverted(35, 27) && inverted(39, 23));
    {
        // The rectangle and the grip must be the same as in the first drawing, or part of the
        // frame would stay on the picture.
        TCanvas canvas(picture);
        DrawXorFrame(canvas, rect, grip);
    }
    QCOMPARE(picture, original);
}

void TestClock2::okHandsBackTheResults() {
    const QImage picture = Stripes(QSize(120, 80));
    const QString path = WritePicture(QStringLiteral("new face.png"), picture);
    const QFont dateChoice(QStringLiteral("Liberation Sans"), 9);
    // EditPreferences runs the dialog itself, so the user's part is queued beforehand and carried
    // out from inside the call. Capturing by reference works because the call returns before these
    // locals end.
    TNextAnswer::Queue([&](QDialog& shown) {
        auto& dialog = static_cast<TClockSetupDialog&>(shown);
        const TPreferencesControls ui(dialog);
        ui.AppearanceButtons->button(csVCR)->click();
        ui.ElementList->setCurrentRow(eiMinuteHand);
        QTest::mouseClick(ui.ColorGrid, Qt::LeftButton, {}, ui.ColorGrid->CellRect(10).center());
        ui.ElementList->setCurrentRow(eiDateText);
        // Queued from within an answer that is still running: the font dialog opens inside the
        // Preferences dialog and needs its own answer ready by the click.
        TNextAnswer::Queue(ChooseFont(dateChoice));
        ui.FontButton->click();
        ui.ShowDateCheckBox->click();
        // Browse is disabled while the default background is in use, so the box has to be cleared
        // before the file can be chosen.
        ui.DefBknd->click();
        TNextAnswer::Queue(ChooseFile(path));
        ui.BrowseButton->click();
        Drag(dialog, QPoint(20, 20), QPoint(30, 25));
        ui.OkButton->click();
    });
    QVERIFY(EditPreferences(Settings, Picture, BuiltIn));

    QCOMPARE(Settings.ClockStyle, csVCR);
    QCOMPARE(Settings.Elements[eiMinuteHand].Color, clLime);
    QCOMPARE(Settings.Elements[eiMinuteHand].ColorIndex, 10);
    // 9 points make 9 x 96 / 72 = 12 pixels.
    QCOMPARE(Settings.DateFont, (TFont{QStringLiteral("Liberation Sans"), -12, 0, clBlack}));
    QVERIFY(!Settings.ShowDate);
    QCOMPARE(Settings.Background, path);
    QCOMPARE(Picture, picture);
    // The VCR face took the read-out's size, then moved with the drag.
    const QSize readout = TextSize(Settings.TimeFont, QStringLiteral("88:88:88 PM "));
    // The drag from 20, 20 to 30, 25 adds 10, 5 to the starting corner 6, 6.
    QCOMPARE(Settings.FaceRect(), QRect(QPoint(16, 11), readout));
    // Nobody dragged the date, yet its top went from 84 to 70: the new picture is 80 high, and 10
    // pixels of the date must stay on it. This holds although the date was switched off.
    QCOMPARE(Settings.DateRect(),
             QRect(QPoint(3, 70), TextSize(Settings.DateFont, QStringLiteral("18/88/88 "))));
}

void TestClock2::cancelChangesNothing_data() {
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("cancel-button") << false;
    QTest::newRow("window-close-button") << true;
}

void TestClock2::cancelChangesNothing() {
    QFETCH(bool, closeButton);
    const TClockSettings before = Settings;
    const QImage picture = Picture;
    // A value that neither OK nor Cancel gives, so an answer that did not run cannot pass for a
    // cancelled dialog.
    int result = -1;
    TNextAnswer::Queue([&](QDialog& shown) {
        auto& dialog = static_cast<TClockSetupDialog&>(shown);
        const TPreferencesControls ui(dialog);
        // Style, colour, face and centring are all changed first, so that the comparisons at the
        // end have something to catch.
        ui.AppearanceButtons->button(csDigital)->click();
        QTest::mouseClick(ui.ColorGrid, Qt::LeftButton, {}, ui.ColorGrid->CellRect(14).center());
        Drag(dialog, QPoint(20, 20), QPoint(40, 40));
        ui.CenterButton->click();
        if (closeButton)
            dialog.close();
        else
            ui.CancelButton->click();
        // Read while still inside the answer, because the dialog belongs to EditPreferences and is
        // out of reach once that returns.
        result = dialog.result();
    });
    QVERIFY(!EditPreferences(Settings, Picture, BuiltIn));

    QCOMPARE(result, mrCancel);
    QCOMPARE(Settings.ClockStyle, csAnalog);
    QCOMPARE(Settings.Elements, before.Elements);
    QCOMPARE(Settings.FaceRect(), DefaultFace);
    QCOMPARE(Picture, picture);
}

// Two ways to a bad picture: a text file with a picture's extension, chosen in the open dialog,
// and a name with the extension svg, typed into the field, whose file holds no more than the six
// letters that begin a GIF.
void TestClock2::unusablePicture_data() {
    QTest::addColumn<bool>("browsed");
    QTest::addColumn<QString>("name");
    QTest::newRow("browsed-text-named-png") << true << QStringLiteral("notes.png");
    QTest::newRow("typed-svg") << false << QStringLiteral("face.svg");
}

void TestClock2::unusablePicture() {
    QFETCH(bool, browsed);
    QFETCH(QString, name);
    const QString path = Home->FilePath(name);
    {
        // The braces close the file, which writes its contents out before the dialog tries to read
        // it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(browsed ? "not a picture at all" : "GIF89a");
    }
    const QString good = WritePicture(QStringLiteral("good.png"), Stripes(QSize(70, 60)));
    // Starts from a usable 70 x 60 picture, so the 100 x 100 expected at the end proves that the
    // dialog fell back to the built-in face and did not just keep what it had.
    Settings.Background = good;
    Picture = Stripes(QSize(70, 60));
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);

    QString message;
    if (browsed) {
        // Two dialogs follow one click, and the answers are taken in the order they were queued:
        // first the open dialog, then the alert about the file.
        TNextAnswer::Queue(ChooseFile(path));
        TNextAnswer::Queue([&message](QDialog& alert) { message = AlertText(alert); });
        ui.BrowseButton->click();
    } else {
        // A typed name loads when the default background is turned off again.
        ui.DefBknd->click();
        // The first click turned the default background on, which disables the field for the user,
        // but setText still works. The second click turns it off and loads the name.
        ui.FileName->setText(path);
        TNextAnswer::Queue([&message](QDialog& alert) { message = AlertText(alert); });
        ui.DefBknd->click();
    }
    QCOMPARE(message, path + QStringLiteral("\nis not a compatible image file!"));
    QCOMPARE(ui.OriginalImage->Picture, BuiltIn.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(ui.ClockPreview->size(), QSize(100, 100));
    // The rejected name is cleared as well, so that the field agrees with the built-in face now
    // shown.
    QVERIFY(ui.FileName->text().isEmpty());
    QVERIFY(ui.Timer1->isActive());
}

void TestClock2::browseStartsAtThePicture_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("picturesFolder");
    QTest::newRow("directory-of-the-picture") << true << true;
    QTest::newRow("pictures-folder-without-a-picture") << false << true;
    QTest::newRow("home-without-a-pictures-folder") << false << false;
}

void TestClock2::browseStartsAtThePicture() {
    QFETCH(bool, named);
    QFETCH(bool, picturesFolder);
    const QImage picture = Stripes(QSize(70, 60));
    if (named) {
        Settings.Background = WritePicture(QStringLiteral("face.png"), picture);
        Picture = picture;
    }
    // The desktop names its pictures folder in user-dirs.dirs, whether it was made or not.
    const QString pictures = Home->FilePath(QStringLiteral("Bilder"));
    QFile dirs(Home->FilePath(QStringLiteral("user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"" + QFile::encodeName(pictures) + "\"\n");
    // Closed before the dialog opens, so that the folder's name is on the disk when it is looked
    // up.
    dirs.close();
    if (picturesFolder)
        QVERIFY(QDir().mkpath(pictures));
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    // Needed in the rows without a picture, where the dialog opens on the default background and
    // Browse is disabled. With a named picture the box is already clear.
    ui.DefBknd->setChecked(false);
    QString title, directory, filter;
    QStringList filters;
    // The open dialog exists just while the click runs, so its properties are copied out here and
    // compared afterwards. reject() stands for the user's Cancel.
    TNextAnswer::Queue([&](QDialog& shown) {
        auto& files = static_cast<QFileDialog&>(shown);
        title = files.windowTitle();
        directory = files.directory().absolutePath();
        filters = files.nameFilters();
        filter = files.selectedNameFilter();
        files.reject();
    });
    ui.BrowseButton->click();
    QCOMPARE(title, QStringLiteral("Select Clock Face"));
    // The order of preference: the folder of the current picture, then the pictures folder if it
    // exists, then the home directory. In the last row the folder is named in user-dirs.dirs but
    // was not created.
    QCOMPARE(directory, named ? Home->Path() : picturesFolder ? pictures : QDir::homePath());
    QCOMPARE(filters.mid(0, 2),
             (QStringList{"All Files (*)", "Bitmaps (*.BMP *.bmp *.PCX *.pcx)"}));
    QCOMPARE(filters.size(), 3);
    for (const char* mask : {"*.jpeg", "*.JPE", "*.jfif", "*.TIFF", "*.webp", "*.gif", "*.WMF"})
        QVERIFY2(filters[2].startsWith(QStringLiteral("Pictures (")) &&
                     filters[2].contains(QLatin1String(mask)),
                 mask);
    // The dialog opens on the first filter, All Files.
    QCOMPARE(filter, filters.value(0));
    // Cancelled: the preview keeps its picture.
    QCOMPARE(ui.FileName->text(), Settings.Background);
    QCOMPARE(ui.ClockPreview->size(), named ? QSize(70, 60) : QSize(100, 100));
}

void TestClock2::browseOpensTheImageSelector() {
    // Turns off the switch that init() sets, so Browse takes the program's own selector.
    Settings.WindowsFileSelector = false;
    Settings.Background = WritePicture(QStringLiteral("face.png"), Stripes(QSize(70, 60)));
    const QString chosen = WritePicture(QStringLiteral("new.png"), Stripes(QSize(90, 50)));
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    TNextAnswer::Queue([&](QDialog& shown) {
        auto* selector = qobject_cast<TImageSelectorDialog*>(&shown);
        // Inside a lambda a failed check returns from the lambda alone: the test is marked as
        // failed, but the code after the click still runs.
        QVERIFY(selector);
        QCOMPARE(selector->windowTitle(), QStringLiteral("Select an Image"));
        const TImageSelectorView picker(*selector);
        // The selector starts in the folder of the current picture, as the system's dialog does.
        QCOMPARE(picker.FileList->Directory(), Home->Path());
        QCOMPARE(picker.FileList->FileMask(),
                 QStringLiteral("*.BMP *.PCX *.JPG *.JPEG *.JPE *.JFIF *.PNG *.ICO *.WMF *.TIF "
                                "*.TIFF *.WEBP *.GIF"));
        QVERIFY(!picker.Preview->isHidden());
        // A bare name is typed here, and the dialog is expected to end up with the full path.
        picker.FName->setText(QStringLiteral("new.png"));
        // click() from code does not move the focus, so it is taken from the name field first, as
        // it would be when a user presses the button.
        picker.OkButton->setFocus();
        picker.OkButton->click();
    });
    ui.BrowseButton->click();
    // Shows that the answer was used, that is, that a dialog did open; the checks inside it would
    // otherwise be skipped silently.
    QCOMPARE(TNextAnswer::Pending(), 0);
    QCOMPARE(ui.FileName->text(), chosen);
    QCOMPARE(ui.ClockPreview->size(), QSize(90, 50));
}

void TestClock2::helpShowsTopic401() {
    // Topics are looked up in the help file, so it is set before the button is pressed.
    SetHelpFile(QStringLiteral("PXWIN.HLP"));
    auto dialog = Open();
    const TPreferencesControls ui(*dialog);
    ui.HelpButton->click();
    QVERIFY(THelpWindow::Existing());
    // The expected topic comes from the same table by its number 401, so the test holds when the
    // topic's file is renamed.
    QCOMPARE(THelpWindow::Existing()->CurrentTopic(), FindHelpContext(401)->File);
    // The window is reached through a static function and not through the dialog, so it is closed
    // here and not left to the dialog's end.
    THelpWindow::Existing()->close();
}

QTEST_MAIN(TestClock2)
#include "tst_clock2.moc"
