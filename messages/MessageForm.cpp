// The shared part of the message dialogs: their controls, window style and message layout.
// SPDX-License-Identifier: MIT
#include "messages/MessageForm.h"

#include "controls/KelImage.h"
#include "messages/Balloon.h"
#include "messages/DialogHook.h"
#include "messages/MessageLayout.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "widgets/CustomLabel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr QSize PromptSize{177, 41};
const TFont MessageFont{QStringLiteral("Arial"), -13, fsBold, clBlack};
// What a window manager's frame may add to each side of the dialog.
constexpr int FrameAllowance = 8;
// What a window manager's title bar takes beside the caption: the window's icon, its buttons and
// their margins.
constexpr int TitleBarAllowance = 96;

// The client width that a title bar needs to show the whole caption, drawn bold as most are.
int TitleWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + TitleBarAllowance;
}

// The width of text as the measuring label takes it.
int MessageWidth(const QString& text) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.TextRendering = trDesktop;
    canvas.Font = MessageFont;
    QRect rect(0, 0, 0, 0);
    canvas.DrawText(text, rect, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    return rect.width();
}

} // namespace

TMessageForm::TMessageForm(const QString& picture, const QString& faceName, QPoint testPos,
                           QSize clientSize, QWidget* parent)
    : TModalDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint)
    , Prompt(new TBalloon(this))
    , Image1(new TKelImage(this))
    , Test(new TCustomLabel(this)) {
    NameControls({{Prompt, "Prompt"}, {Image1, "Image1"}, {Test, "Test"}});
    setFont(FormFont());
    setFixedSize(clientSize);

    Test->move(testPos);
    Test->SetTransparent(true);
    Test->SetShowAccelChar(false);
    Test->SetFont(MessageFont);

    Image1->move(ImageOrigin);
    Image1->SetTransparent(true);
    Image1->SetAutoSize(true);
    TPicture face;
    face.SetBitmap(ResourceImage(picture));
    Image1->SetPicture(face);
    Image1->setAccessibleName(faceName);

    Prompt->setGeometry(QRect(PromptOrigin, PromptSize));
    Prompt->SetFont(MessageFont);
    Prompt->SetCornerSize(14);
    Prompt->SetXOffset(8);
    Prompt->SetYOffset(8);
    Prompt->SetStemOffset(8);
}

QString TMessageForm::ShownText() const {
    return Prompt->Caption();
}

void TMessageForm::LayOutMessage(const QString& caption, const QString& text, int buttonsWidth,
                                 int buttonHeight) {
    setWindowTitle(caption);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    // Lines wider than half the screen, long paths most of all, break, so that the balloon reads
    // well and always fits. The label measures only what the balloon shows of the broken text.
    const int besideText = Image1->width() + 40 + 2 * Prompt->XOffset() + Prompt->StemSize();
    const int textWidth =
        std::min(area.width() / 2, area.width() - 2 * FrameAllowance - besideText);
    // A text the balloon cannot hold loses the middle of its path, until the breaks it gets
    // leave it short enough.
    const QString message = WithLineFeeds(text);
    QString lines = BreakToWidth(message, textWidth, MessageWidth);
    for (qsizetype room = TBalloon::MaxCaptionLength;
         lines.size() > TBalloon::MaxCaptionLength && room > 0;
         room -= lines.size() - TBalloon::MaxCaptionLength)
        lines = BreakToWidth(ShortenPaths(message, room), textWidth, MessageWidth);
    lines.truncate(TBalloon::MaxCaptionLength);
    Test->SetCaption(lines);
    Prompt->SetCaption(lines);

    TMessageSizes sizes;
    sizes.Text = Test->size();
    sizes.Image = Image1->size();
    sizes.XOffset = Prompt->XOffset();
    sizes.YOffset = Prompt->YOffset();
    sizes.StemSize = Prompt->StemSize();
    sizes.ButtonsWidth = std::max(buttonsWidth, TitleWidth(caption));
    sizes.ButtonHeight = buttonHeight;
    const TMessageLayout layout = ::LayOutMessage(sizes);
    Prompt->setGeometry(layout.Prompt);
    Image1->move(layout.Image.topLeft());
    Test->SetCaption(QString());

    setFixedSize(layout.Client);
    const QPoint centred = CentredIn(area, layout.Client);
    move(std::max(centred.x(), area.left() + FrameAllowance),
         std::max(centred.y(), area.top() + FrameAllowance));
}

QPushButton* TMessageForm::AddButton(const QString& caption, const QString& glyph, QPoint pos,
                                     int result) {
    QPushButton* button = GlyphButton(this, caption, QRect(pos, ButtonSize), glyph);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}
