// Our own reader of PCX pictures: the header's checks, the run-length decoder and the palettes.
// SPDX-License-Identifier: MIT
#include "PcxReader.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QSize>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int HeaderSize = 128;
// The 0x0C marker and 256 colours of three bytes.
constexpr int EndPaletteSize = 1 + 256 * 3;
constexpr qint64 BlockSize = 64 * 1024;

// The colours of a 16-colour display, which files that carry no palette of their own assume.
constexpr std::array<QRgb, 16> StandardColours = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};

struct TPcxHeader {
    int Version = 0;
    int BitsPerPixel = 0;
    int Planes = 0;
    int Width = 0;
    int Height = 0;
    int BytesPerLine = 0;
    std::array<QRgb, 16> Colours{};

    bool HasEndPalette() const { return BitsPerPixel == 8 && Planes == 1; }
    bool IsIndexed() const { return BitsPerPixel * Planes <= 8; }
    qint64 DecodedSize() const { return qint64(Height) * Planes * BytesPerLine; }
};

bool IsKnownLayout(int bitsPerPixel, int planes) {
    switch (bitsPerPixel) {
    case 1:
        return planes >= 1 && planes <= 4;
    case 2:
    case 4:
        return planes == 1;
    case 8:
        return planes == 1 || planes == 3 || planes == 4;
    default:
        return false;
    }
}

int Word(const uchar* data, int offset) {
    return qFromLittleEndian<quint16>(data + offset);
}

// The signature is weak (one byte), so every field that can be checked without the rest of the
// file is, so that other files are not taken for PCX.
std::optional<TPcxHeader> ParseHeader(const QByteArray& bytes) {
    if (bytes.size() < HeaderSize)
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    TPcxHeader header;
    header.Version = data[1];
    header.BitsPerPixel = data[3];
    header.Planes = data[65];
    const bool knownVersion = header.Version == 0 || (header.Version >= 2 && header.Version <= 5);
    if (data[0] != 0x0a || !knownVersion || data[2] != 1 || data[64] != 0 ||
        !IsKnownLayout(header.BitsPerPixel, header.Planes))
        return {};
    const int xMin = Word(data, 4), yMin = Word(data, 6), xMax = Word(data, 8),
              yMax = Word(data, 10);
    if (xMax < xMin || yMax < yMin)
        return {};
    header.Width = xMax - xMin + 1;
    header.Height = yMax - yMin + 1;
    header.BytesPerLine = Word(data, 66);
    // Writers pad a line to an even length, or not at all; never shorter than its pixels.
    if (header.BytesPerLine < (header.Width * header.BitsPerPixel + 7) / 8)
        return {};
    for (int entry = 0; entry < 16; ++entry) {
        const uchar* rgb = data + 16 + entry * 3;
        header.Colours[entry] = qRgb(rgb[0], rgb[1], rgb[2]);
    }
    return header;
}

// A coded pair gives at most 63 bytes, so a header that promises more than the file can hold is
// refused before any pixel memory is taken.
bool FitsInFile(const TPcxHeader& header, qint64 fileBytes) {
    const qint64 coded = fileBytes - HeaderSize - (header.HasEndPalette() ? EndPaletteSize : 0);
    return coded > 0 && header.DecodedSize() * 2 <= coded * 63;
}

// Gives the decoded bytes in any portions: a run goes on across line and plane ends, as real
// files have it. Reads the file in blocks, so that the reading can be followed and stopped.
class TRleDecoder {
public:
    explicit TRleDecoder(QIODevice& device)
        : Device(device) {}

    bool Decode(uchar* out, qsizetype count) {
        while (count > 0) {
            if (RunLength > 0) {
                const qsizetype length = std::min<qsizetype>(RunLength, count);
                std::memset(out, RunValue, static_cast<size_t>(length));
                out += length;
                count -= length;
                RunLength -= static_cast<int>(length);
                continue;
            }
            if (Next == End && !Refill())
                return false;
            const uchar byte = *Next++;
            if (byte < 0xc0) {
                *out++ = byte;
                --count;
                continue;
            }
            if (Next == End && !Refill())
                return false;
            RunLength = byte & 0x3f;
            RunValue = *Next++;
        }
        return true;
    }

    // Where in the file the coded pixels ended.
    qint64 Position() const { return BlockStart + (Next - Begin()); }

private:
    const uchar* Begin() const { return reinterpret_cast<const uchar*>(Block.constData()); }

    bool Refill() {
        BlockStart = Device.pos();
        Block = Device.read(BlockSize);
        Next = Begin();
        End = Next + Block.size();
        return !Block.isEmpty();
    }

    QIODevice& Device;
    QByteArray Block;
    qint64 BlockStart = 0;
    const uchar* Next = nullptr;
    const uchar* End = nullptr;
    int RunLength = 0;
    uchar RunValue = 0;
};

