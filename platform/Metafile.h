// Our own reader of Windows metafiles (WMF): the records read and checked, then drawn by the
// player with QPainter.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImageIOHandler>
#include <QPicture>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QIODevice;
class QPainter;
class QVariant;

// A metafile held as its bytes and the records found in them. Every record lies wholly inside the
// data; a record claiming more than is left ends the list, and its parameters are checked again
// by the player as it draws them.
class TMetafile {
public:
    struct TRecord {
        quint16 Function = 0;
        // Where the record's parameters lie in the data, in bytes.
        qsizetype Offset = 0;
        qsizetype Size = 0;
    };

    TMetafile() = default;
    explicit TMetafile(const QByteArray& data);

    // The headers are sound; the records may still stop early.
    bool IsValid() const { return FValid; }
    // The records run up to the end-of-file record: nothing was cut off.
    bool IsComplete() const { return FComplete; }
    bool IsPlaceable() const { return FPlaceable; }
    // Pixels at 96 per inch from the placeable header; without one, the first window extent in
    // logical units. Invalid when neither is there.
    QSize Size() const { return FSize; }
    // Without the end-of-file record.
    const std::vector<TRecord>& Records() const { return FRecords; }

    // Draws without antialiasing, the window mapped onto target and clipped to it. Records that
    // are not understood or whose parameters do not fit are passed over.
    void Play(QPainter& painter, const QRect& target) const;
    // Played at Size(), with that as its bounding rectangle; null when there is no size.
    QPicture ToPicture() const;

    // True when head, the first bytes of a file, starts with metafile headers this player reads.
    static bool CanRead(const QByteArray& head);
    // Enough bytes for CanRead and for the size of a placeable metafile.
    static constexpr int HeadSize = 22 + 18;

private:
    QByteArray FData;
    std::vector<TRecord> FRecords;
    QSize FSize;
    // The logical rectangle of a placeable header, which is the window until records set one.
    QRect FBounds;
    bool FValid = false;
    bool FComplete = false;
    bool FPlaceable = false;
};

// Renders a metafile into an RGB32 image of its Size() on white, or of the ScaledSize set. Refuses
// files whose headers are broken, that have no size, or whose records end before the end-of-file
// record.
class TWmfHandler : public QImageIOHandler {
public:
    bool canRead() const override;
    bool read(QImage* image) override;
    bool supportsOption(ImageOption option) const override;
    // Size is told from the headers (and for metafiles without a placeable header, the records)
    // without moving the device.
    QVariant option(ImageOption option) const override;
    void setOption(ImageOption option, const QVariant& value) override;

    // True when the device's next bytes, which are left unread, start a metafile we read.
    static bool CanRead(QIODevice* device);

private:
    const TMetafile* Load() const;

    // Read once from the device by the first that needs it; nullopt until then.
    mutable std::optional<TMetafile> FMetafile;
    mutable qsizetype FLoadedBytes = 0;
    QSize FScaledSize;
};
