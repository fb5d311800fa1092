// A file read as lines of text through a small cache of blocks; lines shown as readable text.
// SPDX-License-Identifier: MIT
#include "platform/TextFile.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Finds lines in a file of any size by reading only near the place asked for, and turns a line's
// bytes into displayable text. Block() fetches aligned pieces into a small cache, Read() joins
// them, and LineStarts() applies the break rule to the result; the line methods each ask it about
// a window just wide enough to hold an answer. ShowTextLine() notes a column for each byte, which
// ByteAtColumn() uses to get back from the screen to the file. The const methods change the cache
// and the byte count, so two threads must not share an object without a lock.
constexpr qint64 W = TTextFile::LineBreakWidth;
// A break is moved past at most the three continuation bytes of a UTF-8 sequence.
constexpr qint64 MaxContinuation = 3;

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

TTextFile::~TTextFile() {
    Close();
}

TTextOpenResult TTextFile::Open(const QString& fileName) {
    // The old file goes first, so after a failed Open nothing is open and the size is 0.
    Close();
    FError = 0;
    FBytesRead = 0;
    const QByteArray path = FileNameToBytes(fileName);
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved before stat, which may overwrite errno.
        FError = errno;
        // A socket cannot be opened at all; it is no more an error than a FIFO is.
        struct stat info;
        if (stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return toNotRegular;
        return toFailed;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        FError = errno;
        close(fd);
        return toFailed;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return toNotRegular;
    }
    Descriptor = fd;
    // Later reads are bounded by this size, so bytes appended afterwards are not seen.
    FSize = info.st_size;
    return toOpened;
}

void TTextFile::Close() {
    if (Descriptor >= 0)
        close(Descriptor);
    Descriptor = -1;
    FSize = 0;
    Blocks.clear();
}

const QByteArray& TTextFile::Block(qint64 offset) const {
    // Rounds down to a block: offset 20000 lies in the block at 16384. Needs an open descriptor
    // and an offset that is not negative.
    const qint64 start = offset - offset % BlockSize;
    const auto found = std::find_if(Blocks.begin(), Blocks.end(),
                                    [start](const TBlock& block) { return block.Offset == start; });
    if (found != Blocks.end()) {
        // Splicing moves the node without copying its data. The returned reference lasts until
        // that block is evicted or the file is closed.
        Blocks.splice(Blocks.begin(), Blocks, found);
        return Blocks.front().Data;
    }
    // The last block is cut to the file: with a size of 20000 the block at 16384 asks for 3616
    // bytes.
    QByteArray data(std::min(BlockSize, std::max<qint64>(0, FSize - start)), Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < data.size()) {
        const ssize_t count =
            pread(Descriptor, data.data() + filled, data.size() - filled, start + filled);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero means the file has become shorter and a negative count is an error; either way the
        // block is kept with the bytes it got.
        if (count <= 0)
            break;
        filled += count;
    }
    FBytesRead += filled;
    data.truncate(filled);
    Blocks.push_front({start, data});
    // The new block is at the front, so the one dropped is the least recently used. The cache
    // stays within 16 blocks of 16 KiB, 256 KiB in all.
    if (Blocks.size() > CachedBlocks)
        Blocks.pop_back();
    return Blocks.front().Data;
}

QByteArray TTextFile::Read(qint64 offset, qint64 length) const {
    QByteArray bytes;
    if (Descriptor < 0)
        return bytes;
    offset = std::max<qint64>(0, offset);
    const qint64 end = std::min(FSize, offset + std::max<qint64>(0, length));
    while (offset < end) {
        const QByteArray& block = Block(offset);
        const qint64 inBlock = offset % BlockSize;
        // A block can be shorter than expected after a failed read; without this stop the loop
        // would make no progress.
        if (inBlock >= block.size())
            break;
        // A range may cross blocks: 10 bytes from 16380 are 4 from the first block and 6 from the
        // next.
        const qint64 count = std::min<qint64>(block.size() - inBlock, end - offset);
        bytes.append(block.constData() + inBlock, count);
        offset += count;
    }
    return bytes;
}

// Gives the line starts from first to last, both included, in rising order.
std::vector<qint64> TTextFile::LineStarts(qint64 first, qint64 last) const {
    std::vector<qint64> starts;
    first = std::max<qint64>(0, first);
    // The break test at a multiple b looks at the W bytes before b, and b may lie up to
    // MaxContinuation bytes before first.
    const qint64 from = std::max<qint64>(0, first - W - MaxContinuation);
    const QByteArray data = Read(from, std::min(last, FSize - 1) + 1 - from);
    // After a short read the main loop ends at the last byte there is.
    last = std::min(last, from + data.size() - 1);
    const auto at = [&](qint64 offset) { return data.at(offset - from); };

    // -1 stands for no line feed seen in the bytes read, and it passes the break test below even
    // for the first multiple: -1 < 1024 - 1024.
    qint64 lastLineFeed = -1;
    for (qint64 offset = from; offset < first; ++offset)
        if (at(offset) == '\n')
            lastLineFeed = offset;
    for (qint64 q = first; q <= last; ++q) {
        bool start = q == 0 || at(q - 1) == '\n';
        const qint64 multiple = q - q % W;
        if (!start && multiple > 0 && q - multiple <= MaxContinuation) {
            // Continuation bytes are never line feeds, so lastLineFeed is the last one before
            // the multiple too.
            bool movedPast = q - multiple == MaxContinuation || !IsContinuation(at(q));
            for (qint64 offset = multiple; offset < q && movedPast; ++offset)
                movedPast = IsContinuation(at(offset));
            // A line feed at byte 0 is within the 1024 bytes before 1024, so there is no break
            // there; the line from 1 runs on to the break at 2048.
            start = movedPast && lastLineFeed < multiple - W;
        }
        if (start)
            starts.push_back(q);
        // Noted after the test, since a line feed at q ends the line that holds q and starts one
        // only at q + 1.
        if (at(q) == '\n')
            lastLineFeed = q;
    }
    return starts;
}

