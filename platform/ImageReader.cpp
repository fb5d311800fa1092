// Reading picture files into RGB32 bitmaps through Qt's readers and our own, over a device that
// counts what the decoder has read.
// SPDX-License-Identifier: MIT
#include "ImageReader.h"
#include "FileNames.h"
#include "ImageChecks.h"
#include "JpegReader.h"
#include "Metafile.h"
#include "PcxReader.h"
#include "Progress.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QImageIOHandler>
#include <QImageReader>
#include <QLocale>
#include <QSize>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// Reports the share of the file the decoder has reached. Once told to stop it fails every read and
// stands at its end, so that a decoder waiting for more data gives up too.
class TCountingDevice : public QIODevice {
public:
    TCountingDevice(QIODevice& source, TProgress* progress)
        : Source(source)
        , Progress(progress) {}

    // Unbuffered, so that the decoder's reads go straight to readData and Source does not run
    // ahead of this device's own position. The first report is 0, so the caller can stop before
    // anything is decoded.
    bool Start() {
        Source.seek(0);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        Report(0);
        return !Stopped;
    }
    // Calls Progress only if 100 was not already reported while reading; a stop at this last
    // report still counts.
    bool Finish() {
        Report(100);
        return !Stopped;
    }
    bool IsStopped() const { return Stopped; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return Source.size(); }
    bool atEnd() const override { return Stopped || QIODevice::atEnd(); }
    qint64 bytesAvailable() const override { return Stopped ? 0 : QIODevice::bytesAvailable(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && Source.seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Once stopped, every read fails, which is how the decoder is made to give up: it has no
        // other way to be told.
        if (Stopped)
            return -1;
        const qint64 count = Source.read(data, maxSize);
        if (count > 0) {
            // The furthest position counts, not the current one, so a decoder that goes back to
            // read a header again does not turn the progress back. At position 500 of 2000 bytes
            // the report is 25.
            Reached = std::max(Reached, Source.pos());
            Report(static_cast<int>(Reached * 100 / std::max<qint64>(1, Source.size())));
        }
        // Progress may have asked to stop during this very read; the bytes just read are then
        // withheld too.
        return Stopped ? -1 : count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void Report(int percent) {
        if (Stopped || percent <= Reported)
            return;
        Reported = percent;
        if (!Progress)
            return;
        Progress->SetPercent(percent);
        Stopped = Progress->StopRequested();
    }

    QIODevice& Source;
    TProgress* Progress;
    qint64 Reached = 0;
    int Reported = -1;
    bool Stopped = false;
};

// Readers of our own are listed here and asked before Qt's: for the formats Qt lacks (PCX, WMF),
// and for JPEG, which Qt decodes into a picture of its own and then copies.
struct TOwnFormat {
    QByteArray Format;
    // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
    std::unique_ptr<QImageIOHandler> (*Create)();
};

// Built once, at the first call. The order is the order of asking: the first handler that accepts
// the data gets it.
const std::vector<TOwnFormat>& OwnFormats() {
    static const std::vector<TOwnFormat> formats = {
        {"jpeg",
         []() -> std::unique_ptr<QImageIOHandler> { return std::make_unique<TJpegHandler>(); }},
        {"pcx",
         []() -> std::unique_ptr<QImageIOHandler> { return std::make_unique<TPcxHandler>(); }},
        {"wmf",
         []() -> std::unique_ptr<QImageIOHandler> { return std::make_unique<TWmfHandler>(); }},
    };
    return formats;
}

// The formats handed to Qt's readers, which are chosen by content: the raster formats the kit
// offers. Others stay out, such as MNG, whose library overran its heap on a crafted file, and SVG,
// whose reader retried a stopped read without end and whose drawings are not fitted to a box.
bool IsKitFormat(const QByteArray& format) {
    static const QList<QByteArray> formats = {"bmp",  "gif",  "icns", "ico", "jpeg",
                                              "pbm",  "pgm",  "png",  "ppm", "tga",
                                              "tiff", "wbmp", "webp", "xbm", "xpm"};
    return formats.contains(format);
}

// The format of the first bytes, for the formats whose signature leaves no doubt; empty
// otherwise. QImageReader asked to recognise a file by its content loads every picture plugin
// in turn until one accepts it, while told the format it loads that one plugin at most.
QByteArray FormatBySignature(QIODevice& device) {
    const QByteArray head = device.peek(12);
    const auto startsWith = [&head](const char* signature, qsizetype length) {
        return head.startsWith(QByteArrayView(signature, length));
    };
    if (startsWith("BM", 2))
        return "bmp";
    if (startsWith("\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6))
        return "gif";
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4))
        return "tiff";
    if (startsWith("RIFF", 4) && head.mid(8, 4) == "WEBP")
        return "webp";
    // A reserved word of 0, type 1 and at least one picture.
    if (startsWith("\0\0\1\0", 4) && head.size() >= 6 && (head[4] != 0 || head[5] != 0))
        return "ico";
    return {};
}

// One face over our own handlers and QImageReader.
class TDecoder {
public:
    explicit TDecoder(QIODevice& device)
        : Reader(&device) {
        for (const TOwnFormat& own : OwnFormats()) {
            std::unique_ptr<QImageIOHandler> handler = own.Create();
            handler->setDevice(&device);
            if (handler->canRead()) {
                Own = std::move(handler);
                OwnFormat = own.Format;
                return;
            }
        }
        // A file that only looks like its signature is recognised by content after all.
        const QByteArray signature = FormatBySignature(device);
        if (!signature.isEmpty()) {
            Reader.setFormat(signature);
            Reader.setAutoDetectImageFormat(false);
            if (Reader.canRead())
                return;
            device.seek(0);
            Reader.setDevice(&device);
            Reader.setFormat({});
            Reader.setAutoDetectImageFormat(true);
        }
        Reader.setDecideFormatFromContent(true);
    }

    bool CanRead() { return Own || (Reader.canRead() && IsKitFormat(Reader.format())); }
    QByteArray Format() const { return Own ? OwnFormat : Reader.format(); }
    QSize Size() { return Own ? Own->option(QImageIOHandler::Size).toSize() : Reader.size(); }
    // What the decoder holds a pixel in before the picture becomes a bitmap: a 16-bit PNG takes
    // eight bytes. Never less than the bitmap's four.
    int BytesPerPixel() {
        // Taken as a number: some handlers answer with values past Qt's table of formats, even
        // with memory they never set (found by fuzzing).
        const int format = Own ? Own->option(QImageIOHandler::ImageFormat).toInt()
                               : static_cast<int>(Reader.imageFormat());
        const bool known = format > QImage::Format_Invalid && format < QImage::NImageFormats;
        const int bits =
            known ? QImage::toPixelFormat(static_cast<QImage::Format>(format)).bitsPerPixel() : 0;
        return std::max(4, (bits + 7) / 8);
    }
    // Picks one picture of a file that holds several.
    void JumpTo(int index) { Reader.jumpToImage(index); }
    bool Read(QImage& image) { return Own ? Own->read(&image) : Reader.read(&image); }
    // After a failed Read: whether the data ended before the picture did.
    bool EndedEarly() const {
        const auto* jpeg = dynamic_cast<const TJpegHandler*>(Own.get());
        return jpeg && jpeg->EndedEarly();
    }
    // Only our own readers draw vectors; every picture QImageReader reads is a raster.
    QSize FitVector(QSize size, QSize box) {
        if (!Own || !Own->supportsOption(QImageIOHandler::ScaledSize) || box.isEmpty() ||
            !size.isValid() || (size.width() <= box.width() && size.height() <= box.height()))
            return size;
        const QSize fitted = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        Own->setOption(QImageIOHandler::ScaledSize, fitted);
        return fitted;
    }

private:
    QImageReader Reader;
    std::unique_ptr<QImageIOHandler> Own;
    QByteArray OwnFormat;
};

// QImageReader's limit is process-wide; it backs our own check for readers that cannot tell
// the size before decoding.
class TAllocationLimit {
public:
    explicit TAllocationLimit(qint64 bytes)
        : Saved(QImageReader::allocationLimit()) {
        // Rounded up to whole megabytes, so 1,500,000 bytes give 2. At least 1, because Qt takes 0
        // to mean no limit.
        const qint64 megabytes = std::max<qint64>(1, bytes / (1 << 20) + (bytes % (1 << 20) != 0));
        QImageReader::setAllocationLimit(static_cast<int>(std::min<qint64>(megabytes, INT_MAX)));
    }
    // Runs on every way out of the reading function, so the limit of the rest of the process comes
    // back after a failure as well.
    ~TAllocationLimit() { QImageReader::setAllocationLimit(Saved); }
    TAllocationLimit(const TAllocationLimit&) = delete;
    TAllocationLimit& operator=(const TAllocationLimit&) = delete;

private:
    int Saved;
};

TImageReadResult Failure(TImageReadStatus status, const QByteArray& format,
                         const QString& message) {
    return {status, QImage(), format, message};
}

TImageReadResult Stopped(const QByteArray& format) {
    return Failure(irStopped, format,
                   QCoreApplication::translate("ImageReader", "reading was stopped"));
}

QString TooLargeMessage(QSize size, qint64 bytes, qint64 limit) {
    const QLocale locale;
    return QCoreApplication::translate(
               "ImageReader", "the picture is %1 x %2 pixels, which needs %3; the limit is %4")
        .arg(size.width())
        .arg(size.height())
        .arg(locale.formattedDataSize(bytes), locale.formattedDataSize(limit));
}

// The entry with the smallest sum of squared channel differences; among equals the first one wins.
// The palette must not be empty, which ReadImageData checks before it dithers.
QRgb Nearest(int red, int green, int blue, const QList<QRgb>& palette) {
    QRgb best = palette.first();
    int bestDistance = INT_MAX;
    for (const QRgb entry : palette) {
        const int dr = red - qRed(entry), dg = green - qGreen(entry), db = blue - qBlue(entry);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    // Palette entries may come without alpha, but RGB32 pixels need it at 255.
    return best | 0xff000000u;
}

// Floyd-Steinberg: Qt maps to a given colour table without dithering.
QImage Dither(const QImage& bitmap, const QList<QRgb>& palette) {
    QImage result(bitmap.size(), QImage::Format_RGB32);
    const int width = bitmap.width();
    // Sixteenths of error per channel, one pixel of margin on each side.
    std::vector<int> row((width + 2) * 3, 0);
    // Errors for the line below, while row holds those of the current line. Pixel x has its three
    // channels at (x + 1) * 3, so the first and last pixels can pass errors outwards without a
    // check.
    std::vector<int> next((width + 2) * 3, 0);
    for (int y = 0; y < bitmap.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < width; ++x) {
            int* error = &row[(x + 1) * 3];
            // The clamp also drops whatever error goes beyond 0 to 255, so it cannot pile up over
            // areas the palette cannot match.
            const int wanted[3] = {std::clamp(qRed(in[x]) + error[0] / 16, 0, 255),
                                   std::clamp(qGreen(in[x]) + error[1] / 16, 0, 255),
                                   std::clamp(qBlue(in[x]) + error[2] / 16, 0, 255)};
            out[x] = Nearest(wanted[0], wanted[1], wanted[2], palette);
            const int got[3] = {qRed(out[x]), qGreen(out[x]), qBlue(out[x])};
            for (int c = 0; c < 3; ++c) {
                const int left = wanted[c] - got[c];
                // The shares 7, 3, 5 and 1 go right, below left, below and below right, 16 in all.
                // With a black and white palette, grey 100 becomes black and leaves 100; the pixel
                // to its right gets 700 / 16 = 43, so another 100 there counts as 143 and becomes
                // white.
                error[3 + c] += left * 7;
                next[x * 3 + c] += left * 3;
                next[(x + 1) * 3 + c] += left * 5;
                next[(x + 2) * 3 + c] += left;
            }
        }
        // The errors gathered for the line below become the current ones; the old line's are
        // cleared at the top of the loop.
        row.swap(next);
    }
    return result;
}

// Opened by the name's bytes, so that a name that is not UTF-8 opens too.
bool IsReadableFile(const QString& fileName, QFile& file, TImageReadResult& failure) {
    if (!OpenForReading(fileName, file)) {
        const int systemError = errno;
        failure = Failure(irUnreadable, {},
                          QStringLiteral("%1: %2.").arg(fileName, qt_error_string(systemError)));
        failure.SystemError = systemError;
        return false;
    }
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode)) {
        failure =
            Failure(irUnreadable, {},
                    QCoreApplication::translate("ImageReader", "%1: this is not a regular file.")
                        .arg(fileName));
        return false;
    }
    return true;
}

} // namespace