void StoreLine(const TPcxHeader& header, const uchar* line, uchar* out) {
    const int stride = header.BytesPerLine;
    const int width = header.Width;
    if (header.BitsPerPixel == 8) {
        if (header.Planes == 1) {
            std::memcpy(out, line, static_cast<size_t>(width));
            return;
        }
        const uchar* red = line;
        const uchar* green = line + stride;
        const uchar* blue = line + 2 * stride;
        auto* pixels = reinterpret_cast<QRgb*>(out);
        if (header.Planes == 3) {
            for (int x = 0; x < width; ++x)
                pixels[x] = qRgb(red[x], green[x], blue[x]);
        } else {
            const uchar* alpha = line + 3 * stride;
            for (int x = 0; x < width; ++x)
                pixels[x] = qRgba(red[x], green[x], blue[x], alpha[x]);
        }
        return;
    }
    // Pixels packed from the high bit; plane n holds bits n * BitsPerPixel up of the index.
    const int bits = header.BitsPerPixel;
    const int mask = (1 << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        const int shift = 8 - bits - bit % 8;
        int index = 0;
        for (int plane = 0; plane < header.Planes; ++plane)
            index |= ((line[plane * stride + bit / 8] >> shift) & mask) << (plane * bits);
        out[x] = static_cast<uchar>(index);
    }
}

// Version 3 carries no palette, and old writers leave the header's colours all zero: both mean
// the standard colours, which for two colours are black and white.
QList<QRgb> HeaderColours(const TPcxHeader& header) {
    const int count = 1 << (header.BitsPerPixel * header.Planes);
    const auto used = header.Colours.begin() + count;
    const bool blank = std::all_of(header.Colours.begin(), used,
                                   [&](QRgb colour) { return colour == header.Colours[0]; });
    if (header.Version == 3 || blank) {
        if (count == 2)
            return {StandardColours.front(), StandardColours.back()};
        return QList<QRgb>(StandardColours.begin(), StandardColours.begin() + count);
    }
    return QList<QRgb>(header.Colours.begin(), used);
}

// The 256 colours follow the pixels after their marker, normally as the file's last bytes;
// after a file padded at its end they are found where the pixels stop.
std::optional<QList<QRgb>> EndPalette(QIODevice& device, qint64 pixelsEnd) {
    for (const qint64 at : {device.size() - EndPaletteSize, pixelsEnd}) {
        if (at < pixelsEnd || !device.seek(at))
            continue;
        const QByteArray bytes = device.read(EndPaletteSize);
        if (bytes.size() != EndPaletteSize || bytes[0] != '\x0c')
            continue;
        const auto* rgb = reinterpret_cast<const uchar*>(bytes.constData()) + 1;
        QList<QRgb> colours(256);
        for (int entry = 0; entry < 256; ++entry, rgb += 3)
            colours[entry] = qRgb(rgb[0], rgb[1], rgb[2]);
        return colours;
    }
    return {};
}

QImage::Format PictureFormat(const TPcxHeader& header) {
    if (header.IsIndexed())
        return QImage::Format_Indexed8;
    return header.Planes == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

} // namespace

bool TPcxHandler::CanRead(QIODevice* device) {
    return device && ParseHeader(device->peek(HeaderSize)).has_value();
}

bool TPcxHandler::canRead() const {
    return CanRead(device());
}

bool TPcxHandler::read(QImage* image) {
    QIODevice* source = device();
    if (!source || source->isSequential())
        return false;
    const qint64 start = source->pos();
    const std::optional<TPcxHeader> header = ParseHeader(source->read(HeaderSize));
    if (!header || !FitsInFile(*header, source->size() - start))
        return false;
    QImage picture;
    if (!allocateImage(QSize(header->Width, header->Height), PictureFormat(*header), &picture))
        return false;

    TRleDecoder decoder(*source);
    std::vector<uchar> line(static_cast<size_t>(header->Planes) * header->BytesPerLine);
    for (int y = 0; y < header->Height; ++y) {
        if (!decoder.Decode(line.data(), static_cast<qsizetype>(line.size())))
            return false;
        StoreLine(*header, line.data(), picture.scanLine(y));
    }
    if (header->HasEndPalette()) {
        const std::optional<QList<QRgb>> colours = EndPalette(*source, decoder.Position());
        if (!colours)
            return false;
        picture.setColorTable(*colours);
    } else if (header->IsIndexed()) {
        picture.setColorTable(HeaderColours(*header));
    }
    *image = picture;
    return true;
}

bool TPcxHandler::supportsOption(ImageOption option) const {
    return option == Size;
}

QVariant TPcxHandler::option(ImageOption option) const {
    if (option != Size || !device())
        return {};
    const std::optional<TPcxHeader> header = ParseHeader(device()->peek(HeaderSize));
    if (!header)
        return {};
    return QSize(header->Width, header->Height);
}
