// The clock window: controls, menu, ticking, dragging, title bar and stay-on-top handling.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"

#include "clock/AlarmCheck.h"
#include "clock/ClockPicture.h"
#include "clock/FaceArea.h"
#include "clock/TickSchedule.h"
#include "clock/Version.h"
#include "controls/KelImage.h"
#include "controls/KelSpeed.h"
#include "dialogs/About.h"
#include "dialogs/Alarm.h"
#include "dialogs/Clock2.h"
#include "face/ClockFace.h"
#include "face/DevicePixels.h"
#include "face/FaceImage.h"
#include "face/FaceLayout.h"
#include "face/PreviewGeometry.h"
#include "messages/Application.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "platform/Autostart.h"
#include "platform/Cursors.h"
#include "platform/Resources.h"
#include "platform/TerminationSignals.h"
#include "platform/Utils.h"
#include "platform/WindowMove.h"
#include "settings/SettingsFile.h"
#include "widgets/AccessibleItems.h"
#include "widgets/Help.h"
#include "widgets/MultiImage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace {

// The window's own buffer over rect, in device pixels, as an image to draw on, when Qt paints
// straight into a buffer of 32-bit pixels at ratio device pixels a point; null otherwise, as for a
// grab. Qt keeps an opaque window's buffer premultiplied, which for opaque pixels is RGB32 bit for
// bit.
QImage BufferView(QPainter& painter, const QRect& rect, qreal ratio) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    auto* image = static_cast<QImage*>(device);
    const QTransform transform = painter.deviceTransform();
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    const QRect target = DeviceRect(rect, ratio).translated(offset);
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio ||
        transform.m22() != ratio || transform.dx() != offset.x() || transform.dy() != offset.y() ||
        (image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != ratio || !image->isDetached() ||
        !image->rect().contains(target))
        return {};
    return QImage(image->scanLine(target.top()) + target.left() * qsizetype(sizeof(QRgb)),
                  target.width(), target.height(), image->bytesPerLine(), QImage::Format_RGB32);
}

QAction* MenuItem(QMenu* menu, QWidget* window, const char* name, const QString& caption,
                  const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Shortcuts work while the clock is the active window, not only inside the open menu.
    window->addAction(action);
    menu->addAction(action);
    return action;
}

} // namespace

TClockForm::TClockForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The clock stays on top: a dialog that does not belong to it could open underneath.
    SetMainWindow(this);
    InstallAccessibleFactory(PlainWidgetAccessible);
    setWindowTitle(ProgramTitle);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);
    move(DefaultWindowPos);

    CreateTitleBar();
    CreateMenu();
    FaceArea = new TFaceArea([this] { return SpokenTime(Now(), FSettings.ShowDate); }, this);
    FaceArea->setObjectName(QStringLiteral("FaceArea"));
    FaceArea->setFocus();

    DefaultImage = new TKelImage(this);
    DefaultImage->setObjectName(QStringLiteral("DefaultImage"));
    DefaultImage->hide();
    OriginalImage = new TPMultiImage(this);
    OriginalImage->setObjectName(QStringLiteral("OriginalImage"));
    OriginalImage->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may fire up to 5% late, and late is what a clock shows.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TClockForm::TimerUpdate);

    FormCreate();
    Timer1->start(MillisecondsToNextTick(Now()));
}

TClockForm::~TClockForm() {
    // Nothing is left to close: a signal from now on ends the program at once.
    WatchTerminationSignals({});
}

void TClockForm::CreateTitleBar() {
    TitleBar = new QFrame(this);
    TitleBar->setObjectName(QStringLiteral("TitleBar"));
    TitleBar->setFrameShape(QFrame::Box);
    TitleBar->setLineWidth(1);
    TitleBar->setAutoFillBackground(true);
    TitleBar->setGeometry(0, 0, width(), TitleBarHeight);
    TitleBar->setAccessibleName(tr("Title Bar"));

    MenuPanel = new QWidget(TitleBar);
    MenuPanel->setObjectName(QStringLiteral("MenuPanel"));
    MenuPanel->setGeometry(1, 1, 18, TitleBarHeight - 2);

    MenuButton = new TKelSpeedButton(MenuPanel);
    MenuButton->setObjectName(QStringLiteral("MenuButton"));
    MenuButton->setGeometry(2, 2, 13, 13);
    MenuButton->SetGlyph(GlyphImage(QStringLiteral("menuglyph")));
    MenuButton->setAccessibleName(tr("Menu"));
    connect(MenuButton, &QAbstractButton::clicked, this, &TClockForm::MenuButtonClick);

    TitlePanel = new QLabel(tr("PX Clock"), TitleBar);
    TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
    TitlePanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (QWidget* panel :
         {static_cast<QWidget*>(TitleBar), MenuPanel, static_cast<QWidget*>(TitlePanel)})
        panel->installEventFilter(this);
    SetTitleBarColors(false);
}

