// Tests of the face picture: the extension rule, loading and its fallback, the start-up load,
// damaged files of every format, and the palettes with their refresh on a screen change.
// SPDX-License-Identifier: MIT
#include "clock/Clock1.h"
#include "controls/KelImage.h"
#include "face/FaceImage.h"
#include "messages/Balloon.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "messages/MessageForm.h"
#include "platform/DateTime.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"
#include "support/ClockFormParts.h"
#include "support/ImageFixtures.h"
#include "support/RawNameFile.h"
#include "support/SettingsHome.h"
#include "widgets/MultiImage.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// One message as Record stored it. Channel tells which of three ways it came: "kit" for the kit's
// sink, "error" for the error sink, "alert" for a dialog answered from the queue. Caption stays
// empty for kit messages.
struct TMessage {
    QString Channel;
    QString Caption;
    QString Text;
    // Whether the clock ticked while the message was up.
    bool TimerActive = false;
};

// An 8-bit PCX, every pixel a run of one, with the 256-colour palette at the end.
QByteArray PcxBytes(const QImage& picture) {
    // Threshold dithering picks a palette colour for each pixel without spreading the error to its
    // neighbours, so flat areas stay flat.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const int width = indexed.width();
    // PCX wants an even number of bytes in each line: a width of 61 gives 62, a width of 30 stays
    // 30.
    const int lineBytes = width + width % 2;
    QByteArray bytes(128, '\0');
    // This pointer holds only until the first append below, which may move the buffer, so the
    // header must be complete before any pixel is added.
    char* header = bytes.data();
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    // The format stores the last column and row, not the size: width 61 is written as 60. The
    // first column and row stay zero from the fill.
    qToLittleEndian<quint16>(width - 1, header + 8);
    qToLittleEndian<quint16>(indexed.height() - 1, header + 10);
    header[65] = 1;
    qToLittleEndian<quint16>(lineBytes, header + 66);
    header[68] = 1;
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < lineBytes; ++x) {
            // The two top bits mark a run and the low six give its length, here 1. With a marker
            // before each value, a pixel index of 0xC0 or more cannot be mistaken for a marker
            // itself.
            bytes.append(char(0xC1));
            bytes.append(char(x < width ? indexed.pixelIndex(x, y) : 0));
        }
    // This byte announces the palette. Readers look for it 769 bytes before the end of the file,
    // so nothing may follow the colours.
    bytes.append(char(0x0C));
    const QList<QRgb> colours = indexed.colorTable();
    // A colour table shorter than 256 is filled up with black, which keeps the palette at its full
    // 768 bytes.
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : 0;
        bytes.append(char(qRed(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qBlue(colour)));
    }
    return bytes;
}

// Writes each value as a 16-bit little-endian word and drops the higher bits. Negative coordinates
// keep their two's complement form: -30000 becomes 0x8AD0, stored as D0 8A.
void AppendWords(QByteArray& bytes, std::initializer_list<int> words) {
    for (const int word : words) {
        char data[2];
        qToLittleEndian<quint16>(static_cast<quint16>(word), data);
        bytes.append(data, 2);
    }
}

