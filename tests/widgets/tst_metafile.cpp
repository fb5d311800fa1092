// Tests of the metafile player: metafiles built byte by byte here, drawn and checked by pixel,
// damaged in many ways, and read through the imaging kit.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"
#include "platform/Metafile.h"
#include "support/ImageFixtures.h"
#include "widgets/MultiImage.h"

#include <QBuffer>
#include <QPainter>
#include <QPicture>
#include <QPolygon>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

// Compared for exact equality with QImage::pixel(), which reports RGB32 pixels with an alpha of
// 255. A colour written without its 0xff alpha byte would match no pixel, so White and Black spell
// it out and qRgb() supplies it for the others.
constexpr QRgb White = 0xffffffff, Black = 0xff000000;
const QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 160, 0), Blue = qRgb(0, 0, 255);

// Plain numbers for the words of a record. Several names share a value, as BsNull, Transparent and
// Alternate are all 1, so the meaning comes from the record a value is put in and the compiler
// catches no mix-up. The enum is unscoped so that its names turn into int inside the word lists
// passed to Add().
enum : quint16 {
    PsSolid = 0,
    PsNull = 5,
    BsSolid = 0,
    BsNull = 1,
    Transparent = 1,
    Alternate = 1,
    Winding = 2,
    TaCenter = 6,
    TaBottom = 8,
    TaBaseline = 24,
    EtoOpaque = 2,
};

// Lays metafiles out as a writer of the format does: an optional placeable header, the metafile
// header, records of size, function and parameters, and the end-of-file record.
class TWmfWriter {
public:
    // Fills the 22-byte header by offset: the key at 0, four signed bounds at 6 to 13, units per
    // inch at 14 and the checksum at 20; the rest stays zero. It is kept apart from the records,
    // so it may be called anywhere in a chain, and a second call replaces the first. Bounds must
    // fit 16 signed bits.
    TWmfWriter& Placeable(int left, int top, int right, int bottom, int unitsPerInch) {
        QByteArray header(22, '\0');
        char* data = header.data();
        qToLittleEndian<quint32>(0x9AC6CDD7, data);
        const qint16 bounds[] = {qint16(left), qint16(top), qint16(right), qint16(bottom)};
        for (int i = 0; i < 4; ++i)
            qToLittleEndian<qint16>(bounds[i], data + 6 + 2 * i);
        qToLittleEndian<quint16>(unitsPerInch, data + 14);
        quint16 checksum = 0;
        // The checksum is the exclusive or of the ten words before it, bytes 0 to 19, so it has to
        // be worked out after the key, bounds and units are in place.
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<quint16>(data + 2 * i);
        qToLittleEndian<quint16>(checksum, data + 20);
        FPlaceable = header;
        return *this;
    }

    // Takes the parameters in file order, which for most records is the reverse of the order a
    // caller would expect: y before x, bottom before left. The named helpers below do that turning
    // round; code that calls Add() directly must do it itself.
    TWmfWriter& Add(quint16 function, const QList<int>& words) {
        QByteArray params;
        for (const int word : words)
            params.append(Word(word));
        return AddBytes(function, params);
    }
    // The parameters are padded to whole words.
    TWmfWriter& AddBytes(quint16 function, QByteArray params) {
        if (params.size() % 2)
            params.append('\0');
        // A record's size counts 16-bit words and includes its own header of three: two for the
        // size and one for the function. A rectangle with four parameters gives 3 + 8 / 2 = 7.
        FRecords.append(DWord(3 + params.size() / 2) + Word(function) + params);
        return *this;
    }

    // Writes two records, the window's origin and then its extent, each with the vertical value
    // first. Together they set the logical coordinates for the drawing that follows: Window(0, 0,
    // 1000, 1000) drawn on 100 pixels makes ten units a pixel.
    TWmfWriter& Window(int x, int y, int width, int height) {
        return Add(0x020B, {y, x}).Add(0x020C, {height, width});
    }
    // The width is stored as a point, so a zero y follows it before the two colour words. Creating
    // a pen does not select it; it takes an index in the object table that Select() then names.
    TWmfWriter& Pen(int style, int width, QRgb colour) {
        return Add(0x02FA, {style, width, 0, Low(colour), High(colour)});
    }
    TWmfWriter& Brush(int style, QRgb colour) {
        return Add(0x02FC, {style, Low(colour), High(colour), 0});
    }
    // The fields are five words, eight single bytes and a face name of exactly 32 bytes, 50 bytes
    // in all. leftJustified() with truncation keeps that size for a name of any length, but one of
    // 32 bytes or more would be stored without a terminating zero.
    TWmfWriter& Font(int height, const QByteArray& face) {
        QByteArray params = Word(height) + Word(0) + Word(0) + Word(0) + Word(400);
        params.append(QByteArray(8, '\0'));
        params.append(face.leftJustified(32, '\0', true));
        return AddBytes(0x02FB, params);
    }
    // The index is that of the object table shared by pens, brushes and fonts, counted from 0 in
    // order of creation as long as nothing was deleted. Swapping two creation calls in a test
    // therefore changes what its Select() calls mean.
    TWmfWriter& Select(int index) { return Add(0x012D, {index}); }
    TWmfWriter& Delete(int index) { return Add(0x01F0, {index}); }
    TWmfWriter& Rectangle(int left, int top, int right, int bottom) {
        return Add(0x041B, {bottom, right, top, left});
    }
    TWmfWriter& Ellipse(int left, int top, int right, int bottom) {
        return Add(0x0418, {bottom, right, top, left});
    }
    // Arc 0x0817, Pie 0x081A, Chord 0x0830.
    TWmfWriter& ArcShape(quint16 function, QRect box, QPoint start, QPoint end) {
        // The end point comes before the start point, and the box last. QRect::right() and
        // bottom() name the last pixel inside, while the record holds exclusive edges, hence the +
        // 1: QRect(10, 10, 80, 80) has right() 89 and is written as 90.
        return Add(function, {end.y(), end.x(), start.y(), start.x(), box.bottom() + 1,
                              box.right() + 1, box.top(), box.left()});
    }
    TWmfWriter& Polygon(const QPolygon& points) { return Add(0x0324, Points(points)); }
    // All the point counts come first and then all the points, without a break between polygons.
    // Points() puts a count in front of its coordinates, which mid(1) takes off again. Two squares
    // give 2, 4, 4 and then sixteen coordinates.
    TWmfWriter& PolyPolygon(const QList<QPolygon>& polygons) {
        QList<int> words{int(polygons.size())};
        for (const QPolygon& polygon : polygons)
            words.append(int(polygon.size()));
        for (const QPolygon& polygon : polygons)
            words.append(Points(polygon).mid(1));
        return Add(0x0538, words);
    }
    TWmfWriter& MoveTo(int x, int y) { return Add(0x0214, {y, x}); }
    TWmfWriter& LineTo(int x, int y) { return Add(0x0213, {y, x}); }
    // The text sits between its length and the position, so an odd text has to be padded here. The
    // padding in AddBytes() would come after the coordinates, and y and x would be read one byte
    // off. The length word still counts the unpadded text.
    TWmfWriter& TextOut(int x, int y, const QByteArray& text) {
        QByteArray params = Word(int(text.size())) + text;
        if (params.size() % 2)
            params.append('\0');
        return AddBytes(0x0521, params + Word(y) + Word(x));
    }
    // The rectangle is written whatever the options are, though the format has one only when an
    // option such as EtoOpaque asks for it. Callers must pass such an option, or the rectangle's
    // words would be taken for text. The text comes last, so AddBytes() can pad it: "Clock" gets
    // one zero byte.
    TWmfWriter& ExtTextOut(int x, int y, int options, QRect rect, const QByteArray& text) {
        QByteArray params = Word(y) + Word(x) + Word(int(text.size())) + Word(options);
        params += Word(rect.left()) + Word(rect.top()) + Word(rect.right() + 1) +
                  Word(rect.bottom() + 1) + text;
        return AddBytes(0x0A32, params);
    }
    // Source and destination are written as sizes and corners, not as edges, so a QRect with a
    // negative width or height passes through unchanged. The mirroring tests depend on this:
    // QRect(20, 60, 40, -40) is stored with height -40 and y 60.
    TWmfWriter& StretchDib(QRect dest, QRect source, const QByteArray& dib) {
        QByteArray params = DWord(0x00CC0020) + Word(0);
        for (const int word : {source.height(), source.width(), source.y(), source.x(),
                               dest.height(), dest.width(), dest.y(), dest.x()})
            params += Word(word);
        return AddBytes(0x0F43, params + dib);
    }
    // There is one size for both sides, taken from the source rectangle, and it counts in logical
    // units at the destination. Unlike StretchDib() the record has no extra word between the first
    // double word and the coordinates.
    TWmfWriter& DibBitBlt(QPoint dest, QRect source, const QByteArray& dib) {
        QByteArray params = DWord(0x00CC0020);
        for (const int word :
             {source.y(), source.x(), source.height(), source.width(), dest.y(), dest.x()})
            params += Word(word);
        return AddBytes(0x0940, params + dib);
    }