void TClockForm::CreateMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    connect(PopupMenu, &QMenu::aboutToShow, this, &TClockForm::PopupMenuPopup);

    Settings1 = MenuItem(PopupMenu, this, "Settings1", tr("Set &Preferences..."));
    SetAlarm1 = MenuItem(PopupMenu, this, "SetAlarm1", tr("Set &Alarm..."),
                         QKeySequence(Qt::CTRL | Qt::Key_A));
    PopupMenu->addSeparator();
    TitleBar1 = MenuItem(PopupMenu, this, "TitleBar1", tr("Title &Bar"));
    TitleBar1->setCheckable(true);
    TitleBar1->setChecked(true);
    AlwaysonTop1 = MenuItem(PopupMenu, this, "AlwaysonTop1", tr("Always on &Top"));
    AlwaysonTop1->setCheckable(true);
    AlwaysonTop1->setChecked(true);
    StartatLogin1 = MenuItem(PopupMenu, this, "StartatLogin1", tr("Start at &Login"));
    StartatLogin1->setCheckable(true);
    PopupMenu->addSeparator();
    Help1 = PopupMenu->addMenu(tr("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Contents1 = MenuItem(Help1, this, "Contents1", tr("&Contents"));
    SearchforHelpOn1 = MenuItem(Help1, this, "SearchforHelpOn1", tr("&Topic Search..."));
    HowtoUseHelp1 = MenuItem(Help1, this, "HowtoUseHelp1", tr("&How to Use Help"));
    UsingtheClock1 =
        MenuItem(Help1, this, "UsingtheClock1", tr("&Using the Clock"), QKeySequence(Qt::Key_F1));
    PopupMenu->addSeparator();
    About1 = MenuItem(PopupMenu, this, "About1", tr("&About..."), QKeySequence(Qt::Key_F2));
    PopupMenu->addSeparator();
    Close1 = MenuItem(PopupMenu, this, "Close1", tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_E));

    // A second shortcut for closing that never shows in the menu.
    Close2 = new QAction(tr("Close"), this);
    Close2->setObjectName(QStringLiteral("Close2"));
    Close2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    addAction(Close2);

    connect(Settings1, &QAction::triggered, this, &TClockForm::Settings1Click);
    connect(SetAlarm1, &QAction::triggered, this, &TClockForm::SetAlarm1Click);
    connect(TitleBar1, &QAction::triggered, this, &TClockForm::TitleBar1Click);
    connect(AlwaysonTop1, &QAction::triggered, this, &TClockForm::AlwaysonTop1Click);
    connect(StartatLogin1, &QAction::triggered, this, &TClockForm::StartatLogin1Click);
    connect(Contents1, &QAction::triggered, this, &TClockForm::Contents1Click);
    connect(SearchforHelpOn1, &QAction::triggered, this, &TClockForm::SearchforHelpOn1Click);
    connect(HowtoUseHelp1, &QAction::triggered, this, &TClockForm::HowtoUseHelp1Click);
    connect(UsingtheClock1, &QAction::triggered, this, &TClockForm::UsingtheClock1Click);
    connect(About1, &QAction::triggered, this, &TClockForm::About1Click);
    connect(Close1, &QAction::triggered, this, &TClockForm::Close1Click);
    connect(Close2, &QAction::triggered, this, &TClockForm::Close1Click);
}

void TClockForm::FormCreate() {
    CreateImagePalette(*OriginalImage);
    SetDefaults();
    LoadSettings(FSettings);
    ApplyWindowSettings();
    // From here a logout or a kill closes the clock as its menu does, so its settings are saved,
    // and ends every modal loop of the dialogs open over it, a start-up message's too; exit,
    // unlike quit, asks no window to close, so no dialog can put a question in the way.
    WatchTerminationSignals([this] {
        close();
        QCoreApplication::exit(0);
    });
    FSettings.Background =
        LoadBackground(FSettings.Background, *OriginalImage, *Timer1, BuiltInPicture());
    SizeClockWindow();
    UpdateClock();
    WatchScreenChanges(*this, [this] { PaletteChanged(); });
}

void TClockForm::FormClose() {
    SaveClockSettings(*this);
}

