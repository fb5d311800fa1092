// The geometry of the message dialogs, from the sizes of their text, face and buttons.
#include "common/MessageLayout.h"

#include <algorithm>

// The order matters: the prompt and the image are first fitted to each other, then the client area
// is measured around both.
TMessageLayout LayOutMessage(const TMessageSizes& sizes) {
    TMessageLayout layout;
    layout.Prompt =
        QRect(PromptOrigin, QSize(2 * sizes.XOffset + sizes.Text.width() + sizes.StemSize,
                                  2 * sizes.YOffset + sizes.Text.height()));
    layout.Image = QRect(ImageOrigin, sizes.Image);
    // The taller of the two sets the height. A lower image is centred beside the prompt: heights
    // 60 and 32 put it 30 - 16 = 14 below the prompt's top.
    if (layout.Image.height() > layout.Prompt.height())
        layout.Prompt.setHeight(layout.Image.height());
    else
        layout.Image.moveTop(layout.Prompt.height() / 2 - layout.Image.height() / 2 +
                             PromptOrigin.y());
    layout.Client.setWidth(
        std::max(sizes.ButtonsWidth, layout.Image.width() + layout.Prompt.width() + 40));
    // QRect::bottom() is the last row inside the rectangle, so + 1 turns it into a height.
    layout.Client.setHeight(std::max(layout.Image.bottom(), layout.Prompt.bottom()) + 1 +
                            sizes.ButtonHeight + 32);
    return layout;
}

QPoint AlertButtonPos(QSize client, QSize button) {
    return QPoint(client.width() / 2 - button.width() / 2, client.height() - 16 - button.height());
}

// With Cancel, No sits in the middle: a client 300 wide and buttons of 80 give Yes 26, No 110,
// Cancel 194. Without it, Yes and No stand 4 either side of the middle.
TAskButtonPlaces AskButtonPlaces(QSize client, QSize yesButton, int noWidth, bool withCancel) {
    TAskButtonPlaces places;
    places.Top = client.height() - yesButton.height() - 16;
    if (withCancel) {
        places.NoLeft = client.width() / 2 - noWidth / 2;
        places.YesLeft = places.NoLeft - yesButton.width() - 4;
    } else {
        places.YesLeft = client.width() / 2 - yesButton.width() - 4;
        places.NoLeft = client.width() / 2 + 4;
    }
    places.CancelLeft = places.NoLeft + noWidth + 4;
    return places;
}

// A size larger than the area gives a negative offset and sticks out on both sides.
QPoint CentredIn(const QRect& area, QSize size) {
    return area.topLeft() +
           QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}