// A placeable metafile over bounds (in units of 1/unitsPerInch inch) with one filled rectangle.
QByteArray WmfBytes(QRect bounds, int unitsPerInch) {
    // Ten words are gathered here and the checksum makes the eleventh, 22 bytes in all. The far
    // corner is left plus width, since QRect::right() would be one less.
    QByteArray placeable;
    AppendWords(placeable,
                {0xCDD7, 0x9AC6, 0, bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                 bounds.top() + bounds.height(), unitsPerInch, 0, 0});
    // The checksum is the exclusive or of the ten words before it, so it has to be worked out
    // before it is appended.
    quint16 checksum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    AppendWords(placeable, {checksum});

    // The records hold signed 16-bit extents. For bounds 60000 wide they therefore say 32767,
    // while the placeable header above still spans the full 60000.
    const int width = std::min(bounds.width(), 32767), height = std::min(bounds.height(), 32767);
    QByteArray records;
    // Each record opens with its own length in words, low half first, and that length counts
    // itself: this one has five. Parameters run backwards, y before x. Change the parameters of a
    // record and its length must change too.
    AppendWords(records, {5, 0, 0x020B, bounds.top(), bounds.left()});
    AppendWords(records, {5, 0, 0x020C, height, width});
    // The brush has to be created before the next record can select it as object 0, and selected
    // before the rectangle is drawn, or the rectangle would not be filled with it.
    AppendWords(records, {7, 0, 0x02FC, 0, 0x3020, 0x0010, 0});
    AppendWords(records, {4, 0, 0x012D, 0});
    AppendWords(records, {7, 0, 0x041B, height, width, 0, 0});
    AppendWords(records, {3, 0, 0});
    // The length covers the 18-byte header and the records but not the placeable part. The six
    // records take 62 bytes, so this gives (18 + 62) / 2 = 40 words. The 7 in the header below is
    // the longest record, also in words.
    const int words = (18 + records.size()) / 2;
    QByteArray header;
    AppendWords(header, {1, 9, 0x0300, words & 0xFFFF, words >> 16, 1, 7, 0, 0});
    return placeable + header + records;
}

// The checksum that PNG puts after each chunk, worked out bit by bit: it starts from all ones and
// is inverted at the end.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast a byte of 0x80 or more could be sign-extended where char is signed, and
        // would then disturb the upper 24 bits.
        crc ^= static_cast<quint8>(byte);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied just when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Takes a sound 8 x 8 file and changes only the size it claims. The header chunk's type starts at
