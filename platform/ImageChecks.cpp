// Checks of a picture file's structure before it is decoded, each a walk over the lengths and
// sizes its header and blocks give.
// SPDX-License-Identifier: MIT
#include "platform/ImageChecks.h"

#include <QIODevice>
#include <QList>
#include <QtEndian>

#include <climits>
#include <cstdlib>

namespace {

QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 count) {
    const qint64 saved = device.pos();
    QByteArray bytes;
    if (device.seek(offset))
        bytes = device.read(count);
    device.seek(saved);
    return bytes;
}

quint16 Word(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 DWord(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

struct TBmpHeader {
    bool Valid = false;
    quint32 FileSize = 0;
    qint64 OffBits = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    qint64 BitCount = 0;
    quint32 Compression = 0;
    quint32 SizeImage = 0;
};

TBmpHeader ReadBmpHeader(QIODevice& device) {
    const QByteArray bytes = ReadAt(device, 0, 38);
    TBmpHeader header;
    if (bytes.size() < 26)
        return header;
    header.FileSize = DWord(bytes, 2);
    header.OffBits = DWord(bytes, 10);
    if (DWord(bytes, 14) == 12) {
        header.Width = Word(bytes, 18);
        header.Height = Word(bytes, 20);
        header.BitCount = Word(bytes, 24);
    } else {
        if (bytes.size() < 38)
            return header;
        header.Width = std::abs(static_cast<qint64>(static_cast<qint32>(DWord(bytes, 18))));
        header.Height = std::abs(static_cast<qint64>(static_cast<qint32>(DWord(bytes, 22))));
        header.BitCount = Word(bytes, 28);
        header.Compression = DWord(bytes, 30);
        header.SizeImage = DWord(bytes, 34);
    }
    header.Valid = true;
    return header;
}

} // namespace

QSize BmpSize(QIODevice& device) {
    const TBmpHeader header = ReadBmpHeader(device);
    if (!header.Valid || header.Width > INT_MAX || header.Height > INT_MAX)
        return {};
    return QSize(static_cast<int>(header.Width), static_cast<int>(header.Height));
}

namespace {

// The pixel data that the header promises must lie within the file.
bool BmpIsComplete(QIODevice& device) {
    const TBmpHeader header = ReadBmpHeader(device);
    const qint64 available = device.size() - header.OffBits;
    if (!header.Valid || available < 0)
        return false;
    constexpr quint32 biRgb = 0, biRle8 = 1, biRle4 = 2, biBitFields = 3, biAlphaBitFields = 6;
    const quint32 compression = header.Compression;
    if (compression == biRgb || compression == biBitFields || compression == biAlphaBitFields) {
        const qint64 rowBytes = (header.Width * header.BitCount + 31) / 32 * 4;
        return header.Height == 0 || rowBytes <= available / header.Height;
    }
    if ((compression == biRle8 || compression == biRle4) && header.SizeImage == 0)
        return header.FileSize <= device.size();
    return header.SizeImage <= available;
}

// Reads a device front to back, in its own steps, and puts its position back when it goes.
class TWalk {
public:
    explicit TWalk(QIODevice& device)
        : Device(device)
        , Saved(device.pos())
        , Size(device.size()) {
        Device.seek(0);
    }
    ~TWalk() { Device.seek(Saved); }
    TWalk(const TWalk&) = delete;
    TWalk& operator=(const TWalk&) = delete;

    // The next count bytes; fewer at the end of the file.
    QByteArray Read(qint64 count) {
        QByteArray bytes = Device.read(count);
        Position += bytes.size();
        return bytes;
    }
    int Byte() {
        const QByteArray bytes = Read(1);
        return bytes.isEmpty() ? -1 : static_cast<uchar>(bytes[0]);
    }
    // False when the bytes skipped run past the end of the file.
    bool Skip(qint64 count) {
        if (count > Size - Position)
            return false;
        Position += count;
        return Device.seek(Position);
    }

private:
    QIODevice& Device;
    qint64 Saved;
    qint64 Size;
    qint64 Position = 0;
};

// Every chunk must lie within the file, up to the end chunk.
bool PngIsComplete(QIODevice& device) {
    TWalk walk(device);
    if (walk.Read(8).size() != 8)
        return false;
    for (;;) {
        const QByteArray header = walk.Read(8);
        if (header.size() != 8)
            return false;
        const quint32 length = qFromBigEndian<quint32>(header.constData());
        // Lengths are at most 2^31 - 1; each chunk ends with four bytes of CRC.
        if (length > 0x7fffffffu || !walk.Skip(qint64(length) + 4))
            return false;
        if (header.mid(4) == "IEND")
            return true;
    }
}

// Data sub-blocks: a length byte, then that many bytes, up to a length of 0.
bool SkipSubBlocks(TWalk& walk) {
    for (;;) {
        const int length = walk.Byte();
        if (length <= 0)
            return length == 0;
        if (!walk.Skip(length))
            return false;
    }
}

// Qt's reader shows the first frame, so the blocks up to the end of its data must be there.
bool GifIsComplete(QIODevice& device) {
    TWalk walk(device);
    const QByteArray screen = walk.Read(13);
    if (screen.size() != 13)
        return false;
    const auto colourTable = [](int flags) { return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0; };
    if (!walk.Skip(colourTable(static_cast<uchar>(screen[10]))))
        return false;
    for (;;) {
        switch (walk.Byte()) {
        case 0x21: // an extension: its label, then its sub-blocks
            if (walk.Byte() < 0 || !SkipSubBlocks(walk))
                return false;
            break;
        case 0x2c: { // a picture: its descriptor, a colour table, the code size and its data
            const QByteArray descriptor = walk.Read(9);
            return descriptor.size() == 9 &&
                   walk.Skip(colourTable(static_cast<uchar>(descriptor[8]))) && walk.Byte() >= 0 &&
                   SkipSubBlocks(walk);
        }
        case -1:
            return false;
        default: // the trailer, or bytes the decoder will refuse
            return true;
        }
    }
}

// Qt's XBM reader fills what is missing with blanks; the closing brace shows the data ended.
bool XbmIsComplete(QIODevice& device) {
    TWalk walk(device);
    bool opened = false;
    for (QByteArray block = walk.Read(65536); !block.isEmpty(); block = walk.Read(65536)) {
        const qsizetype open = opened ? 0 : block.indexOf('{');
        opened = opened || open >= 0;
        if (opened && block.indexOf('}', open) >= 0)
            return true;
    }
    return false;
}

struct TIconEntry {
    qint64 Pixels = 0;
    int BitCount = 0;
    qint64 Offset = 0;
    qint64 Bytes = 0;
};

QList<TIconEntry> IconEntries(QIODevice& device) {
    TWalk walk(device);
    const QByteArray header = walk.Read(6);
    QList<TIconEntry> entries;
    if (header.size() != 6)
        return entries;
    const int count = Word(header, 4);
    for (int index = 0; index < count; ++index) {
        const QByteArray bytes = walk.Read(16);
        if (bytes.size() != 16)
            break;
        const int width = static_cast<uchar>(bytes[0]) ? static_cast<uchar>(bytes[0]) : 256;
        const int height = static_cast<uchar>(bytes[1]) ? static_cast<uchar>(bytes[1]) : 256;
        entries.append({qint64(width) * height, Word(bytes, 6), DWord(bytes, 12), DWord(bytes, 8)});
    }
    return entries;
}

// The picture the kit takes must lie within the file.
bool IconIsComplete(QIODevice& device) {
    const int best = LargestIconEntry(device);
    if (best < 0)
        return true;
    const TIconEntry entry = IconEntries(device).at(best);
    return entry.Offset <= device.size() && entry.Bytes <= device.size() - entry.Offset;
}

} // namespace

bool IsComplete(QIODevice& device, const QByteArray& format) {
    if (format == "bmp")
        return BmpIsComplete(device);
    if (format == "png")
        return PngIsComplete(device);
    if (format == "gif")
        return GifIsComplete(device);
    if (format == "xbm")
        return XbmIsComplete(device);
    if (format == "ico")
        return IconIsComplete(device);
    return true;
}

int LargestIconEntry(QIODevice& device) {
    const QList<TIconEntry> entries = IconEntries(device);
    int best = -1;
    for (int index = 0; index < entries.size(); ++index) {
        const TIconEntry& entry = entries[index];
        if (best < 0 || entry.Pixels > entries[best].Pixels ||
            (entry.Pixels == entries[best].Pixels && entry.BitCount > entries[best].BitCount))
            best = index;
    }
    return best;
}
