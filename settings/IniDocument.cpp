// The text of a profile (INI) file held line by line: parsing, lookups, edits and the bytes again.
// SPDX-License-Identifier: MIT
#include "settings/IniDocument.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Blanks and quotes are ASCII, so trimming the bytes trims the text in any encoding.
template <typename TText> TText Trimmed(const TText& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QByteArray Unquoted(const QByteArray& text) {
    if (text.size() >= 2 && text.front() == text.back() &&
        (text.front() == '"' || text.front() == '\''))
        return text.mid(1, text.size() - 2);
    return text;
}

QString Decoded(const QByteArray& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; }))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Classified by its bytes, so that a byte-order mark or a stray byte that is not UTF-8 elsewhere
// on the line cannot hide a header or a key. A NUL ends what is read of the line.
void Classify(TIniLine& line) {
    const qsizetype nul = line.Text.indexOf('\0');
    QByteArray text = nul < 0 ? line.Text : line.Text.left(nul);
    if (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 3);
    text = Trimmed(text);
    if (text.isEmpty() || text.front() == ';' || text.front() == '#') {
        line.Kind = lkFiller;
    } else if (text.front() == '[') {
        const qsizetype close = text.indexOf(']');
        line.Kind = close > 0 ? lkSection : lkOther;
        if (close > 0)
            line.Name = Decoded(Trimmed(text.mid(1, close - 1)));
    } else if (const qsizetype equals = text.indexOf('='); equals > 0) {
        line.Kind = lkKey;
        line.Name = Decoded(Trimmed(text.left(equals)));
        const QByteArray value = Trimmed(text.mid(equals + 1));
        line.RawValue = Unquoted(value);
        line.SingleQuoted = value.size() >= 2 && value.front() == '\'' && value.back() == '\'';
        line.Value = Decoded(line.RawValue);
    } else {
        line.Kind = lkOther;
    }
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A NUL would end the value on reading, as a line break would end the line.
QByteArray OnOneLine(QByteArray value) {
    for (char& c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return value;
}

// A value that reading would change is put inside quotes, which reading then takes off again.
QByteArray WrittenValue(const QByteArray& value) {
    const bool readsBack = Trimmed(value) == value && Unquoted(value) == value;
    return readsBack ? value : '"' + value + '"';
}

bool IsControl(char c) {
    return (c >= 0 && c < ' ') || c == 0x7f;
}

// Bytes with a control byte among them go inside single quotes, which no other value of ours is
// written in, with each control byte and each backslash as \xHH; others are written as text is.
QByteArray WrittenBytes(const QByteArray& value) {
    if (std::none_of(value.begin(), value.end(), IsControl))
        return WrittenValue(value);
    QByteArray written = "'";
    for (const char c : value) {
        if (IsControl(c) || c == '\\') {
            static constexpr char Digits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            written.append("\\x").append(Digits[byte >> 4]).append(Digits[byte & 15]);
        } else {
            written.append(c);
        }
    }
    return written.append('\'');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The inverse inside single quotes; a backslash that starts no \xHH stays as it is.
QByteArray ReadBytes(const TIniLine& line) {
    if (!line.SingleQuoted)
        return line.RawValue;
    const QByteArray& text = line.RawValue;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int high = i + 3 < text.size() && text[i] == '\\' && text[i + 1] == 'x'
                             ? HexDigit(text[i + 2])
                             : -1;
        const int low = high < 0 ? -1 : HexDigit(text[i + 3]);
        if (low < 0) {
            bytes.append(text[i]);
            continue;
        }
        bytes.append(char(high * 16 + low));
        i += 3;
    }
    return bytes;
}

bool IsBlankLine(const TIniLine& line) {
    return std::all_of(line.Text.begin(), line.Text.end(),
                       [](char c) { return c == ' ' || c == '\t'; });
}

// A stray CR before a CR LF must not make every line we add end in a CR alone.
QByteArray MostUsedEnding(const QList<TIniLine>& lines) {
    // Each kind of line end with its count, in the order they first come.
    QList<std::pair<QByteArray, qsizetype>> counts;
    for (const TIniLine& line : lines) {
        if (line.Ending.isEmpty())
            continue;
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.first == line.Ending; });
        if (found == counts.end())
            counts.append({line.Ending, 1});
        else
            ++found->second;
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QByteArrayLiteral("\n") : most->first;
}

} // namespace

// A line ends at LF, CR LF or a CR alone, as Windows-style profile readers take them.
TIniDocument TIniDocument::Parse(const QByteArray& bytes) {
    TIniDocument document;
    qsizetype start = 0;
    while (start < bytes.size()) {
        TIniLine line;
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        line.Text = bytes.mid(start, end - start);
        if (end < bytes.size()) {
            const bool crlf =
                bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            line.Ending = crlf ? QByteArrayLiteral("\r\n") : bytes.mid(end, 1);
        }
        start = end + line.Ending.size();
        Classify(line);
        document.LineList.append(std::move(line));
    }
    document.Newline = MostUsedEnding(document.LineList);
    return document;
}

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

template <typename TVisit>
void TIniDocument::ForEachInSection(const QString& section, TBlocks blocks, TVisit visit) const {
    const QString name = Trimmed(section);
    bool inside = false;
    for (qsizetype index = 0; index < LineList.size(); ++index) {
        const TIniLine& line = LineList[index];
        if (line.Kind == lkSection) {
            if (inside && blocks == bkFirst)
                return;
            inside = SameName(line.Name, name);
        }
        if (inside)
            visit(index);
    }
}

std::optional<qsizetype> TIniDocument::FindKey(const QString& section, const QString& key) const {
    const QString name = Trimmed(key);
    std::optional<qsizetype> found;
    ForEachInSection(section, bkAll, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        if (!found && line.Kind == lkKey && SameName(line.Name, name))
            found = index;
    });
    return found;
}

