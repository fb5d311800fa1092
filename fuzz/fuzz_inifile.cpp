// libFuzzer target: arbitrary bytes parsed as a settings file, one key written, the text checked.
// SPDX-License-Identifier: MIT
#include "settings/IniDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Names the seeds hold, so that both a key in place and a new key or section are reached.
const char* const SectionNames[] = {"Clock", "clock", " File Browser ", "New Section"};
const char* const KeyNames[] = {"Style", "style", "AlarmMessage", "NewKey"};

void Check(bool condition) {
    if (!condition)
        std::abort();
}

QList<QByteArray> LineTexts(const TIniDocument& document) {
    QList<QByteArray> texts;
    for (const TIniLine& line : document.Lines())
        texts.append(line.Text);
    return texts;
}

// Between the longest common start and end of the two texts, the new text may hold only the
// written key's line, replacing one old line or inserted with, for a new section, its header and
// a blank line before it.
void CheckOnlyKeyLineChanged(const QList<QByteArray>& before, const QList<QByteArray>& after,
                             const QString& section, const QString& key) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QList<QByteArray> removed = before.mid(head, before.size() - head - tail);
    const QList<QByteArray> added = after.mid(head, after.size() - head - tail);
    if (removed.isEmpty() && added.isEmpty())
        return;
    Check(removed.size() <= 1 && !added.isEmpty() && added.size() <= 3);
    Check(added.last().startsWith(key.trimmed().toUtf8() + '='));
    if (added.size() >= 2) {
        Check(removed.isEmpty());
        Check(added[added.size() - 2] == '[' + section.trimmed().toUtf8() + ']');
    }
    if (added.size() == 3)
        Check(added[0].isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TIniDocument original = TIniDocument::Parse(bytes);
    Check(original.Serialise() == bytes);

    const QString section = QString::fromLatin1(SectionNames[size % 4]);
    const QString key = QString::fromLatin1(KeyNames[(size / 4) % 4]);
    // The value is the input's last bytes, line breaks and quotes included.
    const QString value = QString::fromLatin1(bytes.right(12));
    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');

    // Every other key of the written section and of one more reads the same afterwards.
    const QString other = QString::fromLatin1(SectionNames[(size + 1) % 4]);
    QList<std::pair<QString, QString>> otherKeys;
    for (const QString& name : {section, other}) {
        for (const QString& otherKey : original.Keys(name)) {
            const bool writtenKey =
                name.trimmed().compare(section.trimmed(), Qt::CaseInsensitive) == 0 &&
                otherKey.compare(key, Qt::CaseInsensitive) == 0;
            if (!writtenKey)
                otherKeys.append({name, otherKey});
        }
    }

    TIniDocument edited = original;
    edited.SetValue(section, key, value);
    const QByteArray written = edited.Serialise();
    const TIniDocument reread = TIniDocument::Parse(written);
    Check(reread.Value(section, key) == expected);
    for (const auto& [name, otherKey] : otherKeys)
        Check(reread.Value(name, otherKey) == original.Value(name, otherKey));
    CheckOnlyKeyLineChanged(LineTexts(original), LineTexts(reread), section, key);

    // A second write of the same value changes nothing.
    TIniDocument again = reread;
    again.SetValue(section, key, value);
    Check(again.Serialise() == written);

    // A file name's bytes, control bytes and backslashes among them, come back as they went, on
    // one line.
    const QByteArray name = bytes.right(12);
    TIniDocument named = original;
    named.SetValueBytes(section, key, name);
    const TIniDocument namedReread = TIniDocument::Parse(named.Serialise());
    Check(namedReread.ValueBytes(section, key) == name);
    CheckOnlyKeyLineChanged(LineTexts(original), LineTexts(namedReread), section, key);

    TIniDocument removed = reread;
    removed.RemoveKey(section, key);
    Check(!removed.Value(section, key));
    removed.RemoveSection(other);
    Check(!removed.HasSection(other));
    Check(TIniDocument::Parse(removed.Serialise()).Serialise() == removed.Serialise());
    return 0;
}