    // Puts the file together from what was collected and changes nothing, so it can be called
    // again after more records. Without the end record, which is six bytes, callers can append
    // damaged records by hand; the size in the header then does not cover those bytes.
    QByteArray Bytes(bool withEof = true) const {
        const QByteArray records = FRecords.join() + (withEof ? DWord(3) + Word(0) : QByteArray());
        // Type, header size in words, version and file size in words. The size leaves out the
        // placeable header: with the end record alone it is 9 + 6 / 2 = 12. After a placeable
        // header these words start at byte 22, which the tests that patch a header rely on.
        QByteArray header = Word(1) + Word(9) + Word(0x0300) + DWord(9 + records.size() / 2);
        // The object count, the largest record and a reserved word, which the player ignores.
        header += Word(8) + DWord(0) + Word(0);
        return FPlaceable + header + records;
    }

    // The cast wraps modulo 65536, so one helper serves signed and unsigned fields: -1 becomes
    // 0xFFFF and 0xa000 stays as it is. Larger values lose their upper bits without a warning.
    static QByteArray Word(int value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian<quint16>(quint16(value), bytes.data());
        return bytes;
    }
    static QByteArray DWord(quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian<quint32>(value, bytes.data());
        return bytes;
    }

private:
    // Colours are stored as the bytes red, green, blue and zero, split over two words. Green, with
    // 160 in its middle channel, gives 160 << 8 = 0xa000 here and 0 from High(), the pair that
    // some tests write out by hand.
    static int Low(QRgb colour) { return qRed(colour) | (qGreen(colour) << 8); }
    static int High(QRgb colour) { return qBlue(colour); }
    // The count comes first, and the coordinates are x before y, unlike the positions in the other
    // records.
    static QList<int> Points(const QPolygon& points) {
        QList<int> words{int(points.size())};
        for (const QPoint& point : points)
            words << point.x() << point.y();
        return words;
    }

    QByteArray FPlaceable;
    QList<QByteArray> FRecords;
};

// A DIB of the picture, bottom-up unless asked; up to 8 bits per pixel its colours become the
// colour table.
QByteArray MakeDib(const QImage& picture, int bitCount, bool topDown = false) {
    // Collects the distinct colours row by row from the top left, so the first pixel's colour gets
    // index 0. There must be no more of them than the depth can number, two for 1 bit or sixteen
    // for 4 bits, since nothing here checks it. Above 8 bits the table stays empty.
    QList<QRgb> table;
    if (bitCount <= 8)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (!table.contains(picture.pixel(x, y)))
                    table.append(picture.pixel(x, y));
    // A 40-byte header; the 16 zero bytes start at offset 16 with the compression field, which one
    // test patches. A negative height marks rows stored from the top down. The number of colours
    // is written explicitly, so a table shorter than the depth allows is still read to its right
    // length.
    QByteArray dib = TWmfWriter::DWord(40) + TWmfWriter::DWord(picture.width()) +
                     TWmfWriter::DWord(topDown ? -picture.height() : picture.height()) +
                     TWmfWriter::Word(1) + TWmfWriter::Word(bitCount) + QByteArray(16, '\0') +
                     TWmfWriter::DWord(table.size()) + TWmfWriter::DWord(0);
    // Masking off the alpha leaves 0x00RRGGBB, which in little-endian order is blue, green, red
    // and a zero byte, the layout of a colour table entry.
    for (const QRgb colour : table)
        dib += TWmfWriter::DWord(colour & 0xffffff);
    // Rows are padded to a multiple of four bytes. Two pixels of 24 bits are 48 bits, and (48 +
    // 31) / 32 * 4 = 8 bytes, of which the last two are padding.
    const int stride = (picture.width() * bitCount + 31) / 32 * 4;
    for (int i = 0; i < picture.height(); ++i) {
        const int y = topDown ? i : picture.height() - 1 - i;
        QByteArray row(stride, '\0');
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            const int index = int(table.indexOf(colour));
            if (bitCount < 8) {
                const int perByte = 8 / bitCount;
                // The leftmost pixel goes into the highest bits of its byte. With 4 bits x = 0 is
                // shifted by 4 and x = 1 by 0; with 1 bit the shifts run from 7 down to 0. The row
                // starts as zeros, so each index can simply be or-ed in.
                const int shift = 8 - bitCount * (x % perByte + 1);
                row[x / perByte] = char(row[x / perByte] | (index << shift));
            } else if (bitCount == 8) {
                row[x] = char(index);
            } else {
                // Meant for 24 and 32 bits: three channel bytes are written for each pixel, so a
                // depth of 16 would spill into the next one. With 32 bits the fourth byte keeps
                // its zero.
                const int bytes = bitCount / 8;
                row[x * bytes] = char(qBlue(colour));
                row[x * bytes + 1] = char(qGreen(colour));
                row[x * bytes + 2] = char(qRed(colour));
            }
        }
        dib += row;
    }
    return dib;
}

// Plays the bytes on a white image, so pixels that are still White were left alone or painted
// white. A null target stands for the whole image; another one lets a test check offset, scale and
// clipping. The bytes need not be a valid metafile, as the damage tests pass cut and broken ones.
QImage Render(const QByteArray& bytes, QSize size = {100, 100}, QRect target = {}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(White);
    QPainter painter(&image);
    TMetafile(bytes).Play(painter, target.isNull() ? image.rect() : target);
    return image;
}

// Counts exact matches, so a blended edge pixel counts for neither of its colours. The area's
// right and bottom are the last pixels inside, and parts of it beyond the image are left out
// rather than read.
int CountColour(const QImage& image, QRgb colour, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixel(x, y) == colour)
                ++count;
    return count;
}

// Five points on a circle joined every second one: the middle is wound twice.
QPolygon Star() {
    // Steps of 144 degrees, starting straight up, visit every second corner. The first point is
    // (50, 5); the next lies at 54 degrees, 45 * cos = 26 and 45 * sin = 36 when rounded, so (76,
    // 86). The outline is left open, and the polygon record closes it.
    QPolygon star;
    for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star << QPoint(50 + int(std::lround(45 * std::cos(angle))),
                       50 + int(std::lround(45 * std::sin(angle))));
    }
    return star;
}

// Built with its first corner repeated as a fifth point, which mid(0, 4) drops. QPolygon puts the
// far corners at left plus width, so Square(10, 10, 80) runs from 10 to 90, not to 89.
QPolygon Square(int left, int top, int side) {
    return QPolygon(QRect(left, top, side, side), true).mid(0, 4);
}

