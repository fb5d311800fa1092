// Tests of the picture reader: recognition by content, formats, progress, stops, damage and size.
#include "platform/ImageFixtures.h"
#include "platform/ImageReader.h"

#include <QDir>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

Q_DECLARE_METATYPE(TImageReadStatus)

namespace {

bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

bool CanWrite(const QByteArray& format) {
    return QImageWriter::supportedImageFormats().contains(format);
}

} // namespace

class TestImageReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEachFormat_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("bmp") << QByteArray("bmp") << 0;
        QTest::newRow("png") << QByteArray("png") << 0;
        QTest::newRow("jpeg") << QByteArray("jpeg") << 12;
        QTest::newRow("ico") << QByteArray("ico") << 0;
        QTest::newRow("tiff") << QByteArray("tiff") << 0;
    }
    void readsEachFormat() {
        QFETCH(QByteArray, format);
        QFETCH(int, tolerance);
        if (!CanWrite(format))
            QSKIP("no Qt plugin for this format");
        TImageFixtures files;
        const QString name = files.Write("picture." + format, TwoColours({40, 30}), format);

        const TImageReadResult result = ReadImageFile(name);
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Format, format);
        QCOMPARE(result.Image.size(), QSize(40, 30));
        QCOMPARE(result.Image.format(), QImage::Format_RGB32);
        QVERIFY(Near(result.Image.pixel(5, 15), LeftColour, tolerance));
        QVERIFY(Near(result.Image.pixel(34, 15), RightColour, tolerance));
        QVERIFY(result.Message.isEmpty());
    }

    void contentDecidesNotTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TImageReadStatus>("status");
        QTest::addColumn<QByteArray>("format");
        const QImage picture = TwoColours({8, 8});
        QTest::newRow("png-named-bmp")
            << "picture.bmp" << Encode(picture, "png") << irOk << QByteArray("png");
        QTest::newRow("jpeg-without-extension")
            << "picture" << Encode(picture, "jpeg") << irOk << QByteArray("jpeg");
        QTest::newRow("text-named-png") << "notes.png" << QByteArray("Not a picture at all.\n")
                                        << irNotAPicture << QByteArray();
        // libmng overruns its heap on crafted files, so MNG is never handed to it.
        QTest::newRow("mng-is-refused")
            << "anim.png" << QByteArray("\x8aMNG\r\n\x1a\n", 8) + QByteArray(64, '\0')
            << irNotAPicture << QByteArray();
        QTest::newRow("empty-file-named-bmp")
            << "empty.bmp" << QByteArray() << irNotAPicture << QByteArray();
    }
    void contentDecidesNotTheName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(TImageReadStatus, status);
        QFETCH(QByteArray, format);
        TImageFixtures files;
        const QString path = files.WriteBytes(name, bytes);

        QCOMPARE(QueryImageFile(path), status == irOk);
        const TImageReadResult result = ReadImageFile(path);
        QCOMPARE(result.Status, status);
        QCOMPARE(result.Format, format);
        QCOMPARE(result.Image.isNull(), status != irOk);
    }

    void filesThatCannotBeOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("systemError");
        QTest::newRow("missing-file") << "gone.bmp" << ENOENT;
        QTest::newRow("directory-named-png") << "folder.png" << 0;
    }
    void filesThatCannotBeOpened() {
        QFETCH(QString, name);
        QFETCH(int, systemError);
        TImageFixtures files;
        QDir(files.Path(QString())).mkdir("folder.png");
        const QString path = files.Path(name);

        QVERIFY(!QueryImageFile(path));
        const TImageReadResult result = ReadImageFile(path);
        QCOMPARE(result.Status, irUnreadable);
        QCOMPARE(result.SystemError, systemError);
        QVERIFY(result.Message.startsWith(path));
    }

    void alphaIsCompositedOverWhite_data() {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("opaque") << qRgba(10, 20, 30, 255) << qRgb(10, 20, 30);
        QTest::newRow("transparent") << qRgba(10, 20, 30, 0) << qRgb(255, 255, 255);
        // c * a / 255 + (255 - a)
        QTest::newRow("half") << qRgba(200, 100, 0, 128) << qRgb(227, 177, 127);
    }
    void alphaIsCompositedOverWhite() {
        QFETCH(QRgb, pixel);
        QFETCH(QRgb, expected);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(pixel);
        TImageFixtures files;

        const TImageReadResult result = ReadImageFile(files.Write("alpha.png", image, "png"));
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Image.format(), QImage::Format_RGB32);
        QVERIFY2(Near(result.Image.pixel(2, 2), expected, 1),
                 qPrintable(QString::number(result.Image.pixel(2, 2), 16)));
    }

    void progressRisesToOneHundred_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << QByteArray("bmp");
        QTest::newRow("png") << QByteArray("png");
        QTest::newRow("jpeg") << QByteArray("jpeg");
    }
    void progressRisesToOneHundred() {
        QFETCH(QByteArray, format);
        TImageFixtures files;
        const QString name = files.Write("noise." + format, Noise({300, 200}), format);
        QList<int> calls;
        TImageReadOptions options;
        options.Progress = [&calls](int percent) {
            calls << percent;
            return 1;
        };

        QCOMPARE(ReadImageFile(name, options).Status, irOk);
        QVERIFY2(calls.size() > 3, qPrintable(QString::number(calls.size())));
        QCOMPARE(calls.first(), 0);
        QCOMPARE(calls.last(), 100);
        QVERIFY(std::is_sorted(calls.begin(), calls.end()));
        QCOMPARE(calls.count(100), 1);
    }

    void progressAnsweringZeroStops_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("stopAt");
        for (const QByteArray format : {"bmp", "png", "jpeg"}) {
            QTest::addRow("%s-at-start", format.constData()) << format << 0;
            QTest::addRow("%s-midway", format.constData()) << format << 40;
        }
    }
    void progressAnsweringZeroStops() {
        QFETCH(QByteArray, format);
        QFETCH(int, stopAt);
        TImageFixtures files;
        const QString name = files.Write("noise." + format, Noise({300, 200}), format);
        int stoppedAt = -1;
        int callsAfterStop = 0;
        TImageReadOptions options;
        options.Progress = [&](int percent) {
            if (stoppedAt >= 0)
                ++callsAfterStop;
            else if (percent >= stopAt)
                stoppedAt = percent;
            return stoppedAt >= 0 ? 0 : 1;
        };

        const TImageReadResult result = ReadImageFile(name, options);
        QCOMPARE(result.Status, irStopped);
        QVERIFY(result.Image.isNull());
        QVERIFY2(stoppedAt < 100, "the read had ended before it could be stopped");
        QCOMPARE(callsAfterStop, 0);
    }

    void incompleteFilesAreDamaged_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TImageReadStatus>("status");
        const QByteArray jpeg = Encode(Noise({64, 48}), "jpeg");
        const QByteArray bmp = Encode(Noise({64, 48}), "bmp");
        const QByteArray png = Encode(Noise({64, 48}), "png");
        QTest::newRow("truncated-jpeg")
            << QByteArray("jpeg") << jpeg.left(jpeg.size() / 2) << irDamaged;
        QTest::newRow("jpeg-without-end-marker")
            << QByteArray("jpeg") << jpeg.chopped(2) << irDamaged;
        QTest::newRow("jpeg-with-trailing-padding")
            << QByteArray("jpeg") << jpeg + QByteArray(64, '\0') << irOk;
        QTest::newRow("truncated-bmp")
            << QByteArray("bmp") << bmp.left(bmp.size() / 2) << irDamaged;
        QTest::newRow("bmp-one-byte-short") << QByteArray("bmp") << bmp.chopped(1) << irDamaged;
        QTest::newRow("bmp-header-only") << QByteArray("bmp") << bmp.left(54) << irDamaged;
        QTest::newRow("bmp-with-trailing-bytes")
            << QByteArray("bmp") << bmp + QByteArray(10, 'x') << irOk;
        QTest::newRow("truncated-png")
            << QByteArray("png") << png.left(png.size() / 2) << irDamaged;
    }
    void incompleteFilesAreDamaged() {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, bytes);
        QFETCH(TImageReadStatus, status);
        TImageFixtures files;

        const TImageReadResult result = ReadImageFile(files.WriteBytes("picture", bytes));
        QCOMPARE(result.Status, status);
        QCOMPARE(result.Format, format);
        QCOMPARE(result.Image.isNull(), status != irOk);
    }

    void picturesOverTheLimitAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<TImageReadStatus>("status");
        const QByteArray png = Encode(TwoColours({64, 64}), "png");
        QTest::newRow("bmp-claiming-40000-square")
            << ForgedBmp(40000, 40000) << qint64(128 << 20) << irTooLarge;
        QTest::newRow("bmp-claiming-40000-square-top-down")
            << ForgedBmp(40000, -40000) << qint64(128 << 20) << irTooLarge;
        // Found by the kit fuzzer: a size near INT_MAX squared overflowed the byte count.
        QTest::newRow("bmp-claiming-int-max-size")
            << QByteArray::fromBase64("Qk2eAQAAAJiYmJiYmJiYmJiYmJiYmJiYmJiYAF0ANgAAAAEAAAE=")
            << qint64(128 << 20) << irTooLarge;
        QTest::newRow("png-at-the-limit") << png << qint64(64 * 64 * 4) << irOk;
        QTest::newRow("png-one-byte-over") << png << qint64(64 * 64 * 4 - 1) << irTooLarge;
    }
    void picturesOverTheLimitAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, limit);
        QFETCH(TImageReadStatus, status);
        TImageFixtures files;
        TImageReadOptions options;
        options.SizeLimit = limit;
        const int allocationLimit = QImageReader::allocationLimit();

        const TImageReadResult result = ReadImageFile(files.WriteBytes("big", bytes), options);
        QCOMPARE(result.Status, status);
        QCOMPARE(result.Image.isNull(), status != irOk);
        if (status == irTooLarge)
            QVERIFY2(result.Message.contains(" x "), qPrintable(result.Message));
        QCOMPARE(QImageReader::allocationLimit(), allocationLimit);
    }
};

QTEST_GUILESS_MAIN(TestImageReader)
#include "tst_imagereader.moc"