void TClockForm::SetDefaults() {
    TPicture face;
    face.SetBitmap(BuiltInFace());
    DefaultImage->SetPicture(face);
    OriginalImage->SetPicture(BuiltInPicture());
    FSettings = DefaultClockSettings(OriginalImage->Picture.size());
    FSettings.WindowPos = pos();
}

void TClockForm::ApplyWindowSettings() {
    move(FSettings.WindowPos);
    SetStaysOnTop(FSettings.AlwaysOnTop);
    TitleBar->setVisible(FSettings.ShowTitleBar);
}

const QImage& TClockForm::Picture() const {
    return OriginalImage->Picture;
}

void TClockForm::ApplyPreferences(const TClockSettings& settings, const QImage& picture) {
    FSettings = settings;
    OriginalImage->SetPicture(picture);
    SizeClockWindow();
    UpdateClock();
}

QImage TClockForm::ShownFace() const {
    return FFace.Composed(TickTime, FBlinkOn);
}

void TClockForm::PaletteChanged() {
    FSettings.Background =
        ::PaletteChanged(FSettings.Background, *OriginalImage, *Timer1, BuiltInPicture());
}

QImage TClockForm::BuiltInPicture() const {
    return DefaultImage->Picture().Bitmap();
}

bool TClockForm::TitleBarVisible() const {
    // isVisible() would be false for the bar whenever the window itself is hidden, as it is during
    // start-up and while RunDialogSequence saves; the bar would then be stored as switched off.
    // isHidden() asks only about the bar's own state.
    return !TitleBar->isHidden();
}

bool TClockForm::StaysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TClockForm::SetStaysOnTop(bool onTop) {
    // Setting the flag can hide the window, so a call that changes nothing must not get that far.
    if (onTop == StaysOnTop())
        return;
    const QPoint position = pos();
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window flag may take the window off the screen; bring it back where it was.
    move(position);
    if (wasVisible && !isVisible())
        show();
}

void TClockForm::SetTitleBarColors(bool active) {
    QPalette bar = TitleBar->palette();
    bar.setColor(QPalette::Window, ColorToQColor(active ? clActiveCaption : clInactiveCaption));
    // The frame line is drawn in the window-text role; the caption text has its own.
    bar.setColor(QPalette::WindowText, ColorToQColor(clWindowFrame));
    TitleBar->setPalette(bar);
    QPalette caption = TitlePanel->palette();
    caption.setColor(QPalette::WindowText,
                     ColorToQColor(active ? clCaptionText : clInactiveCaptionText));
    TitlePanel->setPalette(caption);
}

void TClockForm::ShowClock() {
    ShowClock(FFace.Picture().rect());
}

void TClockForm::ShowClock(const QRect& area) {
    const int y = TitleBarVisible() ? TitleBar->height() : 0;
    update(LogicalRect(area & FFace.Picture().rect(), FFace.Ratio()).translated(0, y));
}

void TClockForm::TimerUpdate() {
    FBlinkOn = !FBlinkOn;
    UpdateClock();
    // Before the alarm, whose message keeps ticking under it.
    Timer1->start(MillisecondsToNextTick(TickTime));
    // The day it rang, or the snooze, is kept at once: a clock that is killed or loses its
    // session before it closes neither rings twice nor forgets a snooze.
    if (AlarmTest(FSettings, TickTime) && !Closed)
        SaveClockSettings(*this);
}

void TClockForm::MenuButtonClick() {
    PopupMenu->popup(MenuButton->mapToGlobal(QPoint(0, MenuButton->height())));
}

void TClockForm::PopupMenuPopup() {
    TitleBar1->setChecked(TitleBarVisible());
    AlwaysonTop1->setChecked(StaysOnTop());
    StartatLogin1->setEnabled(!AutostartFileName().isEmpty());
    StartatLogin1->setChecked(AutostartEnabled());
}

void TClockForm::RunDialogSequence(const std::function<void()>& runDialog) {
    hide();
    // Dialogs run their own event loop, in which a running timer would go on ticking behind the
    // hidden window.
    Timer1->stop();
    runDialog();
    // Closed while the dialog was open: the settings are saved already.
    if (Closed)
        return;
    // Saving works while the window is hidden because CurrentSettings reads the position, the flag
    // and the bar's own state, none of which needs a visible window.
    SaveClockSettings(*this);
    // This repeats the last interval, which may be a partial second; the first tick then sets the
    // timer to the next second again.
    Timer1->start();
    show();
}