// Everything a damaged file could trip over, each kind of record at least once.
QByteArray EveryRecord() {
    // Four different colours, so that a swapped row, column or channel shows at once.
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, Red);
    quarters.setPixel(1, 0, Green);
    quarters.setPixel(0, 1, Blue);
    quarters.setPixel(1, 1, Black);
    // The window equals the placeable bounds, so one unit is one pixel on a 100 by 100 image. Pen,
    // brush and font take the indices 0, 1 and 2 in the order they are made, and they are deleted
    // only after the last drawing. The records given as raw numbers are those the writer has no
    // helper for.
    return TWmfWriter()
        .Placeable(0, 0, 100, 100, 96)
        .Window(0, 0, 100, 100)
        .Pen(PsSolid, 1, Red)
        .Brush(BsSolid, Blue)
        .Font(-12, "Liberation Sans")
        .Select(0)
        .Select(1)
        .Select(2)
        .Add(0x001E, {})
        .Rectangle(5, 5, 30, 30)
        .Ellipse(30, 5, 60, 30)
        .Add(0x061C, {10, 10, 30, 90, 5, 60})
        .Add(0x0127, {-1})
        .Polygon(Star())
        .PolyPolygon({Square(10, 60, 30), Square(15, 65, 10)})
        .Add(0x0325, {3, 0, 0, 50, 90, 99, 0})
        .MoveTo(0, 99)
        .LineTo(99, 99)
        .ArcShape(0x0817, QRect(60, 60, 30, 30), QPoint(90, 75), QPoint(75, 60))
        .ArcShape(0x081A, QRect(60, 60, 30, 30), QPoint(75, 60), QPoint(60, 75))
        .ArcShape(0x0830, QRect(60, 60, 30, 30), QPoint(60, 75), QPoint(75, 90))
        .TextOut(10, 40, "Pellarix")
        .ExtTextOut(10, 50, EtoOpaque, QRect(10, 50, 40, 10), "Clock")
        .StretchDib(QRect(80, 0, 20, 20), QRect(0, 0, 2, 2), MakeDib(quarters, 8))
        .DibBitBlt(QPoint(0, 80), QRect(0, 0, 2, 2), MakeDib(quarters, 24))
        .Delete(0)
        .Delete(1)
        .Delete(2)
        .Bytes();
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data runs before the test of
// the same name and fills the table whose columns QFETCH reads; column names and types must agree
// between the two. Most tests write a small metafile with TWmfWriter, draw it through Render() and
// compare single pixels or counts, which tie them to drawing without smoothing. The later ones go
// through TWmfHandler, ReadImageFile() and TPMultiImage instead.
class TestMetafile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filledRectangleHasItsPenOutline() {
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 100, 100)
                                        .Pen(PsSolid, 1, Red)
                                        .Brush(BsSolid, Blue)
                                        .Select(0)
                                        .Select(1)
                                        .Rectangle(10, 20, 50, 40)
                                        .Bytes());
        QCOMPARE(image.pixel(30, 30), Blue);
        // The right and bottom edges are exclusive: the outline lies on 49 and 39.
        for (const QPoint edge : {QPoint(10, 30), QPoint(49, 30), QPoint(30, 20), QPoint(30, 39)})
            QCOMPARE(image.pixel(edge), Red);
        for (const QPoint outside : {QPoint(9, 30), QPoint(50, 30), QPoint(30, 19), QPoint(30, 40)})
            QCOMPARE(image.pixel(outside), White);
        // The box covers the columns 10 to 49 and the rows 20 to 39, 40 by 20 pixels. The outline
        // takes one pixel on each side, which leaves 38 by 18 for the brush.
        QCOMPARE(CountColour(image, Blue, image.rect()), 38 * 18);
    }

    void fillModes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QPoint>("middle");
        QTest::addColumn<QPoint>("edge");
        QTest::addColumn<bool>("middleFilled");
        // The return type of the lambda is deduced without the reference that the chained calls
        // give, so it hands back a copy of the writer. Returning the reference would leave it
        // pointing at a temporary that is already gone.
        const auto filled = [](int mode) {
            return TWmfWriter()
                .Window(0, 0, 100, 100)
                .Brush(BsSolid, Blue)
                .Select(0)
                .Add(0x0106, {mode});
        };
        // Both squares run the same way round. The point (50, 50) lies in both and is wound twice:
        // an even number, so empty in alternate mode, but not zero, so filled in winding mode. The
        // point (20, 20) lies in the outer square alone and is filled either way.
        const QList<QPolygon> nested = {Square(10, 10, 80), Square(30, 30, 40)};
        // The middle of the star is wound twice, while (50, 15) lies in its top spike and is wound
        // once. The edge point guards against a mode that fills nothing at all.
        QTest::newRow("star-alternate") << filled(Alternate).Polygon(Star()).Bytes()
                                        << QPoint(50, 50) << QPoint(50, 15) << false;
        QTest::newRow("star-winding")
            << filled(Winding).Polygon(Star()).Bytes() << QPoint(50, 50) << QPoint(50, 15) << true;
        QTest::newRow("nested-squares-alternate") << filled(Alternate).PolyPolygon(nested).Bytes()
                                                  << QPoint(50, 50) << QPoint(20, 20) << false;
        QTest::newRow("nested-squares-winding") << filled(Winding).PolyPolygon(nested).Bytes()
                                                << QPoint(50, 50) << QPoint(20, 20) << true;
    }
    void fillModes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QPoint, middle);
        QFETCH(QPoint, edge);
        QFETCH(bool, middleFilled);
        const QImage image = Render(bytes);
        QCOMPARE(image.pixel(edge), Blue);
        QCOMPARE(image.pixel(middle), middleFilled ? Blue : White);
        QCOMPARE(image.pixel(2, 2), White);
    }

    void ellipseFillsItsBox() {
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 100, 100)
                                        .Pen(PsNull, 0, Black)
                                        .Brush(BsSolid, Green)
                                        .Select(0)
                                        .Select(1)
                                        .Ellipse(10, 20, 90, 80)
                                        .Bytes());
        // The box gives an ellipse around (50, 50) with radii of 40 and 30. The inside points lie
        // just within its ends. Of the outside points (12, 22) and (87, 77) are in the box but in
        // its corners, which would be blue-pencilled by a rectangle but not by an ellipse. The
        // null pen leaves the shape to the brush alone.
        for (const QPoint inside : {QPoint(50, 50), QPoint(12, 50), QPoint(50, 22), QPoint(87, 50)})
            QCOMPARE(image.pixel(inside), Green);
        for (const QPoint outside : {QPoint(12, 22), QPoint(87, 77), QPoint(8, 50), QPoint(50, 81)})
            QCOMPARE(image.pixel(outside), White);
    }

    void pieAndChordFollowTheirRadials_data() {
        QTest::addColumn<quint16>("function");
        QTest::addColumn<QList<QPoint>>("filled");
        QTest::addColumn<QList<QPoint>>("empty");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        // From three o'clock anticlockwise to twelve: the upper right quarter.
        QTest::newRow("pie") << quint16(0x081A) << QList<QPoint>{{70, 30}, {55, 45}}
                             << QList<QPoint>{{30, 30}, {30, 70}, {70, 70}} << QPoint(95, 50)
                             << QPoint(50, 0);
        // The chord joins (90, 50) and (50, 10), the line where x - y is 40. The point (75, 25)
        // lies beyond it with 50 and is filled; (55, 45) has 10 and is on the centre's side, which
        // a pie would fill and a chord leaves out.
        QTest::newRow("chord") << quint16(0x0830) << QList<QPoint>{{75, 25}}
                               << QList<QPoint>{{55, 45}, {30, 30}, {70, 70}} << QPoint(95, 50)
                               << QPoint(50, 0);
        // The first row's points swapped: the direction of drawing stays anticlockwise, so the
        // other three quarters are filled.
        QTest::newRow("pie-the-long-way-round")
            << quint16(0x081A) << QList<QPoint>{{30, 30}, {30, 70}, {70, 70}}
            << QList<QPoint>{{70, 30}} << QPoint(50, 0) << QPoint(95, 50);
        // Equal points have to give the full turn and not an empty one. The empty point (12, 12)
        // is in the corner of the box, outside the circle of radius 40.
        QTest::newRow("pie-with-equal-points-is-whole")
            << quint16(0x081A) << QList<QPoint>{{70, 30}, {30, 30}, {30, 70}, {70, 70}}
            << QList<QPoint>{{12, 12}} << QPoint(95, 50) << QPoint(95, 50);
    }
    void pieAndChordFollowTheirRadials() {
        QFETCH(quint16, function);
        QFETCH(QList<QPoint>, filled);
        QFETCH(QList<QPoint>, empty);
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        // The box gives a circle around (50, 50) with a radius of 40. The start and end points, 45
        // and 50 away, are not on it: they only give the directions in which the arc begins and
        // ends.
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 100, 100)
                                        .Pen(PsNull, 0, Black)
                                        .Brush(BsSolid, Blue)
                                        .Select(0)
                                        .Select(1)
                                        .ArcShape(function, QRect(10, 10, 80, 80), start, end)
                                        .Bytes());
        for (const QPoint point : filled)
            QCOMPARE(image.pixel(point), Blue);
        for (const QPoint point : empty)
            QCOMPARE(image.pixel(point), White);
    }

    void brushPatterns_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<QRgb>("second");
        QTest::addColumn<int>("secondCount");
        QImage checks(2, 2, QImage::Format_RGB32);
        checks.fill(Red);
        checks.setPixel(1, 0, Blue);
        checks.setPixel(0, 1, Blue);
        // The writers passed in have already made their brush, so the brush is object 0 and the
        // pen object 1, the other way round from most tests here. The writer is taken by value so
        // that a temporary can be passed and a finished copy comes back.
        const auto box = [](TWmfWriter writer) {
            return writer.Pen(PsNull, 0, Black).Select(0).Select(1).Rectangle(10, 10, 30, 30);
        };
        QTest::newRow("dib-pattern")
            << box(TWmfWriter()
                       .Window(0, 0, 100, 100)
                       .AddBytes(0x0142,
                                 TWmfWriter::Word(5) + TWmfWriter::Word(0) + MakeDib(checks, 8)))
                   .Bytes()
            << Red << 8 << Blue << 8;
        // Horizontal hatch lines every eight pixels, the gaps in the background colour.
        const auto hatch = [](int mode) {
            return TWmfWriter()
                .Window(0, 0, 100, 100)
                .Add(0x02FC, {2, 255, 0, 0})
                .Add(0x0201, {0xa000, 0})
                .Add(0x0102, {mode});
        };
        QTest::newRow("hatch-opaque") << box(hatch(2)).Bytes() << Red << 2 << Green << 14;
        QTest::newRow("hatch-transparent")
            << box(hatch(Transparent)).Bytes() << Red << 2 << White << 14;
    }
    void brushPatterns() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRgb, first);
        QFETCH(int, firstCount);
        QFETCH(QRgb, second);
        QFETCH(int, secondCount);
        const QImage image = Render(bytes);
        // Sixteen rows are two full periods of the hatch and eight of the checks, so the counts
        // are the same wherever the pattern happens to start. The hatch gives 2 lines and 14 gap
        // rows; the checks change colour every row and give 8 and 8.
        const QRect column(12, 10, 1, 16);
        QCOMPARE(CountColour(image, first, column), firstCount);
        QCOMPARE(CountColour(image, second, column), secondCount);
    }

    void linesLeaveOutTheirEndPixel() {
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 100, 100)
                                        .Pen(PsSolid, 0, Red)
                                        .Select(0)
                                        .MoveTo(10, 10)
                                        .LineTo(20, 10)
                                        .LineTo(20, 30)
                                        .Bytes());
        // The first line covers x from 10 to 19 and leaves out (20, 10), but the second starts
        // there, so the row has 11 red pixels. The second covers y from 10 to 29. Together that is
        // 10 + 20 = 30, with the corner drawn once.
        QCOMPARE(CountColour(image, Red, QRect(10, 10, 11, 1)), 11);
        QCOMPARE(CountColour(image, Red, QRect(20, 10, 1, 20)), 20);
        QCOMPARE(image.pixel(20, 30), White);
        QCOMPARE(CountColour(image, Red, image.rect()), 30);
    }

    void penWidthIsScaled_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pixels");
        // The window puts 1000 units on 100 pixels. A width of 50 becomes 5 pixels, while 4 would
        // be 0.4 and is raised to 1, so thin lines do not vanish.
        QTest::newRow("zero-is-one-pixel") << 0 << 1;
        QTest::newRow("under-a-pixel-is-one") << 4 << 1;
        QTest::newRow("fifty-units-are-five-pixels") << 50 << 5;
    }
    void penWidthIsScaled() {
        QFETCH(int, width);
        QFETCH(int, pixels);
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 1000, 1000)
                                        .Pen(PsSolid, width, Red)
                                        .Select(0)
                                        .MoveTo(100, 500)
                                        .LineTo(900, 500)
                                        .Bytes());
        // The column at x = 50 crosses the line well away from its ends at 10 and 90, so the
        // number of red pixels in it is the thickness.
        QCOMPARE(CountColour(image, Red, QRect(50, 0, 1, 100)), pixels);
    }

    void textIsDrawnInItsColourAndBox_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRgb>("background");
        // One unit is one pixel here, as the test draws on 200 by 100 pixels. The text is red on a
        // green background, and no background mode is set, so a row that wants transparent text
        // has to add the record itself.
        const auto font = [] {
            return TWmfWriter()
                .Window(0, 0, 200, 100)
                .Font(-20, "Liberation Sans")
                .Select(0)
                .Add(0x0209, {255, 0})
                .Add(0x0201, {0xa000, 0});
        };
        QTest::newRow("text-out-transparent")
            << font().Add(0x0102, {Transparent}).TextOut(20, 30, "HHHH").Bytes()
            << QRect(20, 30, 80, 24) << White;
        // Sets no background mode and expects the cell in green: the player must start in opaque
        // mode.
        QTest::newRow("text-out-opaque-cell")
            << font().TextOut(20, 30, "HHHH").Bytes() << QRect(20, 30, 80, 24) << Green;
        // The capitals stand on y = 50, and the box ends at row 49, so a red pixel on or below the
        // baseline fails the test.
        QTest::newRow("baseline-aligned") << font()
                                                 .Add(0x0102, {Transparent})
                                                 .Add(0x012E, {TaBaseline})
                                                 .TextOut(20, 50, "HHHH")
                                                 .Bytes()
                                          << QRect(20, 28, 80, 22) << White;
        // Here y = 52 is the bottom of the cell and not of the letters. The box ends at row 48, so
        // the rows 49 to 51 must stay free of red: the room for descenders, which H does not have.
        QTest::newRow("bottom-aligned") << font()
                                               .Add(0x0102, {Transparent})
                                               .Add(0x012E, {TaBottom})
                                               .TextOut(20, 52, "HHHH")
                                               .Bytes()
                                        << QRect(20, 28, 80, 21) << White;
        // The x of 100 is the middle of the text, so the box reaches 40 pixels to either side of
        // it.
        QTest::newRow("centred") << font()
                                        .Add(0x0102, {Transparent})
                                        .Add(0x012E, {TaCenter})
                                        .TextOut(100, 30, "HHHH")
                                        .Bytes()
                                 << QRect(60, 30, 80, 24) << White;
        // The rectangle is filled although the mode is transparent, because the option asks for
        // it. Its corner at (10, 25) lies away from the text at (20, 30), so the green there can
        // come from the rectangle alone.
        QTest::newRow("ext-text-out-opaque-rect")
            << font()
                   .Add(0x0102, {Transparent})
                   .ExtTextOut(20, 30, EtoOpaque, QRect(10, 25, 150, 40), "HHHH")
                   .Bytes()
            << QRect(10, 25, 150, 40) << Green;
    }
    void textIsDrawnInItsColourAndBox() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRect, box);
        QFETCH(QRgb, background);
        const QImage image = Render(bytes, {200, 100});
        // The number of letter pixels depends on the font that is found, so there is just a lower
        // limit, which rules out missing text. The next check compares the whole image with the
        // box: any red outside it makes the counts differ.
        QVERIFY(CountColour(image, Red, box) > 40);
        QCOMPARE(CountColour(image, Red, image.rect()), CountColour(image, Red, box));
        QCOMPARE(image.pixel(box.topLeft()), background);
        QCOMPARE(image.pixel(2, 2), White);
    }

    void sizeFromTheHeaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // Sizes are in pixels at 96 to the inch. With 1440 units to the inch, 1440 by 720 units
        // are 1 by 0.5 inches, so 96 by 48.
        QTest::newRow("placeable-twips")
            << TWmfWriter().Placeable(0, 0, 1440, 720, 1440).Bytes() << QSize(96, 48);
        QTest::newRow("placeable-offset-bounds")
            << TWmfWriter().Placeable(-100, -50, 100, 50, 96).Bytes() << QSize(200, 100);
        QTest::newRow("placeable-wins-over-window")
            << TWmfWriter().Placeable(0, 0, 200, 100, 192).Window(0, 0, 1000, 1000).Bytes()
            << QSize(100, 50);
        // Without a placeable header the first window extent counts, one unit to the pixel and
        // without its sign; the second window changes nothing.
        QTest::newRow("first-window-extent")
            << TWmfWriter().Window(0, 0, 300, -200).Window(0, 0, 50, 50).Bytes() << QSize(300, 200);
        QTest::newRow("no-extent") << TWmfWriter().Rectangle(0, 0, 5, 5).Bytes() << QSize();
    }
    void sizeFromTheHeaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const TMetafile metafile(bytes);
        // A missing size does not make a metafile invalid: the row without an extent still has to
        // be valid and complete, with an invalid QSize and a picture without bounds. Refusing such
        // a file is left to the image handler, which is tested below.
        QVERIFY(metafile.IsValid());
        QVERIFY(metafile.IsComplete());
        QCOMPARE(metafile.Size(), size);
        QCOMPARE(metafile.ToPicture().boundingRect(),
                 size.isValid() ? QRect(QPoint(0, 0), size) : QRect());
    }

    void windowIsMappedOntoTheTarget_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QRect>("outline");
        const auto box = [](TWmfWriter writer) {
            return writer.Pen(PsSolid, 0, Red)
                .Brush(BsSolid, Blue)
                .Select(0)
                .Select(1)
                .Rectangle(100, 200, 500, 600)
                .Bytes();
        };
        // Ten units make a pixel, so the edges 100 and 500 fall on 10 and 50, and 200 and 600 on
        // 20 and 60. The right and bottom edges are exclusive, which gives 40 by 40 pixels.
        QTest::newRow("thousand-into-hundred") << box(TWmfWriter().Window(0, 0, 1000, 1000))
                                               << QRect(0, 0, 100, 100) << QRect(10, 20, 40, 40);
        // The origin is taken off before scaling: (100 - 100) / 10 = 0 and (200 - 150) / 10 = 5.
        QTest::newRow("window-origin") << box(TWmfWriter().Window(100, 150, 1000, 1000))
                                       << QRect(0, 0, 100, 100) << QRect(0, 5, 40, 40);
        QTest::newRow("target-offset") << box(TWmfWriter().Window(0, 0, 1000, 1000))
                                       << QRect(20, 10, 100, 100) << QRect(30, 30, 40, 40);
        // There is no window record, so the bounds of the placeable header take its place. The
        // units per inch have no say here, since the target fixes the size.
        QTest::newRow("placeable-bounds-as-window")
            << box(TWmfWriter().Placeable(0, 0, 1000, 1000, 1440)) << QRect(0, 0, 100, 100)
            << QRect(10, 20, 40, 40);
        // Each axis has its own scale: across, 1000 units on 200 pixels put the edges at 20 and
        // 100, and down they stay at 20 and 60.
        QTest::newRow("stretched-twice-as-wide") << box(TWmfWriter().Window(0, 0, 1000, 1000))
                                                 << QRect(0, 0, 200, 100) << QRect(20, 20, 80, 40);
    }
    void windowIsMappedOntoTheTarget() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRect, target);
        QFETCH(QRect, outline);
        const QImage image = Render(bytes, {240, 140}, target);
        QCOMPARE(image.pixel(outline.topLeft()), Red);
        QCOMPARE(image.pixel(outline.bottomRight()), Red);
        QCOMPARE(image.pixel(outline.center()), Blue);
        QCOMPARE(image.pixel(outline.bottomRight() + QPoint(1, 1)), White);
        // Outline and filling together must cover the box exactly. This catches a gap between the
        // two as well as pixels drawn outside, which the single points above could miss.
        QCOMPARE(CountColour(image, Red, image.rect()) + CountColour(image, Blue, image.rect()),
                 outline.width() * outline.height());
    }

    void playIsClippedToTheTarget() {
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 10, 10)
                                        .Brush(BsSolid, Blue)
                                        .Select(0)
                                        .Rectangle(-50, -50, 50, 50)
                                        .Bytes(),
                                    {100, 100}, QRect(20, 20, 10, 10));
        // One unit is one pixel, so unclipped the box would reach from -30 to 70 and cover much of
        // the image. Just the 10 by 10 pixels of the target may be painted.
        QCOMPARE(CountColour(image, Blue, image.rect()), 100);
    }

    void savedStatesAreRestored_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QRgb>("colour");
        // Objects 0, 1 and 2 are red, green and blue brushes; red is saved, then green, then
        // blue is selected.
        QTest::newRow("one-back") << -1 << Green;
        QTest::newRow("two-back") << -2 << Red;
        QTest::newRow("first-saved") << 1 << Red;
        QTest::newRow("second-saved") << 2 << Green;
        QTest::newRow("too-far-back-is-ignored") << -3 << Blue;
        QTest::newRow("zero-is-ignored") << 0 << Blue;
    }
    // When the restore record is played, two states are saved and blue is current. Negative levels
    // count back from the current state, so -1 is the second one saved; positive levels number the
    // states from 1. A level that names no saved state must leave the current brush alone.
    void savedStatesAreRestored() {
        QFETCH(int, level);
        QFETCH(QRgb, colour);
        const QImage image = Render(TWmfWriter()
                                        .Window(0, 0, 100, 100)
                                        .Brush(BsSolid, Red)
                                        .Brush(BsSolid, Green)
                                        .Brush(BsSolid, Blue)
                                        .Select(0)
                                        .Add(0x001E, {})
                                        .Select(1)
                                        .Add(0x001E, {})
                                        .Select(2)
                                        .Add(0x0127, {level})
                                        .Rectangle(10, 10, 50, 50)
                                        .Bytes());
        QCOMPARE(image.pixel(30, 30), colour);
    }

    void objectTableReusesTheLowestFreeIndex_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRgb>("colour");
        // Objects 0, 1 and 2: a null pen, a red and a green brush; the pen and red are selected.
        const auto table = [] {
            return TWmfWriter()
                .Window(0, 0, 100, 100)
                .Pen(PsNull, 0, Black)
                .Brush(BsSolid, Red)
                .Brush(BsSolid, Green)
                .Select(0)
                .Select(1);
        };
        const auto box = [](TWmfWriter writer) { return writer.Rectangle(10, 10, 50, 50).Bytes(); };
        // Deleting red frees index 1 and the next brush made takes it, so Select(1) now means
        // blue. A table that only grew would have put blue at 3.
        QTest::newRow("freed-index-taken-again")
            << box(table().Delete(1).Brush(BsSolid, Blue).Select(1)) << Blue;
        QTest::newRow("new-object-after-the-last")
            << box(table().Brush(BsSolid, Blue).Select(3)) << Blue;
        // Selecting an empty index, or one beyond the table as in the next row, keeps the brush
        // that was selected before.
        QTest::newRow("deleted-index-selects-nothing") << box(table().Delete(2).Select(2)) << Red;
        QTest::newRow("index-beyond-the-table") << box(table().Select(400)) << Red;
        // Deleting an object clears its place in the table, but the drawing state must go on using
        // it until another is selected.
        QTest::newRow("deleting-the-selected-brush-keeps-it") << box(table().Delete(1)) << Red;
    }
    void objectTableReusesTheLowestFreeIndex() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRgb, colour);
        QCOMPARE(Render(bytes).pixel(30, 30), colour);
    }

    void bitmapsAreStretchedIntoPlace_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("drawn");
        QImage quarters(2, 2, QImage::Format_RGB32);
        quarters.setPixel(0, 0, Red);
        quarters.setPixel(1, 0, Green);
        quarters.setPixel(0, 1, Blue);
        quarters.setPixel(1, 1, Black);
        // The two source pixels each way are stretched to 40, so each one covers a block of 20 by
        // 20. The test looks at the outermost pixels of the blocks, 20 and 59, and at 19 and 60
        // just outside.
        const auto stretched = [&](int bitCount) {
            return TWmfWriter()
                .Window(0, 0, 100, 100)
                .StretchDib(QRect(20, 20, 40, 40), QRect(0, 0, 2, 2), MakeDib(quarters, bitCount))
                .Bytes();
        };
        for (const int bitCount : {4, 8, 24, 32})
            QTest::addRow("stretch-dib-%d-bits", bitCount) << stretched(bitCount) << true;
        // The window of 5 units on 100 pixels makes a unit 20 pixels, so the corner at 1 and the
        // size of 2 land on the same 40 by 40 pixels as the stretched rows.
        QTest::newRow("dib-bit-blt-scaled-by-the-window")
            << TWmfWriter()
                   .Window(0, 0, 5, 5)
                   .DibBitBlt(QPoint(1, 1), QRect(0, 0, 2, 2), MakeDib(quarters, 24))
                   .Bytes()
            << true;
        // Byte 16 is the lowest byte of the compression field in the header that MakeDib() writes.
        // The pixels stay as they were, so this value alone has to make the player skip the
        // bitmap.
        QByteArray compressed = MakeDib(quarters, 8);
        compressed[16] = 1;
        QTest::newRow("compressed-is-skipped")
            << TWmfWriter()
                   .Window(0, 0, 100, 100)
                   .StretchDib(QRect(20, 20, 40, 40), QRect(0, 0, 2, 2), compressed)
                   .Bytes()
            << false;
        // Two rows of 8 bytes are needed and the last 4 bytes are gone. The bitmap is left out as
        // a whole; the row that is still complete is not drawn either.
        QTest::newRow("rows-beyond-the-record-are-skipped")
            << TWmfWriter()
                   .Window(0, 0, 100, 100)
                   .StretchDib(QRect(20, 20, 40, 40), QRect(0, 0, 2, 2),
                               MakeDib(quarters, 24).chopped(4))
                   .Bytes()
            << false;
    }
    void bitmapsAreStretchedIntoPlace() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, drawn);
        const QImage image = Render(bytes);
        const QList<QPair<QPoint, QRgb>> expected = {
            {{20, 20}, Red}, {{59, 20}, Green}, {{20, 59}, Blue}, {{59, 59}, Black}};
        for (const auto& [point, colour] : expected)
            QCOMPARE(image.pixel(point), drawn ? colour : White);
        QCOMPARE(image.pixel(19, 19), White);
        QCOMPARE(image.pixel(60, 60), White);
    }

    void sourceCornerOfABitmap_data() {
        QTest::addColumn<quint16>("function");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<QRgb>("colour");
        // Quarters: red and green on top, blue and black below. StretchDib counts a bottom-up
        // DIB's rows from the bottom; the blits count from the top, as on a device.
        QTest::newRow("stretch-dib-bottom-up") << quint16(0x0F43) << false << Blue;
        QTest::newRow("stretch-dib-top-down") << quint16(0x0F43) << true << Red;
        QTest::newRow("dib-stretch-blt") << quint16(0x0B41) << false << Red;
        QTest::newRow("dib-bit-blt") << quint16(0x0940) << false << Red;
    }
    void sourceCornerOfABitmap() {
        QFETCH(quint16, function);
        QFETCH(bool, topDown);
        QFETCH(QRgb, colour);
        QImage quarters(2, 2, QImage::Format_RGB32);
        quarters.setPixel(0, 0, Red);
        quarters.setPixel(1, 0, Green);
        quarters.setPixel(0, 1, Blue);
        quarters.setPixel(1, 1, Black);
        const QByteArray dib = MakeDib(quarters, 24, topDown);
        TWmfWriter writer;
        writer.Window(0, 0, 10, 10);
        if (function == 0x0F43) {
            writer.StretchDib(QRect(2, 2, 1, 1), QRect(0, 0, 1, 1), dib);
        } else if (function == 0x0940) {
            writer.DibBitBlt(QPoint(2, 2), QRect(0, 0, 1, 1), dib);
        } else {
            // The writer has no helper for this record. The words are the source's height, width,
            // y and x and then the same four for the destination: one unit at (2, 2), as in the
            // other two cases.
            QByteArray params = TWmfWriter::DWord(0x00CC0020);
            for (const int word : {1, 1, 0, 0, 1, 1, 2, 2})
                params += TWmfWriter::Word(word);
            writer.AddBytes(function, params + dib);
        }
        const QImage image = Render(writer.Bytes());
        // A unit is 10 pixels, so the destination is the block from 20 to 29. It must be filled
        // with the one source pixel asked for, and the rest of the image must stay white.
        QCOMPARE(CountColour(image, colour, QRect(20, 20, 10, 10)), 100);
        QCOMPARE(CountColour(image, White, image.rect()), 100 * 100 - 100);
    }

    void negativeSizesMirrorBitmaps_data() {
        QTest::addColumn<QRect>("dest");
        QTest::addColumn<QRgb>("topLeft");
        QTest::addColumn<QRgb>("bottomRight");
        // A negative size runs from the given corner back towards zero: y = 60 with height -40
        // covers the rows 20 to 59. All three rows therefore cover the same square and differ only
        // in which quarter lands where; upside down, blue comes to the top left and green to the
        // bottom right.
        QTest::newRow("upside-down") << QRect(20, 60, 40, -40) << Blue << Green;
        QTest::newRow("left-to-right") << QRect(60, 20, -40, 40) << Green << Blue;
        QTest::newRow("both") << QRect(60, 60, -40, -40) << Black << Red;
    }
    void negativeSizesMirrorBitmaps() {
        QFETCH(QRect, dest);
        QFETCH(QRgb, topLeft);
        QFETCH(QRgb, bottomRight);
        QImage quarters(2, 2, QImage::Format_RGB32);
        quarters.setPixel(0, 0, Red);
        quarters.setPixel(1, 0, Green);
        quarters.setPixel(0, 1, Blue);
        quarters.setPixel(1, 1, Black);
        const QByteArray bytes = TWmfWriter()
                                     .Window(0, 0, 100, 100)
                                     .StretchDib(dest, QRect(0, 0, 2, 2), MakeDib(quarters, 24))
                                     .Bytes();
        const QImage image = Render(bytes);
        QCOMPARE(image.pixel(20, 20), topLeft);
        QCOMPARE(image.pixel(59, 59), bottomRight);
        QCOMPARE(CountColour(image, White, image.rect()), 100 * 100 - 40 * 40);
        // Found by fuzz_wmf: mirrored onto a fraction of a pixel, Qt's own mirroring wrote
        // outside the image.
        Render(bytes, {37, 29}, QRect(3, 2, 31, 23));
        // Here the bitmap is far taller than the window and reaches well above the target. Neither
        // of these two calls compares anything: they pass by coming back, and a memory checker
        // makes them stricter.
        Render(TWmfWriter()
                   .Window(0, 0, 100, 4196)
                   .StretchDib(QRect(0, 50, 40, -9985), QRect(0, 0, 2, 2), MakeDib(quarters, 8))
                   .Bytes(),
               {37, 29}, QRect(3, 2, 31, 23));
    }

    void twoColourBitmap() {
        QImage stripes(8, 2, QImage::Format_RGB32);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 2; ++y)
                stripes.setPixel(x, y, (x + y) % 2 ? Blue : White);
        // White is met first and gets index 0, blue index 1, so the rows are stored as the bits
        // 01010101 and 10101010. Taking the bits of a byte from the wrong end would swap the
        // colours.
        const QImage image =
            Render(TWmfWriter()
                       .Window(0, 0, 100, 100)
                       .DibBitBlt(QPoint(10, 10), QRect(0, 0, 8, 2), MakeDib(stripes, 1))
                       .Bytes());
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 2; ++y)
                QCOMPARE(image.pixel(10 + x, 10 + y), stripes.pixel(x, y));
    }

    // Qt lays out curves replayed from a picture a little differently, so a few edge pixels may
    // differ; everything else must be where Play puts it.
    void pictureDrawsWhatPlayDraws() {
        const QByteArray bytes = EveryRecord();
        const QPicture picture = TMetafile(bytes).ToPicture();
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 100, 100));
        QImage replayed(100, 100, QImage::Format_RGB32);
        replayed.fill(White);
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, picture);
        painter.end();
        const QImage played = Render(bytes);
        int differences = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differences += replayed.pixel(x, y) != played.pixel(x, y);
        // Of the 10000 pixels fewer than one in a hundred may differ, which leaves room for curve
        // edges but not for a missing or shifted shape. The count of blue below makes sure that
        // two blank images do not pass.
        QVERIFY2(differences < 100, qPrintable(QString::number(differences)));
        QVERIFY(CountColour(replayed, Blue, replayed.rect()) > 2000);
    }

    void brokenHeadersAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = TWmfWriter().Placeable(0, 0, 100, 100, 96).Bytes();
        // Overwrites one word of a good file of 46 bytes: 22 of placeable header, 18 of metafile
        // header and 6 of end record. Offset 10 is the right bound, which 0 makes equal to the
        // left one; 22, 24 and 26 are the type, header size and version.
        const auto changed = [&](int offset, quint16 value) {
            QByteArray bytes = good;
            qToLittleEndian<quint16>(value, bytes.data() + offset);
            return bytes;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("placeable-key-only") << good.left(4);
        QTest::newRow("placeable-header-only") << good.left(22);
        QTest::newRow("zero-units-per-inch") << changed(14, 0);
        QTest::newRow("empty-bounds") << changed(10, 0);
        QTest::newRow("unknown-type") << changed(22, 3);
        QTest::newRow("wrong-header-size") << changed(24, 10);
        QTest::newRow("unknown-version") << changed(26, 0x0200);
        // TMetafile accepts this file, as the test of sizes shows, but the handler cannot make an
        // image without a size.
        QTest::newRow("no-size") << TWmfWriter().Rectangle(0, 0, 10, 10).Bytes();
        QTest::newRow("no-end-record") << good.chopped(6);
        QTest::newRow("png") << Encode(TwoColours({4, 4}), "png");
    }
    void brokenHeadersAreRefused() {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TWmfHandler handler;
        handler.setDevice(&buffer);
        QImage image;
        QVERIFY(!handler.read(&image));
        QVERIFY(image.isNull());
    }

    // Every cut of a file that uses every record: never beyond the data, fewer records, refused.
    void truncatedFilesStopEarly() {
        const QByteArray whole = EveryRecord();
        const TMetafile full(whole);
        QVERIFY(full.IsComplete());
        // Goes through every length shorter than the file, odd ones too, so cuts fall inside
        // headers, sizes, parameters and the end record. Even the last, one byte short, must count
        // as incomplete.
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            const QByteArray part = whole.left(cut);
            const TMetafile metafile(part);
            QVERIFY(!metafile.IsComplete());
            QVERIFY(metafile.Records().size() <= full.Records().size());
            // Offset and size are compared in bytes with the cut data: a record that is listed
            // must lie in it completely, since drawing reads the parameters from there.
            for (const TMetafile::TRecord& record : metafile.Records())
                QVERIFY(record.Offset + record.Size <= part.size());
            // Playing a cut file is allowed and must come back safely, whatever it draws. The
            // handler is stricter: it refuses an incomplete file and gives no partial image.
            Render(part);
            QBuffer buffer;
            buffer.setData(part);
            buffer.open(QIODevice::ReadOnly);
            TWmfHandler handler;
            handler.setDevice(&buffer);
            QImage image;
            QVERIFY2(!handler.read(&image), qPrintable(QString::number(cut)));
        }
    }

    void damagedRecordsAreBounded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("blue");
        // A small blue box drawn before the damaged record. Its 81 pixels, nine by nine, show that
        // the records before the damage are still played, and an unchanged count shows that the
        // damaged one added no blue.
        const auto drawing = [] {
            return TWmfWriter()
                .Window(0, 0, 100, 100)
                .Pen(PsNull, 0, Black)
                .Brush(BsSolid, Blue)
                .Select(0)
                .Select(1)
                .Rectangle(0, 0, 10, 10);
        };
        // The writer works out correct sizes, so a wrong one has to be appended by hand behind
        // Bytes(false). A reader that turns this count of words into bytes in 32 bits would
        // overflow. The walk through the records stops here, hence the metafile is incomplete.
        QByteArray enormous = drawing().Bytes(false) + TWmfWriter::DWord(0x7fffffff) +
                              TWmfWriter::Word(0x041B) + QByteArray(8, '\0');
        QTest::newRow("record-claiming-more-than-is-left") << enormous << false << 81;
        // A record of two words would be shorter than its own header of three, so its size cannot
        // be used to find the next one and reading ends.
        QTest::newRow("record-smaller-than-its-header")
            << drawing().Bytes(false) + TWmfWriter::DWord(2) + TWmfWriter::Word(0x041B) << false
            << 81;
        // In this row and those below the record's own size is right and just its content is not.
        // The player can step over it to the end record, so the metafile counts as complete
        // although the shape is not drawn.
        QTest::newRow("polygon-with-more-points-than-the-record")
            << drawing().Add(0x0324, {1000, 20, 20, 90, 20, 90, 90}).Bytes() << true << 81;
        QTest::newRow("polypolygon-counts-beyond-the-record")
            << drawing().Add(0x0538, {2, 3, 30000, 20, 20, 90, 20, 90, 90}).Bytes() << true << 81;
        QTest::newRow("negative-point-count")
            << drawing().Add(0x0325, {-3, 20, 20, 90, 20}).Bytes() << true << 81;
        QTest::newRow("text-longer-than-the-record")
            << drawing().Add(0x0521, {3000, 0x4848, 10, 10}).Bytes() << true << 81;
        QTest::newRow("short-rectangle") << drawing().Add(0x041B, {90, 90}).Bytes() << true << 81;
        // The header promises 1000 by 1000 pixels of 24 bits, about three million bytes, and 12
        // follow. The size has to be checked against the record before pixels are read.
        QTest::newRow("dib-larger-than-the-record")
            << drawing()
                   .StretchDib(QRect(0, 0, 100, 100), QRect(0, 0, 1000, 1000),
                               TWmfWriter::DWord(40) + TWmfWriter::DWord(1000) +
                                   TWmfWriter::DWord(1000) + TWmfWriter::Word(1) +
                                   TWmfWriter::Word(24) + QByteArray(24, '\0') +
                                   QByteArray(12, '\x7f'))
                   .Bytes()
            << true << 81;
        QTest::newRow("dib-header-size-beyond-the-record")
            << drawing()
                   .StretchDib(QRect(0, 0, 100, 100), QRect(0, 0, 1, 1),
                               TWmfWriter::DWord(100000) + QByteArray(60, '\0'))
                   .Bytes()
            << true << 81;
    }
    void damagedRecordsAreBounded() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(int, blue);
        QCOMPARE(TMetafile(bytes).IsComplete(), complete);
        // Null pen: the box fills up to one pixel short of its exclusive edges.
        QCOMPARE(CountColour(Render(bytes), Blue, QRect(0, 0, 100, 100)), blue);
    }

    void manyObjectsAndSavedStatesAreCapped() {
        TWmfWriter writer;
        // Blue is object 0 and selected, red is object 1. The first pass of the loop saves blue
        // and selects red, so all the states saved after it hold red.
        writer.Window(0, 0, 100, 100).Brush(BsSolid, Blue).Brush(BsSolid, Red).Select(0);
        for (int i = 0; i < 300; ++i)
            writer.Add(0x001E, {}).Select(1);
        // Only the first 256 states were kept: 300 back is too far, the first still holds blue.
        writer.Add(0x0127, {-300}).Rectangle(0, 0, 10, 10);
        // Unlike the level before it, which is ignored, this one finds a state: the first, with
        // the blue brush.
        writer.Add(0x0127, {1}).Rectangle(20, 0, 30, 10);
        for (int i = 0; i < 5000; ++i)
            writer.Brush(BsSolid, Green);
        // Nothing was stored at this index, so the selection fails and the blue brush that was
        // restored stays in use.
        writer.Select(4500).Rectangle(40, 0, 50, 10);
        const QImage image = Render(writer.Bytes());
        QCOMPARE(image.pixel(5, 5), Red);
        QCOMPARE(image.pixel(25, 5), Blue);
        // The table holds 4096 objects; 4500 was never made.
        QCOMPARE(image.pixel(45, 5), Blue);
    }

    void hugeHeaderIsRefusedWithoutAllocating() {
        // The width of 60000 is the difference of two bounds that each fit a signed word but does
        // not fit one itself, so it must be worked out in a wider type. As an image of four bytes
        // a pixel it would need 14.4 GB.
        QByteArray bytes = TWmfWriter().Placeable(-30000, -30000, 30000, 30000, 96).Bytes();
        QCOMPARE(TMetafile(bytes).Size(), QSize(60000, 60000));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TWmfHandler handler;
        handler.setDevice(&buffer);
        QVERIFY(handler.canRead());
        QCOMPARE(handler.option(QImageIOHandler::Size).toSize(), QSize(60000, 60000));
        // Asking whether the file can be read and how large it is must leave the device where it
        // was, so that a caller can still read from the start or try another handler.
        QCOMPARE(buffer.pos(), 0);
        QImage image;
        QVERIFY(!handler.read(&image));

        TImageFixtures files;
        const QString name = files.WriteBytes("huge.wmf", bytes);
        // The kit has to tell a too large image apart from a damaged one in its status, while the
        // control turns the same refusal into an exception.
        QCOMPARE(ReadImageFile(name).Status, irTooLarge);
        TPMultiImage control;
        QVERIFY_THROWS_EXCEPTION(EImageKitError, control.SetImageName(name));
    }

    void handlerRendersOnWhiteAtTheSize() {
        QByteArray bytes = TWmfWriter()
                               .Window(0, 0, 64, 48)
                               .Brush(BsSolid, Blue)
                               .Select(0)
                               .Rectangle(8, 8, 16, 16)
                               .Bytes();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TWmfHandler handler;
        handler.setDevice(&buffer);
        QVERIFY(handler.canRead());
        QCOMPARE(handler.option(QImageIOHandler::Size).toSize(), QSize(64, 48));
        QCOMPARE(buffer.pos(), 0);
        QImage image;
        QVERIFY(handler.read(&image));
        // After a successful read the device stands at the end of the metafile, in contrast to the
        // queries above, which do not move it.
        QCOMPARE(buffer.pos(), bytes.size());
        QCOMPARE(image.size(), QSize(64, 48));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.pixel(12, 12), Blue);
        // All that is not white is the 8 by 8 box. No pen was selected, so the box may have an
        // outline from the starting pen; counting white covers that outline too and leaves its
        // colour open.
        QCOMPARE(CountColour(image, White, image.rect()), 64 * 48 - 8 * 8);
    }

    void kitReadsMetafilesByContent_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("wmf-extension") << "face.wmf";
        // A misleading extension, or none as in the next row, must not matter: the format is found
        // from the bytes.
        QTest::newRow("other-extension") << "face.bmp";
        QTest::newRow("no-extension") << "face";
    }
    void kitReadsMetafilesByContent() {
        QFETCH(QString, name);
        TImageFixtures files;
        // At 192 units to the inch the bounds of 400 by 200 make 200 by 100 pixels. The box fills
        // the right half, from pixel 100 on, so one point is looked up on either side. The brush
        // is object 0 here and the pen object 1.
        const QString path = files.WriteBytes(name, TWmfWriter()
                                                        .Placeable(0, 0, 400, 200, 192)
                                                        .Brush(BsSolid, Blue)
                                                        .Pen(PsNull, 0, Black)
                                                        .Select(0)
                                                        .Select(1)
                                                        .Rectangle(200, 0, 400, 200)
                                                        .Bytes());
        QVERIFY(QueryImageFile(path));
        const TImageReadResult result = ReadImageFile(path);
        QCOMPARE(result.Status, irOk);
        QCOMPARE(result.Format, QByteArray("wmf"));
        QCOMPARE(result.Image.size(), QSize(200, 100));
        QCOMPARE(result.Image.format(), QImage::Format_RGB32);
        QCOMPARE(result.Image.pixel(50, 50), White);
        QCOMPARE(result.Image.pixel(150, 50), Blue);

        TPMultiImage control;
        control.SetImageName(path);
        QCOMPARE(control.Picture.size(), QSize(200, 100));
    }

    void kitThrowsForADamagedMetafile_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = EveryRecord();
        // The cuts stop at different stages: among the records, just before the six bytes of the
        // end record, right after the 22 + 18 bytes of the two headers, and inside the placeable
        // header.
        QTest::newRow("cut-in-a-record") << whole.left(whole.size() / 2);
        QTest::newRow("cut-before-the-end-record") << whole.chopped(6);
        QTest::newRow("headers-only") << whole.left(40);
        QTest::newRow("cut-placeable-header") << whole.left(12);
    }
    void kitThrowsForADamagedMetafile() {
        QFETCH(QByteArray, bytes);
        TImageFixtures files;
        const QString path = files.WriteBytes("damaged.wmf", bytes);
        QVERIFY(ReadImageFile(path).Status != irOk);
        TPMultiImage control;
        QVERIFY_THROWS_EXCEPTION(EImageKitError, control.SetImageName(path));
        // The exception must not leave a half-drawn picture behind: a control that had none still
        // has none.
        QVERIFY(control.Picture.isNull());
    }
};

// Supplies main(), which creates the application object that fonts and the control need and then
// runs the slots. The class with Q_OBJECT is defined in a source file, so the generated moc code
// has to be included after it.
QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
