// Rules of the Preferences preview: hit tests, grabs, sizes, centring and the XOR frames.
// SPDX-License-Identifier: MIT
#include "face/PreviewGeometry.h"

#include "platform/Cursors.h"
#include "platform/Graphics.h"
#include "settings/ClockSettings.h"

#include <algorithm>

bool PointInRect(const QPoint& point, const QRect& rect) {
    // Adds the width because QRect::right() is the last column inside: left 10 and width 5 hold 10
    // to 14.
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() &&
           point.y() >= rect.top() && point.y() < rect.top() + rect.height();
}

QRect GripRect(const QRect& face) {
    return QRect(face.left() + face.width() - GripSize, face.top() + face.height() - GripSize,
                 GripSize, GripSize);
}

TPreviewGrab GrabAt(const QPoint& point, const QRect& face, const QRect& date, bool showDate,
                    bool analog) {
    // Tested first because the date may lie over the face; a hidden date lets the press through to
    // what is below.
    if (showDate && PointInRect(point, date))
        return {dmDate, point - date.topLeft()};
    if (!PointInRect(point, face))
        return {};
    // The grip lies in the face's corner, so it must be tested before the face takes the press.
    const QRect grip = GripRect(face);
    if (analog && PointInRect(point, grip))
        return {dmResize, point - grip.topLeft()};
    return {dmFace, point - face.topLeft()};
}

int CursorAt(const QPoint& point, const QRect& face, const QRect& date, bool analog) {
    if (analog && PointInRect(point, GripRect(face)))
        return crClockHandPoint;
    if (PointInRect(point, face) || PointInRect(point, date))
        return crClockHandGrab;
    return 0;
}

int ResizedSide(const QPoint& point, const QPoint& offset, const QPoint& faceTopLeft) {
    // Undoing the offset gives the grip's top-left, and adding GripSize the face's new corner. For
    // a face at 20,20 of side 100, a press at 115,116 has offset 3,4: 112,112 plus 8 is 120,120,
    // so the side stays 100.
    const QPoint corner = point - offset + QPoint(GripSize, GripSize);
    // The larger extent wins, so dragging along one axis is enough to enlarge the face.
    return std::max({MinFaceSide, corner.x() - faceTopLeft.x(), corner.y() - faceTopLeft.y()});
}

QSize AnalogFaceSize(const QSize& face) {
    const int side = std::max({MinFaceSide, face.width(), face.height()});
    return QSize(side, side);
}

TCenteredRects CenteredRects(const QSize& picture, bool analog, const QSize& readout,
                             const QSize& date) {
    const int w = picture.width();
    const int h = picture.height();
    const QSize face = analog ? DefaultFaceRect(w, h).size() : readout;
    // Nothing is clamped here: a read-out larger than the picture gets a negative left or top. A
    // 60 x 20 date on a 200 x 150 picture lands at 70,120.
    return {QRect(QPoint(w / 2 - face.width() / 2, h / 2 - face.height() / 2), face),
            QRect(QPoint(w / 2 - date.width() / 2, h - date.height() - 10), date)};
}

QRect KeepRectVisible(const QRect& rect, const QSize& picture) {
    // Each axis is settled on its own, from 16-bit values.
    const auto left = KeepOnPicture(static_cast<std::int16_t>(rect.left()),
                                    static_cast<std::int16_t>(rect.width()), picture.width());
    const auto top = KeepOnPicture(static_cast<std::int16_t>(rect.top()),
                                   static_cast<std::int16_t>(rect.height()), picture.height());
    return QRect(QPoint(left, top), rect.size());
}

void DrawXorFrame(TCanvas& canvas, const QRect& rect, bool grip) {
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    canvas.Brush.Style = bsClear;
    // XOR with white flips every colour bit, so a second pass restores the pixels.
    canvas.Pen = TPen{clWhite, 1, psSolid, pmXor};
    canvas.Rectangle(rect.left(), rect.top(), right, bottom);
    if (grip) {
        // A rectangle without a pen fills all but its right and bottom edges, and the canvas
        // fills only by copying, so the grip is inverted a line at a time.
        for (int y = bottom - GripSize; y < bottom - 1; ++y) {
            // Rows and columns stop short of the frame's bottom and right edges, which are already
            // inverted and would be restored by a second pass. With bottom at 100 the rows are 92
            // to 98.
            canvas.MoveTo(right - GripSize, y);
            canvas.LineTo(right - 1, y);
        }
    }
    // Later drawing on this canvas fills and copies again; the pen stays white and one pixel wide.
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Mode = pmCopy;
}
