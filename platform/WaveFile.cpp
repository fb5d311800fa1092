// A look at a sound file's header: is it a WAV file that the player can decode?
#include "platform/WaveFile.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QtEndian>

#include <sys/stat.h>

namespace {

// Walks the chunks after the 12-byte RIFF header until the data chunk settles the answer. A "fmt "
// chunk that IsPlayableFormat accepts must come before it, and a file that ends first is refused.
// Only headers and the format fields are read; sample data is never looked at.
constexpr quint16 WaveFormatPcm = 1;
constexpr qint64 ChunkHeaderSize = 8;
constexpr qint64 FormatSize = 16;

bool IsPlayableFormat(const QByteArray& format) {
    const auto* bytes = reinterpret_cast<const uchar*>(format.constData());
    const quint16 tag = qFromLittleEndian<quint16>(bytes);
    const quint16 channels = qFromLittleEndian<quint16>(bytes + 2);
    const quint32 rate = qFromLittleEndian<quint32>(bytes + 4);
    const quint16 bits = qFromLittleEndian<quint16>(bytes + 14);
    return tag == WaveFormatPcm && channels > 0 && rate > 0 &&
           (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

} // namespace

bool IsPlayableWave(const QString& fileName) {
    QFile file;
    struct stat info {};
    if (!OpenForReading(fileName, file) || ::fstat(file.handle(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return false;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    bool playableFormat = false;
    for (;;) {
        const QByteArray header = file.read(ChunkHeaderSize);
        if (header.size() < ChunkHeaderSize)
            return false;
        const QByteArray id = header.left(4);
        // Held in 64 bits, so that a size above 2 GiB does not turn negative.
        const qint64 size =
            qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(header.constData()) + 4);
        // Decided before the test for odd lengths, so a data chunk may itself be odd.
        if (id == "data")
            return playableFormat && size > 0;
        // Chunks of odd length are padded to an even one, and Qt's decoder loses its place at
        // the pad byte.
        if (size & 1)
            return false;
        // Taken before the format is read, since that moves the position; the rest of a longer
        // chunk is skipped this way.
        const qint64 next = file.pos() + size;
        if (id == "fmt ") {
            const QByteArray format = file.read(FormatSize);
            if (size < FormatSize || format.size() < FormatSize || !IsPlayableFormat(format))
                return false;
            playableFormat = true;
        }
        if (!file.seek(next))
            return false;
    }
}
