// The text of a profile (INI) file held line by line: parsing, lookups, edits and the bytes again.
#include "common/IniDocument.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

// Only space and tab count as blank, so a stray CR inside a line stays part of its text.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The second loop stops at begin, so a text of blanks alone gives an empty string rather than a
// negative length.
QString Trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Takes off one pair of quotes at most: ""a"" becomes "a" with its inner quotes kept. The size
// check stops a lone quote from serving as both the opening and the closing one.
QString Unquoted(const QString& text) {
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return text.mid(1, text.size() - 2);
    return text;
}

QString Decoded(const QByteArray& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; }))
        return QString::fromLatin1(bytes);
    // The decoder also drops a byte-order mark at the start of a line, which in practice is the
    // start of the file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily, when its result is converted to a QString, so hasError() means
    // something only after this assignment. Stateless makes a sequence cut off at the end of the
    // line count as an error.
    QString text = utf8(bytes);
    // One invalid sequence turns the whole line to Latin-1, but not its neighbours, so a file of
    // mixed encodings still reads line by line.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Derives Kind, Name and Value from Text. It does not reset Name or Value, so it expects a freshly
// made line.
void Classify(TIniLine& line) {
    const QString text = Trimmed(Decoded(line.Text));
    if (text.isEmpty() || text.front() == u';' || text.front() == u'#') {
        line.Kind = lkFiller;
    } else if (text.front() == u'[') {
        const qsizetype close = text.indexOf(u']');
        // A header without "]" becomes lkOther and so does not end the section above it.
        line.Kind = close > 0 ? lkSection : lkOther;
        if (close > 0)
            line.Name = Trimmed(text.mid(1, close - 1));
    } else if (const qsizetype equals = text.indexOf(u'='); equals > 0) {
        // The first "=" splits the line, so "a = b=c" gives the name "a" and the value "b=c". A
        // line starting with "=" has no name and falls to lkOther.
        line.Kind = lkKey;
        line.Name = Trimmed(text.left(equals));
        // Blanks are trimmed before the quotes come off, so blanks inside the quotes survive as
        // part of the value.
        line.Value = Unquoted(Trimmed(text.mid(equals + 1)));
    } else {
        line.Kind = lkOther;
    }
}

