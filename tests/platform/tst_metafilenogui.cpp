// Test of the metafile player without a QGuiApplication, where Qt has no fonts to draw text with.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray Word(int value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray Record(quint16 function, const QByteArray& params) {
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(3 + params.size() / 2, size.data());
    return size + Word(function) + params;
}

} // namespace

class TestMetafileNoGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A font is never made: the text is left out, and what is not text is still drawn.
    void textIsLeftOutAndTheRestDrawn() {
        QByteArray font = Word(-20) + QByteArray(16, '\0') + QByteArray("Liberation Sans");
        font = font.leftJustified(18 + 32, '\0');
        QByteArray bytes = Word(1) + Word(9) + Word(0x0300) + QByteArray(12, '\0');
        bytes += Record(0x020C, Word(40) + Word(40));
        bytes += Record(0x02FB, font) + Record(0x012D, Word(0));
        bytes += Record(0x0201, Word(0x00ff) + Word(0));
        // ExtTextOut at 5, 5 with an opaque rectangle 0, 0 - 10, 10.
        bytes += Record(0x0A32, Word(5) + Word(5) + Word(2) + Word(2) + Word(0) + Word(0) +
                                    Word(10) + Word(10) + QByteArray("Hi"));
        bytes += Record(0x0521, Word(2) + QByteArray("Hi") + Word(20) + Word(20));
        bytes += Record(0x041B, Word(40) + Word(40) + Word(30) + Word(30));
        bytes += Record(0, {});

        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const TImageReadResult result = ReadImageData(buffer);
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Format, QByteArray("wmf"));
        QCOMPARE(result.Image.size(), QSize(40, 40));
        QCOMPARE(result.Image.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(result.Image.pixel(20, 22), qRgb(255, 255, 255));
        QCOMPARE(result.Image.pixel(35, 35), qRgb(255, 255, 255));
        QCOMPARE(result.Image.pixel(30, 30), qRgb(0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(TestMetafileNoGui)
#include "tst_metafilenogui.moc"
