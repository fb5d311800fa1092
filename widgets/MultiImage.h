// The imaging kit's image control: one picture held as an RGB32 bitmap, read from a file.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ImageReader.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <QtGui/qrgb.h>

#include <functional>

// Where the kit's own messages go; an empty sink restores the default, a warning box with the
// application's display name as its title.
using TKitMessageSink = std::function<void(const QString& text)>;
void SetKitMessageSink(TKitMessageSink sink);

// Bytes of pixels a face picture may have. The clock holds a face twice (the picture and the
// window's buffer) and, with Preferences open, about four and a half times, so this keeps the
// program under 200 MB whatever the face; a 3840 x 2160 picture still fits.
inline constexpr qint64 FaceSizeLimit = 36 * 1024 * 1024;

// The palette the kit dithers pictures to when a control asks for it; empty at start.
QList<QRgb>& ImagePalette();

class TPMultiImage : public QWidget {
    Q_OBJECT

public:
    explicit TPMultiImage(QWidget* parent = nullptr);

    // Format_RGB32, null when empty; callers may draw on it directly.
    QImage Picture;
    // Given the percentage read during SetImageName; a stop requested on it ends the read. Not
    // owned; it must outlive the reads it is set for.
    TProgress* ReadProgressHook = nullptr;
    // Takes the picture's size whenever a picture is set.
    bool AutoSize = false;
    // Maps pictures read to ImagePalette, for displays of at most 256 colours.
    bool DitherToPalette = false;
    // Bytes of pixels a picture read may have, and the box vector pictures are fitted to; see
    // TImageReadOptions.
    qint64 SizeLimit = TImageReadOptions().SizeLimit;
    QSize VectorFit;
    // Reads from now on keep to what the clock takes as its face: FaceSizeLimit, and a vector
    // picture fitted to the primary screen less the height the window adds to the picture.
    void KeepToFaceLimits(int addedHeight);

    QString ImageName() const { return FImageName; }
    // Reads the file into Picture. A file the kit recognised but cannot read is reported to the
    // user through the message sink and leaves Picture empty, as does a stopped read (silently).
    // Throws EImageKitError, changing nothing, when the file cannot be opened or is not a
    // picture, and when an icon cannot be read.
    void SetImageName(const QString& fileName);
    bool QueryImageFile(const QString& fileName) const;

    void SetPicture(const QImage& picture);
    void ClearPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FImageName = QStringLiteral("file not found");
};
