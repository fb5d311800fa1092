// The alarm dialog: its controls, the enabling rules, the speaker and browse buttons, and
// EditAlarm.
// SPDX-License-Identifier: MIT
#include "dialogs/Alarm.h"

#include "controls/KelSpeed.h"
#include "dialogs/Browse.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "messages/MessageLayout.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/SoundFile.h"
#include "platform/Utils.h"
#include "widgets/AccessibleItems.h"
#include "widgets/Help.h"
#include "widgets/PictureField.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <initializer_list>

namespace {

// The snooze and the days take a row each below the time.
constexpr int ExtraHeight = 46;
// The smallest client area, 405 by 293. The buttons end at 316 + 81 = 397 and 258 + 28 = 286;
// CreateDayBoxes may widen the dialog but keeps this height.
constexpr QSize ClientSize{405, 247 + ExtraHeight};
// The day boxes start below the time field and stand at least this far apart.
constexpr int DaysLeft = 36;
// Seven boxes at this pitch need 36 + 7 * 51 + 4 = 397 pixels, which fits the designed width of
// 405; the dialog grows only from a pitch of 53 on.
constexpr int DayPitch = 51;
constexpr QSize ButtonSize{81, 28};
constexpr int HelpTopic = 402;

// Leaves the label unsized; the constructor calls adjustSize once the font and the buddies are
// set.
QLabel* Label(QDialog* dialog, const QString& caption, QPoint pos) {
    auto* label = new QLabel(caption, dialog);
    label->move(pos);
    return label;
}

// A bevel drawn as an etched line along one edge of its designed place.
QFrame* Bevel(QDialog* dialog, QFrame::Shape shape, const QRect& place) {
    InstallAccessibleFactory(PlainWidgetAccessible);
    auto* bevel = new QFrame(dialog);
    bevel->setFrameStyle(shape | QFrame::Sunken);
    bevel->setLineWidth(1);
    // QRect::bottom() is the last row inside the rectangle. Bevel2's place starts at 242 and is 9
    // high, so bottom() is 250 and the line covers rows 249 and 250.
    bevel->setGeometry(shape == QFrame::VLine
                           ? QRect(place.left(), place.top(), 2, place.height())
                           : QRect(place.left(), place.bottom() - 1, place.width(), 2));
    return bevel;
}

} // namespace

