// Rules of the Preferences preview: what a press grabs, the cursor shown, the resize grip, the
// sizes the face takes, centring, keeping the rectangles on the picture, and the XOR frames.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class TCanvas;

enum TDragMode { dmNone = 0, dmFace = 1, dmDate = 2, dmResize = 3 };

inline constexpr int GripSize = 8;
inline constexpr int MinFaceSide = 32;

// Left and top edges inside, right and bottom edges outside; a rectangle without area holds no
// point.
bool PointInRect(const QPoint& point, const QRect& rect);

// The square whose bottom-right corner is the face's.
QRect GripRect(const QRect& face);

struct TPreviewGrab {
    TDragMode Mode = dmNone;
    // The point less the grabbed corner: the face's or the date's top-left, or the grip's.
    QPoint Offset;
};

// What a left press grabs. The date wins over the face, but only while it is shown; the grip
// counts only in the analog style.
TPreviewGrab GrabAt(const QPoint& point, const QRect& face, const QRect& date, bool showDate,
                    bool analog);

// The number of the cursor over point with no drag running: 2 over the grip in the analog
// style, 1 over the face or the date (shown or not), 0 (the default) elsewhere.
int CursorAt(const QPoint& point, const QRect& face, const QRect& date, bool analog);

// The side of a face resized from its grip, with offset the grab point within the grip: the
// grip keeps that offset to the pointer, so a press without a move changes nothing. The face
// stays square, keeps its top-left corner and never gets smaller than MinFaceSide.
int ResizedSide(const QPoint& point, const QPoint& offset, const QPoint& faceTopLeft);

// The analog face made from any face: a square of its larger side, at least MinFaceSide.
QSize AnalogFaceSize(const QSize& face);

struct TCenteredRects {
    QRect Face;
    QRect Date;
};

// The face centred on the picture: a square 12 pixels smaller than the picture's shorter side
// in the analog style, the read-out's size otherwise. The date is centred across, 10 pixels
// above the bottom.
TCenteredRects CenteredRects(const QSize& picture, bool analog, const QSize& readout,
                             const QSize& date);

// At least 10 pixels of the rectangle stay on the picture in each direction; the size never
// changes and the rectangle may hang over an edge.
QRect KeepRectVisible(const QRect& rect, const QSize& picture);

// The frame of a rectangle inverted on the canvas, and with grip the resize grip inverted
// inside its bottom-right corner. Drawing it again at the same place takes it away.
void DrawXorFrame(TCanvas& canvas, const QRect& rect, bool grip);