// byte 12, width and height follow at 16 and 20. The checksum covers 17 bytes from 12 and so sits
// at 29; left as it was, the file would be damaged in its checksum rather than false in its size.
QByteArray ForgedPng(quint32 width, quint32 height) {
    QByteArray bytes = Encode(TwoColours({8, 8}), "png");
    qToBigEndian<quint32>(width, bytes.data() + 16);
    qToBigEndian<quint32>(height, bytes.data() + 20);
    qToBigEndian<quint32>(Crc32(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

// Finds the baseline frame marker in a sound 8 x 8 file and overwrites the size behind it, height
// before width. Past the marker come two bytes of length and one of precision, hence the offsets 5
// and 7. It relies on the encoder writing a baseline frame.
QByteArray ForgedJpeg(quint16 width, quint16 height) {
    QByteArray bytes = Encode(TwoColours({8, 8}), "jpeg");
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(height, bytes.data() + frame + 5);
    qToBigEndian<quint16>(width, bytes.data() + frame + 7);
    return bytes;
}

// The size fields and the bytes per line are raised together so that the header agrees with
// itself: 60000 is stored as 59999, with lines of 60000 bytes. The pixel data remains that of the
// 8 x 8 picture.
QByteArray ForgedPcx(quint16 width, quint16 height) {
    QByteArray bytes = PcxBytes(TwoColours({8, 8}));
    qToLittleEndian<quint16>(width - 1, bytes.data() + 8);
    qToLittleEndian<quint16>(height - 1, bytes.data() + 10);
    qToLittleEndian<quint16>(width, bytes.data() + 66);
    return bytes;
}

// PCX and WMF are built by the functions above, and other formats go to Encode.
QByteArray EncodedAs(const QByteArray& format, const QImage& picture) {
    if (format == "pcx")
        return PcxBytes(picture);
    // A metafile takes only the size of the picture; its pixels are not used.
    if (format == "wmf")
        return WmfBytes(picture.rect(), 96);
    return Encode(picture, format);
}

// JPEG keeps colours only roughly.
bool IsNear(QRgb actual, QRgb expected) {
    // Each channel may differ by up to 8 and alpha is ignored: 120 against 128 passes, 119 does
    // not.
    return std::abs(qRed(actual) - qRed(expected)) <= 8 &&
           std::abs(qGreen(actual) - qGreen(expected)) <= 8 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 8;
}

// The highest resident size the process has reached so far, which Linux gives in KiB. It never
// falls, so the difference of two readings is how far the peak rose in between.
long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Tests LoadClockImage directly on a target image, and through a whole clock window. For the
// start-up cases the saved background must be written before MakeForm, since the window reads its
// settings while it is built. Messages from all channels end up in one list, so its size also
// shows that nothing else was reported.
class TestFaceImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets up a settings home, a fixed time and a recorder on each message channel before any
    // window exists, so that messages from the window's construction are caught as well.
    void init() {
        Home = std::make_unique<TSettingsHome>();
        SetClockSource([] { return EncodeDate(2026, 5, 4) + EncodeTime(10, 9, 8); });
        Messages.clear();
        SetKitMessageSink([this](const QString& text) { Record("kit", {}, text); });
        SetErrorMessageSink([this](const QString& caption, const QString& text) {
            Record("error", caption, text);
        });
        // More answers than any case needs, so that an unexpected alert is seen, never waited on.
        for (int i = 0; i < 3; ++i)
            TNextAnswer::Queue([this](QDialog& dialog) {
                // For a dialog of another kind the cast gives null and the text is recorded empty,
                // so it still counts as a message.
                auto* form = qobject_cast<TMessageForm*>(&dialog);
                Record("alert", dialog.windowTitle(), form ? form->ShownText() : QString());
                // Ends the dialog at once, so that the test never waits for a user.
                dialog.done(mrOk);
            });
    }
    // The window goes first, while the sinks, the time and the settings home it was made with are
    // still there. The rest is state shared by the whole process, which would otherwise carry over
    // into the next case.
    void cleanup() {
        Form.reset();
        // Most cases leave some of the three answers unused; they must not answer a dialog of the
        // next case.
        TNextAnswer::Clear();
        SetKitMessageSink({});
        SetErrorMessageSink({});
        // The override is lifted before the screen palette is made again, so that the palette
        // follows the real depth.
        SetScreenDepthOverride(std::nullopt);
        CreateScreenPalette();
        ImagePalette().clear();
        SetClockSource({});
        Home.reset();
    }

    // The rows hold the rule's corners: case, long extensions cut short, and where the dot stands.
    void extensionRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower-case") << "/pictures/face.bmp" << true;
        QTest::newRow("upper-case") << "/pictures/FACE.BMP" << true;
        QTest::newRow("mixed-case") << "face.Png" << true;
        QTest::newRow("tiff-cut-to-tif") << "face.tiff" << true;
        QTest::newRow("jpeg-cut-to-jpe") << "face.JPEG" << true;
        QTest::newRow("jpe") << "face.jpe" << true;
        QTest::newRow("jfif") << "face.jfif" << true;
        QTest::newRow("gif") << "face.gif" << true;
        QTest::newRow("webp") << "face.webp" << true;
        QTest::newRow("svg") << "face.svg" << false;
        QTest::newRow("st") << "face.st" << true;
        // An empty text is a piece of any list, so names without an extension have to be refused
        // separately, as this row and the empty name expect.
        QTest::newRow("no-extension") << "/pictures/face" << false;
        // A dot in a directory name starts no extension; taking the last dot of the whole path
        // would give ".tures/face" here.
        QTest::newRow("dot-only-in-directory") << "/pic.tures/face" << false;
        QTest::newRow("last-dot-counts") << "face.png.txt" << false;
        QTest::newRow("empty") << "" << false;
        // The extension is looked for as a piece of the list, as the rule has it.
        QTest::newRow("part-of-a-listed-one") << "face.bm" << true;
        QTest::newRow("bare-dot") << "face." << true;
    }
    void extensionRule() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(HasFaceImageExtension(name), accepted);
    }

    // Name and content vary apart from each other. The extension decides whether a file is tried
    // at all, the content how it is read: a JPEG named .png loads, a good PNG named .svg does not.
    // An empty format stands for plain text.
    void loadsOrRefusesByNameAndContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("showError");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower-case-bmp") << "face.bmp" << QByteArray("bmp") << true << true;
        QTest::newRow("upper-case-bmp") << "FACE.BMP" << QByteArray("bmp") << true << true;
        QTest::newRow("st-holding-png") << "face.st" << QByteArray("png") << true << true;
        QTest::newRow("jpeg-with-png-extension")
            << "face.png" << QByteArray("jpeg") << true << true;
        QTest::newRow("jpeg-extension") << "face.jpeg" << QByteArray("jpeg") << true << true;
        QTest::newRow("webp") << "face.webp" << QByteArray("webp") << true << true;
        QTest::newRow("svg-extension") << "face.svg" << QByteArray("png") << true << false;
        QTest::newRow("no-extension") << "face" << QByteArray("png") << true << false;
        QTest::newRow("text-with-png-extension") << "face.png" << QByteArray() << true << false;
        QTest::newRow("refused-without-message")
            << "face.xcf" << QByteArray("gif") << false << false;
    }
    void loadsOrRefusesByNameAndContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, showError);
        QFETCH(bool, accepted);
        TImageFixtures files;
        const QString path = format.isEmpty() ? files.WriteBytes(name, "not a picture at all\n")
                                              : files.Write(name, TwoColours({30, 20}), format);
        TPMultiImage target;

        // The last argument is the picture the target falls back to when the file is refused.
        const TClockImageLoad load = LoadClockImage(path, target, showError, BuiltIn());
        QCOMPARE(load.Accepted, accepted);
        if (accepted) {
            QCOMPARE(load.FileName, path);
            QCOMPARE(target.Picture.size(), QSize(30, 20));
            // The samples lie near the outer edges, away from the middle, where a lossy format may
            // blend the two colours.
            QVERIFY(IsNear(target.Picture.pixel(3, 10), LeftColour));
            QVERIFY(IsNear(target.Picture.pixel(26, 10), RightColour));
            QVERIFY(Messages.isEmpty());
            return;
        }
        // A refusal clears the name and puts the fallback into the target, whether or not a
        // message is shown.
        QVERIFY(load.FileName.isEmpty());
        QCOMPARE(target.Picture, BuiltIn());
        if (!showError) {
            QVERIFY(Messages.isEmpty());
            return;
        }
        QCOMPARE(Messages.size(), 1);
        QCOMPARE(Messages[0].Channel, QStringLiteral("alert"));
        QCOMPARE(Messages[0].Caption, QStringLiteral("Pellarix Clock"));
        QCOMPARE(Messages[0].Text, path + QStringLiteral("\nis not a compatible image file!"));
    }

    // A name as the settings file hands it over, in bytes that are not UTF-8.
    void aNameThatIsNotUtf8Loads() {
        QImage face(120, 90, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        // The picture is encoded in memory because the file has to be written under a name given
        // in raw bytes.
        QByteArray bmp;
        QBuffer buffer(&bmp);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && face.save(&buffer, "BMP"));
        // In UTF-8 the byte E9 must be followed by two continuation bytes; here a dot follows, so
        // the name is not valid UTF-8.
        const TRawNameFile picture(Home->Path(), "caf\xe9.bmp", bmp);
        QVERIFY(picture.IsWritten());
        TPMultiImage target;
        // The fallback is a null image, so the size checked next can come only from the file.
        QVERIFY(LoadClockImage(picture.Name(), target, true, QImage()).Accepted);
        QCOMPARE(target.Picture.size(), QSize(120, 90));
    }

    // The target starts with another picture, so the check shows that the built-in one really
    // replaced it. No message comes although errors are asked for: an empty name means no
    // background, not a bad file.
    void emptyNameGivesTheBuiltInPictureSilently() {
        TPMultiImage target;
        target.SetPicture(TwoColours({30, 20}));
        QVERIFY(!LoadClockImage(QString(), target, true, BuiltIn()).Accepted);
        QCOMPARE(target.Picture, BuiltIn());
        QVERIFY(Messages.isEmpty());
    }

    // The clock pauses its tick around a reload and gives it back as it was.
    void aStoppedTimerStaysStopped() {
        TImageFixtures files;
        MakeForm();
        TickTimer(*Form)->stop();
        SetBackground(files.Write("face.png", TwoColours({30, 20}), "png"));
        // PaletteChanged loads the picture named in the settings again, which makes it the way to
        // start a reload here. The stopped timer goes through two of them, one that loads and one
        // whose file does not exist, before it is checked.
        Form->PaletteChanged();
        QCOMPARE(Form->Picture().size(), QSize(30, 20));
        SetBackground(files.Path("gone.png"));
        Form->PaletteChanged();
        QVERIFY(!TickTimer(*Form)->isActive());
        // The opposite case: a running timer must be running again after the reload.
        TickTimer(*Form)->start();
        Form->PaletteChanged();
        QVERIFY(TickTimer(*Form)->isActive());
    }

    // The kit fails an icon to its caller: the error is reported, the name stays, the target
    // keeps what it held, and the clock ticks again.
    void aKitErrorIsReported() {
        TImageFixtures files;
        const QByteArray icon = Encode(TwoColours({16, 16}), "ico");
        // Half of the icon keeps the start of the file but loses its end, so it fails while being
        // read rather than by its extension.
        const QString path = files.WriteBytes("face.ico", icon.left(icon.size() / 2));
        TPMultiImage target;
        target.SetPicture(TwoColours({30, 20}));

        const TClockImageLoad load = LoadClockImage(path, target, true, BuiltIn());
        // Accepted means here that the name is kept, not that a picture was loaded: the size below
        // is still the 30 x 20 set beforehand, neither the icon's 16 x 16 nor the fallback's.
        QVERIFY(load.Accepted);
        QCOMPARE(load.FileName, path);
        QCOMPARE(target.Picture.size(), QSize(30, 20));
        QCOMPARE(Messages.size(), 1);
        QCOMPARE(Messages[0].Channel, QStringLiteral("error"));
        QVERIFY(Messages[0].Text.contains(path));

        // Through the clock, the message comes while its tick is paused.
        MakeForm();
        SetBackground(path);
        Form->PaletteChanged();
        QCOMPARE(Messages.size(), 2);
        QCOMPARE(Messages[1].Channel, QStringLiteral("error"));
        // The window is complete by now, so the flag shows the real state of its timer; the next
        // check sees it running again.
        QVERIFY(!Messages[1].TimerActive);
        QVERIFY(TickTimer(*Form)->isActive());
    }

    void savedBackgroundIsLoadedAtStart() {
        TImageFixtures files;
        const QString path = files.Write("face.png", TwoColours({120, 90}), "png");
        // Has to come before MakeForm, which reads the name while the window is built.
        WriteSavedBackground(path);
        MakeForm();
        QCOMPARE(Form->Settings().Background, path);
        QCOMPARE(Form->Picture().size(), QSize(120, 90));
        QCOMPARE(Form->Picture().pixel(100, 80), RightColour);
        // The window is as wide as the picture and 20 higher, for the title bar: 90 + 20 = 110.
        QCOMPARE(Form->size(), QSize(120, 110));
        // The face is drawn over the picture as read, not over a copy of it.
        QCOMPARE(Form->Face().Picture().constBits(), Form->Picture().constBits());
        QVERIFY(Messages.isEmpty());
        QVERIFY(TickTimer(*Form)->isActive());
    }

    // A missing file at the start brings one alert, the built-in face and an empty name, and
    // closing the window then saves that empty name, so the next start does not complain again.
    void deletedBackgroundAtStart() {
        TImageFixtures files;
        const QString path = files.Write("face.png", TwoColours({120, 90}), "png");
        QVERIFY(QFile::remove(path));
        WriteSavedBackground(path);
        MakeForm();

        QCOMPARE(Messages.size(), 1);
        QCOMPARE(Messages[0].Channel, QStringLiteral("alert"));
        QCOMPARE(Messages[0].Text, path + QStringLiteral("\nis not a compatible image file!"));
        QVERIFY(Form->Settings().Background.isEmpty());
        QCOMPARE(Form->Picture(), BuiltIn());
        QCOMPARE(Form->size(), QSize(100, 120));
        QVERIFY(TickTimer(*Form)->isActive());

        Form->close();
        // The default "<missing>" tells a key saved as empty from a key that was not written at
        // all.
        QCOMPARE(TIniFile(GetSettingsFileName())
                     .ReadString(QStringLiteral("Clock"), QStringLiteral("Background"),
                                 QStringLiteral("<missing>")),
                 QString());
        QCOMPARE(Messages.size(), 1);
    }

    void damagedPictureAtStartGivesTheBuiltInFace_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("forged");
        // The odd width makes the PCX lines carry a padding byte.
        const QImage picture = Noise({61, 47});
        const QList<std::pair<QByteArray, QString>> formats = {
            {"bmp", "face.bmp"}, {"jpeg", "face.jpg"}, {"png", "face.png"}, {"tiff", "face.tif"},
            {"ico", "face.ico"}, {"pcx", "face.pcx"},  {"wmf", "face.wmf"}};
        for (const auto& [format, name] : formats) {
            // The cuts fall in different parts of a file. The PCX has 128 + 47 * 62 * 2 + 769 =
            // 6725 bytes, and 90 percent of it, 6052, ends inside the palette. The metafile has
            // 102 bytes: 10 percent ends in the placeable header, 90 percent inside the rectangle
            // record.
            const QByteArray whole = EncodedAs(format, picture);
            for (const int percent : {10, 50, 90})
                QTest::addRow("%s-cut-at-%d-percent", format.constData(), percent)
                    << whole.left(whole.size() * percent / 100) << name << false;
        }
        // These files are small but claim 60000 x 60000 pixels, which at four bytes each would
        // take 14.4 GB. The last column switches on the memory check for them.
        QTest::newRow("bmp-claiming-60000-square") << ForgedBmp(60000, 60000) << "face.bmp" << true;
        QTest::newRow("jpeg-claiming-60000-square")
            << ForgedJpeg(60000, 60000) << "face.jpg" << true;
        QTest::newRow("png-claiming-60000-square") << ForgedPng(60000, 60000) << "face.png" << true;
        QTest::newRow("pcx-claiming-60000-square") << ForgedPcx(60000, 60000) << "face.pcx" << true;
        // Under the reader's own limit, over the face's.
        QTest::newRow("png-claiming-3700-square") << ForgedPng(3700, 3700) << "face.png" << true;
    }
    void damagedPictureAtStartGivesTheBuiltInFace() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, forged);
        TImageFixtures files;
        WriteSavedBackground(files.WriteBytes(name, bytes));
        // Read after the file is written and just before the window is made, so that only the
        // loading counts.
        const long peakBefore = PeakMemoryKiB();
        MakeForm();

        QCOMPARE(Messages.size(), 1);
        // A file the kit took keeps its name and the kit tells what is wrong with it; one it did
        // not take is refused with the clock's own message.
        if (Form->Settings().Background.isEmpty())
            QCOMPARE(Messages[0].Channel, QStringLiteral("alert"));
        else
            QVERIFY(Messages[0].Channel != QStringLiteral("alert"));
        QCOMPARE(Form->Picture(), BuiltIn());
        QCOMPARE(Form->size(), QSize(100, 120));
        QVERIFY(TickTimer(*Form)->isActive());
        // The limit is 64 MiB, in KiB like the readings. The cut files claim only a small size, so
        // they are not measured.
        if (forged)
            QVERIFY2(PeakMemoryKiB() - peakBefore < 64 * 1024,
                     qPrintable(
                         QStringLiteral("peak grew by %1 KiB").arg(PeakMemoryKiB() - peakBefore)));
    }

    // A metafile is vector: declared larger than the screen, it is drawn to fit the screen with the
    // title bar, so that the window neither runs off the screen nor holds hundreds of megabytes.
    void largeMetafileIsDrawnToFitTheScreen_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Centred on zero because the coordinates are signed 16-bit numbers: -30000 to 30000 fits,
        // 0 to 60000 would not.
        QTest::newRow("60000-square") << WmfBytes(QRect(-30000, -30000, 60000, 60000), 96);
        // Found by fuzzing: 63 bytes whose window is 767 x 32767.
        QTest::newRow("63-bytes-767x32767") << QByteArray::fromHex(
            "d7cdc69a0000000000efff010060400002e31200a552010009000003f600000001000700000000000500"
            "00000000000000000000000000000000000000bb81");
    }
    void largeMetafileIsDrawnToFitTheScreen() {
        QFETCH(QByteArray, bytes);
        TImageFixtures files;
        WriteSavedBackground(files.WriteBytes("face.wmf", bytes));
        const long peakBefore = PeakMemoryKiB();
        MakeForm();

        QVERIFY(Messages.isEmpty());
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QSize face = Form->Picture().size();
        // The room left for the face once the title bar is taken off the screen's height.
        const QSize box = screen - QSize(0, TitleBarHeight);
        QVERIFY(face.width() <= box.width() && face.height() <= box.height());
        // One side must fill the box, so the picture is drawn as large as it can be. On a screen
        // of 800 x 600 with a title bar of 20 the box is 800 x 580: a face of 580 x 580 passes,
        // one of 400 x 400 does not.
        QVERIFY(face.width() == box.width() || face.height() == box.height());
        QVERIFY(Form->width() <= screen.width() && Form->height() <= screen.height());
        QVERIFY2(
            PeakMemoryKiB() - peakBefore < 64 * 1024,
            qPrintable(QStringLiteral("peak grew by %1 KiB").arg(PeakMemoryKiB() - peakBefore)));
        QVERIFY(Form->close());
    }

    void screenPaletteOnlyOnPaletteDisplays_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("palette");
        QTest::newRow("4-bit") << 4 << true;
        QTest::newRow("8-bit") << 8 << true;
        QTest::newRow("16-bit") << 16 << false;
        QTest::newRow("24-bit") << 24 << false;
    }
    void screenPaletteOnlyOnPaletteDisplays() {
        QFETCH(int, depth);
        QFETCH(bool, palette);
        // The depth is set before the palette is created and the window is made, since both depend
        // on it.
        SetScreenDepthOverride(depth);
        CreateScreenPalette();
        QCOMPARE(ScreenPalette().size(), palette ? 256 : 0);
        MakeForm();
        // The image palette holds the system entries at every depth tested; only the dithering
        // flag and the screen palette follow the depth.
        QCOMPARE(ImagePalette(), SystemPaletteEntries());
        QCOMPARE(Control<TPMultiImage>(*Form, "OriginalImage")->DitherToPalette, palette);
    }

    void systemPaletteIsAFixedSetOf256() {
        const QList<QRgb> entries = SystemPaletteEntries();
        QCOMPARE(entries.size(), 256);
        // A set drops duplicates, so 256 entries in both the list and the set mean that no colour
        // occurs twice.
        const QSet<QRgb> distinct(entries.begin(), entries.end());
        QCOMPARE(distinct.size(), 256);
        QVERIFY(distinct.contains(qRgb(0, 0, 0)) && distinct.contains(qRgb(255, 255, 255)));
        QVERIFY(distinct.contains(qRgb(255, 0, 0)) && distinct.contains(qRgb(0, 0, 255)));
    }

    // On a palette display every pixel of the face picture is one of the palette's colours.
    void faceIsMappedToTheImagePalette_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("8-bit") << 8;
        QTest::newRow("24-bit") << 24;
    }
    void faceIsMappedToTheImagePalette() {
        QFETCH(int, depth);
        TImageFixtures files;
        const QImage picture = Noise({40, 30});
        WriteSavedBackground(files.Write("face.png", picture, "png"));
        SetScreenDepthOverride(depth);
        MakeForm();
        const QImage& face = Form->Picture();
        QCOMPARE(face.size(), QSize(40, 30));
        // Above 8 bits the picture must come through unchanged. PNG is lossless, so the comparison
        // can be exact.
        if (depth > 8) {
            QCOMPARE(face, picture);
            return;
        }
        const QSet<QRgb> palette(ImagePalette().begin(), ImagePalette().end());
        // Alpha is forced to opaque before the lookup, so that only the colour decides whether a
        // pixel is in the palette.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                QVERIFY2(palette.contains(face.pixel(x, y) | 0xFF000000u),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    void screenChangeReloadsTheFaceSilently_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("emptyName");
        QTest::newRow("file-still-there") << true << false;
        QTest::newRow("file-deleted") << false << false;
        QTest::newRow("no-background") << false << true;
    }
    void screenChangeReloadsTheFaceSilently() {
        QFETCH(bool, present);
        QFETCH(bool, emptyName);
        TImageFixtures files;
        const QString path = files.Write("face.png", TwoColours({120, 90}), "png");
        if (!emptyName)
            WriteSavedBackground(path);
        MakeForm();
        // The window handle used below exists only once the native window has been created, so the
        // window must be shown first.
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        const QSize windowSize = Form->size();
        if (!present)
            QVERIFY(QFile::remove(path));
        // Picture and palette are both spoiled on purpose. Without this the checks below would
        // pass even if the screen change did nothing.
        Control<TPMultiImage>(*Form, "OriginalImage")->SetPicture(Noise({20, 20}));
        ImagePalette().fill(qRgb(1, 2, 3));

        // The signal is sent by hand, with the same screen, because a test cannot move the window
        // to another one. The checks follow without waiting, so the reload has to be finished when
        // this returns.
        Q_EMIT Form->windowHandle()->screenChanged(QGuiApplication::primaryScreen());

        QCOMPARE(ImagePalette(), SystemPaletteEntries());
        QVERIFY(Messages.isEmpty());
        // The size stays even when the file is gone: the built-in face then replaces the 120 x 90
        // picture, but the window is not fitted to it.
        QCOMPARE(Form->size(), windowSize);
        QVERIFY(TickTimer(*Form)->isActive());
        if (present) {
            QCOMPARE(Form->Settings().Background, path);
            QCOMPARE(Form->Picture(), TwoColours({120, 90}));
        } else {
            // The name is dropped as at the start, but without the alert that a missing file
            // brings there.
            QVERIFY(Form->Settings().Background.isEmpty());
            QCOMPARE(Form->Picture(), BuiltIn());
        }
    }

