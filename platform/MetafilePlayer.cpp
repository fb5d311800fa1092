// The metafile player: each record's parameters checked and drawn with QPainter in device pixels,
// with the drawing state, its object table and saved states.
// SPDX-License-Identifier: MIT
#include "platform/MetafilePlayer.h"

#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygon>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

namespace {

// Bounds on what a file can make us hold or draw.
constexpr std::size_t MaxObjects = 4096;
constexpr std::size_t MaxSavedStates = 256;
// Counted in pixels, so 4096 by 4096 just passes; at four bytes a decoded pixel that comes to 64
// MiB for one picture.
constexpr qint64 MaxDibPixels = 1 << 24;
// Patterns stay in the object table; a one-bit DIB grows 32 times when decoded.
constexpr qint64 MaxPatternPixels = 1 << 16;
constexpr int MaxFontPixels = 2048;
// MapF keeps mapped points within this many device pixels of the target's corner, so that they
// stay small enough to be rounded to int and subtracted from each other, however small the window
// extent.
constexpr double MaxCoordinate = 1 << 20;

// The order matters: MakePen uses the values from psSolid to psDashDotDot as an index into its
// table of Qt styles, and draws values above psNull solid.
enum TPenStyle { psSolid = 0, psDash, psDot, psDashDot, psDashDotDot, psNull, psInsideFrame };
// One style word packs three fields: 0x2201, for example, splits into psDash, a flat cap (0x0200)
// and a mitred join (0x2000). A zero cap or join field means round.
constexpr int PenStyleMask = 0x000F, PenEndCapMask = 0x0F00, PenJoinMask = 0xF000;
constexpr int PenEndCapSquare = 0x0100, PenEndCapFlat = 0x0200;
constexpr int PenJoinBevel = 0x1000, PenJoinMiter = 0x2000;

// Any other style is painted as solid by the default case in MakeBrush.
enum TBrushStyle { bsSolid = 0, bsNull = 1, bsHatched = 2, bsPattern = 3 };
enum TBkMode { bmTransparent = 1, bmOpaque = 2 };
enum TPolyFillMode { pfAlternate = 1, pfWinding = 2 };

constexpr int TaUpdateCp = 0x0001;
// TaCenter contains the TaRight bit and TaBaseline the TaBottom bit, so an alignment must be
// masked and compared as a whole; testing one bit would take centred text for right-aligned.
constexpr int TaHorizontalMask = 0x0006, TaRight = 0x0002, TaCenter = 0x0006;
constexpr int TaVerticalMask = 0x0018, TaBottom = 0x0008, TaBaseline = 0x0018;

// Either bit means that four words of rectangle stand between the fixed fields and the string,
// which moves all that follows; see ExtTextOut.
constexpr int EtoOpaque = 0x0002, EtoClipped = 0x0004;
constexpr int DibRgbColours = 0;

// A record's parameters; every read outside them gives 0, so a short record cannot reach past
// its end, and each drawing routine checks the count it needs before it reads.
class TParams {
public:
    explicit TParams(QByteArrayView bytes)
        : Bytes(bytes) {}

