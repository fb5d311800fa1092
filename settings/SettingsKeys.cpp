// The makers of settings keys for flags, texts, file names, lists and fonts.
// SPDX-License-Identifier: MIT
#include "settings/SettingsKeys.h"

#include "platform/Utils.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Builds the reader and writer closures that a settings table later runs against an INI file. A
// maker only packs a name and two closures; file access happens when the table calls them with the
// section, the key and the value. The closures therefore own copies of whatever they need. These
// makers work on a bare bool, QString or TFont, and PartKey in the header ties them to a field of
// a larger settings type.
constexpr TFontStyles StoredStyles = fsBold | fsItalic | fsUnderline;

} // namespace

TSettingsKey<bool> FlagKey(QString name, std::optional<bool> fallback) {
    return {
        std::move(name),
        [fallback](const TIniFile& file, const QString& section, const QString& key, bool& value) {
            // Without a fallback the value's own content at the time of reading is the default,
            // not its content when the key was made.
            value = file.ReadBool(section, key, fallback.value_or(value));
        },
        [](TIniFile& file, const QString& section, const QString& key, const bool& value) {
            file.WriteBool(section, key, value);
        }};
}

namespace {

using TReadText = QString (TIniFile::*)(const QString&, const QString&, const QString&) const;
using TWriteText = void (TIniFile::*)(const QString&, const QString&, const QString&);

// Text that keeps the current value when missing, through the file's pair of calls given.
TSettingsKey<QString> StringKey(QString name, TReadText read, TWriteText write) {
    // The two member pointers must belong together, since what one writes the other has to read
    // back. The value is passed as the default, which is how a missing key keeps it.
    return {std::move(name),
            [read](const TIniFile& file, const QString& section, const QString& key,
                   QString& value) { value = (file.*read)(section, key, value); },
            [write](TIniFile& file, const QString& section, const QString& key,
                    const QString& value) { (file.*write)(section, key, value); }};
}

} // namespace

TSettingsKey<QString> TextKey(QString name) {
    return StringKey(std::move(name), &TIniFile::ReadString, &TIniFile::WriteString);
}

TSettingsKey<QString> FileNameKey(QString name) {
    return StringKey(std::move(name), &TIniFile::ReadFileName, &TIniFile::WriteFileName);
}

std::int32_t ListNumber(const QString& list, std::uint8_t index, std::int32_t current) {
    // The current number travels as text so that present and missing items share one conversion:
    // for "10,20", item 2 gives 20, and item 3 with a current value of 7 gives 7.
    return TextToInt(GetListItem(list, index, QString::number(current)));
}

QString NumberList(std::initializer_list<std::int32_t> items) {
    QStringList texts;
    for (std::int32_t item : items)
        texts.append(QString::number(item));
    return texts.join(u',');
}

std::vector<TSettingsKey<TFont>> FontKeys(const QString& prefix, TFontRule rule) {
    // Copied into locals so that the closures capture them by value; they outlive this call and
    // its rule.
    const std::optional<TNumberRange> range = rule.Size;
    const TFontStyles defaultStyle = rule.DefaultStyle;
    return {
        {prefix + u"FontName"_s,
         [](const TIniFile& file, const QString& section, const QString& key, TFont& font) {
             font.Name = file.ReadString(section, key, font.Name);
         },
         [](TIniFile& file, const QString& section, const QString& key, const TFont& font) {
             file.WriteString(section, key, font.Name);
         }},
        {prefix + u"FontSize"_s,
         [range](const TIniFile& file, const QString& section, const QString& key, TFont& font) {
             // The range applies to the fallback too: a missing size with a current one of 4 and a
             // range of 6 to 72 gives 6.
             std::int32_t size = file.ReadInteger(section, key, font.Size());
             if (range)
                 size = std::clamp(size, range->Min, range->Max);
             font.SetSize(size);
         },
         [](TIniFile& file, const QString& section, const QString& key, const TFont& font) {
             file.WriteInteger(section, key, font.Size());
         }},
        {prefix + u"FontStyle"_s,
         [defaultStyle](const TIniFile& file, const QString& section, const QString& key,
                        TFont& font) {
             // The mask drops any other bit found in the file, and applies to the default style as
             // well. Of a stored 13, which is 8 + 4 + 1, only 5 remains.
             font.Style = static_cast<TFontStyles>(file.ReadInteger(
                              section, key, static_cast<std::int32_t>(defaultStyle))) &
                          StoredStyles;
         },
         [](TIniFile& file, const QString& section, const QString& key, const TFont& font) {
             file.WriteInteger(section, key, static_cast<std::int32_t>(font.Style & StoredStyles));
         }},
    };
}
