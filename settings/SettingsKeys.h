// Tables of settings keys: how each key of a section is read into a settings value and written
// from it, and makers for the kinds of key the settings file holds.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"
#include "settings/IniFile.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// One key of a section: how it is read into TSettings and written from it. Keys without a
// writer are only read.
template <typename TSettings> struct TSettingsKey {
    QString Name;
    std::function<void(const TIniFile&, const QString& section, const QString& key, TSettings&)>
        Read;
    std::function<void(TIniFile&, const QString& section, const QString& key, const TSettings&)>
        Write;
};

// The keys of one section, read and written in the order given.
template <typename TSettings> class TSettingsKeys {
public:
    using TKey = TSettingsKey<TSettings>;

    // One key, or a run of them such as a font's, as the table lists it.
    class TEntry {
    public:
        TEntry(TKey key)
            : Keys{std::move(key)} {}
        TEntry(std::vector<TKey> keys)
            : Keys(std::move(keys)) {}

    private:
        friend class TSettingsKeys;
        std::vector<TKey> Keys;
    };

    TSettingsKeys(QString section, std::initializer_list<TEntry> entries)
        : Section(std::move(section)) {
        for (const TEntry& entry : entries)
            Keys.insert(Keys.end(), entry.Keys.begin(), entry.Keys.end());
    }

    void Read(const TIniFile& file, TSettings& settings) const {
        for (const TKey& key : Keys)
            key.Read(file, Section, key.Name, settings);
    }
    void Write(TIniFile& file, const TSettings& settings) const {
        for (const TKey& key : Keys)
            if (key.Write)
                key.Write(file, Section, key.Name, settings);
    }

private:
    QString Section;
    std::vector<TKey> Keys;
};

template <typename TSettings> TSettingsKey<TSettings> ReadOnlyKey(TSettingsKey<TSettings> key) {
    key.Write = {};
    return key;
}

// A key of a part of the settings, such as one of its fields, as a key of the whole.
template <typename TSettings, typename TPart>
TSettingsKey<TSettings> PartKey(TSettingsKey<TPart> key, TPart TSettings::*part) {
    TSettingsKey<TSettings> whole{std::move(key.Name), {}, {}};
    whole.Read = [read = std::move(key.Read), part](const TIniFile& file, const QString& section,
                                                    const QString& name, TSettings& settings) {
        read(file, section, name, settings.*part);
    };
    if (key.Write)
        whole.Write = [write = std::move(key.Write), part](TIniFile& file, const QString& section,
                                                           const QString& name,
                                                           const TSettings& settings) {
            write(file, section, name, settings.*part);
        };
    return whole;
}

// "1" or "0"; a missing key or one that is not a number gives the fallback, or keeps the
// current value when there is none.
TSettingsKey<bool> FlagKey(QString name, std::optional<bool> fallback);
// Text keeps the current value when missing.
TSettingsKey<QString> TextKey(QString name);
// File names keep the bytes of their values, so a name that is not UTF-8 survives every save.
// A missing one keeps the current name.
TSettingsKey<QString> FileNameKey(QString name);

template <typename TSettings>
TSettingsKey<TSettings> FlagKey(QString name, bool TSettings::*field,
                                std::optional<bool> fallback) {
    return PartKey(FlagKey(std::move(name), fallback), field);
}
template <typename TSettings>
TSettingsKey<TSettings> TextKey(QString name, QString TSettings::*field) {
    return PartKey(TextKey(std::move(name)), field);
}
template <typename TSettings>
TSettingsKey<TSettings> FileNameKey(QString name, QString TSettings::*field) {
    return PartKey(FileNameKey(std::move(name)), field);
}

struct TNumberRange {
    std::int32_t Min;
    std::int32_t Max;
};

// A number that falls back on a fixed default; out of the range, when one is given, it keeps to
// the nearest end. The value read is then cast to the field's type.
template <typename TSettings, typename TNumber>
TSettingsKey<TSettings> NumberKey(QString name, TNumber TSettings::*field, std::int32_t fallback,
                                  std::optional<TNumberRange> range = std::nullopt) {
    return {
        std::move(name),
        [field, fallback, range](const TIniFile& file, const QString& section, const QString& key,
                                 TSettings& settings) {
            std::int32_t value = file.ReadInteger(section, key, fallback);
            if (range)
                value = std::clamp(value, range->Min, range->Max);
            settings.*field = static_cast<TNumber>(value);
        },
        [field](TIniFile& file, const QString& section, const QString& key,
                const TSettings& settings) { file.WriteInteger(section, key, settings.*field); }};
}

// Item index (from 1) of a comma list of numbers; a missing item gives current, an item that is
// not a number 0.
std::int32_t ListNumber(const QString& list, std::uint8_t index, std::int32_t current);
// The numbers parted by commas.
QString NumberList(std::initializer_list<std::int32_t> items);

// Fills the values from the comma list item by item; each item defaults to its value's current
// one, so a short list or a missing key leaves the remaining values as they are.
template <typename... TValue>
void ReadList(const TIniFile& file, const QString& section, const QString& key, TValue&... values) {
    const QString list = file.ReadString(section, key, QString());
    std::uint8_t index = 0;
    ((values = static_cast<TValue>(ListNumber(list, ++index, values))), ...);
}

// A comma list spread over several values. items names them in the settings given, for settings
// that are const and ones that are not, as a tuple of references or an array:
// [](auto& s) { return std::tie(s.Left, s.Top); } or [](auto& s) -> auto& { return s.Widths; }.
template <typename TSettings, typename TItems>
TSettingsKey<TSettings> ListKey(QString name, TItems items) {
    return {std::move(name),
            [items](const TIniFile& file, const QString& section, const QString& key,
                    TSettings& settings) {
                std::apply([&](auto&... values) { ReadList(file, section, key, values...); },
                           items(settings));
            },
            [items](TIniFile& file, const QString& section, const QString& key,
                    const TSettings& settings) {
                file.WriteString(section, key,
                                 std::apply([](auto... values) { return NumberList({values...}); },
                                            items(settings)));
            }};
}

// How a font's keys read: the name and size keep the current ones when missing, the size in
// points kept to the range when one is given; a missing style is the default style rather than
// the current one.
struct TFontRule {
    TFontStyles DefaultStyle = 0;
    std::optional<TNumberRange> Size;
};

// A font is three keys: the prefix with "FontName", "FontSize" and "FontStyle". Only bold,
// italic and underline are stored.
std::vector<TSettingsKey<TFont>> FontKeys(const QString& prefix, TFontRule rule);

template <typename TSettings>
std::vector<TSettingsKey<TSettings>> FontKeys(const QString& prefix, TFont TSettings::*field,
                                              TFontRule rule) {
    std::vector<TSettingsKey<TSettings>> keys;
    for (TSettingsKey<TFont>& key : FontKeys(prefix, rule))
        keys.push_back(PartKey(std::move(key), field));
    return keys;
}