    // An odd last byte is no word and cannot be read by Short or Word; View and Rest still reach
    // it.
    qsizetype Words() const { return Bytes.size() / 2; }
    // Indexes count 16-bit words here and in Word, DWord and Colour, while View and Rest take
    // offsets in bytes.
    qint16 Short(qsizetype index) const {
        return index >= 0 && index < Words() ? qFromLittleEndian<qint16>(Bytes.data() + 2 * index)
                                             : 0;
    }
    quint16 Word(qsizetype index) const { return static_cast<quint16>(Short(index)); }
    // The low word comes first, so DWord(2) joins words 2 and 3, which are bytes 4 to 7.
    quint32 DWord(qsizetype index) const {
        return Word(index) | (static_cast<quint32>(Word(index + 1)) << 16);
    }
    // A COLORREF: red, green, blue and a flags byte that we ignore.
    QRgb Colour(qsizetype index) const {
        const quint32 value = DWord(index);
        return qRgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
    }
    // Empty when the range does not lie inside the parameters.
    QByteArrayView View(qsizetype offset, qsizetype count) const {
        // The count is compared with what is left after the offset, not added to it, so that a
        // huge count cannot overflow the sum.
        if (offset < 0 || count < 0 || offset > Bytes.size() || count > Bytes.size() - offset)
            return {};
        return Bytes.sliced(offset, count);
    }
    // An offset at or past the end gives an empty view, so callers may ask without checking first
    // but must cope with getting nothing.
    QByteArrayView Rest(qsizetype offset) const {
        return offset >= 0 && offset <= Bytes.size() ? Bytes.sliced(offset) : QByteArrayView();
    }

private:
    // A view into the metafile's data, not a copy: the data must outlive it.
    QByteArrayView Bytes;
};

// Style keeps the whole packed word. Width is in logical units and is scaled when a shape is
// drawn, so a window change also affects a pen selected earlier.
struct TPen {
    int Style = psSolid;
    int Width = 0;
    QRgb Colour = qRgb(0, 0, 0);
};

struct TBrush {
    int Style = bsSolid;
    QRgb Colour = qRgb(255, 255, 255);
    int Hatch = 0;
    QImage Pattern;
};

// Height is logical and keeps its sign, because MakeFont treats positive and negative heights
// differently. Escapement is in tenths of a degree, anticlockwise.
struct TLogFont {
    int Height = 0;
    int Escapement = 0;
    int Weight = 0;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString Face;
};

// monostate stands for the objects we do not draw with (palettes, regions, pattern brushes we
// cannot decode): they still take their place in the table, so that later indexes stay right.
using TObject = std::variant<std::monostate, TPen, TBrush, TLogFont>;

// What SaveDC stores and RestoreDC brings back. The selected tools are held by value, so deleting
// a table entry or reusing its index does not change the pen, brush or font in use. The defaults
// hold until a record changes them.
struct TDcState {
    TPen Pen;
    TBrush Brush;
    TLogFont Font;
    bool OpaqueBackground = true;
    QRgb BkColour = qRgb(255, 255, 255);
    QRgb TextColour = qRgb(0, 0, 0);
    Qt::FillRule FillRule = Qt::OddEvenFill;
    int TextAlign = 0;
    QPoint WindowOrg;
    QSize WindowExt;
    // Kept in logical units: when the window changes between MoveTo and LineTo, both ends of the
    // line are mapped with the new window.
    QPoint Position;
};

// Image has its top row first whatever the order in the file; BottomUp remembers that order
// because Blit needs it to interpret the source's y.
struct TDib {
    QImage Image;
    bool BottomUp = true;
};

// A DIB may declare fewer colours than its depth can index, so a pixel can point past the table;
// such pixels turn black.
QRgb IndexedColour(const std::vector<QRgb>& table, unsigned index) {
    return index < table.size() ? table[index] : qRgb(0, 0, 0);
}

// A packed DIB: BITMAPINFOHEADER (or a later one that starts the same), colour table, rows.
// Only uncompressed 1, 4, 8, 24 and 32 bits per pixel; anything else gives nothing.
std::optional<TDib> DecodeDib(QByteArrayView dib, int colourUsage) {
    // TParams serves as a plain little-endian reader here, so these are word indexes: the width in
    // DWord(2) lies at byte 4, the depth in Word(7) at byte 14 and the colour count in DWord(16)
    // at byte 32.
    const TParams header(dib);
    constexpr int InfoHeaderSize = 40;
    if (dib.size() < InfoHeaderSize)
        return {};
    const quint32 headerSize = header.DWord(0);
    const qint64 width = static_cast<qint32>(header.DWord(2));
    // A negative height marks rows stored from the top down. Widening to 64 bits lets even the
    // lowest 32-bit value have an absolute value, and keeps width * rows from overflowing.
    const qint64 height = static_cast<qint32>(header.DWord(4));
    const int bitCount = header.Word(7);
    const quint32 compression = header.DWord(8);
    const quint32 coloursUsed = header.DWord(16);
    const bool knownDepth =
        bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    // The header size has to be bounded before it is used as an offset, and the colour count
    // before it is multiplied into a table size.
    if (headerSize < InfoHeaderSize || headerSize > dib.size() || compression != 0 || !knownDepth ||
        width <= 0 || height == 0 || coloursUsed > 0x10000)
        return {};
    const qint64 rows = std::abs(height);
    if (width * rows > MaxDibPixels)
        return {};
    // With another usage the table holds 16-bit palette indexes instead of colours, and palettes
    // are not kept, so they could not be resolved. Deeper pictures carry their colours in the
    // pixels and may go on.
    if (bitCount <= 8 && colourUsage != DibRgbColours)
        return {};

    // A count of 0 means a full table for depths up to 8: 16 entries, or 64 bytes, at 4 bits. At
    // 24 and 32 bits a table may still be present and has to be stepped over to find the pixels.
    const qint64 tableEntries = bitCount <= 8 && coloursUsed == 0 ? (1 << bitCount) : coloursUsed;
    const qint64 tableBytes = tableEntries * (colourUsage == DibRgbColours ? 4 : 2);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 gives 4, so the row takes 16 bytes for its 15 of colour.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    const qint64 pixelsAt = headerSize + tableBytes;
    // This one test covers the table and all rows; the loops below read without checks of their
    // own and depend on it.
    if (pixelsAt > dib.size() || stride * rows > dib.size() - pixelsAt)
        return {};

    std::vector<QRgb> table;
    if (bitCount <= 8) {
        // Entries are blue, green, red and a fourth byte that is not used. Those past the 256th
        // are left out, as no 8-bit index reaches them, though tableBytes still counts them.
        const auto* entry = reinterpret_cast<const uchar*>(dib.data() + headerSize);
        for (qint64 i = 0; i < std::min<qint64>(tableEntries, 256); ++i, entry += 4)
            table.push_back(qRgb(entry[2], entry[1], entry[0]));
    }

    TDib result;
    result.BottomUp = height > 0;
    result.Image = QImage(static_cast<int>(width), static_cast<int>(rows), QImage::Format_RGB32);
    if (result.Image.isNull())
        return {};
    for (qint64 row = 0; row < rows; ++row) {
        const auto* in = reinterpret_cast<const uchar*>(dib.data() + pixelsAt + row * stride);
        const int y = static_cast<int>(result.BottomUp ? rows - 1 - row : row);
        auto* out = reinterpret_cast<QRgb*>(result.Image.scanLine(y));
        for (qint64 x = 0; x < width; ++x) {
            switch (bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it right
                // by 5.
                out[x] = IndexedColour(table, (in[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // The left pixel of a pair is the high half: x = 4 takes the high half of byte 2,
                // x = 5 its low half.
                out[x] = IndexedColour(table, (in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0f);
                break;
            case 8:
                out[x] = IndexedColour(table, in[x]);
                break;
            case 24:
                out[x] = qRgb(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]);
                break;
            default:
                out[x] = qRgb(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]);
                break;
            }
        }
    }
    return result;
}

// Plays the records onto a painter: logical coordinates are mapped to device pixels here, so
// that shapes are laid out on whole pixels as the format's own drawing does.
class TPlayer {
public:
    // Neither side of windowExt may be 0, since ScaleX and ScaleY divide by them. Later records
    // cannot bring a 0 in, because Dispatch refuses it.
    TPlayer(QPainter& painter, const QRect& target, QPoint windowOrg, QSize windowExt)
        : Painter(painter)
        , Target(target) {
        State.WindowOrg = windowOrg;
        State.WindowExt = windowExt;
    }

    // Order matters, as a record may change the state or the object table for those after it. The
    // ranges must lie inside data, because sliced does not trim them.
    void Play(const QByteArray& data, const std::vector<TMetafile::TRecord>& records) {
        for (const TMetafile::TRecord& record : records)
            Dispatch(record.Function,
                     TParams(QByteArrayView(data).sliced(record.Offset, record.Size)));
    }

private:
    // Single points are stored y first, hence Short(1) before Short(0); the point lists of Poly
    // and PolyPolygon are x first. A state record that is too short, or names an unknown mode,
    // leaves the state as it was.
    void Dispatch(quint16 function, const TParams& p) {
        switch (function) {
        case mrSetWindowOrg:
            if (p.Words() >= 2)
                State.WindowOrg = QPoint(p.Short(1), p.Short(0));
            break;
        case mrSetWindowExt:
            // A zero extent would make the scale a division by zero. Negative ones are accepted
            // and mirror that axis.
            if (p.Words() >= 2 && p.Short(0) != 0 && p.Short(1) != 0)
                State.WindowExt = QSize(p.Short(1), p.Short(0));
            break;
        case mrSetBkMode:
            if (p.Words() >= 1 && (p.Word(0) == bmTransparent || p.Word(0) == bmOpaque))
                State.OpaqueBackground = p.Word(0) == bmOpaque;
            break;
        case mrSetBkColor:
            if (p.Words() >= 2)
                State.BkColour = p.Colour(0);
            break;
        case mrSetTextColor:
            if (p.Words() >= 2)
                State.TextColour = p.Colour(0);
            break;
        case mrSetPolyFillMode:
            if (p.Words() >= 1 && (p.Word(0) == pfAlternate || p.Word(0) == pfWinding))
                State.FillRule = p.Word(0) == pfWinding ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case mrSetTextAlign:
            if (p.Words() >= 1)
                State.TextAlign = p.Word(0);
            break;
        case mrSaveDC:
            // Past the limit the save is dropped and playing goes on with the current state.
            if (Saved.size() < MaxSavedStates)
                Saved.push_back(State);
            break;
        case mrRestoreDC:
            if (p.Words() >= 1)
                RestoreDC(p.Short(0));
            break;
        case mrCreatePenIndirect:
            CreatePen(p);
            break;
        case mrCreateBrushIndirect:
            CreateBrush(p);
            break;
        case mrCreateFontIndirect:
            CreateFont(p);
            break;
        case mrDibCreatePatternBrush:
            CreatePatternBrush(p);
            break;
        case mrCreatePalette:
        case mrCreatePatternBrush:
        case mrCreateRegion:
            AddObject(TObject());
            break;
        case mrSelectObject:
            if (p.Words() >= 1)
                SelectObject(p.Word(0));
            break;
        case mrDeleteObject:
            // The slot is emptied, not erased: erasing would shift the objects behind it, which
            // later records name by index.
            if (p.Words() >= 1 && p.Word(0) < Objects.size())
                Objects[p.Word(0)].reset();
            break;
        case mrMoveTo:
            if (p.Words() >= 2)
                State.Position = QPoint(p.Short(1), p.Short(0));
            break;
        case mrLineTo:
            if (p.Words() >= 2)
                LineTo(QPoint(p.Short(1), p.Short(0)));
            break;
        case mrPolyline:
        case mrPolygon:
            Poly(p, function == mrPolygon);
            break;
        case mrPolyPolygon:
            PolyPolygon(p);
            break;
        case mrRectangle:
        case mrEllipse:
        case mrRoundRect:
            Box(function, p);
            break;
        case mrArc:
        case mrPie:
        case mrChord:
            ArcShape(function, p);
            break;
        case mrTextOut:
            TextOut(p);
            break;
        case mrExtTextOut:
            ExtTextOut(p);
            break;
        case mrStretchDib:
        case mrDibStretchBlt:
        case mrDibBitBlt:
            Blit(function, p);
            break;
        default:
            break;
        }
    }

    // Negative: that many levels back; positive: the level of that number, counted from 1.
    void RestoreDC(int level) {
        // With three states saved, level -1 gives keep = 2, so the newest comes back and two stay
        // saved; level 1 gives keep = 0, so the oldest comes back and none stay. A level outside
        // the stack changes nothing.
        const qsizetype depth = static_cast<qsizetype>(Saved.size());
        const qsizetype keep = level < 0 ? depth + level : level - 1;
        if (level == 0 || keep < 0 || keep >= depth)
            return;
        State = Saved[keep];
        Saved.resize(keep);
    }

    // The lowest free index is taken; a full table drops the object.
    void AddObject(TObject object) {
        // Files count on this numbering: with objects 0, 1 and 2 made and 1 deleted, the next one
        // created is selected as 1. A slot holding monostate has a value and so counts as taken.
        const auto free = std::find_if(Objects.begin(), Objects.end(),
                                       [](const std::optional<TObject>& slot) { return !slot; });
        if (free != Objects.end())
            *free = std::move(object);
        else if (Objects.size() < MaxObjects)
            Objects.emplace_back(std::move(object));
    }

    void SelectObject(quint16 index) {
        if (index >= Objects.size() || !Objects[index])
            return;
        // The object is copied into the state by its kind, replacing just that tool. A placeholder
        // matches none of the kinds, so selecting it keeps the current tools.
        const TObject& object = *Objects[index];
        if (const auto* pen = std::get_if<TPen>(&object))
            State.Pen = *pen;
        else if (const auto* brush = std::get_if<TBrush>(&object))
            State.Brush = *brush;
        else if (const auto* font = std::get_if<TLogFont>(&object))
            State.Font = *font;
    }

    void CreatePen(const TParams& p) {
        // The width is stored as a point, whose second half in word 2 is not used. A record that
        // is too short still adds a placeholder, to keep the indexes of later objects right.
        AddObject(p.Words() >= 5 ? TObject(TPen{p.Word(0), p.Short(1), p.Colour(3)}) : TObject());
    }

    void CreateBrush(const TParams& p) {
        AddObject(p.Words() >= 4 ? TObject(TBrush{p.Word(0), p.Colour(1), p.Word(3), QImage()})
                                 : TObject());
    }

    void CreateFont(const TParams& p) {
        constexpr int FixedBytes = 18, FaceBytes = 32;
        // Beyond guarding the numbers, this makes certain that the three flag bytes at offset 10
        // exist, so that indexing flags below stays in range.
        if (p.Words() < FixedBytes / 2) {
            AddObject(TObject());
            return;
        }
        const QByteArrayView flags = p.View(10, 3);
        // The name ends at its first zero byte, after 32 bytes or where the record ends, whichever
        // comes first. When it is empty, MakeFont sets no family.
        QByteArrayView face =
            p.Rest(FixedBytes).first(std::min<qsizetype>(FaceBytes, p.Rest(FixedBytes).size()));
        if (const qsizetype end = face.indexOf('\0'); end >= 0)
            face = face.first(end);
        AddObject(TLogFont{p.Short(0), p.Short(2), p.Short(4), flags[0] != 0, flags[1] != 0,
                           flags[2] != 0, QString::fromLatin1(face)});
    }

    void CreatePatternBrush(const TParams& p) {
        std::optional<TDib> dib;
        // Word 0 is the brush style, word 1 the DIB's colour usage, and the DIB starts at byte 4.
        // A bsPattern record is not decoded and becomes a placeholder.
        if (p.Words() >= 2 && p.Word(0) != bsPattern)
            dib = DecodeDib(p.Rest(4), p.Word(1));
        const bool usable =
            dib && qint64(dib->Image.width()) * dib->Image.height() <= MaxPatternPixels;
        AddObject(usable ? TObject(TBrush{bsPattern, qRgb(0, 0, 0), 0, dib->Image}) : TObject());
    }

    // Device pixels per logical unit: a target 200 wide and an extent of 1000 give 0.2, an extent
    // of -1000 gives -0.2. Worked out at each call, as records may change the extent between
    // shapes.
    double ScaleX() const { return double(Target.width()) / State.WindowExt.width(); }
    double ScaleY() const { return double(Target.height()) / State.WindowExt.height(); }

    // With the target's left at 10, a window origin of 100 and a scale of 0.2, x = 350 lands at 10
    // + 250 * 0.2 = 60. The result is not rounded, for callers that calculate further with it.
    QPointF MapF(QPoint logical) const {
        return QPointF(Target.left() + std::clamp((logical.x() - State.WindowOrg.x()) * ScaleX(),
                                                  -MaxCoordinate, MaxCoordinate),
                       Target.top() + std::clamp((logical.y() - State.WindowOrg.y()) * ScaleY(),
                                                 -MaxCoordinate, MaxCoordinate));
    }

    // Rounding depends on the point alone, so shapes that share a logical corner also share its
    // pixel.
    QPoint Map(QPoint logical) const {
        const QPointF point = MapF(logical);
        return QPoint(static_cast<int>(std::lround(point.x())),
                      static_cast<int>(std::lround(point.y())));
    }

    // The pixels of a logical box whose right and bottom edges are exclusive, in either order.
    QRect DeviceRect(int left, int top, int right, int bottom) const {
        // At a scale of 2, edges 0 and 10 map to 0 and 20, which gives the 20 pixels 0 to 19.
        // Taking the smaller as the start handles swapped edges and mirrored axes alike.
        const QPoint a = Map(QPoint(left, top)), b = Map(QPoint(right, bottom));
        const int x0 = std::min(a.x(), b.x()), y0 = std::min(a.y(), b.y());
        return QRect(x0, y0, std::max(a.x(), b.x()) - x0, std::max(a.y(), b.y()) - y0);
    }

    // The same box as QPainter outlines it: its rectangles take in their right and bottom edge.
    std::optional<QRect> DeviceBox(int left, int top, int right, int bottom) const {
        // A box 20 pixels wide becomes a QRect of width 19, whose outline with a thin pen covers
        // 20 pixels again. An empty box gives nothing, and the shape is not drawn.
        const QRect pixels = DeviceRect(left, top, right, bottom);
        if (pixels.isEmpty())
            return {};
        return pixels.adjusted(0, 0, -1, -1);
    }

    // Thin pens leave out the end pixel of a line, as the format's lines do.
    QPen MakePen() const {
        const TPen& pen = State.Pen;
        const int style = pen.Style & PenStyleMask;
        if (style == psNull)
            return QPen(Qt::NoPen);
        // The target's perimeter serves as the widest pen; the cut is made before the cast, so
        // that a huge scaled width cannot overflow int.
        const int limit = 2 * (Target.width() + Target.height());
        const int width =
            static_cast<int>(std::min<double>(std::lround(std::abs(pen.Width * ScaleX())), limit));
        // Width 0 is Qt's cosmetic pen, one pixel whatever the transform. A logical width of 3 at
        // a scale of 0.4 rounds to 1 and is drawn this way.
        QPen result(QColor(pen.Colour), width <= 1 ? 0 : width);
        if (width <= 1) {
            result.setCapStyle(Qt::FlatCap);
            static constexpr Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                      Qt::DashDotLine, Qt::DashDotDotLine};
            // The table has five entries, so psInsideFrame and unknown values must not index it;
            // they stay solid. Wider pens do not get here and are drawn solid too.
            if (style < psNull)
                result.setStyle(dashes[style]);
            return result;
        }
        const int cap = pen.Style & PenEndCapMask, join = pen.Style & PenJoinMask;
        result.setCapStyle(cap == PenEndCapFlat     ? Qt::FlatCap
                           : cap == PenEndCapSquare ? Qt::SquareCap
                                                    : Qt::RoundCap);
        result.setJoinStyle(join == PenJoinBevel   ? Qt::BevelJoin
                            : join == PenJoinMiter ? Qt::MiterJoin
                                                   : Qt::RoundJoin);
        return result;
    }

    QBrush MakeBrush() const {
        const TBrush& brush = State.Brush;
        switch (brush.Style) {
        case bsNull:
            return Qt::NoBrush;
        case bsHatched: {
            static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                         Qt::FDiagPattern, Qt::BDiagPattern,
                                                         Qt::CrossPattern, Qt::DiagCrossPattern};
            // Keeps the index inside the table of six; an unknown hatch becomes horizontal lines.
            const int hatch = brush.Hatch < 6 ? brush.Hatch : 0;
            return QBrush(QColor(brush.Colour), hatches[hatch]);
        }
        case bsPattern:
            // A bsPattern brush made by CreateBrush has no image, so its colour is used instead.
            return brush.Pattern.isNull() ? QBrush(QColor(brush.Colour)) : QBrush(brush.Pattern);
        default:
            return QBrush(QColor(brush.Colour));
        }
    }

    // Records change State and not the painter, so a shape routine has to call this right before
    // it draws. In opaque mode Qt fills the gaps of dashed lines and hatches with the background
    // colour.
    void UseDrawingTools() {
        Painter.setPen(MakePen());
        Painter.setBrush(MakeBrush());
        Painter.setBackgroundMode(State.OpaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
        Painter.setBackground(QColor(State.BkColour));
    }

    void LineTo(QPoint to) {
        UseDrawingTools();
        Painter.drawLine(Map(State.Position), Map(to));
        State.Position = to;
    }

    // Points follow their count as x, y pairs.
    static std::optional<QPolygon> ReadPoints(const TParams& p, qsizetype first, qint64 count) {
        // Four points from word 1 need 1 + 2 * 4 = 9 words. Testing before reserve keeps a false
        // count from claiming memory.
        if (count < 0 || first + 2 * count > p.Words())
            return {};
        QPolygon points;
        points.reserve(count);
        for (qint64 i = 0; i < count; ++i)
            points.append(QPoint(p.Short(first + 2 * i), p.Short(first + 2 * i + 1)));
        return points;
    }

    QPolygon MapPolygon(const QPolygon& logical) const {
        QPolygon device;
        device.reserve(logical.size());
        for (const QPoint& point : logical)
            device.append(Map(point));
        return device;
    }

    void Poly(const TParams& p, bool closed) {
        // The count is read as signed, so one above 32767 turns negative and ReadPoints refuses
        // it.
        const std::optional<QPolygon> points = ReadPoints(p, 1, p.Short(0));
        if (!points || points->size() < 2)
            return;
        UseDrawingTools();
        if (closed)
            Painter.drawPolygon(MapPolygon(*points), State.FillRule);
        else
            Painter.drawPolyline(MapPolygon(*points));
    }

    void PolyPolygon(const TParams& p) {
        const qsizetype polygons = p.Word(0);
        if (1 + polygons > p.Words())
            return;
        // The polygons share one path so that the fill rule sees them together: under the odd-even
        // rule, a polygon inside another leaves a hole.
        QPainterPath path;
        path.setFillRule(State.FillRule);
        // The counts come first, then the points of all polygons in a row: for counts 3 and 4 the
        // points start at word 3, and those of the second polygon at 3 + 2 * 3 = 9.
        qsizetype next = 1 + polygons;
        for (qsizetype i = 0; i < polygons; ++i) {
            const qint64 count = p.Word(1 + i);
            const std::optional<QPolygon> points = ReadPoints(p, next, count);
            // Nothing has been drawn yet, so a polygon that runs past the record drops the whole
            // shape and not just its rest.
            if (!points)
                return;
            // Moved on before the test for too few points, so that a skipped polygon does not
            // shift the ones after it.
            next += 2 * count;
            if (points->size() < 2)
                continue;
            path.addPolygon(MapPolygon(*points));
            path.closeSubpath();
        }
        UseDrawingTools();
        Painter.drawPath(path);
    }

    // Rectangle, Ellipse and RoundRect end with bottom, right, top, left; RoundRect starts with
    // the corner ellipse's height and width.
    void Box(quint16 function, const TParams& p) {
        // For RoundRect the box lies in words 2 to 5, for the others in words 0 to 3.
        const qsizetype at = function == mrRoundRect ? 2 : 0;
        if (p.Words() < at + 4)
            return;
        const std::optional<QRect> box =
            DeviceBox(p.Short(at + 3), p.Short(at + 2), p.Short(at + 1), p.Short(at));
        if (!box)
            return;
        UseDrawingTools();
        if (function == mrRectangle)
            Painter.drawRect(*box);
        else if (function == mrEllipse)
            Painter.drawEllipse(*box);
        else
            Painter.drawRoundedRect(*box, std::abs(p.Short(1) * ScaleX()) / 2,
                                    std::abs(p.Short(0) * ScaleY()) / 2, Qt::AbsoluteSize);
    }

    // Arc, Pie and Chord: end point, start point, then the box. The arc runs anticlockwise from
    // where the line from the centre to the start point meets the ellipse to where the line to
    // the end point does; points in one direction give the whole ellipse.
    void ArcShape(quint16 function, const TParams& p) {
        if (p.Words() < 8)
            return;
        const std::optional<QRect> box = DeviceBox(p.Short(7), p.Short(6), p.Short(5), p.Short(4));
        if (!box)
            return;
        // QRectF keeps the half pixel of the centre, which QRect would round away and so turn the
        // angles slightly.
        const QPointF centre = QRectF(*box).center();
        const double rx = box->width() / 2.0, ry = box->height() / 2.0;
        // A box one pixel wide or high has a radius of 0 here, by which angleOf would divide.
        if (rx <= 0 || ry <= 0)
            return;
        // Dividing by the radii turns the ellipse into a circle before the angle is taken. y is
        // negated because device y grows downwards while angles count anticlockwise from three
        // o'clock.
        const auto angleOf = [&](QPoint logical) {
            const QPointF point = MapF(logical) - centre;
            return std::atan2(-point.y() / ry, point.x() / rx) * 180 / std::numbers::pi;
        };
        const QPoint start(p.Short(3), p.Short(2)), end(p.Short(1), p.Short(0));
        const double startAngle = angleOf(start);
        // The difference is brought into the range above 0 up to 360: from 90 to 0 degrees gives
        // -90, hence 270 anticlockwise, and equal angles give 360.
        double span = std::fmod(angleOf(end) - startAngle, 360);
        if (span <= 0)
            span += 360;
        // QPainter takes sixteenths of a degree: a start of 90 becomes 1440, a span of 270 becomes
        // 4320.
        const int a = static_cast<int>(std::lround(startAngle * 16));
        const int s = static_cast<int>(std::lround(span * 16));
        UseDrawingTools();
        if (function == mrArc)
            Painter.drawArc(*box, a, s);
        else if (function == mrPie)
            Painter.drawPie(*box, a, s);
        else
            Painter.drawChord(*box, a, s);
    }

    QFont MakeFont() const {
        const TLogFont& logFont = State.Font;
        QFont font;
        if (!logFont.Face.isEmpty())
            font.setFamily(logFont.Face);
        constexpr int DefaultPixels = 16;
        // A height of -20 at a scale of 2 asks for 40 pixels. The clamp comes before the rounding
        // and keeps the size from 1 to MaxFontPixels.
        const int pixels =
            logFont.Height == 0
                ? DefaultPixels
                : static_cast<int>(std::lround(
                      std::clamp(std::abs(logFont.Height * ScaleY()), 1.0, double(MaxFontPixels))));
        font.setPixelSize(pixels);
        // A positive height is the whole cell, leading included; a negative one the characters.
        if (logFont.Height > 0) {
            // The size is shrunk in proportion until the cell fits: for 20 wanted pixels and a
            // measured cell of 25, 20 * 20 / 25 gives 16.
            const int cell = QFontMetrics(font).height();
            if (cell > pixels)
                font.setPixelSize(std::max(1, pixels * pixels / cell));
        }
        // A weight of 0 or less becomes normal, 400; 1000 is the highest that Qt takes.
        font.setWeight(
            static_cast<QFont::Weight>(logFont.Weight <= 0 ? 400 : std::min(logFont.Weight, 1000)));
        font.setItalic(logFont.Italic);
        font.setUnderline(logFont.Underline);
        font.setStrikeOut(logFont.StrikeOut);
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }

    void TextOut(const TParams& p) {
        const qsizetype length = p.Short(0);
        // The string is padded to whole words, with y and x behind it: 5 characters fill words 1
        // to 3, y is word 4 and x word 5, so the record needs 6 words.
        const qsizetype stringWords = (length + 1) / 2;
        if (length < 0 || 1 + stringWords + 2 > p.Words())
            return;
        const QPoint at(p.Short(2 + stringWords), p.Short(1 + stringWords));
        DrawText(at, p.View(2, length), 0, QRect(), {});
    }

    void ExtTextOut(const TParams& p) {
        if (p.Words() < 4)
            return;
        const QPoint at(p.Short(1), p.Short(0));
        const qsizetype length = p.Short(2);
        const int options = p.Word(3);
        const bool hasRect = options & (EtoOpaque | EtoClipped);
        // In bytes: four fixed words, and four more when a rectangle is there.
        const qsizetype stringAt = hasRect ? 16 : 8;
        if (length < 0 || (hasRect && p.Words() < 8) || stringAt + length > 2 * p.Words())
            return;
        // Without a rectangle these words belong to the string or are missing; the result is then
        // meaningless, and DrawText gets options of 0 so that it does not use it.
        const QRect rect = DeviceRect(p.Short(4), p.Short(5), p.Short(6), p.Short(7));
        std::vector<int> advances;
        // The string's end rounded up to a word: 5 characters from byte 8 end at byte 13, so the
        // advances start at word 7. Unless there is one for each character none are used, and
        // DrawText measures the font instead.
        const qsizetype advancesAt = (stringAt + length + 1) / 2;
        if (length > 0 && advancesAt + length <= p.Words())
            for (qsizetype i = 0; i < length; ++i)
                advances.push_back(p.Short(advancesAt + i));
        DrawText(at, p.View(stringAt, length), hasRect ? options : 0, rect, advances);
    }

    // rect is in device pixels, filled or clipped to as the options say; advances are logical,
    // one for each character, or none.
    void DrawText(QPoint at, QByteArrayView bytes, int options, const QRect& rect,
                  const std::vector<int>& advances) {
        Painter.save();
        // Done before the check for fonts, so the rectangle is painted even where text cannot be.
        if (options & EtoOpaque)
            Painter.fillRect(rect, QColor(State.BkColour));
        // Fonts need the font database, which only a QGuiApplication brings; under a plain
        // QCoreApplication (command-line tools, guiless tests) Qt would abort on the first font.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            Painter.restore();
            return;
        }
        // Set before the translation and rotation below, since rect is in device pixels.
        // Intersecting keeps the clip already in force.
        if (options & EtoClipped)
            Painter.setClipRect(rect, Qt::IntersectClip);
        const QString text = QString::fromLatin1(bytes);
        const QFont font = MakeFont();
        const QFontMetrics metrics(font);
        std::vector<double> offsets;
        double width = 0;
        // Latin-1 gives one QChar for each byte, so the advances match text by index. An offset is
        // where its character starts, and width ends up as the total, both in device pixels.
        for (qsizetype i = 0; i < text.size(); ++i) {
            offsets.push_back(width);
            width += advances.empty() ? metrics.horizontalAdvance(text[i]) : advances[i] * ScaleX();
        }

        const bool updateCp = State.TextAlign & TaUpdateCp;
        const QPointF origin = MapF(updateCp ? State.Position : at);
        const int horizontal = State.TextAlign & TaHorizontalMask;
        const int vertical = State.TextAlign & TaVerticalMask;
        // Relative to the origin: text 40 pixels wide starts at -20 when centred and at -40 when
        // right-aligned.
        const double left = horizontal == TaCenter  ? -width / 2
                            : horizontal == TaRight ? -width
                                                    : 0;
        // Without a vertical flag the origin is the top of the cell, so the baseline lies one
        // ascent below it.
        const double baseline = vertical == TaBaseline ? 0
                                : vertical == TaBottom ? -metrics.descent()
                                                       : metrics.ascent();
        const QPoint roundedOrigin(static_cast<int>(std::lround(origin.x())),
                                   static_cast<int>(std::lround(origin.y())));
        // Moving to the reference point first makes the text turn around that point and not around
        // the target's corner.
        Painter.translate(roundedOrigin);
        // QPainter's positive angles turn clockwise, the format's anticlockwise: an escapement of
        // 900 becomes -90, and the text runs upwards.
        Painter.rotate(-State.Font.Escapement / 10.0);
        if (State.OpaqueBackground)
            Painter.fillRect(QRectF(left, baseline - metrics.ascent(), width, metrics.height()),
                             QColor(State.BkColour));
        Painter.setFont(font);
        Painter.setPen(QColor(State.TextColour));
        if (advances.empty())
            Painter.drawText(QPointF(left, baseline), text);
        else
            for (qsizetype i = 0; i < text.size(); ++i)
                Painter.drawText(QPointF(left + offsets[i], baseline), QString(text[i]));
        Painter.restore();

        // The current position is logical, so the width is scaled back: 40 pixels at a scale of 2
        // move it by 20. Right-aligned text moves it to the left; centred text leaves it alone.
        if (updateCp && horizontal != TaCenter) {
            const int moved = static_cast<int>(std::lround(width / ScaleX()));
            State.Position.rx() += horizontal == TaRight ? -moved : moved;
        }
    }

    // StretchDib: rop, colour usage, source height, width, y, x, destination height, width, y,
    // x, DIB. DibStretchBlt: the same without the colour usage. DibBitBlt: rop, source y, x,
    // height, width, destination y, x, DIB. Without a DIB the record only paints a pattern, which
    // we leave out.
    void Blit(quint16 function, const TParams& p) {
        const qsizetype fixed = function == mrStretchDib      ? 11
                                : function == mrDibStretchBlt ? 10
                                                              : 8;
        // The fixed words must be followed by something; whether that is a usable DIB is left to
        // DecodeDib, which gives nothing for fewer than 40 bytes.
        if (p.Words() <= fixed)
            return;
        // Skips the operation's two words and, for StretchDib, the colour usage.
        const qsizetype at = function == mrStretchDib ? 3 : 2;
        QRect source, dest;
        if (function == mrDibBitBlt) {
            source = QRect(p.Short(at + 1), p.Short(at), p.Short(at + 3), p.Short(at + 2));
            dest = QRect(p.Short(at + 5), p.Short(at + 4), source.width(), source.height());
        } else {
            source = QRect(p.Short(at + 3), p.Short(at + 2), p.Short(at + 1), p.Short(at));
            dest = QRect(p.Short(at + 7), p.Short(at + 6), p.Short(at + 5), p.Short(at + 4));
        }
        const int colourUsage = function == mrStretchDib ? p.Word(2) : DibRgbColours;
        const std::optional<TDib> dib = DecodeDib(p.Rest(2 * fixed), colourUsage);
        if (!dib || source.width() <= 0 || source.height() <= 0)
            return;
        // StretchDib counts the source from the bottom row of a bottom-up DIB.
        if (function == mrStretchDib && dib->BottomUp)
            source.moveTop(dib->Image.height() - source.top() - source.height());
        // The source may reach past the picture. What lies outside is not drawn, and the
        // destination shrinks in step instead of the visible part being stretched over all of it.
        const QRect visible = source.intersected(dib->Image.rect());
        if (visible.isEmpty())
            return;

        // Where the visible part of the source lands, in whole device pixels. Negative
        // destination sizes mirror the picture; it is mirrored here, since Qt 6.4's scaled blit
        // writes outside the target under a mirroring transform.
        const QPointF a = MapF(dest.topLeft());
        // Left plus width is used because QRect::right() is one less. It also holds for negative
        // sizes, where this corner lies left of or above the first.
        const QPointF b = MapF(QPoint(dest.left() + dest.width(), dest.top() + dest.height()));
        const double sx = (b.x() - a.x()) / source.width(), sy = (b.y() - a.y()) / source.height();
        // For a source of width 10 starting at -2, drawn 20 pixels wide, sx is 2 and the first
        // visible column lands 4 pixels in from a.
        const QPointF from =
            a + QPointF((visible.left() - source.left()) * sx, (visible.top() - source.top()) * sy);
        const QPointF to = from + QPointF(visible.width() * sx, visible.height() * sy);
        // With a negative scale, from lies right of or below to; sorting the two gives a rectangle
        // of positive size, and the signs of sx and sy remain to tell mirrored() what to flip.
        const QPoint corner(static_cast<int>(std::lround(std::min(from.x(), to.x()))),
                            static_cast<int>(std::lround(std::min(from.y(), to.y()))));
        const QPoint end(static_cast<int>(std::lround(std::max(from.x(), to.x()))),
                         static_cast<int>(std::lround(std::max(from.y(), to.y()))));
        const QRect device(corner, QSize(end.x() - corner.x(), end.y() - corner.y()));
        if (device.isEmpty())
            return;
        Painter.drawImage(device, dib->Image.copy(visible).mirrored(sx < 0, sy < 0));
    }

    QPainter& Painter;
    const QRect Target;
    TDcState State;
    std::vector<TDcState> Saved;
    // Not part of TDcState: RestoreDC neither brings back objects deleted since the save nor
    // removes ones made since. An empty slot is a free index.
    std::vector<std::optional<TObject>> Objects;
};

} // namespace

// Each call starts with default tools and an empty object table. The pen, brush and background set
// on the painter stay set afterwards, so a caller that needs its own must save and restore them.
void PlayMetafileRecords(QPainter& painter, const QRect& target, QPoint windowOrg, QSize windowExt,
                         const QByteArray& data, const std::vector<TMetafile::TRecord>& records) {
    TPlayer player(painter, target, windowOrg, windowExt);
    player.Play(data, records);
}