EImageKitError::EImageKitError(const QString& message, int systemError)
    : Exception(message)
    , FSystemError(systemError) {}

TImageReadResult ReadImageData(QIODevice& device, const TImageReadOptions& options) {
    TCountingDevice counter(device, options.Progress);
    if (!counter.Start())
        return Stopped({});
    const TAllocationLimit allocationLimit(options.SizeLimit);
    TDecoder decoder(counter);
    if (!decoder.CanRead()) {
        if (counter.IsStopped())
            return Stopped({});
        return Failure(irNotAPicture, {},
                       QCoreApplication::translate("ImageReader",
                                                   "the file is not a picture that can be read"));
    }

    const QByteArray format = decoder.Format();
    if (format == "ico")
        decoder.JumpTo(std::max(0, LargestIconEntry(device)));
    QSize size = decoder.Size();
    if (!size.isValid() && format == "bmp")
        size = BmpSize(device);
    size = decoder.FitVector(size, options.VectorFit);
    if (counter.IsStopped())
        return Stopped(format);
    // Header sizes near INT_MAX would overflow the bytes a pixel; such a picture is too large.
    const qint64 pixels = qint64(size.width()) * size.height();
    const int pixelBytes = decoder.BytesPerPixel();
    const qint64 bytes = pixels > std::numeric_limits<qint64>::max() / pixelBytes
                             ? std::numeric_limits<qint64>::max()
                             : pixels * pixelBytes;
    if (size.isValid() && bytes > options.SizeLimit)
        return Failure(irTooLarge, format, TooLargeMessage(size, bytes, options.SizeLimit));
    const QString endsEarly = QCoreApplication::translate(
        "ImageReader", "the file is damaged: it ends before the picture does");
    if (!IsComplete(device, format))
        return Failure(irDamaged, format, endsEarly);

    QImage image;
    const bool read = decoder.Read(image);
    if (counter.IsStopped())
        return Stopped(format);
    if (!read || image.isNull())
        return Failure(
            irDamaged, format,
            decoder.EndedEarly()
                ? endsEarly
                : QCoreApplication::translate(
                      "ImageReader", "the file is damaged or in a form that cannot be decoded"));

    image = ToBitmap(image);
    if (options.DitherToPalette && !options.Palette.isEmpty())
        image = Dither(image, options.Palette);
    if (!counter.Finish())
        return Stopped(format);
    return {irOk, image, format, QString()};
}

