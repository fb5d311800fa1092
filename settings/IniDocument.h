// The text of a profile (INI) file held line by line: parsing, lookups, edits and the bytes again.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum TIniLineKind {
    lkFiller,  // blank or a comment (";" or "#")
    lkSection, // "[name]", anything after the "]" ignored
    lkKey,     // "name=value"
    lkOther    // a line we do not understand
};

struct TIniLine {
    QByteArray Text;   // the bytes of the line without its line end
    QByteArray Ending; // "\n", "\r\n", "\r", or empty on a last line without one
    TIniLineKind Kind = lkOther;
    QString Name; // of a section or key line, without surrounding blanks
    // Of a key line, up to a NUL, without surrounding blanks and one pair of enclosing double or
    // single quotes: the bytes, and the text they read as.
    QByteArray RawValue;
    QString Value;
    // The value stood in single quotes, the form names of files holding control bytes take.
    bool SingleQuoted = false;
};

// Lines that no edit touches keep their bytes exactly. A line ends at LF, CR LF or a CR alone.
// Lines are classified by their bytes; each name and value reads as UTF-8 when it is valid UTF-8,
// else as Latin-1; lines we write are UTF-8. Names compare without regard to case. A byte-order
// mark at the start of a line is skipped.
//
// The blocks of a section's name make the section: a key is read and changed where it first
// stands in them, a new key goes at the end of the first block's body. New lines take the line
// end that most lines of the file have (the first of those that tie); a line that ends in a CR
// alone before one of ours, in a file whose lines end in LF, gets its LF, so that a reader that
// splits lines at LF sees ours. A body runs from its header to its last line that is
// neither blank nor a comment; blank and comment lines after that belong to what follows. A new
// section goes at the end of the document after a blank line. Lines before the first header
// belong to no section and are never read or changed.
class TIniDocument {
public:
    static TIniDocument Parse(const QByteArray& bytes);
    QByteArray Serialise() const;

    // The first key of that name in the section. ValueBytes reads a value in single quotes as
    // SetValueBytes writes it.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    std::optional<QByteArray> ValueBytes(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // Each key name once, as first spelled, in the order of the file.
    QStringList Keys(const QString& section) const;

    // Changes the first key of that name, or adds it. An unchanged value leaves its line as it is.
    // Line breaks and NULs in the value become blanks; a value that would lose its outer blanks
    // or quotes on reading is written inside one more pair of quotes. Invalid names (see below)
    // change nothing.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // The same with the value's bytes, for names of files: bytes without a control byte (below
    // 0x20, and 0x7F) are written as they stand; with one, the value goes inside single quotes
    // with each control byte and each backslash as \xHH, so that every byte comes back.
    void SetValueBytes(const QString& section, const QString& key, const QByteArray& value);
    // Removes every key of that name in every block of the section.
    void RemoveKey(const QString& section, const QString& key);
    // Removes the header and body of every block of the section.
    void RemoveSection(const QString& section);

    // False for a key name that could not be read back as written: empty, holding "=", "[" or a
    // line break or a NUL, or starting with a comment character. Surrounding blanks do not count.
    static bool IsValidKeyName(const QString& key);
    // False for an empty section name and one holding "]", a line break or a NUL.
    static bool IsValidSectionName(const QString& section);

    const QList<TIniLine>& Lines() const { return LineList; }

private:
    enum TBlocks { bkFirst, bkAll };
    // Calls visit(index) for each line inside the section's first or every block, headers
    // included.
    template <typename TVisit>
    void ForEachInSection(const QString& section, TBlocks blocks, TVisit visit) const;
    std::optional<qsizetype> FindKey(const QString& section, const QString& key) const;
    // same(line) tells whether the key's line already holds the value.
    template <typename TSame>
    void SetLine(const QString& section, const QString& key, const QByteArray& written, TSame same);
    // A line of ours to go before the line at index before.
    TIniLine MakeLine(const QByteArray& text, qsizetype before) const;
    // Puts a line of ours before the line at index at.
    void InsertLine(qsizetype at, const QByteArray& text);
    // Gives a last line without a line end the document's one.
    void EndLastLine();
    void RemoveLines(const QList<bool>& removed);

    QList<TIniLine> LineList;
    QByteArray Newline = "\n";
};
