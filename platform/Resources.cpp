// Pictures compiled into the program, and the application icon made of them.
// SPDX-License-Identifier: MIT
#include "platform/Resources.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QtEndian>

#include <cstring>

namespace {

// "PXRI", then width, height and colours as little-endian 16-bit numbers.
constexpr char RawMagic[] = "PXRI";
constexpr qsizetype RawHeaderSize = 10;

quint16 Word(const uchar* at) {
    return qFromLittleEndian<quint16>(at);
}

} // namespace

QImage ResourceImage(const QString& name) {
    const QResource resource(QStringLiteral(":/%1.raw").arg(name));
    // Stored uncompressed, so this is the program's own memory and nothing is copied.
    const QByteArray data = resource.uncompressedData();
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() < RawHeaderSize || std::memcmp(bytes, RawMagic, 4) != 0)
        return {};
    const int width = Word(bytes + 4);
    const int height = Word(bytes + 6);
    const int colours = Word(bytes + 8);
    const qsizetype table = qsizetype(colours) * 4;
    const qsizetype pixels = qsizetype(width) * height * (colours ? 1 : 4);
    if (width == 0 || height == 0 || colours > 256 || data.size() != RawHeaderSize + table + pixels)
        return {};
    const uchar* from = bytes + RawHeaderSize + table;
    if (colours == 0) {
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x, from += 4)
                line[x] = qFromLittleEndian<quint32>(from);
        }
        return image;
    }
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette(colours);
    for (int index = 0; index < colours; ++index)
        palette[index] = qFromLittleEndian<quint32>(bytes + RawHeaderSize + index * 4);
    image.setColorTable(palette);
    for (int y = 0; y < height; ++y, from += width)
        std::memcpy(image.scanLine(y), from, width);
    return image;
}

int DrawnScale(qreal ratio) {
    return ratio >= 1.5 ? 2 : 1;
}

QImage GlyphImage(const QString& name) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return GlyphImage(name, screen ? screen->devicePixelRatio() : 1);
}

QImage GlyphImage(const QString& name, qreal ratio) {
    if (DrawnScale(ratio) == 1)
        return ResourceImage(name);
    QImage large = ResourceImage(name + QStringLiteral("@2x"));
    if (large.isNull())
        return ResourceImage(name);
    large.setDevicePixelRatio(2);
    return large;
}

QIcon ApplicationIcon() {
    // Every size given is sent to the window manager with each window, so the larger ones,
    // which only the desktop's menus show, are left to the installed icon theme.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(ResourceImage(QStringLiteral("appicon/%1").arg(size))));
    return icon;
}
