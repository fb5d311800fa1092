// A file read as lines of text a few blocks at a time, and a line's bytes shown as readable text.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <list>
#include <vector>

enum TTextOpenResult { toOpened, toNotRegular, toFailed };

// Lines end after a line feed. A line longer than LineBreakWidth is broken where the rule can be
// decided from the bytes nearby alone: at each multiple of LineBreakWidth (moved past the rest of
// a UTF-8 sequence) that has no line feed in the LineBreakWidth bytes before it. So any line start
// is found by reading a few kilobytes around it, and no line is longer than 2 * LineBreakWidth + 3
// bytes: a file of any size shows any screen without being read further.
class TTextFile {
public:
    static constexpr qint64 LineBreakWidth = 1024;

    TTextFile() = default;
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // Opens without blocking and checks the kind on the open descriptor, so a FIFO, a socket or a
    // device is never read or waited on: they give toNotRegular and stay closed. toFailed leaves
    // the errno in Error().
    TTextOpenResult Open(const QString& fileName);
    void Close();
    bool IsOpen() const { return Descriptor >= 0; }
    int Error() const { return FError; }
    // As it was when opened.
    qint64 Size() const { return FSize; }

    // The start of the line holding offset; offset is clamped to the file.
    qint64 LineAt(qint64 offset) const;
    // The start of the line after the one at start; Size() after the last line.
    qint64 NextLine(qint64 start) const;
    // The start of the line before the one at start; 0 for the first line.
    qint64 PreviousLine(qint64 start) const;
    // The line at start without its line feed and a carriage return before it.
    QByteArray Line(qint64 start) const;
    // Up to length bytes from offset; shorter at the end of the file or when a read fails.
    QByteArray Read(qint64 offset, qint64 length) const;

    // Bytes read from the file since it was opened.
    qint64 BytesRead() const { return FBytesRead; }

private:
    static constexpr qint64 BlockSize = 16 * 1024;
    static constexpr std::size_t CachedBlocks = 16;

    struct TBlock {
        qint64 Offset;
        QByteArray Data;
    };

    const QByteArray& Block(qint64 offset) const;
    std::vector<qint64> LineStarts(qint64 first, qint64 last) const;

    int Descriptor = -1;
    int FError = 0;
    qint64 FSize = 0;
    // The most recently used block first.
    mutable std::list<TBlock> Blocks;
    mutable qint64 FBytesRead = 0;
};

// A line as shown: each byte's column, so positions on the screen map back to the file.
struct TShownLine {
    QString Text;
    // The column at which each byte's character starts, and one more entry for the line's end.
    // The bytes of one character share its column.
    std::vector<int> Columns;
    int Width() const { return Columns.empty() ? 0 : Columns.back(); }
    // The first byte whose character reaches past column; the line's length past its end.
    qsizetype ByteAtColumn(int column) const;
};

// UTF-8 text with what is not text made readable: control bytes as "^@" to "^_" and "^?", bytes
// that are not UTF-8 as "<XX>", invisible format characters, separators and code points no font
// draws (private or unassigned) as "<U+XXXX>". A tab moves to the next multiple of tabSize when
// tabs are expanded, and is one blank otherwise.
TShownLine ShowTextLine(const QByteArray& bytes, bool expandTabs, int tabSize);