private:
    void MakeForm() { Form = std::make_unique<TClockForm>(); }
    // Changes the name in the settings; the cases then call PaletteChanged to have the picture
    // loaded.
    void SetBackground(const QString& path) {
        ChangeSettings(*Form, [&](TClockSettings& settings) { settings.Background = path; });
    }

    // Built anew from the resource at each call, so no case can alter the picture the others
    // compare with.
    static QImage BuiltIn() {
        TPicture face;
        face.SetBitmap(ResourceImage(QStringLiteral("face")));
        return ToBitmap(face.Bitmap());
    }

    // While MakeForm builds the first window, Form is still null, so messages from the start-up
    // load are stored with TimerActive false whatever the timer does. The flag means something
    // only for messages that come later.
    void Record(const char* channel, const QString& caption, const QString& text) {
        Messages.append(
            {QString::fromLatin1(channel), caption, text, Form && TickTimer(*Form)->isActive()});
    }

    static void WriteSavedBackground(const QString& path) {
        TIniFile file(GetSettingsFileName());
        file.WriteString(QStringLiteral("Clock"), QStringLiteral("Background"), path);
        // Writes the change out to the file, where the window will look for it.
        file.UpdateFile();
    }

    // Declared before Form and so destroyed after it, the same order that cleanup keeps.
    std::unique_ptr<TSettingsHome> Home;
    std::unique_ptr<TClockForm> Form;
    QList<TMessage> Messages;
};

QTEST_MAIN(TestFaceImage)
#include "tst_faceimage.moc"
