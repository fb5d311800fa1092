// Pictures compiled into the program, and the application icon made of them.
#include "platform/Resources.h"

#include <QImageReader>
#include <QPixmap>

QImage ResourceImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon ApplicationIcon() {
    // Every size given is sent to the window manager with each window, so the larger ones,
    // which only the desktop's menus show, are left to the installed icon theme.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(ResourceImage(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/pxclock.png").arg(size), "png")));
    return icon;
}
