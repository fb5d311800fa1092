// A look at a sound file's first bytes: is it in a format that the player module decodes?
// SPDX-License-Identifier: MIT
#include "platform/SoundFile.h"

#include "platform/FileNames.h"

#include <QFile>

#include <sys/stat.h>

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
    // Only regular files, opened by the bytes of their names.
    QFile file;
    struct stat info {};
    return OpenForReading(fileName, file) && ::fstat(file.handle(), &info) == 0 &&
           S_ISREG(info.st_mode) && IsSoundHeader(file.read(HeaderSize));
}

QString SoundFileMasks() {
    return QStringLiteral("*.WAV *.OGG *.OGA *.OPUS *.FLAC *.MP3");
}