void TClockForm::Settings1Click() {
    // Only the preview uses the hand cursors; they are drawn when it first opens.
    static const bool cursorsRegistered = (RegisterClockCursors(), true);
    Q_UNUSED(cursorsRegistered);
    bool edited = false;
    RunDialogSequence([this, &edited] {
        QImage picture = OriginalImage->Picture;
        if (!EditPreferences(FSettings, picture, BuiltInPicture()))
            return;
        edited = true;
        OriginalImage->SetPicture(picture);
    });
    // The window takes the picture's size once it is shown again: a window manager that frames a
    // window whose size changed while it was hidden reports it at the corner of the screen, and
    // the clock would save and go on from there.
    if (edited) {
        SizeClockWindow();
        UpdateClock();
    }
}

void TClockForm::SetAlarm1Click() {
    RunDialogSequence([this] {
        if (EditAlarm(FSettings)) {
            FSettings.AlarmTriggeredOn = TriggeredOnWhenSet(FSettings.AlarmTime, Now());
            // A new setting ends a snooze of the old one.
            FSettings.SnoozedUntil = NeverDateTime;
        }
    });
}

void TClockForm::TitleBar1Click() {
    TitleBar->setVisible(!TitleBarVisible());
    SizeClockWindow();
    ShowClock();
}

void TClockForm::AlwaysonTop1Click() {
    SetStaysOnTop(!StaysOnTop());
}

void TClockForm::StartatLogin1Click() {
    try {
        SetAutostart(!AutostartEnabled(), ProgramFileName());
    } catch (...) {
        ReportCurrentException();
    }
    StartatLogin1->setChecked(AutostartEnabled());
}

void TClockForm::OpenRequested(TStartRequest request) {
    if (Closed || QApplication::activeModalWidget())
        return;
    if (request == srAlarm)
        SetAlarm1Click();
    else if (request == srPreferences)
        Settings1Click();
}

void TClockForm::Contents1Click() {
    HelpCommand(HELP_CONTENTS, 0);
}

void TClockForm::SearchforHelpOn1Click() {
    HelpCommand(HELP_FORCEFILE, 0);
    HelpCommand(HELP_COMMAND, QStringLiteral("Search()"));
}

void TClockForm::HowtoUseHelp1Click() {
    HelpCommand(HELP_HELPONHELP, 0);
}

void TClockForm::UsingtheClock1Click() {
    HelpContext(400);
}

void TClockForm::About1Click() {
    // The build gives the date in English, as "22 December 2026"; the box shows it in the
    // user's language.
    const QDate released =
        QDate::fromString(QString::fromLatin1(ReleaseDate), QStringLiteral("d MMMM yyyy"));
    //: The About box's release date, in QLocale's date format: d the day, MMMM the month's name.
    const QString date = QLocale().toString(released, tr("d MMMM yyyy"));
    ShowAbout(ProgramTitle, QString::fromLatin1(ReleaseVersion), date,
              tr("Program written by the Pellarix team\r"
                 "Help written by the Pellarix documentation team"));
}

void TClockForm::Close1Click() {
    // Going through close() leads to closeEvent, which saves the settings.
    close();
}

void TClockForm::paintEvent(QPaintEvent* event) {
    const int y = TitleBarVisible() ? TitleBar->height() : 0;
    const qreal ratio = FFace.Ratio();
    const QRect picture(QPoint(0, y), FFace.Size());
    const QRect area = event->rect() & picture;
    if (area.isEmpty())
        return;
    QPainter painter(this);
    QImage buffer = BufferView(painter, picture, ratio);
    // Where the face's device pixels lie in the window's.
    const QPoint origin = DeviceRect(picture, ratio).topLeft();
    if (buffer.isNull()) {
        // Whole, clipped to the event's area: a part scaled on its own may take in pixels from
        // beyond its edge.
        painter.drawImage(picture, ShownFace());
        // The next tick repaints where this time shows, as after a paint into the buffer.
        Drawn = FFace.TimeBounds(TickTime, FBlinkOn);
        return;
    }
    // Only what is sure to be shown: a pixel astride the area's edge may be left out when the
    // window system rounds a fractional ratio, and would then stay on the screen as it was. At the
    // picture's own edges nothing lies beyond, so its last device pixels are taken in.
    QRect inner = InnerDeviceRect(area, ratio);
    const QRect whole = DeviceRect(picture, ratio);
    if (area.right() == picture.right())
        inner.setRight(whole.right());
    if (area.bottom() == picture.bottom())
        inner.setBottom(whole.bottom());
    const QRect deviceArea = inner.translated(-origin);
    FFace.Restore(buffer, deviceArea);
    Drawn = FFace.DrawTime(buffer, TickTime, FBlinkOn);
    // The tick asked for less than the time covers; the rest is shown at once.
    if (!deviceArea.contains(Drawn))
        update(LogicalRect(Drawn.translated(origin), ratio));
}

