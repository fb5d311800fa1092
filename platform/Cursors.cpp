// The application's cursor table, loading of the one-bit cursor resources, and the screen cursor.
// SPDX-License-Identifier: MIT
#include "platform/Cursors.h"

#include "platform/Resources.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

namespace {

constexpr QPoint CursorHotSpot(5, 1);

QHash<int, QCursor>& CursorTable() {
    static QHash<int, QCursor> table;
    return table;
}

// Cursors hold pixmaps, which must go before the application object does.
void ClearCursorTable() {
    CursorTable().clear();
}

// A bit per pixel, set where the test holds; index 1 is black, as QBitmap counts its bits.
QBitmap BitsWhere(const QImage& image, bool (*test)(QRgb)) {
    QImage bits(image.size(), QImage::Format_MonoLSB);
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bits.setPixel(x, y, test(image.pixel(x, y)) ? 1 : 0);
    return QBitmap::fromImage(bits);
}

bool IsOpaque(QRgb pixel) {
    return qAlpha(pixel) >= 128;
}

bool IsBlack(QRgb pixel) {
    return IsOpaque(pixel) && qGray(pixel) < 128;
}

} // namespace

void RegisterCursor(int number, const QCursor& cursor) {
    if (CursorTable().isEmpty())
        qAddPostRoutine(ClearCursorTable);
    CursorTable().insert(number, cursor);
}

QCursor ScreenCursor(int number) {
    return CursorTable().value(number, QCursor(Qt::ArrowCursor));
}

QCursor LoadCursorResource(const QString& name) {
    const QImage image = GlyphImage(QStringLiteral("cursors/%1").arg(name));
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The window system takes a cursor's pixels and hot spot as the screen's own; at 2x the hot
    // spot is the middle of the 1x one, where the rounded fingertip still is.
    const int scale = qRound(image.devicePixelRatio());
    const QPoint hotSpot = CursorHotSpot * scale + QPoint(scale / 2, scale / 2);
    return QCursor(BitsWhere(image, IsBlack), BitsWhere(image, IsOpaque), hotSpot.x(), hotSpot.y());
}

void RegisterClockCursors() {
    RegisterCursor(crClockHandGrab, LoadCursorResource(QStringLiteral("CLOCKHANDGRAB")));
    RegisterCursor(crClockHandPoint, LoadCursorResource(QStringLiteral("CLOCKHANDPOINT")));
}

TScreenCursor::TScreenCursor(const QCursor& cursor) {
    QGuiApplication::setOverrideCursor(cursor);
}

TScreenCursor::~TScreenCursor() {
    QGuiApplication::restoreOverrideCursor();
}
