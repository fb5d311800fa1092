// Tests of the picture reader: recognition by content, formats, progress, stops, damage and size.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"
#include "platform/Progress.h"
#include "support/ImageFixtures.h"
#include "support/RawNameFile.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

// Checks the picture reader from the outside: a test writes bytes to a file, passes its path to
// ReadImageFile and compares the status, format, pixels and message that come back. Files Qt can
// write are encoded from known pictures; others are converted by ImageMagick or assembled byte by
// byte, and damaged ones are cut from whole ones. Progress and stop requests run through a
// TProgress handed over in the options, as does the size limit. The declaration below lets a
// status be a column in the test tables.
Q_DECLARE_METATYPE(TImageReadStatus)

namespace {

// Compares red, green and blue each on its own and ignores alpha. A tolerance of 0 asks for the
// exact colour; lossy formats need more.
bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// Asks for a writer, not a reader, since the test has to produce the file before it can read it.
bool CanWrite(const QByteArray& format) {
    return QImageWriter::supportedImageFormats().contains(format);
}

// ImageMagick's file of the picture, for what Qt does not write: "gif", or "jpg" in the colour
// space given by the options.
QByteArray Converted(const QImage& image, const QString& extension,
                     const QStringList& options = {}) {
    const TImageFixtures files;
    // PNG is lossless, so any loss of colour comes from the conversion and not from this step.
    const QString png = files.Write("picture.png", image, "png");
    const QString out = files.Path("picture." + extension);
    // Waits for the program to end. A missing program, a crash and a failed conversion all give a
    // value other than 0 and so an empty result, which the tests report as a fixture that could
    // not be made.
    if (QProcess::execute(QStringLiteral("/usr/bin/convert"),
                          QStringList{png} + options + QStringList{out}) != 0)
        return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One square picture of a single colour. BitCount goes only into the icon's directory; the PNG
// data is encoded the same way whatever it says.
struct TIconPicture {
    int Size;
    int BitCount;
    QRgb Colour;
};

// An icon file of PNG pictures, listed in the given order.
QByteArray IconFile(const QList<TIconPicture>& pictures) {
    // The header is six bytes, little-endian: a zero word, the type 1 for an icon, and the number
    // of pictures. The zero word needs no writing, as the array starts out as zeros.
    QByteArray directory(6, '\0');
    qToLittleEndian<quint16>(1, directory.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(pictures.size()), directory.data() + 4);
    QByteArray data;
    // Picture data follows the header and one 16-byte entry for each picture; with three pictures
    // it starts at 6 + 48 = 54.
    const qsizetype dataStart = 6 + 16 * pictures.size();
    for (const TIconPicture& picture : pictures) {
        QImage image(picture.Size, picture.Size, QImage::Format_RGB32);
        image.fill(picture.Colour);
        const QByteArray png = Encode(image, "png");
        QByteArray entry(16, '\0');
        // Width and height have one byte each, so 256 is stored as 0, while 48 stays 48.
        entry[0] = static_cast<char>(picture.Size % 256);
        entry[1] = static_cast<char>(picture.Size % 256);
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(static_cast<quint16>(picture.BitCount), entry.data() + 6);
        qToLittleEndian<quint32>(static_cast<quint32>(png.size()), entry.data() + 8);
        // Offsets count from the start of the file. This must be worked out before the picture is
        // appended to data, or the entry would point past its own picture.
        qToLittleEndian<quint32>(static_cast<quint32>(dataStart + data.size()), entry.data() + 12);
        directory += entry;
        data += png;
    }
    return directory + data;
}

} // namespace

// The class has no members, and the tests make their own fixture files, so any one of them can run
// alone.
class TestImageReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEachFormat_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("bmp") << QByteArray("bmp") << 0;
        QTest::newRow("png") << QByteArray("png") << 0;
        // JPEG is lossy, so its colours may be off by up to 12 in a channel; the lossless formats
        // must match exactly.
        QTest::newRow("jpeg") << QByteArray("jpeg") << 12;
        QTest::newRow("ico") << QByteArray("ico") << 0;
        QTest::newRow("tiff") << QByteArray("tiff") << 0;
    }
    void readsEachFormat() {
        QFETCH(QByteArray, format);
        QFETCH(int, tolerance);
        // The image plugins installed vary between systems. A format that cannot be written is
        // skipped rather than failed.
        if (!CanWrite(format))
            QSKIP("no Qt plugin for this format");
        TImageFixtures files;
        const QString name = files.Write("picture." + format, TwoColours({40, 30}), format);

        const TImageReadResult result = ReadImageFile(name);
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Format, format);
        QCOMPARE(result.Image.size(), QSize(40, 30));
        // Callers get the same pixel layout whatever the file's format or depth was.
        QCOMPARE(result.Image.format(), QImage::Format_RGB32);
        // Both samples lie well away from the middle of the 40-pixel width, where JPEG would blend
        // the two colours.
        QVERIFY(Near(result.Image.pixel(5, 15), LeftColour, tolerance));
        QVERIFY(Near(result.Image.pixel(34, 15), RightColour, tolerance));
        QVERIFY(result.Message.isEmpty());
    }

    void jpegColourSpaces_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("grey");
        QTest::newRow("ycbcr") << QStringList() << false;
        QTest::newRow("greyscale") << QStringList{"-colorspace", "Gray"} << true;
        QTest::newRow("adobe-cmyk") << QStringList{"-colorspace", "CMYK"} << false;
    }
    void jpegColourSpaces() {
        QFETCH(QStringList, options);
        QFETCH(bool, grey);
        const QByteArray bytes = Converted(TwoColours({40, 30}), "jpg", options);
        QVERIFY2(!bytes.isEmpty(), "ImageMagick could not write the picture");
        TImageFixtures files;

        const TImageReadResult result = ReadImageFile(files.WriteBytes("picture.jpg", bytes));
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Image.format(), QImage::Format_RGB32);
        const QRgb left = result.Image.pixel(5, 15);
        const QRgb right = result.Image.pixel(34, 15);
        if (grey) {
            // ImageMagick's weights of the channels are its own.
            for (const QRgb pixel : {left, right})
                QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            // Without this, a picture flattened to one even grey would pass.
            QVERIFY(qRed(left) != qRed(right));
        } else {
            // The tolerance is wider than for the plain JPEG above, as the way to CMYK and back
            // rounds the colours too.
            QVERIFY(Near(left, LeftColour, 16));
            QVERIFY(Near(right, RightColour, 16));
        }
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
        // Only the kit's own list of formats reaches Qt's readers, whatever plugins are installed.
        QTest::newRow("svg-is-refused")
            << "drawing.png"
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                          "<!-- x --></svg>\n")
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

        // In this table the quick query and the full read must agree: what the query accepts can
        // be read, and what it refuses is not a picture.
        QCOMPARE(QueryImageFile(path), status == irOk);
        const TImageReadResult result = ReadImageFile(path);
        QCOMPARE(result.Status, status);
        // A file that is not recognised names no format, even when its extension suggests one.
        QCOMPARE(result.Format, format);
        QCOMPARE(result.Image.isNull(), status != irOk);
    }

    // Names are bytes on disk: one that is not UTF-8 opens as well as one that is.
    void namesAreBytes_data() {
        QTest::addColumn<QByteArray>("name");
        // The byte E9 is an accented e in Latin-1 but malformed UTF-8 before a dot. Decoding the
        // name as plain UTF-8 would replace it, and the file would no longer be found.
        QTest::newRow("latin1-byte") << QByteArray("caf\xe9.bmp");
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9.bmp");
        QTest::newRow("stray-high-bytes") << QByteArray("\xff\xfe.bmp");
    }
    void namesAreBytes() {
        QFETCH(QByteArray, name);
        TImageFixtures files;
        const TRawNameFile file(files.Path(QString()), name, Encode(TwoColours({8, 8}), "bmp"));
        // A file system may refuse such names; checking here keeps that apart from a failure of
        // the reader.
        QVERIFY(file.IsWritten());

        QVERIFY(QueryImageFile(file.Name()));
        QCOMPARE(ReadImageFile(file.Name()).Status, irOk);
    }

    void filesThatCannotBeOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("systemError");
        QTest::newRow("missing-file") << "gone.bmp" << ENOENT;
        // The path exists, so there is no system error to pass on, yet the result is still
        // unreadable and not merely no picture.
        QTest::newRow("directory-named-png") << "folder.png" << 0;
    }
    void filesThatCannotBeOpened() {
        QFETCH(QString, name);
        QFETCH(int, systemError);
        TImageFixtures files;
        // Made for both rows; the other row looks for a name that is never created.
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
        // This format stores colours not multiplied by alpha, so the transparent row still carries
        // 10, 20, 30 in the file. The white result shows that the hidden colour does not leak
        // through.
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
        // Noise hardly compresses, so the file stays long enough to be read in several steps.
        const QString name = files.Write("noise." + format, Noise({300, 200}), format);
        QList<int> calls;
        TProgress progress;
        // The handler runs directly inside the read, so the list is complete when ReadImageFile
        // returns.
        connect(&progress, &TProgress::Changed, [&] { calls << progress.Percent(); });
        TImageReadOptions options;
        options.Progress = &progress;

        QCOMPARE(ReadImageFile(name, options).Status, irOk);
        // More than a start and an end report must arrive, or the progress would say nothing about
        // the middle of the read.
        QVERIFY2(calls.size() > 3, qPrintable(QString::number(calls.size())));
        QCOMPARE(calls.first(), 0);
        QCOMPARE(calls.last(), 100);
        // Equal neighbours pass this check, but the final 100 may be reported only once.
        QVERIFY(std::is_sorted(calls.begin(), calls.end()));
        QCOMPARE(calls.count(100), 1);
    }

    void progressAnsweringZeroStops_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("stopAt");
        for (const QByteArray format : {"bmp", "png", "jpeg", "tiff"}) {
            QTest::addRow("%s-at-start", format.constData()) << format << 0;
            QTest::addRow("%s-midway", format.constData()) << format << 40;
        }
    }
    void progressAnsweringZeroStops() {
        QFETCH(QByteArray, format);
        QFETCH(int, stopAt);
        TImageFixtures files;
        const QString name = files.Write("noise." + format, Noise({300, 200}), format);
        // -1 means that no stop was asked for yet; 0 would not do, since the start rows stop at 0
        // percent.
        int stoppedAt = -1;
        int callsAfterStop = 0;
        TProgress progress;
        connect(&progress, &TProgress::Changed, [&] {
            if (stoppedAt >= 0)
                ++callsAfterStop;
            else if (progress.Percent() >= stopAt) {
                // Reports come in steps, so this may lie above stopAt: with reports at 35 and 47,
                // a stop at 40 happens at 47. It is set before the request, so that a report
                // arising from the request itself would count as a late one.
                stoppedAt = progress.Percent();
                progress.RequestStop();
            }
        });
        TImageReadOptions options;
        options.Progress = &progress;

        const TImageReadResult result = ReadImageFile(name, options);
        QCOMPARE(result.Status, irStopped);
        // A stopped read hands out no half-finished picture.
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
        const QByteArray gif = Converted(Noise({64, 48}), "gif");
        QTest::newRow("truncated-jpeg")
            << QByteArray("jpeg") << jpeg.left(jpeg.size() / 2) << irDamaged;
        // The end marker is the last two bytes, FF D9. All the pixels are still there, but without
        // the marker the file counts as cut short.
        QTest::newRow("jpeg-without-end-marker")
            << QByteArray("jpeg") << jpeg.chopped(2) << irDamaged;
        QTest::newRow("jpeg-with-trailing-padding")
            << QByteArray("jpeg") << jpeg + QByteArray(64, '\0') << irOk;
        // Phone "motion photos" carry a video after the picture.
        QTest::newRow("jpeg-with-data-after-end-marker")
            << QByteArray("jpeg") << jpeg + Encode(Noise({64, 48}), "bmp") + jpeg.left(200) << irOk;
        // Enough is left to recognise the format, so the result is a damaged JPEG and not
        // something that is no picture.
        QTest::newRow("jpeg-cut-in-its-header")
            << QByteArray("jpeg") << jpeg.left(100) << irDamaged;
        QTest::newRow("truncated-bmp")
            << QByteArray("bmp") << bmp.left(bmp.size() / 2) << irDamaged;
        QTest::newRow("bmp-one-byte-short") << QByteArray("bmp") << bmp.chopped(1) << irDamaged;
        // 54 bytes are the 14-byte file header and the 40-byte information header, with no pixels
        // after them.
        QTest::newRow("bmp-header-only") << QByteArray("bmp") << bmp.left(54) << irDamaged;
        QTest::newRow("bmp-with-trailing-bytes")
            << QByteArray("bmp") << bmp + QByteArray(10, 'x') << irOk;
        QTest::newRow("truncated-png")
            << QByteArray("png") << png.left(png.size() / 2) << irDamaged;
        QTest::newRow("png-one-byte-short") << QByteArray("png") << png.chopped(1) << irDamaged;
        // The closing IEND chunk is 12 bytes: length, name and checksum, with no data. The row
        // before cuts only into its checksum, and that is damage as well.
        QTest::newRow("png-without-end-chunk") << QByteArray("png") << png.chopped(12) << irDamaged;
        QTest::newRow("png-with-trailing-bytes")
            << QByteArray("png") << png + QByteArray(10, 'x') << irOk;
        // Found by the kit fuzzer: a text chunk after the pixels claims 587,202,597 bytes, which
        // the decoder reserved before it failed.
        QTest::newRow("png-chunk-claiming-more-than-the-file")
            << QByteArray("png")
            << QByteArray::fromHex(
                   "89504e470d0a1a0a0000000d494844520000000d000000090803000000dea4565800000004"
                   "67414d410000b18f0bfc6105000000206348524d00007a26000080840000fa00000080e800"
                   "0075300000ea6000003a98000017709cba513c00000018504c544558b9a2425dae95b5ac8e"
                   "9d4d559d598837ab88665a464c2f2ff08bd20000000774494d4507ea0c160e3a1e1eb1b916"
                   "000000414944415408d74dcbb911c000080341f148f4dfb10576e01b921d0070b125d25340"
                   "bf66a22abded8b16966759dd3edda71a8f4e084a981a972283c47c71837e8c074636019055"
                   "cc8bab23000025744558745431343a35383a33302b30303a30308d9bd4d400000025254558"
                   "74646174653a6d6f643a3030fcc66c68fefffff349454e44ae426082")
            << irDamaged;
        QTest::newRow("truncated-gif")
            << QByteArray("gif") << gif.left(gif.size() / 2) << irDamaged;
        // The trailer is a single byte after the picture data. Unlike the end marks of JPEG and
        // PNG, it may be absent.
        QTest::newRow("gif-without-trailer") << QByteArray("gif") << gif.chopped(1) << irOk;
        const QByteArray xbm = Encode(Noise({64, 48}), "xbm");
        QTest::newRow("truncated-xbm")
            << QByteArray("xbm") << xbm.left(xbm.size() / 2) << irDamaged;
        // The formats whose decoders fail by themselves on a short file.
        for (const char* other : {"tiff", "webp", "ppm", "pgm", "xpm", "icns"}) {
            // An encoding that comes out empty is caught by the fixture check in the test, so a
            // missing writer shows up as a failure with its own message.
            const QByteArray whole = Encode(Noise({64, 48}), other);
            QTest::addRow("truncated-%s", other)
                << QByteArray(other) << whole.left(whole.size() / 2) << irDamaged;
        }
        const QByteArray pcx = Converted(Noise({64, 48}), "pcx");
        QTest::newRow("truncated-pcx")
            << QByteArray("pcx") << pcx.left(pcx.size() / 2) << irDamaged;
        const QByteArray icon = IconFile({{16, 32, LeftColour}, {48, 32, RightColour}});
        // The 48-pixel picture is stored last, so only it is cut. The reader must report the
        // damage instead of falling back on the smaller picture, which is still whole.
        QTest::newRow("icon-picture-past-the-end")
            << QByteArray("ico") << icon.left(icon.size() - 10) << irDamaged;
        QTest::newRow("icon-small-picture-whole") << QByteArray("ico") << icon << irOk;
    }
    void incompleteFilesAreDamaged() {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, bytes);
        QFETCH(TImageReadStatus, status);
        QVERIFY2(!bytes.isEmpty(), "the fixture could not be made");
        TImageFixtures files;

        // The name has no extension, so the format can only come from the bytes.
        const TImageReadResult result = ReadImageFile(files.WriteBytes("picture", bytes));
        QCOMPARE(result.Status, status);
        // The format is given for damaged files as well as for whole ones.
        QCOMPARE(result.Format, format);
        QCOMPARE(result.Image.isNull(), status != irOk);
    }

    void iconGivesItsLargestPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size");
        QTest::addColumn<QRgb>("colour");
        // Neither the first nor the last picture is the right one, so picking by position fails.
        QTest::newRow("largest-listed-second")
            << IconFile({{16, 32, LeftColour}, {48, 32, RightColour}, {32, 32, LeftColour}}) << 48
            << RightColour;
        // Two pictures measure 48. The bit counts in the directory decide between them, and the
        // better one comes second, so keeping the first found would give the wrong colour.
        QTest::newRow("tie-goes-to-32-bits")
            << IconFile({{16, 32, LeftColour}, {48, 8, LeftColour}, {48, 32, RightColour}}) << 48
            << RightColour;
        // The 256-pixel picture has size 0 in its entry. Taken literally, it would lose to the
        // 255-pixel one.
        QTest::newRow("size-0-means-256")
            << IconFile({{255, 32, LeftColour}, {256, 32, RightColour}}) << 256 << RightColour;
    }
    void iconGivesItsLargestPicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        QFETCH(QRgb, colour);
        TImageFixtures files;

        const TImageReadResult result = ReadImageFile(files.WriteBytes("multi.ico", bytes));
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Format, QByteArray("ico"));
        QCOMPARE(result.Image.size(), QSize(size, size));
        QCOMPARE(result.Image.pixel(size / 2, size / 2), colour);
    }

    void picturesOverTheLimitAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<TImageReadStatus>("status");
        const QByteArray png = Encode(TwoColours({64, 64}), "png");
        // 40000 * 40000 * 4 is 6.4 billion bytes against a limit of 134,217,728. The refusal has
        // to rest on the size the header claims.
        QTest::newRow("bmp-claiming-40000-square")
            << ForgedBmp(40000, 40000) << qint64(128 << 20) << irTooLarge;
        // A negative height means that the rows run from the top down. Multiplied as it stands, it
        // would give a negative size that passes any limit.
        QTest::newRow("bmp-claiming-40000-square-top-down")
            << ForgedBmp(40000, -40000) << qint64(128 << 20) << irTooLarge;
        // Found by the kit fuzzer: a size near INT_MAX squared overflowed the byte count.
        QTest::newRow("bmp-claiming-int-max-size")
            << QByteArray::fromBase64("Qk2eAQAAAJiYmJiYmJiYmJiYmJiYmJiYmJiYAF0ANgAAAAEAAAE=")
            << qint64(128 << 20) << irTooLarge;
        // The limit is inclusive: 64 * 64 * 4 = 16384 bytes are accepted when 16384 are allowed
        // and refused when 16383 are.
        QTest::newRow("png-at-the-limit") << png << qint64(64 * 64 * 4) << irOk;
        QTest::newRow("png-one-byte-over") << png << qint64(64 * 64 * 4 - 1) << irTooLarge;
        // Qt decodes a 16-bit PNG into eight bytes a pixel; its own limit then refused it as if
        // it were damaged.
        const QByteArray deep =
            Encode(TwoColours({64, 64}).convertToFormat(QImage::Format_RGBX64), "png");
        QTest::newRow("16-bit-png-at-the-limit") << deep << qint64(64 * 64 * 8) << irOk;
        QTest::newRow("16-bit-png-counts-eight-bytes")
            << deep << qint64(64 * 64 * 8 - 1) << irTooLarge;
    }
    void picturesOverTheLimitAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, limit);
        QFETCH(TImageReadStatus, status);
        TImageFixtures files;
        TImageReadOptions options;
        options.SizeLimit = limit;
        // Qt keeps this limit for the whole process. It is noted here to check that a read,
        // successful or refused, leaves it as it was for other users of QImageReader.
        const int allocationLimit = QImageReader::allocationLimit();

        const TImageReadResult result = ReadImageFile(files.WriteBytes("big", bytes), options);
        QCOMPARE(result.Status, status);
        QCOMPARE(result.Image.isNull(), status != irOk);
        // The message for an oversized picture has to state its dimensions, written with an x
        // between them.
        if (status == irTooLarge)
            QVERIFY2(result.Message.contains(" x "), qPrintable(result.Message));
        QCOMPARE(QImageReader::allocationLimit(), allocationLimit);
    }
};

// Creates no GUI application: reading into a QImage has to work without a display.
QTEST_GUILESS_MAIN(TestImageReader)
#include "tst_imagereader.moc"
