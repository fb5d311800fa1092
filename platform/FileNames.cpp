// File names carried in QString without loss: strict UTF-8 with escaped stray bytes.
// SPDX-License-Identifier: MIT
#include "platform/FileNames.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A stray byte is 0x80 or above, so the escapes lie in U+DC80 to U+DCFF, low surrogates that valid
// UTF-8 never yields on their own.
constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at p (1 to 4), or 0 when it is not one.
int ValidSequenceLength(const unsigned char* p, qsizetype left, char32_t& codePoint) {
    // Reads p[0] unchecked, so left must be at least 1.
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length;
    char32_t minimum;
    // 0xC0, 0xC1 and 0xF5 upwards start no valid sequence. The bytes E2 82 AC build up 0x2, 0x82
    // and 0x20AC, which is above the minimum of 0x800.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype i = 0;
    while (i < bytes.size()) {
        char32_t codePoint = 0;
        const int length = ValidSequenceLength(p + i, bytes.size() - i, codePoint);
        if (length == 0) {
            // Just one byte is escaped before decoding tries again, so the bytes 41 FF 42 become
            // "A", U+DCFF, "B".
            name.append(QChar(char16_t(EscapeBase + p[i])));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            name.append(QChar(QChar::highSurrogate(codePoint)));
            name.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            name.append(QChar(char16_t(codePoint)));
        }
        i += length;
    }
    return name;
}

QByteArray FileNameToBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // Ordinary text is converted a run at a time, so that both halves of a surrogate pair reach
    // toUtf8 together.
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(name).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        // U+1F480 is stored as D83D DC80, and its second half looks like an escape; the high
        // surrogate before it shows that it is text.
        const bool pairedLow = i > 0 && name.at(i - 1).isHighSurrogate();
        if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF && !pairedLow) {
            flushRun(i);
            bytes.append(char(unit - EscapeBase));
            runStart = i + 1;
        }
    }
    flushRun(name.size());
    return bytes;
}

bool OpenForReading(const QString& name, QFile& file) {
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(FileNameToBytes(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // Set after the close, which may change errno itself, and because a failed QFile::open
        // need not leave a cause there.
        errno = EIO;
        return false;
    }
    return true;
}
