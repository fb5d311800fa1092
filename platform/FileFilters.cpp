// The file-type filters of the open dialogs in Qt's form.
// SPDX-License-Identifier: MIT
#include "platform/FileFilters.h"

#include <QRegularExpression>

namespace {

// Masks of one filter are parted by semicolons, as the system dialog writes them, or by blanks, as
// the selectors' lists do.
const QRegularExpression MaskSeparators(QStringLiteral("[;\\s]+"));

} // namespace

QStringList FileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts.at(i + 1).split(MaskSeparators, Qt::SkipEmptyParts)) {
            const QString trimmed = mask.trimmed();
            if (trimmed == u"*.*") {
                masks.append(QStringLiteral("*"));
                continue;
            }
            // Qt's open dialog matches case-sensitively on Linux, where names on disk come in
            // either case.
            for (const QString& form : {trimmed, trimmed.toLower(), trimmed.toUpper()})
                if (!masks.contains(form))
                    masks.append(form);
        }
        filters.append(parts.at(i) + QStringLiteral(" (") + masks.join(u' ') + u')');
    }
    return filters;
}
