// libFuzzer target: arbitrary text through the settings list reader GetListItem and TextToInt.
// SPDX-License-Identifier: MIT
#include "platform/Utils.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Items never hold a quote, so this default tells a missing item apart from every real one.
const QString Missing = QStringLiteral("\"");

void CheckList(const QString& list, std::uint8_t fromData) {
    QString unquoted = list;
    unquoted.remove(u'"');
    for (const std::uint8_t index : {std::uint8_t(0), std::uint8_t(1), std::uint8_t(2),
                                     std::uint8_t(3), fromData, std::uint8_t(255)}) {
        const QString item = GetListItem(list, index, Missing);
        if (index == 0)
            Check(item == Missing);
        if (item == Missing)
            continue;
        // An item is a run of the list's characters with its quotes taken out.
        Check(!item.isEmpty() && !item.contains(u'"') && unquoted.contains(item));
        Check(GetListItem(list, index, QStringLiteral("x")) == item);
    }
    // Once an item is missing, so is every later one.
    bool missing = false;
    for (int index = 1; index <= 8; ++index) {
        const bool thisMissing = GetListItem(list, std::uint8_t(index), Missing) == Missing;
        Check(!missing || thisMissing);
        missing = thisMissing;
    }
}

// Qt's own conversion agrees wherever the text is only signs and digits; anything else is 0.
void CheckNumber(const QString& text) {
    const std::int32_t value = TextToInt(text);
    const QString digits = RemoveSpaces(text);
    Check(!digits.contains(u' '));
    Check(TextToInt(digits) == value);
    bool plain = true;
    for (const QChar c : digits)
        plain = plain && (c.isDigit() || c == u'+' || c == u'-') && c.unicode() < 128;
    bool ok = false;
    const int expected = plain ? digits.toInt(&ok, 10) : 0;
    Check(value == (ok ? expected : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::uint8_t fromData = size > 0 ? data[0] : 0;
    for (const QString& text : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        CheckList(text, fromData);
        CheckNumber(text);
    }
    return 0;
}
