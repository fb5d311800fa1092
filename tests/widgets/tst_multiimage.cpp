// Tests of the kit's image control: reading into Picture, what it tells the user and the caller.
// SPDX-License-Identifier: MIT
#include "platform/Progress.h"
#include "support/ImageFixtures.h"
#include "widgets/MultiImage.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <cstdlib>

class TestMultiImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Messages.clear();
        SetKitMessageSink([this](const QString& text) { Messages << text; });
    }
    void cleanup() {
        SetKitMessageSink({});
        ImagePalette().clear();
    }

    void startsEmpty() {
        TPMultiImage image;
        QCOMPARE(image.ImageName(), QString("file not found"));
        QVERIFY(image.Picture.isNull());
        QVERIFY(!image.ReadProgressHook);
        QVERIFY(ImagePalette().isEmpty());
    }

    void readsTheFileAndPaintsIt_data() {
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("auto-size") << true;
        QTest::newRow("fixed-size") << false;
    }
    void readsTheFileAndPaintsIt() {
        QFETCH(bool, autoSize);
        TImageFixtures files;
        const QString name = files.Write("face.png", TwoColours({30, 20}), "png");
        TPMultiImage image;
        image.resize(50, 40);
        image.AutoSize = autoSize;

        image.SetImageName(name);
        QCOMPARE(image.ImageName(), name);
        QCOMPARE(image.Picture.size(), QSize(30, 20));
        QCOMPARE(image.Picture.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), autoSize ? QSize(30, 20) : QSize(50, 40));
        QImage shot(image.size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        image.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(shot.pixel(2, 2), LeftColour);
        QCOMPARE(shot.pixel(27, 17), RightColour);
        QVERIFY(Messages.isEmpty());
    }

    void failuresGoToTheCaller_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("systemError");
        const QByteArray icon = Encode(TwoColours({32, 32}), "ico");
        QTest::newRow("missing-file") << "gone.bmp" << QByteArray() << ENOENT;
        QTest::newRow("text-named-bmp") << "notes.bmp" << QByteArray("just words\n") << 0;
        QTest::newRow("truncated-icon") << "cut.ico" << icon.left(icon.size() / 2) << 0;
    }
    void failuresGoToTheCaller() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, systemError);
        TImageFixtures files;
        const QString path = bytes.isEmpty() ? files.Path(name) : files.WriteBytes(name, bytes);
        TPMultiImage image;
        image.SetPicture(TwoColours({4, 4}));

        try {
            image.SetImageName(path);
            QFAIL("no error");
        } catch (const EImageKitError& error) {
            QVERIFY2(error.Message().contains(path), qPrintable(error.Message()));
            QCOMPARE(error.SystemError(), systemError);
        }
        QCOMPARE(image.ImageName(), QString("file not found"));
        QCOMPARE(image.Picture.size(), QSize(4, 4));
        QVERIFY(Messages.isEmpty());
    }

    void unreadablePicturesAreReportedToTheUser_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("formatTitle");
        const QByteArray jpeg = Encode(Noise({64, 48}), "jpeg");
        const QByteArray bmp = Encode(Noise({64, 48}), "bmp");
        QTest::newRow("truncated-jpeg") << jpeg.left(jpeg.size() / 2) << "JPEG";
        QTest::newRow("truncated-bmp") << bmp.left(bmp.size() / 2) << "BMP";
        QTest::newRow("bmp-claiming-40000-square") << ForgedBmp(40000, 40000) << "BMP";
    }
    void unreadablePicturesAreReportedToTheUser() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, formatTitle);
        TImageFixtures files;
        const QString name = files.WriteBytes("picture.jpg", bytes);
        TPMultiImage image;
        image.SetPicture(TwoColours({4, 4}));

        image.SetImageName(name);
        QVERIFY(image.Picture.isNull());
        QCOMPARE(image.ImageName(), name);
        QCOMPARE(Messages.size(), 1);
        QVERIFY2(Messages.first().startsWith("Unable to read the " + formatTitle + " picture\n" +
                                             name + ": "),
                 qPrintable(Messages.first()));
    }

    void stoppedReadIsSilent() {
        TImageFixtures files;
        const QString name = files.Write("noise.bmp", Noise({100, 100}), "bmp");
        TPMultiImage image;
        image.SetPicture(TwoColours({4, 4}));
        int calls = 0;
        TProgress progress;
        connect(&progress, &TProgress::Changed, [&] {
            ++calls;
            if (progress.Percent() >= 50)
                progress.RequestStop();
        });
        image.ReadProgressHook = &progress;

        image.SetImageName(name);
        QVERIFY(calls > 1);
        QVERIFY(image.Picture.isNull());
        QCOMPARE(image.ImageName(), name);
        QVERIFY(Messages.isEmpty());
    }

    void dithersToTheKitPalette_data() {
        QTest::addColumn<bool>("dither");
        QTest::newRow("dithered") << true;
        QTest::newRow("true-colour") << false;
    }
    void dithersToTheKitPalette() {
        QFETCH(bool, dither);
        QImage grey(16, 16, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        TImageFixtures files;
        const QString name = files.Write("grey.png", grey, "png");
        ImagePalette() = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        TPMultiImage image;
        image.DitherToPalette = dither;

        image.SetImageName(name);
        QCOMPARE(image.Picture.format(), QImage::Format_RGB32);
        QSet<QRgb> colours;
        int level = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                colours.insert(image.Picture.pixel(x, y));
                level += qGray(image.Picture.pixel(x, y));
            }
        if (dither) {
            QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
            // Error diffusion keeps the mean: about half of the pixels are white.
            QVERIFY2(std::abs(level / 256 - 128) <= 8, qPrintable(QString::number(level / 256)));
        } else {
            QCOMPARE(colours, QSet<QRgb>{qRgb(128, 128, 128)});
        }
    }

    void setPictureKeepsABitmap() {
        QImage clear(6, 4, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        TPMultiImage image;
        image.AutoSize = true;

        image.SetPicture(clear);
        QCOMPARE(image.Picture.format(), QImage::Format_RGB32);
        QCOMPARE(image.Picture.pixel(3, 2), qRgb(255, 255, 255));
        QCOMPARE(image.size(), QSize(6, 4));
        image.ClearPicture();
        QVERIFY(image.Picture.isNull());
    }

private:
    QStringList Messages;
};

QTEST_MAIN(TestMultiImage)
#include "tst_multiimage.moc"
