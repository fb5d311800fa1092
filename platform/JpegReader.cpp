// Our own reader of JPEG pictures: a libjpeg-turbo source over the device and rows decoded into
// the bitmap's own memory, without a copy.
// SPDX-License-Identifier: MIT
#include "platform/JpegReader.h"

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QVariant>

#include <csetjmp>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Small enough for the progress to move in steps, large enough that reading costs nothing.
constexpr qint64 BufferSize = 16384;

// libjpeg's managers first, so that libjpeg's pointers to them lead here.
struct TSource {
    jpeg_source_mgr Manager{};
    QIODevice* Device = nullptr;
    bool RanOut = false;
    bool RanOutBeforeLastLine = false;
    JOCTET Buffer[BufferSize];
};

struct TErrors {
    jpeg_error_mgr Manager{};
    std::jmp_buf Jump;
};

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

// At the end of the data an end marker is made up, as libjpeg expects; that the data ran out, and
// whether the last line was out by then, is noted for the verdict.
boolean FillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<TSource*>(info->src);
    qint64 count = source->Device->read(reinterpret_cast<char*>(source->Buffer), BufferSize);
    if (count < 0)
        ERREXIT(info, JERR_FILE_READ);
    if (count == 0) {
        // The output height is 0 until decompression starts; a multi-scan picture is read whole
        // before its first line is out.
        if (!source->RanOut)
            source->RanOutBeforeLastLine =
                info->output_height == 0 || info->output_scanline < info->output_height;
        source->RanOut = true;
        source->Buffer[0] = 0xFF;
        source->Buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->Manager.next_input_byte = source->Buffer;
    source->Manager.bytes_in_buffer = static_cast<std::size_t>(count);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<TSource*>(info->src);
    if (count <= 0)
        return;
    if (static_cast<std::size_t>(count) <= source->Manager.bytes_in_buffer) {
        source->Manager.next_input_byte += count;
        source->Manager.bytes_in_buffer -= static_cast<std::size_t>(count);
        return;
    }
    const qint64 beyond = count - static_cast<qint64>(source->Manager.bytes_in_buffer);
    source->Manager.bytes_in_buffer = 0;
    if (source->Device->skip(beyond) < 0)
        ERREXIT(info, JERR_FILE_READ);
}

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TErrors*>(info->err)->Jump, 1);
}

// Warnings (corrupt data that libjpeg works around) are not the user's business.
void OutputMessage(j_common_ptr) {}

// One decompression over the device. Only plain data lives between setjmp and longjmp.
class TDecompressor {
public:
    explicit TDecompressor(QIODevice* device) {
        Info.err = jpeg_std_error(&Errors.Manager);
        Errors.Manager.error_exit = ErrorExit;
        Errors.Manager.output_message = OutputMessage;
        jpeg_create_decompress(&Info);
        Source.Device = device;
        Source.Manager.init_source = InitSource;
        Source.Manager.fill_input_buffer = FillInputBuffer;
        Source.Manager.skip_input_data = SkipInputData;
        Source.Manager.resync_to_restart = jpeg_resync_to_restart;
        Source.Manager.term_source = TermSource;
        Info.src = &Source.Manager;
    }
    ~TDecompressor() { jpeg_destroy_decompress(&Info); }
    TDecompressor(const TDecompressor&) = delete;
    TDecompressor& operator=(const TDecompressor&) = delete;

    bool ReadHeader() {
        if (setjmp(Errors.Jump))
            return false;
        return jpeg_read_header(&Info, TRUE) == JPEG_HEADER_OK && !Source.RanOut;
    }
    QSize Size() const {
        return QSize(static_cast<int>(Info.image_width), static_cast<int>(Info.image_height));
    }
    bool IsCmyk() const {
        return Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
    }

    // Into an RGB32 image of the header's size; CMYK rows go through the image's own memory too,
    // four bytes a pixel, and are turned into colours in place.
    bool Decode(QImage& image) {
        if (setjmp(Errors.Jump))
            return false;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        Info.out_color_space = IsCmyk() ? JCS_CMYK : JCS_EXT_BGRX;
#else
        Info.out_color_space = IsCmyk() ? JCS_CMYK : JCS_EXT_XRGB;
#endif
        jpeg_start_decompress(&Info);
        while (Info.output_scanline < Info.output_height && !Source.RanOutBeforeLastLine) {
            JSAMPROW row = image.scanLine(static_cast<int>(Info.output_scanline));
            jpeg_read_scanlines(&Info, &row, 1);
        }
        if (Source.RanOutBeforeLastLine)
            return false;
        jpeg_finish_decompress(&Info);
        return true;
    }

    bool RanOutBeforeLastLine() const {
        return Source.RanOut && Source.RanOutBeforeLastLine;
    }

private:
    jpeg_decompress_struct Info{};
    TErrors Errors;
    TSource Source;
};

// Adobe writes CMYK inverted: each byte is how much of the colour is left.
void CmykToRgb(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* cmyk = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, cmyk += 4) {
            const int k = cmyk[3];
            pixel[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
        }
    }
}

} // namespace

bool TJpegHandler::CanRead(QIODevice* device) {
    return device && device->peek(3) == QByteArrayLiteral("\xFF\xD8\xFF");
}

bool TJpegHandler::canRead() const {
    if (!CanRead(device()))
        return false;
    setFormat("jpeg");
    return true;
}

bool TJpegHandler::supportsOption(ImageOption option) const {
    return option == Size;
}

QVariant TJpegHandler::option(ImageOption option) const {
    if (option != Size || !device())
        return {};
    const qint64 start = device()->pos();
    // The decompressor lives on the heap: its buffer is large.
    const auto decompressor = std::make_unique<TDecompressor>(device());
    const bool read = decompressor->ReadHeader();
    device()->seek(start);
    return read ? QVariant(decompressor->Size()) : QVariant();
}

bool TJpegHandler::read(QImage* image) {
    FEndedEarly = false;
    if (!device())
        return false;
    const auto decompressor = std::make_unique<TDecompressor>(device());
    QImage bitmap;
    if (!decompressor->ReadHeader()) {
        FEndedEarly = decompressor->RanOutBeforeLastLine();
        return false;
    }
    if (!allocateImage(decompressor->Size(), QImage::Format_RGB32, &bitmap))
        return false;
    const bool cmyk = decompressor->IsCmyk();
    if (!decompressor->Decode(bitmap)) {
        FEndedEarly = decompressor->RanOutBeforeLastLine();
        return false;
    }
    if (cmyk)
        CmykToRgb(bitmap);
    *image = std::move(bitmap);
    return true;
}
