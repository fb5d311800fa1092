// Our own reader of Windows metafiles: the headers and the record list checked, and the image
// handler that renders them through the player.
// SPDX-License-Identifier: MIT
#include "platform/Metafile.h"

#include "platform/MetafilePlayer.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableHeaderSize = 22;
constexpr int MetaHeaderSize = 18;
constexpr int RecordHeaderSize = 6;
constexpr int ScreenDpi = 96;

// The largest file we read.
constexpr qsizetype MaxFileBytes = 64 * 1024 * 1024;

// Like the two readers below, this does no bounds check: the caller must know that the whole value
// lies inside data.
quint16 Word(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

qint16 Short(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<qint16>(data.constData() + offset);
}

quint32 DWord(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// What the headers tell, in the file's own units. Without a placeable header the bounds and
// UnitsPerInch keep their defaults, and the constructor looks for a size in the records instead.
struct THeaders {
    bool Placeable = false;
    QPoint BoundsOrigin;
    QSize BoundsExtent;
    int UnitsPerInch = 0;
    qsizetype RecordsStart = 0;
};

// The checksum of the placeable header is not checked: writers get it wrong, and the key and
// the header that follows identify the file well enough.
std::optional<THeaders> ReadHeaders(const QByteArray& data) {
    THeaders headers;
    if (data.size() >= 4 && DWord(data, 0) == PlaceableKey) {
        if (data.size() < PlaceableHeaderSize)
            return {};
        // The edges are signed and may be in either order, so the extent can be negative; it is
        // kept that way for the window mapping, and only the pixel size takes absolute values.
        const int left = Short(data, 6), top = Short(data, 8), right = Short(data, 10),
                  bottom = Short(data, 12);
        headers.UnitsPerInch = Word(data, 14);
        // UnitsPerInch is a divisor when the pixel size is worked out, so 0 has to be refused
        // here.
        if (headers.UnitsPerInch == 0 || left == right || top == bottom)
            return {};
        headers.Placeable = true;
        headers.BoundsOrigin = QPoint(left, top);
        headers.BoundsExtent = QSize(right - left, bottom - top);
        headers.RecordsStart = PlaceableHeaderSize;
    }
    // 0 for a plain file, 22 after a placeable header; the same checks then serve both kinds.
    const qsizetype at = headers.RecordsStart;
    if (data.size() - at < MetaHeaderSize)
        return {};
    const quint16 type = Word(data, at), headerWords = Word(data, at + 2),
                  version = Word(data, at + 4);
    // The header's length field counts 16-bit words, so its 18 bytes must appear as 9.
    if ((type != 1 && type != 2) || headerWords != MetaHeaderSize / 2 ||
        (version != 0x0100 && version != 0x0300))
        return {};
    headers.RecordsStart += MetaHeaderSize;
    return headers;
}

} // namespace

// Checks the headers, then indexes the records without copying their data. Valid means that the
// headers were good; complete means that the walk also reached the end record. A walk that breaks
// off keeps the records found so far.
TMetafile::TMetafile(const QByteArray& data)
    : FData(data) {
    const std::optional<THeaders> headers = ReadHeaders(FData);
    if (!headers)
        return;
    FValid = true;
    FPlaceable = headers->Placeable;
    if (FPlaceable) {
        FBounds = QRect(headers->BoundsOrigin, headers->BoundsExtent);
        // At 1440 units an inch, 2880 units become 2880 * 96 / 1440 = 192 pixels; a tiny extent is
        // raised to 1 so that the picture is never empty.
        const auto pixels = [&](int units) {
            return std::max(1, static_cast<int>(std::lround(std::abs(units) * double(ScreenDpi) /
                                                            headers->UnitsPerInch)));
        };
        FSize =
            QSize(pixels(headers->BoundsExtent.width()), pixels(headers->BoundsExtent.height()));
    }

    qsizetype at = headers->RecordsStart;
    while (FData.size() - at >= RecordHeaderSize) {
        const quint32 words = DWord(FData, at);
        const quint16 function = Word(FData, at + 4);
        // The length, in words, includes the 3-word record header. A smaller one could leave the
        // walk standing still, and a larger one than the remaining data would let later reads run
        // past the end.
        if (words < RecordHeaderSize / 2 || words > (FData.size() - at) / 2)
            return;
        if (function == mrEof) {
            FComplete = true;
            return;
        }
        // Offset and Size cover the parameters alone: a record of 5 words has 10 bytes, 4 of them
        // parameters.
        const TRecord record{function, at + RecordHeaderSize,
                             qsizetype(words) * 2 - RecordHeaderSize};
        FRecords.push_back(record);
        at += qsizetype(words) * 2;
        // Only a file without a size yet gets here, so placeable bounds take precedence, and
        // otherwise the first window extent with both sides nonzero decides.
        if (!FSize.isValid() && function == mrSetWindowExt && record.Size >= 4) {
            // The height is stored before the width.
            const int y = Short(FData, record.Offset), x = Short(FData, record.Offset + 2);
            if (x != 0 && y != 0)
                FSize = QSize(std::abs(x), std::abs(y));
        }
    }
}

void TMetafile::Play(QPainter& painter, const QRect& target) const {
    if (!FValid || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Intersecting keeps a clip that the caller has already set; the restore below brings back the
    // painter's earlier state.
    painter.setClipRect(target, Qt::IntersectClip);
    // Until the records set a window, a placeable file's bounds are the window; any other file
    // draws one logical unit to the pixel.
    PlayMetafileRecords(painter, target, FPlaceable ? FBounds.topLeft() : QPoint(),
                        FPlaceable ? FBounds.size() : target.size(), FData, FRecords);
    painter.restore();
}

// Completeness is not asked for here, unlike in TWmfHandler::read, so a file that breaks off gives
// a picture of the records before the break.
QPicture TMetafile::ToPicture() const {
    if (!FValid || !FSize.isValid())
        return QPicture();
    const QRect frame(QPoint(0, 0), FSize);
    QPicture picture;
    QPainter painter(&picture);
    Play(painter, frame);
    painter.end();
    // Set after recording has ended, so that the declared frame replaces the bounds gathered from
    // the drawing.
    picture.setBoundingRect(frame);
    return picture;
}

// The head must hold all the headers: 18 bytes for a plain file, 40 for a placeable one.
bool TMetafile::CanRead(const QByteArray& head) {
    return ReadHeaders(head).has_value();
}

bool TWmfHandler::CanRead(QIODevice* device) {
    return device && TMetafile::CanRead(device->peek(TMetafile::HeadSize));
}

bool TWmfHandler::canRead() const {
    if (!CanRead(device()))
        return false;
    setFormat("wmf");
    return true;
}

// Peeked, not read, so that telling the size leaves the device where it was.
const TMetafile* TWmfHandler::Load() const {
    // Parsed once and kept, so the size query and the later read share one result; a device
    // changed in between is not looked at again.
    if (!FMetafile) {
        QIODevice* source = device();
        if (!source)
            return nullptr;
        const qint64 available = source->bytesAvailable();
        // A source over the limit is not peeked at all, and an empty metafile is remembered for
        // it.
        FMetafile = available <= MaxFileBytes ? TMetafile(source->peek(available)) : TMetafile();
        FLoadedBytes = FMetafile->IsValid() ? available : 0;
    }
    return &*FMetafile;
}

bool TWmfHandler::read(QImage* image) {
    const TMetafile* metafile = Load();
    // Stricter than the Size option, which answers for an incomplete file too: a caller can learn
    // the size and still see the read fail.
    if (!metafile || !metafile->IsValid() || !metafile->IsComplete() || !metafile->Size().isValid())
        return false;
    QImage picture;
    const QSize size = FScaledSize.isValid() ? FScaledSize : metafile->Size();
    if (!allocateImage(size, QImage::Format_RGB32, &picture))
        return false;
    // The allocated memory holds no defined colours, and the records need not paint every pixel.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    metafile->Play(painter, picture.rect());
    // An image still being painted on would be copied in full by the assignment below.
    painter.end();
    // Loading only peeked, so the device is moved past the metafile here, and only once the read
    // has succeeded.
    device()->seek(device()->pos() + FLoadedBytes);
    *image = picture;
    return true;
}

bool TWmfHandler::supportsOption(ImageOption option) const {
    return option == Size || option == ScaledSize;
}

void TWmfHandler::setOption(ImageOption option, const QVariant& value) {
    if (option == ScaledSize)
        FScaledSize = value.toSize();
}

// Gives the declared size even after ScaledSize was set; TDecoder::FitVector compares that size
// with its box before it asks for scaling.
QVariant TWmfHandler::option(ImageOption option) const {
    if (option != Size)
        return {};
    const TMetafile* metafile = Load();
    return metafile && metafile->IsValid() && metafile->Size().isValid()
               ? QVariant(metafile->Size())
               : QVariant();
}