// Works in three phases: create and place the controls, connect them, then fill them from the
// settings, so that the filling already runs through the handlers. The order of creation is also
// Qt's default Tab order, which CreateDayBoxes mends for the day boxes.
TAlarmSetDialog::TAlarmSetDialog(const TClockSettings& settings, QWidget* parent)
    : TModalDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint)
    , AlarmOff(new QRadioButton(tr("Don't &Bother Me with Alarms!"), this))
    , AlarmOn(new QRadioButton(tr("Notify Me by Displaying this &Message:"), this))
    , Bevel1(Bevel(this, QFrame::VLine, QRect(28, 55, 9, 136 + ExtraHeight)))
    , FMessage(new QLineEdit(this))
    , Label4(Label(this, tr("and Playing this &Sound (leave blank for none):"), QPoint(36, 92)))
    , FSound(new QLineEdit(this))
    , BrowseButton(new TKelSpeedButton(this))
    , SoundButton(new TKelSpeedButton(this))
    , Label1(Label(this, tr("at this &Time:"), QPoint(35, 148)))
    , FTime(new TOvcPictureField(this))
    , SnoozeLabel(Label(this, tr("S&nooze for (minutes):"), QPoint(140, 148)))
    , FSnooze(new QSpinBox(this))
    , DaysLabel(Label(this, tr("on these &Days:"), QPoint(35, 196)))
    , FDays{}
    , Bevel2(Bevel(this, QFrame::HLine, QRect(0, 196 + ExtraHeight, 405, 9)))
    , OkButton(GlyphButton(this, tr("OK"), QRect(QPoint(148, 212 + ExtraHeight), ButtonSize),
                           QStringLiteral("okglyph")))
    , CancelButton(GlyphButton(this, tr("Cancel"),
                               QRect(QPoint(232, 212 + ExtraHeight), ButtonSize),
                               QStringLiteral("cancelglyph")))
    , HelpButton(GlyphButton(this, tr("&Help"), QRect(QPoint(316, 212 + ExtraHeight), ButtonSize),
                             QStringLiteral("helpglyph")))
    , OpenDialog(new QFileDialog(this))
    , Settings(settings) {
    NameControls({{AlarmOff, "AlarmOff"},
                  {AlarmOn, "AlarmOn"},
                  {Bevel1, "Bevel1"},
                  {FMessage, "FMessage"},
                  {Label4, "Label4"},
                  {FSound, "FSound"},
                  {BrowseButton, "BrowseButton"},
                  {SoundButton, "SoundButton"},
                  {Label1, "Label1"},
                  {FTime, "FTime"},
                  {SnoozeLabel, "SnoozeLabel"},
                  {FSnooze, "FSnooze"},
                  {DaysLabel, "DaysLabel"},
                  {Bevel2, "Bevel2"},
                  {OkButton, "OkButton"},
                  {CancelButton, "CancelButton"},
                  {HelpButton, "HelpButton"},
                  {OpenDialog, "OpenDialog"}});
    setWindowTitle(tr("Set Alarm"));
    setFont(FormFont());

    AlarmOff->setGeometry(8, 12, 181, 17);
    // Checked beforehand so that one of the two is on in either case: setting AlarmOn to false
    // later changes nothing, and setting it to true clears this one.
    AlarmOff->setChecked(true);
    AlarmOn->setGeometry(8, 35, 229, 17);
    FMessage->setGeometry(36, 56, 361, 22);
    // The limit applies to setText too, so a longer message from the settings is cut when it is
    // filled in.
    FMessage->setMaxLength(static_cast<int>(MaxTextLength));
    Label4->setBuddy(FSound);
    FSound->setGeometry(36, 112, 311, 22);
    BrowseButton->setGeometry(349, 111, 23, 23);
    BrowseButton->SetGlyph(GlyphImage(QStringLiteral("browseglyph")));
    SoundButton->setGeometry(374, 111, 23, 23);
    SoundButton->SetGlyph(GlyphImage(QStringLiteral("speakerglyph")));
    FMessage->setAccessibleName(tr("Message"));
    BrowseButton->setAccessibleName(tr("Browse for a Sound"));
    SoundButton->setAccessibleName(tr("Play the Sound"));
    Label1->setBuddy(FTime);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FTime->setGeometry(36, 168, 73, 22);
    SnoozeLabel->setBuddy(FSnooze);
    FSnooze->setGeometry(140, 168, 57, 22);
    // The range comes before the values because setValue clamps to it: a stored snooze outside the
    // limits shows as the nearest limit and is returned that way on OK.
    FSnooze->setRange(MinSnoozeMinutes, MaxSnoozeMinutes);
    FSnooze->setValue(DefaultSnoozeMinutes);
    // Needs the form's font for measuring and the snooze field, Bevel2 and the three buttons for
    // placing, so it comes after all of them. SetAlarmDays below needs the boxes it makes.
    CreateDayBoxes();
    // Sized in the form's font and with their buddies, which hide the "&": a label sized before,
    // and right-aligned, would stand off its field.
    for (QLabel* label : {Label4, Label1, SnoozeLabel, DaysLabel})
        label->adjustSize();
    OkButton->setDefault(true);

    OpenDialog->setWindowTitle(tr("Select Alarm Sound"));

    // Either button clicked toggles AlarmOn, as the two exclude each other.
    connect(AlarmOn, &QRadioButton::toggled, this, &TAlarmSetDialog::SetAlarmControls);
    connect(FSound, &QLineEdit::textChanged, this, &TAlarmSetDialog::FSoundChange);
    connect(SoundButton, &QAbstractButton::clicked, this, &TAlarmSetDialog::SoundButtonClick);
    connect(BrowseButton, &QAbstractButton::clicked, this, &TAlarmSetDialog::BrowseButtonClick);
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, &TAlarmSetDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, &TAlarmSetDialog::HelpButtonClick);
    // Called once by hand because textChanged is not sent when the text stays the same: with no
    // sound in the settings, nothing else would disable the speaker button here.
    FSoundChange();

    AlarmOn->setChecked(settings.AlarmStatus);
    FMessage->setText(settings.AlarmMessage);
    FSound->setText(settings.AlarmSound);
    FTime->SetAsDateTime(settings.AlarmTime);
    FSnooze->setValue(settings.SnoozeMinutes);
    SetAlarmDays(settings.AlarmDays);
}

// Starts from the copy taken at opening, so fields without a control come back as they were. The
// alarm fields are read even with the alarm off, since disabled controls keep their contents.
TClockSettings TAlarmSetDialog::Results() const {
    TClockSettings edited = Settings;
    edited.AlarmStatus = AlarmOn->isChecked();
    edited.AlarmMessage = FMessage->text();
    edited.AlarmSound = FSound->text();
    edited.AlarmTime = FTime->AsDateTime();
    edited.SnoozeMinutes = static_cast<std::int16_t>(FSnooze->value());
    edited.AlarmDays = AlarmDays();
    return edited;
}

