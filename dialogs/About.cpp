// The About box: the program's title in raised letters, a picture, the version, the date, the
// credits and a block of information about the program.
// SPDX-License-Identifier: MIT
#include "dialogs/About.h"

#include "controls/KelImage.h"
#include "controls/Label3d.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "platform/Resources.h"
#include "platform/Utils.h"
#include "widgets/AccessibleItems.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Builds a modal window of fixed size in two stages: the constructor makes and places the
// controls, and SetTexts then fills in what differs from call to call. ShowAbout runs both and
// only then ExecModal, so the captions are there when the box appears. The block of information is
// the exception: it is constant text, translated while the box is built. Exceptions thrown on the
// way end in ReportCurrentException and do not reach the caller.
const TFont TitleFont{QStringLiteral("MS Sans Serif"), -16, fsBold, clBtnFace};
const TFont LineFont{QStringLiteral("Arial"), -12, 0, clBtnText};
const TFont InfoFont{QStringLiteral("Arial"), -11, 0, clBtnText};

// QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens at tr(InfoText) in the
// constructor. The context given here must stay the class name, or that lookup finds no
// translation. The line breaks are part of the key.
const char* const InfoText =
    QT_TRANSLATE_NOOP("TAboutBox", "Pellarix Clock keeps the time in a small window\n"
                                   "that stays on top of the others.\n"
                                   "\n"
                                   "It belongs to the Pellarix suite, with its own\n"
                                   "file and picture browsers and messages.\n"
                                   "\n"
                                   "Click the menu button or the right mouse button\n"
                                   "on the clock for the preferences, the alarm\n"
                                   "and the help.");

// Makes a line without a caption; SetTexts supplies it later. The parent owns the label.
TCustomLabel* AddLine(QWidget* parent, QPoint pos) {
    auto* label = new TCustomLabel(parent);
    label->move(pos);
    label->SetTransparent(true);
    label->SetShowAccelChar(false);
    label->SetFont(LineFont);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : TModalDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint)
    , ProgramTitle(new TLabel3D(this))
    , Bevel1(new QFrame(this))
    , KelImage1(new TKelImage(this))
    , ProgramVersion(AddLine(this, QPoint(119, 38)))
    , ProgramDate(AddLine(this, QPoint(119, 53)))
    , InfoMemo(new QPlainTextEdit(this))
    , ProgramAuthor(AddLine(this, QPoint(8, 206)))
    , OkButton(GlyphButton(this, tr("OK"), QRect(280, 208, 81, 28), QStringLiteral("okglyph"))) {
    NameControls({{ProgramTitle, "ProgramTitle"},
                  {Bevel1, "Bevel1"},
                  {KelImage1, "KelImage1"},
                  {ProgramVersion, "ProgramVersion"},
                  {ProgramDate, "ProgramDate"},
                  {InfoMemo, "InfoMemo"},
                  {ProgramAuthor, "ProgramAuthor"},
                  {OkButton, "OkButton"}});
    setWindowTitle(tr("About"));
    setFont(FormFont());
    setFixedSize(ClientWidth, ClientHeight);
    // The raised title takes its letters' colour from the surface it stands out of.
    QPalette surface = palette();
    surface.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    // Children without a palette of their own inherit this one; the memo gets its own colours
    // further down.
    setPalette(surface);
    setAutoFillBackground(true);

    ProgramTitle->move(8, 8);
    ProgramTitle->SetFont(TitleFont);

    // Only the top line of the bevel's area is drawn: shadow over highlight.
    InstallAccessibleFactory(PlainWidgetAccessible);
    Bevel1->setGeometry(0, 32, ClientWidth, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setLineWidth(1);

    KelImage1->move(8, 41);
    KelImage1->SetAutoSize(true);
    KelImage1->SetTransparent(false);
    TPicture portrait;
    portrait.SetBitmap(ResourceImage(QStringLiteral("about")));
    KelImage1->SetPicture(portrait);
    KelImage1->setAccessibleName(tr("The clock's picture"));
    InfoMemo->setAccessibleName(tr("About the program"));

    // The memo's right edge lies at 119 + 249 = 368, just inside the client width of 369.
    InfoMemo->setGeometry(119, 72, 249, 137);
    InfoMemo->setFrameShape(QFrame::NoFrame);
    InfoMemo->setFont(InfoFont.ToQFont());
    // With no scroll bars and the memo disabled, text beyond 249 by 137 pixels cannot be brought
    // into view, so a longer translation has to fit as well.
    InfoMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoMemo->setPlainText(tr(InfoText));
    InfoMemo->setEnabled(false);
    // Disabled, yet in the colours of the form rather than greyed out.
    QPalette memo = InfoMemo->palette();
    // A disabled widget paints with the Disabled group, so that one matters here; the other two
    // are set alike so that the memo looks the same in every state.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memo.setColor(group, QPalette::Base, ColorToQColor(clBtnFace));
        memo.setColor(group, QPalette::Text, ColorToQColor(InfoFont.Color));
    }
    InfoMemo->setPalette(memo);

    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// The parts are cut before they are inserted and the composed line is cut again. A title of 255
// characters makes "About " plus title 261 long, so the window caption loses its last six, while
// ProgramTitle shows all 255.
void TAboutBox::SetTexts(const QString& title, const QString& version, const QString& date,
                         const QString& author) {
    setWindowTitle(CutText(tr("About %1").arg(CutText(title))));
    ProgramTitle->SetCaption(CutText(title));
    ProgramVersion->SetCaption(CutText(tr("Version %1").arg(CutText(version))));
    ProgramDate->SetCaption(CutText(date));
    ProgramAuthor->SetCaption(CutText(author));
}

// The box lives inside the try block, so it is already destroyed when the handler reports an
// exception. The result of ExecModal is ignored, as there is nothing to hand back.
void ShowAbout(const QString& title, const QString& version, const QString& date,
               const QString& author) {
    try {
        TAboutBox box;
        box.SetTexts(title, version, date, author);
        ExecModal(box);
    } catch (...) {
        ReportCurrentException();
    }
}
