// The geometry of the message dialogs, from the sizes of their text, face and buttons.
// SPDX-License-Identifier: MIT
#include "messages/MessageLayout.h"

#include <QStringList>

#include <algorithm>

// Works out pixel positions and fitted text for the message dialogs, keeping nothing between
// calls. LayOutMessage turns measured sizes into balloon, face and client area; the button
// functions then need that finished client size. AskButtonsWidth has to use the same gaps as
// AskButtonPlaces. BreakToWidth and ShortenPaths fit the message itself, the first through a
// measuring callback, the second by counting characters.
TMessageLayout LayOutMessage(const TMessageSizes& sizes) {
    TMessageLayout layout;
    layout.Prompt =
        QRect(PromptOrigin, QSize(2 * sizes.XOffset + sizes.Text.width() + sizes.StemSize,
                                  2 * sizes.YOffset + sizes.Text.height()));
    layout.Image = QRect(ImageOrigin, sizes.Image);
    // Both start at top 16, so only the shorter one changes: a face 48 high beside a balloon 100
    // high moves to 50 - 24 + 16 = 42.
    if (layout.Image.height() > layout.Prompt.height())
        layout.Prompt.setHeight(layout.Image.height());
    else
        layout.Image.moveTop(layout.Prompt.height() / 2 - layout.Image.height() / 2 +
                             PromptOrigin.y());
    // The balloon's left edge is fixed at 80, so the 40 leaves 8 pixels to its right when the face
    // is 48 wide.
    layout.Client.setWidth(
        std::max(sizes.ButtonsWidth, layout.Image.width() + layout.Prompt.width() + 40));
    // QRect's bottom is the last row inside, hence the 1. The 32 is 16 pixels above and 16 below
    // the buttons.
    layout.Client.setHeight(std::max(layout.Image.bottom(), layout.Prompt.bottom()) + 1 +
                            sizes.ButtonHeight + 32);
    return layout;
}

QPoint AlertButtonPos(QSize client, QSize button) {
    return QPoint(client.width() / 2 - button.width() / 2, client.height() - 16 - button.height());
}

// Three buttons 81 wide need 81 + 162 + 8 + 32 = 283, and AskButtonPlaces then puts Yes at 101 -
// 81 - 4 = 16.
int AskButtonsWidth(int yesWidth, int noWidth, int cancelWidth, bool withCancel) {
    // No stands in the middle, so the wider of its neighbours decides both sides.
    if (withCancel)
        return noWidth + 2 * std::max(yesWidth, cancelWidth) + 2 * 4 + 2 * 16;
    return yesWidth + noWidth + 40;
}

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

namespace {

// How many leading characters of word to put on a line of maxWidth.
qsizetype WordPieceLength(const QString& word, int maxWidth,
                          const std::function<int(const QString&)>& widthOf) {
    // Starting at one character makes the caller's loop shorten the word on each pass.
    qsizetype fits = 1;
    while (fits < word.size() && widthOf(word.left(fits + 1)) <= maxWidth)
        ++fits;
    // Searches back from the last character that fits. With 8 characters of "/home/user" fitting,
    // the "/" at 5 gives the piece "/home/"; a "/" at 0 is no break.
    const qsizetype slash = word.lastIndexOf(QLatin1Char('/'), fits - 1);
    return slash > 0 && fits < word.size() ? slash + 1 : fits;
}

} // namespace

QString BreakToWidth(const QString& text, int maxWidth,
                     const std::function<int(const QString&)>& widthOf) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (widthOf(joined) <= maxWidth) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            // What is left of the word starts the next line, so following words can still join it.
            // A single character stays even when too wide.
            while (widthOf(word) > maxWidth && word.size() > 1) {
                const qsizetype piece = WordPieceLength(word, maxWidth, widthOf);
                lines.append(word.left(piece));
                word.remove(0, piece);
            }
            line = word;
        }
        // An empty paragraph gets here too, so blank lines survive.
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QPoint CentredIn(const QRect& area, QSize size) {
    return area.topLeft() +
           QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

namespace {

struct TSpan {
    qsizetype Begin = 0;
    qsizetype End = 0;
};

// The longest path of text, or an empty span.
TSpan LongestPath(const QString& text) {
    TSpan longest;
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        for (qsizetype i = lineStart; i < lineEnd; ++i) {
            // A path starts only at the line's start or after white space, so "and/or" is passed
            // over.
            if (text[i] != u'/' || (i > lineStart && !text[i - 1].isSpace()))
                continue;
            // Reaching to the line's last "/" keeps folder names with blanks inside the span.
            const qsizetype lastSlash = text.lastIndexOf(u'/', lineEnd - 1);
            qsizetype end = lastSlash;
            while (end < lineEnd && !text[end].isSpace())
                ++end;
            if (end - i > longest.End - longest.Begin)
                longest = {i, end};
            // A later start on this line would end at the same place and be shorter.
            break;
        }
        lineStart = lineEnd + 1;
    }
    return longest;
}

} // namespace

QString ShortenPaths(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    static const QString Ellipsis = QStringLiteral("\u2026");
    const TSpan path = LongestPath(text);
    // The ellipsis takes a place itself, so going from 16 characters to 12 removes 5.
    const qsizetype cut = text.size() - length + Ellipsis.size();
    // At least the leading "/" and one character of the end stay.
    if (path.End - path.Begin - 2 < cut)
        return text.left(length);
    const qsizetype fileName = text.lastIndexOf(u'/', path.End - 1);
    // Taken from the middle of the folders when they can give it, else from the middle of the
    // whole path.
    const bool fromFolders = fileName - path.Begin - 1 >= cut;
    const qsizetype room = fromFolders ? fileName - path.Begin - 1 : path.End - path.Begin - 2;
    // Centres the cut: "/aaaa/bbbb/c.txt" shortened to 12 has room 9 and start 3, giving
    // "/aa…bb/c.txt".
    const qsizetype start = path.Begin + 1 + (room - cut) / 2;
    return QString(text).replace(start, cut, Ellipsis);
}
