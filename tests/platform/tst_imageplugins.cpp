// Tests that reading a picture loads no picture plugin but the one its format needs; a process of
// its own, since a plugin stays loaded once it was.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"
#include "support/ImageFixtures.h"

#include <QFile>
#include <QTest>

#include <utility>

namespace {

// The picture plugins mapped into this process, by file name.
QStringList LoadedPicturePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable /proc/self/maps")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at < 0)
            continue;
        const QString name = QString::fromLocal8Bit(line.mid(at + 14));
        if (!plugins.contains(name))
            plugins.append(name);
    }
    return plugins;
}

// Pictures of 1 x 1 pixel, made without Qt's writers, which load every plugin to find one.
const QByteArray Png = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlE"
                                              "QVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
// White.
const QByteArray Gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");

} // namespace

class TestImagePlugins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In this order: each read adds what it needs to what the ones before left loaded.
    void eachFormatLoadsOnlyItsOwnPlugin() {
        TImageFixtures files;
        for (const auto& [name, bytes] :
             {std::pair{"picture.bmp", ForgedBmp(2, 2)}, std::pair{"picture.png", Png}}) {
            const QString path = files.WriteBytes(QString::fromLatin1(name), bytes);
            QVERIFY(QueryImageFile(path));
            QCOMPARE(ReadImageFile(path).Status, irOk);
            QVERIFY2(LoadedPicturePlugins().isEmpty(),
                     qPrintable(LoadedPicturePlugins().join(' ')));
        }
        const QString gif = files.WriteBytes(QStringLiteral("picture.bmp"), Gif);
        const TImageReadResult result = ReadImageFile(gif);
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Format, QByteArray("gif"));
        QCOMPARE(result.Image.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(LoadedPicturePlugins(), QStringList{QStringLiteral("libqgif.so")});
    }
};

QTEST_MAIN(TestImagePlugins)
#include "tst_imageplugins.moc"
