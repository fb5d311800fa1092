// libFuzzer target: arbitrary bytes through the metafile parser, its player and its image handler.
// SPDX-License-Identifier: MIT
#include "platform/Metafile.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPicture>
#include <QSize>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text is drawn only under a QGuiApplication, which needs a platform even without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // The handler takes its pixel memory through Qt's allocation limit; a small one keeps each
    // run short without hiding the checks of the size.
    QImageReader::setAllocationLimit(2);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const TMetafile metafile(bytes);
    Check(metafile.IsValid() || (metafile.Records().empty() && !metafile.IsComplete()));
    for (const TMetafile::TRecord& record : metafile.Records())
        Check(record.Offset >= 0 && record.Size >= 0 &&
              record.Offset + record.Size <= bytes.size());

    // An odd target, so that the mapping is off whole multiples.
    QImage canvas(37, 29, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        metafile.Play(painter, QRect(3, 2, 31, 23));
    }
    if (size % 8 == 0 && metafile.Size().isValid())
        Check(metafile.ToPicture().boundingRect() == QRect(QPoint(0, 0), metafile.Size()));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TWmfHandler handler;
    handler.setDevice(&buffer);
    const bool recognised = handler.canRead();
    const QSize told = handler.option(QImageIOHandler::Size).toSize();
    Check(buffer.pos() == 0);
    QImage image;
    if (!handler.read(&image))
        return 0;
    Check(recognised && metafile.IsComplete());
    Check(image.size() == told && image.format() == QImage::Format_RGB32);
    return 0;
}
