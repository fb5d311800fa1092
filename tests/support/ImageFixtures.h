// Picture files made at run time for the reading tests (written by Qt, cut short or forged), and
// the count of pixels two pictures differ in.
// SPDX-License-Identifier: MIT
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>

inline const QRgb LeftColour = qRgb(200, 30, 40);
inline const QRgb RightColour = qRgb(20, 60, 220);

// Pixels of area (by default all of a) in which a and b differ.
inline int DifferingPixels(const QImage& a, const QImage& b, QRect area = QRect()) {
    if (area.isNull())
        area = a.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Left half LeftColour, right half RightColour.
inline QImage TwoColours(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(LeftColour);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixel(x, y, RightColour);
    return image;
}

// Incompressible pixels, so that a file is large enough to be read in many steps.
inline QImage Noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xff000000u | (state >> 8));
        }
    return image;
}

inline QByteArray Encode(const QImage& image, const QByteArray& format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return buffer.data();
}

// A 24-bit BMP header claiming the given size, followed by a few bytes of pixels.
inline QByteArray ForgedBmp(qint32 width, qint32 height) {
    QByteArray bytes(54 + 16, '\0');
    char* data = bytes.data();
    data[0] = 'B';
    data[1] = 'M';
    qToLittleEndian<quint32>(bytes.size(), data + 2);
    qToLittleEndian<quint32>(54, data + 10);
    qToLittleEndian<quint32>(40, data + 14);
    qToLittleEndian<qint32>(width, data + 18);
    qToLittleEndian<qint32>(height, data + 22);
    qToLittleEndian<quint16>(1, data + 26);
    qToLittleEndian<quint16>(24, data + 28);
    return bytes;
}

class TImageFixtures {
public:
    bool IsValid() const { return Dir.isValid(); }
    QString Path(const QString& name) const { return Dir.filePath(name); }

    QString WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }
    QString Write(const QString& name, const QImage& image, const QByteArray& format) const {
        return WriteBytes(name, Encode(image, format));
    }
    // The first half of the encoded picture.
    QString WriteTruncated(const QString& name, const QImage& image,
                           const QByteArray& format) const {
        const QByteArray bytes = Encode(image, format);
        return WriteBytes(name, bytes.left(bytes.size() / 2));
    }

private:
    QTemporaryDir Dir;
};
