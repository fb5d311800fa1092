// The file-type filters of the open dialogs in Qt's form.
#include "platform/FileFilters.h"

QStringList FileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            const QString trimmed = mask.trimmed();
            masks.append(trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
        }
        filters.append(parts.at(i) + QStringLiteral(" (") + masks.join(u' ') + u')');
    }
    return filters;
}
