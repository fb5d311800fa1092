// The alarm dialog: its controls, the enabling rules, the speaker and browse buttons, and
// EditAlarm.
#include "dialogs/Alarm.h"

#include "common/DialogHook.h"
#include "common/Errors.h"
#include "common/MessageLayout.h"
#include "common/Utils.h"
#include "components/KelSpeed.h"
#include "dialogs/Browse.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/SoundFile.h"
#include "platform/widgets/Help.h"
#include "platform/widgets/PictureField.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <initializer_list>

namespace {

const TFont FormFont{QStringLiteral("Arial"), -12, 0, clBtnText};
constexpr QSize ClientSize{405, 247};
constexpr QSize ButtonSize{81, 28};
constexpr int HelpTopic = 402;

QLabel* Label(QDialog* dialog, const QString& caption, QPoint pos) {
    auto* label = new QLabel(caption, dialog);
    label->move(pos);
    return label;
}

// A bevel drawn as an etched line along one edge of its designed place.
QFrame* Bevel(QDialog* dialog, QFrame::Shape shape, const QRect& place) {
    auto* bevel = new QFrame(dialog);
    bevel->setFrameStyle(shape | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setGeometry(shape == QFrame::VLine
                           ? QRect(place.left(), place.top(), 2, place.height())
                           : QRect(place.left(), place.bottom() - 1, place.width(), 2));
    return bevel;
}

} // namespace

TAlarmSetDialog::TAlarmSetDialog(QWidget* parent)
    : TModalDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint)
    , AlarmOff(new QRadioButton(tr("Don't &Bother Me with Alarms!"), this))
    , AlarmOn(new QRadioButton(tr("Notify Me by Displaying this &Message:"), this))
    , Bevel1(Bevel(this, QFrame::VLine, QRect(28, 55, 9, 136)))
    , FMessage(new QLineEdit(this))
    , Label4(Label(this, tr("and Playing this &Sound (leave blank for none):"), QPoint(36, 92)))
    , FSound(new QLineEdit(this))
    , BrowseButton(new TKelSpeedButton(this))
    , SoundButton(new TKelSpeedButton(this))
    , Label1(Label(this, tr("at this &Time:"), QPoint(35, 148)))
    , FTime(new TOvcPictureField(this))
    , Bevel2(Bevel(this, QFrame::HLine, QRect(0, 196, 405, 9)))
    , OkButton(GlyphButton(this, tr("OK"), QRect(QPoint(148, 212), ButtonSize),
                           QStringLiteral(":/okglyph.xpm")))
    , CancelButton(GlyphButton(this, tr("Cancel"), QRect(QPoint(232, 212), ButtonSize),
                               QStringLiteral(":/cancelglyph.xpm")))
    , HelpButton(GlyphButton(this, tr("&Help"), QRect(QPoint(316, 212), ButtonSize),
                             QStringLiteral(":/helpglyph.xpm")))
    , OpenDialog(new QFileDialog(this)) {
    setWindowTitle(tr("Set Alarm"));
    setFont(FormFont.ToQFont());
    setFixedSize(ClientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(CentredIn(screen->geometry(), ClientSize));

    AlarmOff->setGeometry(8, 12, 181, 17);
    AlarmOff->setChecked(true);
    AlarmOn->setGeometry(8, 35, 229, 17);
    FMessage->setGeometry(36, 56, 361, 22);
    FMessage->setMaxLength(static_cast<int>(MaxTextLength));
    Label4->setBuddy(FSound);
    FSound->setGeometry(36, 112, 311, 22);
    BrowseButton->setGeometry(349, 111, 23, 23);
    BrowseButton->SetGlyph(ResourceImage(QStringLiteral(":/browseglyph.xpm")));
    SoundButton->setGeometry(374, 111, 23, 23);
    SoundButton->SetGlyph(ResourceImage(QStringLiteral(":/speakerglyph.xpm")));
    Label1->setBuddy(FTime);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FTime->setGeometry(36, 168, 73, 22);
    // Sized in the form's font and with their buddies, which hide the "&": a label sized before,
    // and right-aligned, would stand off its field.
    for (QLabel* label : {Label4, Label1})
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
    FSoundChange();
}

void TAlarmSetDialog::SetAlarmControls() {
    const bool on = AlarmOn->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{FMessage, Label4, FSound, BrowseButton,
                                                            SoundButton, Label1, FTime})
        control->setEnabled(on);
}

void TAlarmSetDialog::FSoundChange() {
    SoundButton->setEnabled(!FSound->text().isEmpty());
}

void TAlarmSetDialog::SoundButtonClick() {
    if (!FSound->text().isEmpty())
        Sounds().PlayFile(FSound->text());
}

void TAlarmSetDialog::BrowseButtonClick() {
    const QString directory = ExtractDir(FSound->text());
    const QString chosen =
        BrowseFile(*OpenDialog, {WindowsFileSelector ? brSystemDialog : brFileSelector,
                                 directory.isEmpty() ? QDir::currentPath() : directory,
                                 tr("All Files|*.*|Sound|") + SoundFileMasks(),
                                 tr("Select Alarm Sound"), SoundFileMasks()});
    if (!chosen.isEmpty())
        FSound->setText(chosen);
}

void TAlarmSetDialog::HelpButtonClick() {
    HelpContext(HelpTopic);
}

void TAlarmSetDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetAlarmControls();
}

bool EditAlarm(TClockSettings& settings) {
    try {
        TAlarmSetDialog dialog;
        dialog.AlarmOn->setChecked(settings.AlarmStatus);
        dialog.FMessage->setText(settings.AlarmMessage);
        dialog.FSound->setText(settings.AlarmSound);
        dialog.FTime->SetAsDateTime(settings.AlarmTime);
        dialog.WindowsFileSelector = settings.WindowsFileSelector;
        if (ExecModal(dialog) != mrOk)
            return false;
        TClockSettings edited = settings;
        edited.AlarmStatus = dialog.AlarmOn->isChecked();
        edited.AlarmMessage = dialog.FMessage->text();
        edited.AlarmSound = dialog.FSound->text();
        edited.AlarmTime = dialog.FTime->AsDateTime();
        settings = edited;
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
