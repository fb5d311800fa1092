// The imaging kit's image control: reading a file into its picture, its messages and painting.
// SPDX-License-Identifier: MIT
#include "widgets/MultiImage.h"

#include "widgets/AccessibleItems.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

namespace {

// Reads picture files into one bitmap and paints it at the control's top left corner. SetImageName
// passes the control's limits, palette and progress hook to ReadImageFile, then sorts the outcome:
// an exception for the caller, a message for the user, a silent emptying, or a new picture through
// SetPicture. The message sink and the palette are function statics shared by every control.
// Limits count at the moment of reading, so KeepToFaceLimits must come before SetImageName.
TKitMessageSink& MessageSink() {
    static TKitMessageSink sink;
    return sink;
}

void TellUser(const QString& text) {
    if (MessageSink())
        MessageSink()(text);
    else
        QMessageBox::warning(QApplication::activeWindow(),
                             QGuiApplication::applicationDisplayName(), text);
}

// The caller, not the user, hears of icons that fail, as it does of metafiles.
bool FailsToCaller(const QByteArray& format) {
    return format == "ico" || format == "cur" || format == "wmf";
}

// A picture; its owner names it by what it shows.
QAccessibleInterface* MultiImageAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String("TPMultiImage"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

void SetKitMessageSink(TKitMessageSink sink) {
    MessageSink() = std::move(sink);
}

QList<QRgb>& ImagePalette() {
    static QList<QRgb> palette;
    return palette;
}

TPMultiImage::TPMultiImage(QWidget* parent)
    : QWidget(parent) {
    InstallAccessibleFactory(MultiImageAccessible);
}

void TPMultiImage::KeepToFaceLimits(int addedHeight) {
    SizeLimit = FaceSizeLimit;
    // With no primary screen VectorFit keeps its earlier value. An added height of 1100 on 1080
    // rows would give -20, which is raised to 1.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        VectorFit = (screen->size() - QSize(0, addedHeight)).expandedTo(QSize(1, 1));
}

void TPMultiImage::SetImageName(const QString& fileName) {
    TImageReadOptions options;
    options.Progress = ReadProgressHook;
    options.DitherToPalette = DitherToPalette;
    options.Palette = ImagePalette();
    options.SizeLimit = SizeLimit;
    options.VectorFit = VectorFit;
    const TImageReadResult result = ReadImageFile(fileName, options);

    switch (result.Status) {
    case irUnreadable:
    case irNotAPicture:
        throw EImageKitError(result.Message, result.SystemError);
    case irDamaged:
    case irTooLarge:
        // Thrown before the name and picture change, so a failed icon or metafile leaves the
        // control as it was.
        if (FailsToCaller(result.Format))
            throw EImageKitError(result.Message);
        FImageName = fileName;
        // Emptied first, since the default warning box runs its own event loop and the control may
        // repaint behind it.
        ClearPicture();
        TellUser(tr("Unable to read the %1 picture\n%2")
                     .arg(ImageFormatTitle(result.Format), result.Message));
        return;
    case irStopped:
        FImageName = fileName;
        ClearPicture();
        return;
    case irOk:
        FImageName = fileName;
        SetPicture(result.Image);
        return;
    }
}

bool TPMultiImage::QueryImageFile(const QString& fileName) const {
    // Without the leading :: the name would find this method, which would call itself without end.
    return ::QueryImageFile(fileName);
}

void TPMultiImage::SetPicture(const QImage& picture) {
    Picture = ToBitmap(picture);
    if (AutoSize && !Picture.isNull())
        resize(Picture.size());
    // Needed besides the resize, which repaints nothing when the new picture has the old size.
    update();
}

void TPMultiImage::ClearPicture() {
    Picture = QImage();
    update();
}

void TPMultiImage::paintEvent(QPaintEvent*) {
    if (Picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}