// Makes the boxes in the locale's order but stores them by day number, so AlarmDays and
// SetAlarmDays need not know the locale. It takes two passes, because the spacing depends on the
// widest box and that is known only after all are made.
void TAlarmSetDialog::CreateDayBoxes() {
    const QLocale locale;
    // Qt counts Monday 1 to Sunday 7; the bits and FDays start at Monday 0.
    const auto dayInColumn = [&locale](int column) {
        // With Sunday first, firstDayOfWeek is 7: column 0 gives 6 % 7 = 6, Sunday, and column 1
        // gives 7 % 7 = 0, Monday.
        return std::size_t((locale.firstDayOfWeek() - 1 + column) % 7);
    };
    // The boxes are made after the buttons; Tab goes on from the snooze through the days.
    QWidget* previous = FSnooze;
    int widest = 0;
    for (int column = 0; column < 7; ++column) {
        const std::size_t day = dayInColumn(column);
        auto* box = new QCheckBox(locale.dayName(int(day) + 1, QLocale::ShortFormat), this);
        // Must come before the connect: the handler calls AlarmDays, which reads all seven
        // pointers, and FDays is still partly null in this loop.
        box->setChecked(true);
        // The alarm rings on one day at least: the last day kept cannot be cleared.
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
            // The box already counts as cleared when toggled arrives, so AlarmDays is 0 if it was
            // the last one. Checking it again sends toggled(true), which fails the first test, so
            // the handler does not loop.
            if (!checked && AlarmDays() == 0)
                box->setChecked(true);
        });
        FDays[day] = box;
        box->setObjectName(QStringLiteral("FDays%1").arg(day));
        setTabOrder(previous, box);
        previous = box;
        widest = std::max(widest, box->sizeHint().width());
    }
    // Closes the chain, so that Tab leaves the last day for OK.
    setTabOrder(previous, OkButton);
    DaysLabel->setBuddy(FDays[dayInColumn(0)]);

    // A locale with longer day names spreads the boxes and widens the dialog to hold them; the
    // buttons keep to its right edge.
    const int pitch = std::max(DayPitch, widest + 4);
    for (int column = 0; column < 7; ++column)
        FDays[dayInColumn(column)]->setGeometry(DaysLeft + column * pitch, 214, pitch - 4, 17);
    // For a widest box of 60 the pitch is 64 and the client width 36 + 7 * 64 + 4 = 488. The
    // buttons then move right by 488 - 405 = 83.
    const QSize client(std::max(ClientSize.width(), DaysLeft + 7 * pitch + 4), ClientSize.height());
    Bevel2->resize(client.width(), Bevel2->height());
    for (QPushButton* button : {OkButton, CancelButton, HelpButton})
        button->move(button->x() + client.width() - ClientSize.width(), button->y());
    setFixedSize(client);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(CentredIn(screen->geometry(), client));
}

// Changes only whether the controls can be used, not what they hold, so switching the alarm off
// and on again loses nothing.
void TAlarmSetDialog::SetAlarmControls() {
    const bool on = AlarmOn->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{FMessage, Label4, FSound, BrowseButton, SoundButton,
                                         Label1, FTime, SnoozeLabel, FSnooze, DaysLabel})
        control->setEnabled(on);
    for (QCheckBox* box : FDays)
        box->setEnabled(on);
}

// Monday is bit 0 and Sunday bit 6: Monday and Sunday together give 1 + 64 = 65, the whole week
// 127. All seven boxes must exist.
std::uint8_t TAlarmSetDialog::AlarmDays() const {
    std::uint8_t days = 0;
    for (std::size_t day = 0; day < FDays.size(); ++day)
        if (FDays[day]->isChecked())
            days |= std::uint8_t(1 << day);
    return days;
}

void TAlarmSetDialog::SetAlarmDays(std::uint8_t days) {
    // Checked first, so that clearing the others never meets the last-day rule.
    for (std::size_t day = 0; day < FDays.size(); ++day)
        if (days & (1 << day))
            FDays[day]->setChecked(true);
    // Going from Monday alone to Tuesday alone in a single pass would clear Monday first, have it
    // checked again by the rule and end with both. With no bit set at all, this loop clears Monday
    // to Saturday and the rule keeps Sunday.
    for (std::size_t day = 0; day < FDays.size(); ++day)
        if (!(days & (1 << day)))
            FDays[day]->setChecked(false);
}

void TAlarmSetDialog::FSoundChange() {
    SoundButton->setEnabled(!FSound->text().isEmpty());
}

// Tests the field again because SetAlarmControls enables the button together with the others,
// whether or not a sound is named.
void TAlarmSetDialog::SoundButtonClick() {
    if (!FSound->text().isEmpty())
        Sounds().PlayFile(FSound->text());
}

// Starts in the folder of the current sound, or in the working directory if the field names none.
// On cancel the field stays as it is; a chosen name goes through setText, which also updates the
// speaker button.
void TAlarmSetDialog::BrowseButtonClick() {
    const QString directory = ExtractDir(FSound->text());
    const QString chosen =
        BrowseFile(*OpenDialog, {Settings.WindowsFileSelector ? brSystemDialog : brFileSelector,
                                 directory.isEmpty() ? QDir::currentPath() : directory,
                                 tr("All Files|*.*|Sound|") + SoundFileMasks(),
                                 tr("Select Alarm Sound"), SoundFileMasks()});
    if (!chosen.isEmpty())
        FSound->setText(chosen);
}

void TAlarmSetDialog::HelpButtonClick() {
    HelpContext(HelpTopic);
}

// Needed when the alarm is off: AlarmOn was then never toggled in the constructor, so no signal
// has disabled the controls yet.
void TAlarmSetDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetAlarmControls();
}

// The caller's settings are assigned only after OK, as the last step. Cancel and a reported
// exception both give false, so the caller cannot tell them apart.
bool EditAlarm(TClockSettings& settings) {
    try {
        TAlarmSetDialog dialog(settings);
        if (ExecModal(dialog) != mrOk)
            return false;
        settings = dialog.Results();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
