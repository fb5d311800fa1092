// Pictures compiled into the program.
#include "platform/Resources.h"

#include <QImageReader>

QImage ResourceImage(const QString& path) {
    QImageReader reader(path, "xpm");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
