// The text of a profile (INI) file held line by line: parsing, lookups, edits and the bytes again.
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
    QByteArray Ending; // "\n", "\r\n", or empty on a last line without one
    TIniLineKind Kind = lkOther;
    QString Name;  // of a section or key line, without surrounding blanks
    QString Value; // of a key line, without surrounding blanks and one pair of enclosing quotes
};

// Lines that no edit touches keep their bytes exactly. Each line is read as UTF-8 when it is valid
// UTF-8, else as Latin-1; lines we write are UTF-8. Names compare without regard to case.
//
// A section's body runs from its header to its last line that is neither blank nor a comment;
// blank and comment lines after that belong to what follows. A new key goes at the end of the
// body of the section's last block, a new section at the end of the document after a blank line.
// Lines before the first header belong to no section and are never read or changed.
class TIniDocument {
public:
    static TIniDocument Parse(const QByteArray& bytes);
    QByteArray Serialise() const;

    // The first key of that name in any block of the section.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // Each key name once, as first spelled, in the order of the file.
    QStringList Keys(const QString& section) const;

    // Changes the first key of that name, or adds it. An unchanged value leaves its line as it is.
    // Line breaks in the value become blanks; a value that would lose its outer blanks or quotes
    // on reading is written inside one more pair of quotes. Invalid names (see below) change
    // nothing.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // Removes every key of that name in the section.
    void RemoveKey(const QString& section, const QString& key);
    // Removes the header and body of every block of the section.
    void RemoveSection(const QString& section);

    // False for a key name that could not be read back as written: empty, holding "=", "[" or a
    // line break, or starting with a comment character. Surrounding blanks do not count.
    static bool IsValidKeyName(const QString& key);
    // False for an empty section name and one holding "]" or a line break.
    static bool IsValidSectionName(const QString& section);

    const QList<TIniLine>& Lines() const { return LineList; }

private:
    // Calls visit(index) for each line inside a block of the section, headers included.
    template <typename TVisit> void ForEachInSection(const QString& section, TVisit visit) const;
    std::optional<qsizetype> FindKey(const QString& section, const QString& key) const;
    TIniLine MakeLine(const QString& text) const;
    // Gives a last line without a line end the document's one.
    void EndLastLine();
    void RemoveLines(const QList<bool>& removed);

    QList<TIniLine> LineList;
    QByteArray Newline = "\n";
};
