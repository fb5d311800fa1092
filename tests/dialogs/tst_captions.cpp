// Every caption of the dialogs and selectors fits its control, in each locale the program is
// shown in: labels, check boxes, radio buttons and push buttons, measured as the style lays them.
#include "common/Alert.h"
#include "common/Ask.h"
#include "common/SettingsHome.h"
#include "dialogs/About.h"
#include "dialogs/Alarm.h"
#include "dialogs/Clock2.h"
#include "face/ClockSettings.h"
#include "platform/DateTime.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"
#include "selectors/SrchAll.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// TextShowMnemonic measures the text as it is drawn, with the ampersand of a shortcut left out:
// "&Font..." takes the width of "Font...". For a text with line breaks, size() gives the width of
// its widest line.
int TextWidth(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// The room the style gives the caption of a button, and the width the caption needs there.
std::pair<int, int> ButtonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    // subElementRect works from the option, so it needs the button's real rectangle, state and
    // font metrics; without initFrom the rooms would be those of an empty rectangle.
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    int need = TextWidth(button, button.text());
    // The contents of a check box or radio button leave out the indicator, so their need is the
    // text alone. The push button branch comes last because it has to add the icon itself.
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (!button.icon().isNull()) {
        // A push button draws its icon and its caption side by side, 4 pixels apart.
        need += button.iconSize().width() + 4;
    }
    return {button.style()->subElementRect(contents, &option, &button).width(), need};
}

// One line per control whose caption is wider than its room.
QStringList ClippedCaptions(const QString& dialogName, const QWidget& dialog) {
    QStringList clipped;
    const auto report = [&](const QWidget& control, const QString& text, int room, int need) {
        // A caption exactly as wide as its room still fits, so equality is not reported.
        if (need > room)
            clipped.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                               .arg(dialogName, text)
                               .arg(need)
                               .arg(room));
        Q_UNUSED(control);
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A wrapping label breaks its text to fit its width, so the one-line measure would report
        // it wrongly.
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        report(*label, label->text(), label->contentsRect().width(),
               TextWidth(*label, label->text()));
    }
    // findChildren searches the whole tree, so buttons inside group boxes are measured too. Other
    // kinds of button are passed over, as ButtonRoom knows the contents of these three alone.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() ||
            !(qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button) ||
              qobject_cast<const QRadioButton*>(button)))
            continue;
        const auto [room, need] = ButtonRoom(*button);
        report(*button, button->text(), room, need);
    }
    return clipped;
}

using TDialogMaker = std::function<std::unique_ptr<QWidget>()>;

// The list holds makers and not finished dialogs, so that each dialog is built when its turn
// comes, after everyCaptionFits has switched the locale.
QList<std::pair<QString, TDialogMaker>> Dialogs() {
    return {
        {QStringLiteral("Preferences"),
         [] {
             return std::make_unique<TClockSetupDialog>(DefaultClockSettings(QSize(100, 100)),
                                                        QImage(100, 100, QImage::Format_RGB32),
                                                        QImage(100, 100, QImage::Format_RGB32));
         }},
        {QStringLiteral("Set Alarm"), [] { return std::make_unique<TAlarmSetDialog>(); }},
        {QStringLiteral("About"), [] { return std::make_unique<TAboutBox>(); }},
        {QStringLiteral("alert"), [] { return std::make_unique<TAlertDialog>(); }},
        {QStringLiteral("question"), [] { return std::make_unique<TAskUserDialog>(); }},
        {QStringLiteral("file selector"), [] { return std::make_unique<TFileSelectorDialog>(); }},
        {QStringLiteral("image selector"), [] { return std::make_unique<TImageSelectorDialog>(); }},
        {QStringLiteral("File Search"),
         [] { return std::make_unique<TFileSearchProgressDialog>(nullptr); }},
    };
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each locale's row, so the dialogs of one row start from a settings home that the
    // previous row has not used.
    void init() { Home = std::make_unique<TSettingsHome>(); }
    void cleanup() {
        Home.reset();
        // LC_ALL belongs to the whole process, so the locale of the last row has to be replaced
        // and the formats read again, or later code would run under it.
        qputenv("LC_ALL", "C");
        InitLocaleFormats();
    }

    void everyCaptionFits_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8");
    }
    void everyCaptionFits() {
        QFETCH(QByteArray, locale);
        // The order matters: the variable first, then the formats taken from it, then the dialogs
        // whose captions may depend on them.
        qputenv("LC_ALL", locale);
        InitLocaleFormats();
        QStringList clipped;
        for (const auto& [name, make] : Dialogs()) {
            // The dialog is measured without being shown, with the geometry its constructor gave
            // the controls.
            const std::unique_ptr<QWidget> dialog = make();
            clipped += ClippedCaptions(name, *dialog);
        }
        // Clipped captions are collected over all dialogs before the check, so one failing run
        // lists them together, one to a line.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    }

private:
    std::unique_ptr<TSettingsHome> Home;
};

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