void TClockForm::ClockFormMouseDown(QMouseEvent* event) {
    // Screen coordinates are used because the press may come from the window or from a title bar
    // panel, and because the window moves under the mouse during a drag.
    Drag.Press(event->button() == Qt::LeftButton, event->globalPosition().toPoint(), pos());
}

void TClockForm::ClockFormMouseUp() {
    Drag.Release();
}

// A move is handled in one of three ways: a drag the window already follows by itself places it at
// once, a move that starts no drag is ignored, and one that does is offered to the window manager
// first.
void TClockForm::StartWindowMove(QMouseEvent* event) {
    if (Drag.Following()) {
        move(Drag.WindowPosFor(event->globalPosition().toPoint()));
        return;
    }
    if (!Drag.TakeMoveStart())
        return;
    // Where no window manager takes the move, the window follows the mouse by itself.
    QWindow* window = windowHandle();
    if (!window || !BeginSystemMove(*window, Drag.PressPoint())) {
        Drag.Follow();
        move(Drag.WindowPosFor(event->globalPosition().toPoint()));
    }
}

void TClockForm::mousePressEvent(QMouseEvent* event) {
    ClockFormMouseDown(event);
}

void TClockForm::mouseMoveEvent(QMouseEvent* event) {
    StartWindowMove(event);
}

void TClockForm::mouseReleaseEvent(QMouseEvent*) {
    ClockFormMouseUp();
}

void TClockForm::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a double click here and not to mousePressEvent, so the drag has
    // to be told of it too.
    ClockFormMouseDown(event);
    if (event->button() == Qt::LeftButton)
        TitleBar1Click();
}

void TClockForm::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu->popup(event->globalPos());
}

void TClockForm::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 opens the menu as the Menu key does, below the face's top left corner.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        PopupMenu->popup(FaceArea->mapToGlobal(QPoint(0, 0)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TClockForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        SetTitleBarColors(isActiveWindow());
    QWidget::changeEvent(event);
}

void TClockForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a window manager no one gives a window the keyboard: not at the start, whoever
    // started the clock, nor when a dialog's window goes.
    if (!event->spontaneous())
        activateWindow();
}

void TClockForm::closeEvent(QCloseEvent* event) {
    // The program ends with its clock; a picture load in a dialog stops at once.
    SetApplicationTerminating();
    // RunDialogSequence looks at this when its dialog returns, so that a closed clock is not saved
    // again and shown.
    Closed = true;
    FormClose();
    QWidget::closeEvent(event);
}

// Returning true ends the event here. Passed on, a press the panel ignores would climb to the
// window and be handled twice, and a double click would reach mouseDoubleClickEvent and toggle the
// bar.
bool TClockForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click on the title bar only presses; it never toggles the bar.
    case QEvent::MouseButtonDblClick:
        ClockFormMouseDown(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        StartWindowMove(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        ClockFormMouseUp();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TClockForm::SizeClockWindow() {
    const int width = OriginalImage->Picture.width();
    const int height = OriginalImage->Picture.height();
    const int titleHeight = TitleBarVisible() ? TitleBarHeight : 0;
    setFixedSize(width, height + titleHeight);
    TitleBar->setGeometry(0, 0, width, TitleBarHeight);
    TitlePanel->setGeometry(19, 1, std::max(0, width - 20), TitleBarHeight - 2);
    FaceArea->setGeometry(0, titleHeight, width, height);

    FSettings.SetFaceRect(KeepRectVisible(FSettings.FaceRect(), {width, height}));
    FSettings.SetDateRect(KeepRectVisible(FSettings.DateRect(), {width, height}));
}

void TClockForm::UpdateClock() {
    const TDateTime now = Now();
    DateLabel.Caption = DateToStr(now);
    TickTime = now;
    const QImage& picture = OriginalImage->Picture;
    if (FFace.SetFace(picture, FaceLayout(FSettings, FSettings.ShowDate, DateLabel.Caption),
                      FaceRatio(picture.size(), devicePixelRatioF())))
        ShowClock();
    else
        ShowClock(Drawn | FFace.TimeBounds(now, FBlinkOn));
}

void SaveClockSettings(const TClockForm& form) {
    TClockSettings settings = form.Settings();
    settings.WindowPos = form.pos();
    settings.AlwaysOnTop = form.StaysOnTop();
    settings.ShowTitleBar = form.TitleBarVisible();
    SaveSettings(settings);
}
