// Pictures compiled into the program, and the application icon made of them.
#include "platform/Resources.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>

QImage ResourceImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

int DrawnScale(qreal ratio) {
    return ratio >= 1.5 ? 2 : 1;
}

QImage GlyphImage(const QString& path, const char* format) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return GlyphImage(path, screen ? screen->devicePixelRatio() : 1, format);
}

QImage GlyphImage(const QString& path, qreal ratio, const char* format) {
    if (DrawnScale(ratio) == 1)
        return ResourceImage(path, format);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QImage large = ResourceImage(path.left(dot) + QStringLiteral("@2x") + path.mid(dot), format);
    if (large.isNull())
        return ResourceImage(path, format);
    large.setDevicePixelRatio(2);
    return large;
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
