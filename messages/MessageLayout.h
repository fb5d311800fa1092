// The geometry of the message dialogs: the balloon sized to its text, the face beside it, the
// client area around them and the buttons, and where the buttons go.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// Where the balloon and the face stand before a message moves anything.
inline constexpr QPoint PromptOrigin{80, 16};
inline constexpr QPoint ImageOrigin{16, 16};

struct TMessageSizes {
    QSize Text;  // the message as the measuring label sizes it
    QSize Image; // the face picture
    int XOffset = 0;
    int YOffset = 0;
    int StemSize = 0;
    int ButtonsWidth = 0; // the narrowest client width that the buttons need
    int ButtonHeight = 0;
};

struct TMessageLayout {
    QRect Prompt;
    QRect Image;
    QSize Client;
};

// The balloon just holds the text with its margins and stem, and is never lower than the face;
// a taller balloon moves the face down to its middle. Below both lies the row of buttons.
TMessageLayout LayOutMessage(const TMessageSizes& sizes);

// Centred across the client, 16 pixels above its bottom edge.
QPoint AlertButtonPos(QSize client, QSize button);

struct TAskButtonPlaces {
    int Top = 0;
    int YesLeft = 0;
    int NoLeft = 0;
    int CancelLeft = 0; // beside No, for when the third button shows
};

// The narrowest client that holds the buttons placed as below with 16 pixels to either side: the
// third one counts when it shows.
int AskButtonsWidth(int yesWidth, int noWidth, int cancelWidth, bool withCancel);

// Two buttons stand 8 pixels apart around the middle; with the third, No is centred and the other
// two stand 4 pixels from it on either side.
TAskButtonPlaces AskButtonPlaces(QSize client, QSize yesButton, int noWidth, bool withCancel);

// Breaks the lines of text (separated by line feeds) so that none is wider than maxWidth, as
// widthOf measures them: at blanks, and within a word too long for a line after its last "/"
// that fits, else after its last character that fits. A line gets at least one character.
QString BreakToWidth(const QString& text, int maxWidth,
                     const std::function<int(const QString&)>& widthOf);

// Text of at most length characters: when it is longer, its longest path (from a "/" that starts
// a word to the end of the word holding the line's last "/") loses characters in its middle,
// marked by an ellipsis, keeping its start and its file name whole where that is enough, so that
// the words around it still show. Without a path, or when the path cannot give enough, the text
// is cut at length.
QString ShortenPaths(const QString& text, qsizetype length);

// The top-left corner that centres size in area.
QPoint CentredIn(const QRect& area, QSize size);