qint64 TTextFile::LineAt(qint64 offset) const {
    offset = std::clamp<qint64>(offset, 0, std::max<qint64>(0, FSize - 1));
    // No line is longer than 2 * W + 3 bytes, so this window holds at least one start, and the
    // last one belongs to the line around offset. Only an empty file gives none.
    const std::vector<qint64> starts = LineStarts(offset - 2 * W - MaxContinuation - 1, offset);
    return starts.empty() ? 0 : starts.back();
}

qint64 TTextFile::NextLine(qint64 start) const {
    if (start >= FSize)
        return FSize;
    const std::vector<qint64> starts = LineStarts(start + 1, start + 2 * W + MaxContinuation + 1);
    // No start in the window means that this is the last line. A line feed at the very end opens
    // no further line: in "ab\n" the line after 0 is at 3, the size.
    return starts.empty() ? FSize : starts.front();
}

qint64 TTextFile::PreviousLine(qint64 start) const {
    // The byte before a line's start belongs to the line before it, so Size() leads to the last
    // line.
    return start <= 0 ? 0 : LineAt(start - 1);
}

QByteArray TTextFile::Line(qint64 start) const {
    QByteArray line = Read(start, NextLine(start) - start);
    // A line broken for its length has no line feed and keeps all its bytes, a final carriage
    // return included.
    if (line.endsWith('\n'))
        line.chop(line.endsWith("\r\n") ? 2 : 1);
    return line;
}

qsizetype TShownLine::ByteAtColumn(int column) const {
    const qsizetype length = qsizetype(Columns.size()) - 1;
    // The entry before the first greater one is the last byte that starts at or before column. A
    // column before the first entry, or an empty Columns, gives 0.
    const auto past = std::upper_bound(Columns.begin(), Columns.end(), column);
    if (past == Columns.begin())
        return 0;
    qsizetype byte = std::min<qsizetype>(past - Columns.begin() - 1, length);
    // Steps back to the first byte that shares the column: for "éx" the columns are 0, 0, 1, 2,
    // and column 0 goes from byte 1 to byte 0. Combining marks are joined to their character in
    // the same way.
    while (byte > 0 && byte < length && Columns[byte - 1] == Columns[byte])
        --byte;
    return byte;
}

namespace {

// What one character shows as; escaped marks a byte that is not UTF-8.
QString ShownCell(char32_t codePoint, bool escaped, int column, bool expandTabs, int tabSize) {
    // The byte is in the low eight bits of the surrogate: 0xDCE9 shows as "<E9>".
    if (escaped)
        return QStringLiteral("<%1>").arg(codePoint & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    if (codePoint == '\t') {
        const int size = tabSize > 0 ? tabSize : 8;
        // At column 10 with a tab size of 8 this is 6 blanks, up to column 16.
        return QString(expandTabs ? size - column % size : 1, QLatin1Char(' '));
    }
    // Tabs are dealt with above, as they fall in this range too. Escape, 0x1B, becomes 0x5B and
    // shows as "^[".
    if (codePoint < 0x20)
        return QStringLiteral("^") + QChar(char16_t(codePoint + 0x40));
    if (codePoint == 0x7F)
        return QStringLiteral("^?");
    switch (QChar::category(codePoint)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return QStringLiteral("<U+%1>").arg(uint(codePoint), 4, 16, QLatin1Char('0')).toUpper();
    default:
        return QString::fromUcs4(&codePoint, 1);
    }
}

// Columns a cell takes: combining marks draw over the character before them.
int CellWidth(const QString& cell, char32_t codePoint) {
    if (cell.size() <= 2 && QChar::isMark(codePoint) &&
        QChar::category(codePoint) != QChar::Mark_SpacingCombining)
        return 0;
    // A surrogate pair is two units but one character, so one column; "^[" is also two units and
    // takes two.
    return cell.size() == 2 && cell.at(0).isHighSurrogate() ? 1 : int(cell.size());
}

} // namespace

TShownLine ShowTextLine(const QByteArray& bytes, bool expandTabs, int tabSize) {
    TShownLine shown;
    shown.Columns.reserve(bytes.size() + 1);
    const QString text = FileNameFromBytes(bytes);
    int column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        char32_t codePoint = unit.unicode();
        // FileNameFromBytes keeps each byte that is not UTF-8 as a lone low surrogate.
        const bool escaped = unit.isLowSurrogate();
        // The length of the character in UTF-8, so that Columns gets one entry for each byte of
        // the line: 2 for U+00E9, 3 for U+20AC.
        int byteCount = escaped || codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
        if (unit.isHighSurrogate() && i + 1 < text.size()) {
            codePoint = QChar::surrogateToUcs4(unit, text.at(++i));
            byteCount = 4;
        }
        const QString cell = ShownCell(codePoint, escaped, column, expandTabs, tabSize);
        // Entered before column moves on, as each byte holds its character's start: byte 0x01 and
        // then "B" give "^AB" with columns 0, 2, 3.
        shown.Columns.insert(shown.Columns.end(), byteCount, column);
        shown.Text += cell;
        column += CellWidth(cell, codePoint);
    }
    // The entry for the line's end, which Width() returns; an empty line has just this one, 0.
    shown.Columns.push_back(column);
    return shown;
}
