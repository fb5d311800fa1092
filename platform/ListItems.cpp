// Items of lists and number texts.
// SPDX-License-Identifier: MIT
#include "platform/ListItems.h"

namespace {

// The magnitude as unsigned, so that the most negative value has digits too.
QString AbsoluteDigits(qint64 value) {
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : quint64(value);
    return QString::number(magnitude);
}

} // namespace

QString GetListItem(const QString& list, std::uint8_t index, const QString& defaultValue) {
    QString result;
    bool inQuotes = false;
    bool inItem = false;
    int counter = 0;
    // The counter is wider than index, so at index 255 it can reach 256 and end the loop instead
    // of wrapping.
    for (qsizetype position = 0; position < list.size() && counter <= index; ++position) {
        const QChar c = list[position];
        // A quote neither starts nor ends an item, so an empty pair between commas is not counted:
        // item 2 of a,"",b is b.
        if (c == u'"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (!inQuotes && (c == u' ' || c == u',')) {
            inItem = false;
            continue;
        }
        if (!inItem) {
            ++counter;
            inItem = true;
        }
        if (counter == index)
            result += c;
    }
    return result.isEmpty() ? defaultValue : result;
}

QString IntToThousands(qint64 value) {
    QString digits = AbsoluteDigits(value);
    // 1234567 gets its commas at 4 and then at 1; stopping before 0 keeps 123 from becoming
    // ",123".
    for (qsizetype p = digits.size() - 3; p > 0; p -= 3)
        digits.insert(p, u',');
    return value < 0 ? u'-' + digits : digits;
}

QString IntToZeroPadded(qint64 value, std::uint8_t width) {
    // Padding never truncates, so 1234 with width 2 stays 1234.
    QString digits = AbsoluteDigits(value).rightJustified(width, u'0');
    if (value < 0)
        digits[0] = u'-';
    return digits;
}