TImageReadResult ReadImageFile(const QString& fileName, const TImageReadOptions& options) {
    QFile file;
    TImageReadResult result;
    // This failure already has the file name and full stop in its message, so it must not pass
    // through the wrapping below.
    if (!IsReadableFile(fileName, file, result))
        return result;
    result = ReadImageData(file, options);
    if (result.Status != irOk)
        result.Message = QStringLiteral("%1: %2.").arg(fileName, result.Message);
    return result;
}

// Only recognises the format; the size and structure checks and the decoding of ReadImageData are
// not done, so a true answer does not promise that reading will succeed.
bool QueryImageFile(const QString& fileName) {
    QFile file;
    TImageReadResult failure;
    if (!IsReadableFile(fileName, file, failure))
        return false;
    TCountingDevice counter(file, {});
    // Without a progress function nothing can stop it, so the result is not needed.
    counter.Start();
    return TDecoder(counter).CanRead();
}

QImage ToBitmap(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    // Over white, premultiplied: each channel plus what the alpha leaves of white.
    QImage bitmap = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            // Red at alpha 128 is stored premultiplied as 128, 0, 0; the gap of 127 makes it 255,
            // 127, 127. A premultiplied channel is never above its alpha, so the sum stays within
            // 255.
            const int gap = 255 - qAlpha(line[x]);
            line[x] = qRgb(qRed(line[x]) + gap, qGreen(line[x]) + gap, qBlue(line[x]) + gap);
        }
    }
    // Only the label changes, not the pixels: qRgb has set every alpha to 255, as RGB32 expects.
    bitmap.reinterpretAsFormat(QImage::Format_RGB32);
    return bitmap;
}

// The format name in capitals, so "png" gives "PNG".
QString ImageFormatTitle(const QByteArray& format) {
    return QString::fromLatin1(format).toUpper();
}
