// Loading the face picture with its fallback, and the palettes.
// SPDX-License-Identifier: MIT
#include "face/FaceImage.h"

#include "face/DevicePixels.h"
#include "messages/Alert.h"
#include "messages/Application.h"
#include "messages/Errors.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Utils.h"
#include "settings/ClockSettings.h"
#include "widgets/MultiImage.h"

namespace {

// Both the number of palette entries and the highest colour count at which a display is given a
// palette.
constexpr int PaletteSize = 256;
constexpr int CubeSteps = 6;

// Shared by CreateScreenPalette, which fills or empties it, and ScreenPalette, which only lends it
// out; it starts empty.
QList<QRgb>& ScreenPaletteEntries() {
    static QList<QRgb> palette;
    return palette;
}

// The built-in face and its drawing at 2x, read once.
struct TLargeDrawings {
    QImage BuiltInFace;
    QImage BuiltInFaceLarge;
};

// Read at the first call rather than at program start. Later calls return the same two images, so
// their cache keys stay constant, which DevicePicture relies on.
const TLargeDrawings& LargeDrawings() {
    static const TLargeDrawings drawings = [] {
        TLargeDrawings read{
            ResourceImage(QStringLiteral("face")).convertToFormat(QImage::Format_RGB32),
            ResourceImage(QStringLiteral("face@2x")).convertToFormat(QImage::Format_RGB32)};
        return read;
    }();
    return drawings;
}

} // namespace

bool HasFaceImageExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "/a.b/clock" has no extension.
    if (dot < 0 || dot < fileName.lastIndexOf(QLatin1Char('/')))
        return false;
    // The cut lets longer forms match too: ".jpeg" becomes ".JPE", which is found within ".JPEG".
    const QString extension = CutText(fileName.mid(dot).toUpper(), 4);
    return QString::fromLatin1(FaceImageExtensions).contains(extension);
}

TClockImageLoad LoadClockImage(const QString& fileName, TPMultiImage& target, bool showError,
                               const QImage& builtIn) {
    TClockImageLoad load{!fileName.isEmpty(), fileName};
    // A reference into the result, so each test below updates Accepted directly, and a failed one
    // skips the tests after it.
    bool& ok = load.Accepted;
    try {
        if (ok)
            ok = HasFaceImageExtension(fileName);
        if (ok)
            ok = target.QueryImageFile(fileName);
        if (ok) {
            // The limits go in before SetImageName, so that they already hold when the picture is
            // read.
            target.KeepToFaceLimits(TitleBarHeight);
            target.SetImageName(fileName);
        }
        if (!ok) {
            target.SetPicture(builtIn);
            if (!fileName.isEmpty() && showError)
                ShowAlert(ProgramTitle,
                          fileName + QCoreApplication::translate(
                                         "FaceImage", "\nis not a compatible image file!"));
            load.FileName.clear();
        }
    } catch (...) {
        // Accepted and FileName stay as they were at the throw, so a file that was accepted before
        // its read failed keeps its name.
        ReportCurrentException();
    }
    // A damaged, stopped or oversized read leaves no picture, and the clock would size itself to
    // nothing; the kit has already said what went wrong.
    if (target.Picture.isNull())
        target.SetPicture(builtIn);
    return load;
}

QImage BuiltInFace() {
    return LargeDrawings().BuiltInFace;
}

qreal FaceRatio(QSize picture, qreal screenRatio) {
    const QSize device = DeviceRect(QRect(QPoint(), picture), screenRatio).size();
    // Counted in 64 bits, as the product can pass the int range. A 400 x 300 picture at 1.5 takes
    // 600 x 450 x 4 = 1080000 bytes.
    const qint64 bytes = qint64(device.width()) * device.height() * qint64(sizeof(QRgb));
    return bytes > FaceSizeLimit ? 1 : screenRatio;
}

QImage DevicePicture(const QImage& picture, qreal ratio) {
    if (ratio == 1 || picture.isNull())
        return picture;
    const QSize size = DeviceRect(picture.rect(), ratio).size();
    const TLargeDrawings& drawings = LargeDrawings();
    // Copies of a QImage share its cache key until one is changed, so this recognises the built-in
    // face without comparing pixels.
    const QImage& source =
        picture.cacheKey() == drawings.BuiltInFace.cacheKey() ? drawings.BuiltInFaceLarge : picture;
    if (source.size() == size)
        return source;
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QList<QRgb> SystemPaletteEntries() {
    QList<QRgb> entries;
    entries.reserve(PaletteSize);
    // Channels step by 51 from 0 to 255, blue fastest, giving 216 entries.
    for (int red = 0; red < CubeSteps; ++red)
        for (int green = 0; green < CubeSteps; ++green)
            for (int blue = 0; blue < CubeSteps; ++blue)
                entries.append(qRgb(red * 51, green * 51, blue * 51));
    // Greys between the cube's own six, so that grey pictures keep their shading.
    const int greys = PaletteSize - CubeSteps * CubeSteps * CubeSteps;
    // The 40 levels run from 6 (255 / 41) to 248 (10200 / 41); black and white are already in the
    // cube.
    for (int step = 1; step <= greys; ++step) {
        const int level = step * 255 / (greys + 1);
        entries.append(qRgb(level, level, level));
    }
    return entries;
}

const QList<QRgb>& ScreenPalette() {
    return ScreenPaletteEntries();
}

void CreateScreenPalette() {
    if (GetColorCount() <= PaletteSize)
        ScreenPaletteEntries() = SystemPaletteEntries();
    else
        ScreenPaletteEntries().clear();
}

bool DitherPictures() {
    // The same test as in CreateScreenPalette, so dithering goes with a filled palette.
    return GetColorCount() <= PaletteSize;
}