// Does not trim; callers pass names that have been through Trimmed already.
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString OnOneLine(QString value) {
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// A value that reading would change is put inside quotes, which reading then takes off again.
QString WrittenValue(const QString& value) {
    // Asks the reader's own two steps whether they would alter the value. A value with a leading
    // blank or with enclosing quotes fails and gets an extra pair; a single quote character passes
    // and is written bare.
    const bool readsBack = Trimmed(value) == value && Unquoted(value) == value;
    return readsBack ? value : u'"' + value + u'"';
}

// Stricter than lkFiller, which also covers comments: a comment as last line still gets a blank
// line between it and a new section.
bool IsBlankLine(const TIniLine& line) {
    return std::all_of(line.Text.begin(), line.Text.end(),
                       [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

TIniDocument TIniDocument::Parse(const QByteArray& bytes) {
    TIniDocument document;
    bool newlineKnown = false;
    qsizetype start = 0;
    // A text that ends with a line end yields no extra empty line, and an empty text yields no
    // lines.
    while (start < bytes.size()) {
        TIniLine line;
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            line.Text = bytes.mid(start);
            start = bytes.size();
        } else {
            // When end equals start the line is empty and the byte before it is not its own, or
            // does not exist at all. For "a=1\r\n" end is 4 and the text kept is the first 3
            // bytes.
            const bool crlf = end > start && bytes[end - 1] == '\r';
            line.Text = bytes.mid(start, end - start - (crlf ? 1 : 0));
            line.Ending = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
            // The first line end found becomes the one for new lines; later ones of another kind
            // do not change it.
            if (!std::exchange(newlineKnown, true))
                document.Newline = line.Ending;
            start = end + 1;
        }
        Classify(line);
        document.LineList.append(std::move(line));
    }
    return document;
}

// Every byte that Parse read is in either Text or Ending, so an unedited document comes back byte
// for byte.
QByteArray TIniDocument::Serialise() const {
    QByteArray bytes;
    qsizetype size = 0;
    for (const TIniLine& line : LineList)
        size += line.Text.size() + line.Ending.size();
    bytes.reserve(size);
    for (const TIniLine& line : LineList)
        bytes.append(line.Text).append(line.Ending);
    return bytes;
}

// Any header switches inside on or off by its name, which is how several blocks of one section are
// all visited. The visitor must not insert or remove lines, as the loop runs on live indexes; the
// editing methods collect indexes first and change the list afterwards.
template <typename TVisit>
void TIniDocument::ForEachInSection(const QString& section, TVisit visit) const {
    const QString name = Trimmed(section);
    bool inside = false;
    for (qsizetype index = 0; index < LineList.size(); ++index) {
        const TIniLine& line = LineList[index];
        if (line.Kind == lkSection)
            inside = SameName(line.Name, name);
        if (inside)
            visit(index);
    }
}

std::optional<qsizetype> TIniDocument::FindKey(const QString& section, const QString& key) const {
    const QString name = Trimmed(key);
    std::optional<qsizetype> found;
    ForEachInSection(section, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        // The walk cannot stop early, so !found is what keeps the first match.
        if (!found && line.Kind == lkKey && SameName(line.Name, name))
            found = index;
    });
    return found;
}

// A key with nothing after its "=" gives an empty string; a missing key gives nullopt.
std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const {
    if (const std::optional<qsizetype> index = FindKey(section, key))
        return LineList[*index].Value;
    return std::nullopt;
}

// The header itself is visited, so a section without keys exists too.
bool TIniDocument::HasSection(const QString& section) const {
    bool found = false;
    ForEachInSection(section, [&](qsizetype) { found = true; });
    return found;
}

QStringList TIniDocument::Keys(const QString& section) const {
    QStringList keys;
    ForEachInSection(section, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        if (line.Kind == lkKey && !keys.contains(line.Name, Qt::CaseInsensitive))
            keys.append(line.Name);
    });
    return keys;
}

// Classifying the new text as if it had been read keeps Name and Value in step with what a later
// Parse would give.
TIniLine TIniDocument::MakeLine(const QString& text) const {
    TIniLine line;
    line.Text = text.toUtf8();
    line.Ending = Newline;
    Classify(line);
    return line;
}

void TIniDocument::EndLastLine() {
    if (LineList.isEmpty() || !LineList.last().Ending.isEmpty())
        return;
    TIniLine& line = LineList.last();
    // A CR at the end of the text would otherwise read back as part of a CR LF line end.
    line.Ending = line.Text.endsWith('\r') ? QByteArrayLiteral("\r\n") : Newline;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    if (!IsValidSectionName(section) || !IsValidKeyName(key))
        return;
    const QString oneLine = OnOneLine(value);
    const QString keyLine = Trimmed(key) + u'=' + WrittenValue(oneLine);
    if (const std::optional<qsizetype> index = FindKey(section, key)) {
        TIniLine& line = LineList[*index];
        // Compares the values as read, so a line that differs merely in quoting or spacing is left
        // alone.
        if (line.Value != oneLine) {
            // MakeLine gives the document's line end; the line keeps its own instead, even the
            // empty one of a last line.
            const QByteArray ending = line.Ending;
            line = MakeLine(keyLine);
            line.Ending = ending;
        }
        return;
    }
    // Ends on the last non-filler line of the last block; the header counts, so it is empty only
    // when the section is missing. With "[a]", "k=1", a blank line and "[b]" it is 1, and the new
    // key goes in at 2, before the blank line.
    std::optional<qsizetype> bodyEnd;
    ForEachInSection(section, [&](qsizetype index) {
        if (LineList[index].Kind != lkFiller)
            bodyEnd = index;
    });
    if (bodyEnd) {
        // Only a last line lacks a line end.
        if (*bodyEnd == LineList.size() - 1)
            EndLastLine();
        LineList.insert(*bodyEnd + 1, MakeLine(keyLine));
        return;
    }
    // Without a line end here, the new header would run on from the old last line.
    EndLastLine();
    if (!LineList.isEmpty() && !IsBlankLine(LineList.last()))
        LineList.append(MakeLine(QString()));
    LineList.append(MakeLine(u'[' + Trimmed(section) + u']'));
    LineList.append(MakeLine(keyLine));
}

void TIniDocument::RemoveKey(const QString& section, const QString& key) {
    const QString name = Trimmed(key);
    // One flag for each line, so the list is not changed while it is being walked.
    QList<bool> removed(LineList.size(), false);
    ForEachInSection(section, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        removed[index] = line.Kind == lkKey && SameName(line.Name, name);
    });
    RemoveLines(removed);
}

void TIniDocument::RemoveSection(const QString& section) {
    // Each block as its header and its last body line.
    QList<std::pair<qsizetype, qsizetype>> blocks;
    // The first line visited of any block is its header, so blocks.last() exists by the time a
    // body line arrives. Trailing comments stay in the document, as they belong to what follows.
    ForEachInSection(section, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        if (line.Kind == lkSection)
            blocks.append({index, index});
        else if (line.Kind != lkFiller)
            blocks.last().second = index;
    });
    QList<bool> removed(LineList.size(), false);
    // last is inclusive, hence the + 1.
    for (const auto& [first, last] : blocks)
        std::fill(removed.begin() + first, removed.begin() + last + 1, true);
    RemoveLines(removed);
}

// Needs exactly one flag for each line of LineList.
void TIniDocument::RemoveLines(const QList<bool>& removed) {
    QList<TIniLine> kept;
    kept.reserve(LineList.size());
    for (qsizetype index = 0; index < LineList.size(); ++index) {
        if (!removed[index])
            kept.append(std::move(LineList[index]));
    }
    LineList = std::move(kept);
}

// The comment and "[" checks mirror Classify, which would read such a line as something other than
// this key.
bool TIniDocument::IsValidKeyName(const QString& key) {
    const QString name = Trimmed(key);
    return !name.isEmpty() && name.front() != u';' && name.front() != u'#' &&
           !name.contains(u'=') && !name.contains(u'[') && !name.contains(u'\r') &&
           !name.contains(u'\n');
}

// "[" is allowed, since reading looks for the first "]": "[a[b]" gives back "a[b".
bool TIniDocument::IsValidSectionName(const QString& section) {
    const QString name = Trimmed(section);
    return !name.isEmpty() && !name.contains(u']') && !name.contains(u'\r') &&
           !name.contains(u'\n');
}
