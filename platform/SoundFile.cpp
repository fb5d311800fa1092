// A look at a sound file's first bytes: is it in a format that the player module decodes?
#include "platform/SoundFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 HeaderSize = 12;

bool IsMpegAudioFrame(const QByteArray& start) {
    if (start.size() < 4)
        return false;
    const auto byte = [&start](int i) { return static_cast<unsigned char>(start[i]); };
    // Eleven set sync bits, then a version, layer, bit rate and sample rate that exist.
    const bool sync = byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0;
    const bool version = ((byte(1) >> 3) & 3) != 1;
    const bool layer = ((byte(1) >> 1) & 3) != 0;
    const bool bitRate = (byte(2) >> 4) != 0xF;
    const bool sampleRate = ((byte(2) >> 2) & 3) != 3;
    return sync && version && layer && bitRate && sampleRate;
}

} // namespace

bool IsSoundHeader(const QByteArray& start) {
    if (start.startsWith("RIFF"))
        return start.mid(8, 4) == "WAVE";
    return start.startsWith("OggS") || start.startsWith("fLaC") || start.startsWith("ID3") ||
           IsMpegAudioFrame(start);
}

bool IsSoundFile(const QString& fileName) {
    // Only regular files: opening a FIFO would wait for a writer.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && IsSoundHeader(file.read(HeaderSize));
}

QString SoundFileMasks() {
    return QStringLiteral("*.WAV;*.OGG;*.OGA;*.OPUS;*.FLAC;*.MP3");
}
