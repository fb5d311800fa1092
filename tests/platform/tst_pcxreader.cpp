// Tests of the PCX reader: ImageMagick's pictures against its own decoding, hand-made files of the
// other layouts, damaged files, and PCX read through the picture kit.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"
#include "platform/PcxReader.h"
#include "platform/Progress.h"
#include "support/ImageFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// Lets the status be a column type in readsThroughTheKit_data. The macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(TImageReadStatus)

namespace {

// A fixed path, not a search. Where nothing is there, the comparison with ImageMagick is skipped
// and the other tests still run.
const QString ConvertProgram = QStringLiteral("/usr/bin/convert");

// The defaults describe one 24-bit pixel in a version 5 file with run-length coding, so a test
// names just the fields that differ. Designated initialisers must follow the order of declaration,
// so moving a field here breaks the calls that name it.
struct TPcxFields {
    int Version = 5;
    int BitsPerPixel = 8;
    int Planes = 3;
    int Width = 1;
    int Height = 1;
    // 0: the least the pixels need.
    int BytesPerLine = 0;
    // At most 16 entries fit: they start at byte 16 and the last one ends at byte 63, right before
    // the reserved byte 64.
    QList<QRgb> Colours = {};
    int Encoding = 1;
};

QByteArray Header(const TPcxFields& fields) {
    QByteArray bytes(128, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    data[0] = 0x0a;
    data[1] = static_cast<uchar>(fields.Version);
    data[2] = static_cast<uchar>(fields.Encoding);
    data[3] = static_cast<uchar>(fields.BitsPerPixel);
    // The header stores the last column and row, not the size: a width of 5 is written as 4. The
    // first column and row, at bytes 4 and 6, stay 0.
    qToLittleEndian<quint16>(static_cast<quint16>(fields.Width - 1), data + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(fields.Height - 1), data + 10);
    for (int entry = 0; entry < fields.Colours.size(); ++entry) {
        data[16 + entry * 3] = static_cast<uchar>(qRed(fields.Colours[entry]));
        data[17 + entry * 3] = static_cast<uchar>(qGreen(fields.Colours[entry]));
        data[18 + entry * 3] = static_cast<uchar>(qBlue(fields.Colours[entry]));
    }
    data[65] = static_cast<uchar>(fields.Planes);
    // Rounded up to whole bytes but not to an even number: 9 pixels of 1 bit give (9 + 7) / 8 = 2,
    // and 3 pixels of 8 bits give 3. Lines of odd length are thus part of what the reader has to
    // take.
    const int bytesPerLine = fields.BytesPerLine != 0
                                 ? fields.BytesPerLine
                                 : (fields.Width * fields.BitsPerPixel + 7) / 8;
    qToLittleEndian<quint16>(static_cast<quint16>(bytesPerLine), data + 66);
    data[68] = 1;
    return bytes;
}

// The array is taken by value, so one good file can serve many rows, each with a single byte
// changed.
QByteArray Patched(QByteArray bytes, int offset, uchar value) {
    bytes[offset] = static_cast<char>(value);
    return bytes;
}

// Decoded bytes coded without runs: the two top bits mark a run, so such a byte goes as a run of 1.
QByteArray Literal(const QByteArray& decoded) {
    QByteArray coded;
    for (const char byte : decoded) {
        // The low six bits of 0xc1 are the run length, 1. So 0xf9 is coded as 0xc1 0xf9, while
        // 0x1b goes out as it is.
        if (static_cast<uchar>(byte) >= 0xc0)
            coded += '\xc1';
        coded += byte;
    }
    return coded;
}

// The marker byte 0x0c and 256 colours of 3 bytes make 769. Entries beyond the given colours stay
// black.
QByteArray EndPalette(const QList<QRgb>& colours) {
    QByteArray bytes(769, '\0');
    bytes[0] = '\x0c';
    for (int entry = 0; entry < colours.size(); ++entry) {
        bytes[1 + entry * 3] = static_cast<char>(qRed(colours[entry]));
        bytes[2 + entry * 3] = static_cast<char>(qGreen(colours[entry]));
        bytes[3 + entry * 3] = static_cast<char>(qBlue(colours[entry]));
    }
    return bytes;
}

// Sixteen colours that differ in every channel.
QList<QRgb> TestColours() {
    QList<QRgb> colours;
    // Entry 15 comes to 240, 15, 235, so all values fit a byte. No entry has two equal channels,
    // so a reader that swaps channels gives a wrong colour.
    for (int entry = 0; entry < 16; ++entry)
        colours.append(qRgb(entry * 16, 255 - entry * 16, 100 + entry * 9));
    return colours;
}

// A 4 x 3 picture of 8 bits with its palette at the end: indices 0 to 11.
QByteArray EightBitFile() {
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    for (int entry = 0; entry < 12; ++entry)
        colours[entry] = qRgb(entry * 20, 10, 250 - entry * 20);
    // The indices are below 0xc0, so Literal adds no bytes and the file has 128 + 12 + 769 = 909.
    // The cuts in damagedFilesAreRefused_data count on this layout.
    return Header({.BitsPerPixel = 8, .Planes = 1, .Width = 4, .Height = 3}) +
           Literal(QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b", 12)) +
           EndPalette(colours);
}

QByteArray TrueColourFile(const QImage& picture) {
    // Planes follow one another within a line: all red bytes of the line, then the green, then the
    // blue. The shifts 16, 8 and 0 pick the channel, and the cast to char keeps its low byte.
    QByteArray decoded;
    for (int y = 0; y < picture.height(); ++y)
        for (const int shift : {16, 8, 0})
            for (int x = 0; x < picture.width(); ++x)
                decoded += static_cast<char>(picture.pixel(x, y) >> shift);
    return Header({.Width = picture.width(), .Height = picture.height()}) + Literal(decoded);
}

// Calls the handler's read() without canRead() before it, so read() has to check the header by
// itself.
bool ReadPcx(const QByteArray& bytes, QImage& image) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TPcxHandler handler;
    handler.setDevice(&buffer);
    return handler.read(&image);
}

// pixel() looks colours up in the image's palette, so images stored in different formats can be
// compared by what they show.
QList<QRgb> Pixels(const QImage& image) {
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.append(image.pixel(x, y));
    return pixels;
}

// False if the program does not start, runs longer than a minute, crashes or returns an exit code
// other than 0.
bool Convert(const QStringList& arguments) {
    QProcess process;
    process.start(ConvertProgram, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Noise with an alpha that rises from left to right.
QImage TranslucentNoise(QSize size) {
    QImage image = Noise(size).convertToFormat(QImage::Format_ARGB32);
    // Alpha runs from 0 in the first column to 255 in the last; with 33 columns, column 16 gets 16
    // * 255 / 32 = 127. std::max keeps a picture one pixel wide from dividing by zero.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           (image.pixel(x, y) & 0xffffffu) |
                               quint32(x * 255 / std::max(1, size.width() - 1)) << 24);
    return image;
}

} // namespace

// Most of the checks drive TPcxHandler directly on bytes in memory; the last two tests go through
// ReadImageFile with files on disk. ImageMagick's files cover the layouts it writes, and the
// hand-made ones cover those it does not, with pixels worked out by hand. Damaged input is checked
// twice over: what canRead() says of the header, and that read() gives no image.
class TestPcxReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesImageMagicksDecoding_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("translucent");
        // Options for a palette PNG made first, which the PCX is then written from.
        QTest::addColumn<QStringList>("paletteFirst");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<int>("planes");
        // A two-colour palette picture is written with 1 bit. ImageMagick sets a bit for black
        // whatever its header palette says, and its reading ignores that palette: the files agree
        // with their palettes when white is used first, so the pictures start with a white pixel.
        const QStringList monochrome = {"-monochrome"};
        const QStringList none;
        const QStringList sixteen = {"-type", "Palette", "-colors", "16"};
        const QStringList many = {"-type", "Palette", "-colors", "256"};
        const QStringList trueColour = {"-type", "TrueColor"};
        // At 1 bit, 33 pixels leave a single pixel in the fifth byte, while 64 pixels fill eight
        // bytes exactly.
        QTest::newRow("monochrome-odd-width")
            << QSize(33, 7) << false << monochrome << none << 1 << 1;
        QTest::newRow("monochrome-whole-bytes")
            << QSize(64, 3) << false << monochrome << none << 1 << 1;
        // Sixteen colours still come out as 8 bits in one plane, so the 4-bit and four-plane
        // layouts are left to the hand-made files.
        QTest::newRow("16-colours-odd-width") << QSize(33, 7) << false << none << sixteen << 8 << 1;
        QTest::newRow("256-colours-odd-width") << QSize(33, 7) << false << none << many << 8 << 1;
        QTest::newRow("256-colours-large") << QSize(301, 97) << false << none << many << 8 << 1;
        QTest::newRow("24-bit-odd-width") << QSize(33, 7) << false << none << trueColour << 8 << 3;
        QTest::newRow("24-bit-one-pixel") << QSize(1, 1) << false << none << trueColour << 8 << 3;
        // Larger than one block of the reader, so that runs and lines cross block ends.
        QTest::newRow("24-bit-large") << QSize(301, 97) << false << none << trueColour << 8 << 3;
        QTest::newRow("32-bit-alpha-odd-width") << QSize(33, 7) << true << none << none << 8 << 4;
    }
    void matchesImageMagicksDecoding() {
        QFETCH(QSize, size);
        QFETCH(bool, translucent);
        QFETCH(QStringList, paletteFirst);
        QFETCH(QStringList, options);
        QFETCH(int, bitsPerPixel);
        QFETCH(int, planes);
        if (!QFile::exists(ConvertProgram))
            QSKIP("ImageMagick is not installed");
        TImageFixtures files;
        QImage picture = translucent ? TranslucentNoise(size) : Noise(size);
        // qRgb is opaque, so in the translucent picture this corner has full alpha, unlike the
        // rest of its column.
        picture.setPixel(0, 0, qRgb(255, 255, 255));
        QString source = files.Write("source.png", picture, "png");
        if (!paletteFirst.isEmpty()) {
            const QString palette = files.Path("palette.png");
            // The PNG8: prefix makes ImageMagick write a palette PNG, which then takes the place
            // of the source.
            QVERIFY(Convert(QStringList{source} + paletteFirst + QStringList{"PNG8:" + palette}));
            source = palette;
        }
        const QString pcx = files.Path("picture.pcx");
        const QString reference = files.Path("reference.png");
        QVERIFY(Convert(QStringList{source} + options + QStringList{pcx}));
        // The reference is ImageMagick's reading of the PCX and not the source picture, since
        // cutting down the colours has already changed the pixels.
        QVERIFY(Convert({pcx, reference}));
        QFile file(pcx);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Makes sure that the file has the layout the row is meant for; otherwise a change in what
        // ImageMagick writes would leave that layout untested without notice.
        QCOMPARE(int(uchar(bytes[3])), bitsPerPixel);
        QCOMPARE(int(uchar(bytes[65])), planes);

        QImage image;
        QVERIFY(ReadPcx(bytes, image));
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), size);
        QCOMPARE(Pixels(image.convertToFormat(QImage::Format_ARGB32)), Pixels(expected));
    }

    void decodesHandMadeLayouts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRgb>>("pixels");
        const QList<QRgb> c = TestColours();
        const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);

        // Indices 0 1 2 3 0 and 3 3 2 1 0, four to a byte.
        QTest::newRow("2-bits-one-plane")
            << Header({.BitsPerPixel = 2, .Planes = 1, .Width = 5, .Height = 2, .Colours = c}) +
                   Literal(QByteArray("\x1b\x00\xf9\x00", 4))
            << QSize(5, 2)
            << QList<QRgb>{c[0], c[1], c[2], c[3], c[0], c[3], c[3], c[2], c[1], c[0]};
        // Indices 0 1 2 4 8 15 7 9 14: plane n holds bit n; 9 pixels take 2 bytes a plane.
        QTest::newRow("1-bit-four-planes-header-palette")
            << Header({.BitsPerPixel = 1, .Planes = 4, .Width = 9, .Colours = c}) +
                   Literal(QByteArray("\x47\x00\x26\x80\x16\x80\x0d\x80", 8))
            << QSize(9, 1) << QList<QRgb>{c[0], c[1], c[2], c[4], c[8], c[15], c[7], c[9], c[14]};
        // Indices 5 2 7 0, each plane padded to an even length.
        QTest::newRow("1-bit-three-planes-padded")
            << Header(
                   {.BitsPerPixel = 1, .Planes = 3, .Width = 4, .BytesPerLine = 2, .Colours = c}) +
                   Literal(QByteArray("\xa0\x00\x60\x00\xa0\x00", 6))
            << QSize(4, 1) << QList<QRgb>{c[5], c[2], c[7], c[0]};
        // Indices 3 1 2 0.
        QTest::newRow("1-bit-two-planes")
            << Header({.BitsPerPixel = 1, .Planes = 2, .Width = 4, .Colours = c}) +
                   Literal(QByteArray("\xc0\xa0", 2))
            << QSize(4, 1) << QList<QRgb>{c[3], c[1], c[2], c[0]};
        // The high half of a byte is the left pixel: 0xa3 0xf0 gives 10, 3, 15, and the last half
        // byte is padding.
        QTest::newRow("4-bits-one-plane")
            << Header({.BitsPerPixel = 4, .Planes = 1, .Width = 3, .Colours = c}) +
                   Literal(QByteArray("\xa3\xf0", 2))
            << QSize(3, 1) << QList<QRgb>{c[10], c[3], c[15]};
        // The highest bit is the leftmost pixel: 0xb2 is 10110010 and 0x40 starts with 01, which
        // makes the ten pixels. A palette of zeros would paint them all black, so a set bit has to
        // become white.
        QTest::newRow("monochrome-blank-palette-is-black-and-white")
            << Header({.BitsPerPixel = 1, .Planes = 1, .Width = 10}) +
                   Literal(QByteArray("\xb2\x40", 2))
            << QSize(10, 1)
            << QList<QRgb>{white, black, white, white, black, black, white, black, black, white};
        // The bits 010 pick entries 0, 1, 0 of the header palette, which here is not blank and so
        // must be used.
        QTest::newRow("monochrome-header-palette")
            << Header({.BitsPerPixel = 1, .Planes = 1, .Width = 3, .Colours = {c[9], c[4]}}) +
                   Literal(QByteArray("\x40", 1))
            << QSize(3, 1) << QList<QRgb>{c[9], c[4], c[9]};
        // Version 3 says the header holds no palette, whatever its bytes are.
        QTest::newRow("version-3-standard-colours")
            << Header({.Version = 3, .BitsPerPixel = 4, .Planes = 1, .Width = 2, .Colours = c}) +
                   Literal(QByteArray("\x1e", 1))
            << QSize(2, 1) << QList<QRgb>{qRgb(0, 0, 0xaa), qRgb(0xff, 0xff, 0x55)};

        // Lines of R R R G G G B B B; the run of four 0x90 ends the first line and starts the
        // second.
        QTest::newRow("run-crosses-line-end")
            << Header({.Width = 3, .Height = 2}) +
                   QByteArray("\x10\x20\x30\x40\x50\x60\x70\x80\xc4\x90\x11\x22\x33\x44\x55\x66")
            << QSize(3, 2)
            << QList<QRgb>{qRgb(0x10, 0x40, 0x70), qRgb(0x20, 0x50, 0x80), qRgb(0x30, 0x60, 0x90),
                           qRgb(0x90, 0x11, 0x44), qRgb(0x90, 0x22, 0x55), qRgb(0x90, 0x33, 0x66)};
        // Decodes to 10 20, 20 30, 40 40: the first run gives the last red byte and the first
        // green one.
        QTest::newRow("run-crosses-plane-end")
            << Header({.Width = 2}) + QByteArray("\x10\xc2\x20\x30\xc2\x40") << QSize(2, 1)
            << QList<QRgb>{qRgb(0x10, 0x20, 0x40), qRgb(0x20, 0x30, 0x40)};
        // The run gives five bytes where the single pixel takes three; the two left over are no
        // error.
        QTest::newRow("last-run-longer-than-picture")
            << Header({.Width = 1}) + QByteArray("\xc5\x77") << QSize(1, 1)
            << QList<QRgb>{qRgb(0x77, 0x77, 0x77)};
        // The fourth byte of each plane is filler. 0xee would show up in a pixel if planes were
        // taken to be as long as the picture is wide.
        QTest::newRow("padding-bytes-are-not-pixels")
            << Header({.Width = 3, .BytesPerLine = 4}) +
                   Literal(QByteArray("\x01\x02\x03\xee\x04\x05\x06\xee\x07\x08\x09\xee", 12))
            << QSize(3, 1) << QList<QRgb>{qRgb(1, 4, 7), qRgb(2, 5, 8), qRgb(3, 6, 9)};
        // The palette is not the last 769 bytes here: taken from there, it would start 100 bytes
        // too late and both pixels would come out black.
        QTest::newRow("end-palette-before-padding")
            << Header({.BitsPerPixel = 8, .Planes = 1, .Width = 2}) + QByteArray("\x01\x02") +
                   EndPalette({black, c[6], c[11]}) + QByteArray(100, '\x1a')
            << QSize(2, 1) << QList<QRgb>{c[6], c[11]};
    }
    void decodesHandMadeLayouts() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QList<QRgb>, pixels);
        QImage image;
        QVERIFY(ReadPcx(bytes, image));
        QCOMPARE(image.size(), size);
        QCOMPARE(Pixels(image), pixels);
    }

    void sizeComesFromTheHeader() {
        QByteArray bytes = Header({.Width = 60000, .Height = 60000});
        // Moves the first column to 10, so the width is 59999 - 10 + 1 = 59990. There are no pixel
        // bytes at all, so the size can come from nothing but the header.
        qToLittleEndian<quint16>(10, bytes.data() + 4);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TPcxHandler handler;
        handler.setDevice(&buffer);
        QVERIFY(handler.canRead());
        QCOMPARE(handler.option(QImageIOHandler::Size).toSize(), QSize(59990, 60000));
        // Asking must not use up the device: the bytes looked at are still there for whoever reads
        // next.
        QCOMPARE(buffer.pos(), 0);
    }

    void damagedFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        // What canRead() should say. It is true where the header is sound and the fault lies in
        // what follows it; read() has to fail in both cases.
        QTest::addColumn<bool>("recognised");
        const QByteArray eightBit = EightBitFile();
        const QByteArray trueColour = TrueColourFile(Noise({5, 4}));
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut-in-header") << eightBit.left(100) << false;
        QTest::newRow("header-only") << eightBit.left(128) << true;
        // The header and 6 of the 12 pixel bytes.
        QTest::newRow("cut-in-pixels") << eightBit.left(134) << true;
        // Leaves out the twelfth pixel byte but keeps the palette whole. A reader that just went
        // on decoding would take the marker 0x0c for the missing pixel.
        QTest::newRow("last-pixel-byte-missing")
            << eightBit.left(eightBit.size() - 770) + eightBit.right(769) << true;
        QTest::newRow("palette-missing") << eightBit.left(eightBit.size() - 769) << true;
        QTest::newRow("palette-cut-short") << eightBit.chopped(1) << true;
        QTest::newRow("24-bit-last-byte-missing") << trueColour.chopped(1) << true;
        QTest::newRow("24-bit-cut-in-half")
            << trueColour.left(128 + (trueColour.size() - 128) / 2) << true;
        // Two coded bytes give at most 63 decoded ones, so these 64 bytes give at most 2016, far
        // from the 10.8 thousand million that the header claims.
        QTest::newRow("claims-60000-by-60000")
            << Header({.Width = 60000, .Height = 60000}) + QByteArray(64, '\x01') << true;
        QTest::newRow("bytes-per-line-too-small")
            << Header({.Width = 33, .BytesPerLine = 32}) + QByteArray(99, '\x01') << false;
        // 17 pixels of 1 bit need 3 bytes, so 2 is too few, though it would do for 16.
        QTest::newRow("bytes-per-line-too-small-for-bits")
            << Header({.BitsPerPixel = 1, .Planes = 1, .Width = 17, .BytesPerLine = 2}) +
                   QByteArray(8, '\x01')
            << false;
        // A file that would read well, so that a row below is refused for the one byte it changes.
        // The last of them puts the first column at 2 while the last is 1.
        const QByteArray good = TrueColourFile(Noise({2, 2}));
        QTest::newRow("version-1") << Patched(good, 1, 1) << false;
        QTest::newRow("version-6") << Patched(good, 1, 6) << false;
        QTest::newRow("not-run-length-coded") << Patched(good, 2, 0) << false;
        QTest::newRow("reserved-byte-set") << Patched(good, 64, 1) << false;
        QTest::newRow("8-bits-two-planes") << Patched(good, 65, 2) << false;
        QTest::newRow("no-planes") << Patched(good, 65, 0) << false;
        QTest::newRow("3-bits") << Patched(good, 3, 3) << false;
        QTest::newRow("xmax-below-xmin") << Patched(good, 4, 2) << false;
        // A line break is 0x0a, the same as the first byte of a PCX file, so the fields after it
        // have to tell the text apart.
        QTest::newRow("text-starting-with-a-line-break")
            << QByteArray("\n\tThis is a text file, long enough to hold a header.").repeated(4)
            << false;
    }
    void damagedFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, recognised);
        // Qt warns when its allocation limit turns a picture down: the file size must come first.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TPcxHandler handler;
        handler.setDevice(&buffer);
        QCOMPARE(handler.canRead(), recognised);
        QImage image;
        // Tried even where canRead() said no, since a caller may skip that question.
        QVERIFY(!handler.read(&image));
        QVERIFY(image.isNull());
    }

    void readsThroughTheKit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TImageReadStatus>("status");
        const QByteArray picture = TrueColourFile(TwoColours({9, 4}));
        QTest::newRow("pcx") << "face.pcx" << picture << irOk;
        // The content decides and not the name: the format is still expected to be pcx.
        QTest::newRow("pcx-named-bmp") << "face.bmp" << picture << irOk;
        QTest::newRow("truncated") << "cut.pcx" << picture.chopped(3) << irDamaged;
        // The handler alone refuses the same bytes as too short, but the kit has to report the
        // size the header claims, and not damage.
        QTest::newRow("over-the-size-limit")
            << "huge.pcx" << Header({.Width = 60000, .Height = 60000}) + QByteArray(64, '\x01')
            << irTooLarge;
    }
    void readsThroughTheKit() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(TImageReadStatus, status);
        TImageFixtures files;
        const QString path = files.WriteBytes(name, bytes);
        // Holds for the cut and the oversized file too: a query needs the header and not the
        // pixels.
        QVERIFY(QueryImageFile(path));
        const TImageReadResult result = ReadImageFile(path);
        QCOMPARE(result.Status, status);
        // Checked before the early return, so a failed read has to name the format as well.
        QCOMPARE(result.Format, QByteArray("pcx"));
        if (status != irOk)
            return;
        QCOMPARE(result.Image.format(), QImage::Format_RGB32);
        QCOMPARE(result.Image, TwoColours({9, 4}));
    }

    // The reader takes the file in blocks, so that the kit's progress moves and a stop is heard.
    void kitProgressStopsTheReader() {
        TImageFixtures files;
        const QString path = files.WriteBytes("noise.pcx", TrueColourFile(Noise({300, 300})));
        QList<int> reported;
        TProgress progress;
        // Without a receiver object the connection is direct: the lambda runs inside the emitting
        // call, so the stop is requested while the reader is still at work.
        connect(&progress, &TProgress::Changed, [&] {
            reported.append(progress.Percent());
            if (progress.Percent() >= 50)
                progress.RequestStop();
        });
        TImageReadOptions options;
        options.Progress = &progress;
        const TImageReadResult result = ReadImageFile(path, options);
        QCOMPARE(result.Status, irStopped);
        // A reader that took the file in one go would have no steps in between to report.
        QVERIFY(reported.size() > 2);
        // The stop is requested from 50 on, so the last report is at least that; staying below 100
        // shows that the rest of the file was given up.
        QVERIFY(reported.last() >= 50 && reported.last() < 100);
    }
};

// The handler and QImage need no QGuiApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPcxReader)
#include "tst_pcxreader.moc"