std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const {
    if (const std::optional<qsizetype> index = FindKey(section, key))
        return LineList[*index].Value;
    return std::nullopt;
}

std::optional<QByteArray> TIniDocument::ValueBytes(const QString& section,
                                                   const QString& key) const {
    if (const std::optional<qsizetype> index = FindKey(section, key))
        return ReadBytes(LineList[*index]);
    return std::nullopt;
}

bool TIniDocument::HasSection(const QString& section) const {
    bool found = false;
    ForEachInSection(section, bkFirst, [&](qsizetype) { found = true; });
    return found;
}

QStringList TIniDocument::Keys(const QString& section) const {
    QStringList keys;
    ForEachInSection(section, bkAll, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        if (line.Kind == lkKey && !keys.contains(line.Name, Qt::CaseInsensitive))
            keys.append(line.Name);
    });
    return keys;
}

TIniLine TIniDocument::MakeLine(const QByteArray& text, qsizetype before) const {
    TIniLine line;
    line.Text = text;
    // A CR alone before an empty LF line would read back as one CR LF line end.
    const bool joins = Newline == "\r" && before < LineList.size() &&
                       LineList[before].Text.isEmpty() && LineList[before].Ending == "\n";
    line.Ending = joins ? QByteArrayLiteral("\r\n") : Newline;
    Classify(line);
    return line;
}

void TIniDocument::EndLastLine() {
    if (!LineList.isEmpty() && LineList.last().Ending.isEmpty())
        LineList.last().Ending = Newline;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray oneLine = OnOneLine(value.toUtf8());
    const QString text = Decoded(oneLine);
    SetLine(section, key, WrittenValue(oneLine),
            [&](const TIniLine& line) { return line.Value == text; });
}

void TIniDocument::SetValueBytes(const QString& section, const QString& key,
                                 const QByteArray& value) {
    SetLine(section, key, WrittenBytes(value),
            [&](const TIniLine& line) { return ReadBytes(line) == value; });
}

template <typename TSame>
void TIniDocument::SetLine(const QString& section, const QString& key, const QByteArray& written,
                           TSame same) {
    if (!IsValidSectionName(section) || !IsValidKeyName(key))
        return;
    const QByteArray keyLine = Trimmed(key).toUtf8() + '=' + written;
    if (const std::optional<qsizetype> index = FindKey(section, key)) {
        TIniLine& line = LineList[*index];
        if (!same(line)) {
            const QByteArray ending = line.Ending;
            line = MakeLine(keyLine, *index + 1);
            line.Ending = ending;
        }
        return;
    }
    std::optional<qsizetype> bodyEnd;
    ForEachInSection(section, bkFirst, [&](qsizetype index) {
        if (LineList[index].Kind != lkFiller)
            bodyEnd = index;
    });
    if (bodyEnd) {
        // Only a last line lacks a line end.
        if (*bodyEnd == LineList.size() - 1)
            EndLastLine();
        InsertLine(*bodyEnd + 1, keyLine);
        return;
    }
    EndLastLine();
    if (!LineList.isEmpty() && !IsBlankLine(LineList.last()))
        InsertLine(LineList.size(), {});
    InsertLine(LineList.size(), '[' + Trimmed(section).toUtf8() + ']');
    InsertLine(LineList.size(), keyLine);
}

void TIniDocument::InsertLine(qsizetype at, const QByteArray& text) {
    // A reader that splits at LF would read our line as the end of one that ends in a CR alone.
    if (at > 0 && LineList[at - 1].Ending == "\r" && Newline.contains('\n'))
        LineList[at - 1].Ending = QByteArrayLiteral("\r\n");
    LineList.insert(at, MakeLine(text, at));
}

void TIniDocument::RemoveKey(const QString& section, const QString& key) {
    const QString name = Trimmed(key);
    QList<bool> removed(LineList.size(), false);
    ForEachInSection(section, bkAll, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        removed[index] = line.Kind == lkKey && SameName(line.Name, name);
    });
    RemoveLines(removed);
}

void TIniDocument::RemoveSection(const QString& section) {
    // Each block as its header and its last body line.
    QList<std::pair<qsizetype, qsizetype>> blocks;
    ForEachInSection(section, bkAll, [&](qsizetype index) {
        const TIniLine& line = LineList[index];
        if (line.Kind == lkSection)
            blocks.append({index, index});
        else if (line.Kind != lkFiller)
            blocks.last().second = index;
    });
    QList<bool> removed(LineList.size(), false);
    for (const auto& [first, last] : blocks)
        std::fill(removed.begin() + first, removed.begin() + last + 1, true);
    RemoveLines(removed);
}

void TIniDocument::RemoveLines(const QList<bool>& removed) {
    QList<TIniLine> kept;
    kept.reserve(LineList.size());
    for (qsizetype index = 0; index < LineList.size(); ++index) {
        if (!removed[index])
            kept.append(std::move(LineList[index]));
    }
    LineList = std::move(kept);
}

bool TIniDocument::IsValidKeyName(const QString& key) {
    const QString name = Trimmed(key);
    return !name.isEmpty() && name.front() != u';' && name.front() != u'#' &&
           !name.contains(u'=') && !name.contains(u'[') && !name.contains(u'\r') &&
           !name.contains(u'\n') && !name.contains(u'\0');
}

bool TIniDocument::IsValidSectionName(const QString& section) {
    const QString name = Trimmed(section);
    return !name.isEmpty() && !name.contains(u']') && !name.contains(u'\r') &&
           !name.contains(u'\n') && !name.contains(u'\0');
}
