// Tests of the image selector's preview: which entries reach the kit, when a picture is loaded
// again, stopping and closing during a load, the nested call that loads nothing, load errors.
// SPDX-License-Identifier: MIT
#include "controls/KelSpeed.h"
#include "messages/Balloon.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "messages/MessageForm.h"
#include "platform/TerminationSignals.h"
#include "platform/Utils.h"
#include "selectors/Imagesel.h"
#include "support/ImageFixtures.h"
#include "support/SelectorFixture.h"
#include "widgets/Gauge.h"
#include "widgets/MultiImage.h"
#include "widgets/Panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A picture of its own size, so each one shown can be told from the others.
void WritePicture(const QString& path, int width, const char* format = "BMP") {
    QImage image(width, 10, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, width % 256));
    if (!image.save(path, format))
        qFatal("cannot write the picture %s", qPrintable(path));
}

// Makes the entry current as a click would: the list then says so.
void ChooseIn(TImageSelectorDialog& dialog, const QString& name) {
    TFileList& list = *Control<TFileList>(dialog, "FileList");
    for (int index = 0; index < list.Count(); ++index) {
        if (list.ItemName(index) == name) {
            list.SetItemIndex(index);
            list.Change();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("%1 is not listed").arg(name)));
}

// Runs act from inside the next progress report of a load, as a user's click would come.
void DuringLoad(std::function<void()> act) {
    QTimer::singleShot(0, std::move(act));
}

} // namespace

class TestImageSelector : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Settings;
    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TImageSelectorDialog> Dialog;
    std::unique_ptr<TImageSelectorView> Ui;
    QStringList Messages;

    QString Path(const QString& name) const { return Folder->filePath(name); }

    // The selector listing the folder, with the preview shown unless allowPreview is false.
    TImageSelectorDialog& Open(bool allowPreview = true) {
        Dialog = std::make_unique<TImageSelectorDialog>();
        Ui = std::make_unique<TImageSelectorView>(*Dialog);
        Dialog->Prepare(QStringLiteral("Select an Image"), Folder->path(), QString(), QString(),
                        allowPreview);
        Dialog->show();
        return *Dialog;
    }
    void Choose(const QString& name) { ChooseIn(*Dialog, name); }
    static int OpenSelectors() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<TImageSelectorDialog*>(widget) != nullptr;
        return count;
    }
    int ShownWidth() const {
        return Ui->ImageViewer->Picture.isNull() ? 0 : Ui->ImageViewer->Picture.width();
    }

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Pellarix Clock")); }

    void init() {
        Settings = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", Settings->path().toLocal8Bit());
        QDir().mkpath(Settings->filePath(QStringLiteral("pellarix")));
        QFile ini(Settings->filePath(QStringLiteral("pellarix/PX.INI")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[File Browser]\nPreview=1\n") <= 0)
            qFatal("cannot write the settings");
        ini.close();
        Folder = std::make_unique<QTemporaryDir>();
        Messages.clear();
        SetKitMessageSink([this](const QString& text) { Messages << "kit: " + text; });
        SetErrorMessageSink(
            [this](const QString&, const QString& text) { Messages << "error: " + text; });
        // More answers than any case needs, so an unexpected alert is seen, never waited on.
        for (int i = 0; i < 3; ++i)
            TNextAnswer::Queue([this](QDialog& dialog) {
                auto* form = qobject_cast<TMessageForm*>(&dialog);
                Messages << dialog.windowTitle() + ": " + (form ? form->ShownText() : "");
                dialog.done(mrOk);
            });
    }
    void cleanup() {
        Ui.reset();
        Dialog.reset();
        TNextAnswer::Clear();
        SetKitMessageSink({});
        SetErrorMessageSink({});
        Folder.reset();
        Settings.reset();
    }

    void WhatReachesTheKit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("X.BMP") << "X.BMP" << true;
        QTest::newRow("X.JPG") << "X.JPG" << true;
        QTest::newRow("X.ST") << "X.ST" << true;
        QTest::newRow("X.TIF") << "X.TIF" << true;
        QTest::newRow("lower-case-x.bmp") << "x.bmp" << true;
        QTest::newRow("X.B-substring") << "X.B" << true;
        QTest::newRow("X.PN-substring") << "X.PN" << true;
        QTest::newRow("X.JPEG") << "X.JPEG" << true;
        QTest::newRow("X.jfif") << "X.jfif" << true;
        QTest::newRow("X.WEBP") << "X.WEBP" << true;
        QTest::newRow("X.SVG") << "X.SVG" << false;
        QTest::newRow("X.MP") << "X.MP" << false;
        QTest::newRow("no-extension") << "X" << false;
        QTest::newRow("dot-in-folder-only") << "BMP.D/X" << false;
    }
    // Every file holds a good picture, so only the name decides; the one shown before is
    // emptied when the name does not pass.
    void WhatReachesTheKit() {
        QFETCH(QString, name);
        QFETCH(bool, loaded);
        WritePicture(Path("first.bmp"), 7);
        QDir(Folder->path()).mkpath(QStringLiteral("BMP.D"));
        WritePicture(Path(name), 33);
        const bool inFolder = name.contains(u'/');
        Open();
        Choose("first.bmp");
        QCOMPARE(ShownWidth(), 7);
        if (inFolder) {
            Choose("BMP.D");
            DoubleClickCurrent(*Ui->FileList);
        }
        Choose(name.section(u'/', -1));
        QCOMPARE(ShownWidth(), loaded ? 33 : 0);
        QCOMPARE(Dialog->PreviewName(), loaded ? Path(name) : QString());
        // What a screen reader hears of the preview.
        QCOMPARE(Ui->ImageViewer->accessibleName(),
                 loaded ? QStringLiteral("Preview of %1, 33 by %2 pixels")
                              .arg(name.section(u'/', -1))
                              .arg(Ui->ImageViewer->Picture.height())
                        : QStringLiteral("No preview"));
        QCOMPARE(Ui->ProgressPanel->isHidden(), true);
        QCOMPARE(Messages, QStringList());
    }

    // A picture made current again is not read again: its file is gone meanwhile, and no
    // message comes until another entry was current.
    void SameEntryNotReloaded() {
        WritePicture(Path("A.BMP"), 11);
        WritePicture(Path("B.BMP"), 12);
        Open();
        Choose("A.BMP");
        QFile::remove(Path("A.BMP"));
        Choose("B.BMP");
        Ui->FName->clear();
        Choose("B.BMP");
        QCOMPARE(ShownWidth(), 12);
        QCOMPARE(Messages, QStringList());
        Choose("A.BMP");
        QCOMPARE(Messages, QStringList{"Pellarix Clock: " + Path("A.BMP") + " does not exist!"});
        QCOMPARE(ShownWidth(), 0);
        QCOMPARE(Dialog->PreviewName(), QString());
    }

    void SwitchingThePreviewOffAndOnReloads() {
        WritePicture(Path("A.BMP"), 11);
        Open();
        Choose("A.BMP");
        Ui->Preview->setChecked(false);
        QCOMPARE(ShownWidth(), 0);
        QCOMPARE(Dialog->PreviewName(), QString());
        WritePicture(Path("A.BMP"), 21);
        Ui->Preview->setChecked(true);
        QCOMPARE(ShownWidth(), 21);
    }

    void NothingLoadedWithoutPreview() {
        WritePicture(Path("A.BMP"), 11);
        Open(false);
        Choose("A.BMP");
        QCOMPARE(Ui->ImageViewer->ImageName(), QStringLiteral("file not found"));
        QCOMPARE(Ui->FName->text(), Path("A.BMP"));
    }

    // After a stop the same entry stays as the stop left it, until another entry was current.
    void StopButton() {
        WritePicture(Path("A.BMP"), 400);
        WritePicture(Path("B.TXT"), 5);
        Open();
        bool panelShown = false;
        DuringLoad([&] {
            panelShown = Ui->ProgressPanel->isVisible();
            Ui->KelSpeedButton1->click();
        });
        Choose("A.BMP");
        QVERIFY(panelShown);
        QVERIFY(Dialog->StopRequested());
        QCOMPARE(ShownWidth(), 0);
        QCOMPARE(Dialog->PreviewName(), Path("A.BMP"));
        QVERIFY(!Dialog->Loading());
        QVERIFY(Ui->ProgressPanel->isHidden());
        Choose("B.TXT");
        Choose("A.BMP");
        QCOMPARE(ShownWidth(), 400);
        QCOMPARE(Ui->ProgressGauge->Progress(), 100);
        QCOMPARE(Messages, QStringList());
    }

    // Another picture chosen during a load loads nothing; the first one is shown when its load
    // ends, under its own name.
    void NestedChoiceLoadsNothing() {
        WritePicture(Path("A.BMP"), 400);
        WritePicture(Path("B.BMP"), 12);
        Open();
        bool nestedWhileLoading = false;
        DuringLoad([&] {
            nestedWhileLoading = Dialog->Loading();
            Choose("B.BMP");
            QCOMPARE(Ui->FName->text(), Path("B.BMP"));
            QVERIFY(Ui->ImageViewer->ImageName() != Path("B.BMP"));
            QVERIFY(Ui->ProgressPanel->isHidden());
        });
        Choose("A.BMP");
        QVERIFY(nestedWhileLoading);
        QCOMPARE(ShownWidth(), 400);
        QCOMPARE(Dialog->PreviewName(), Path("A.BMP"));
        QVERIFY(Ui->ProgressPanel->isHidden());
        QCOMPARE(Messages, QStringList());
    }

    // The stop pressed before another picture was chosen still ends the load underway.
    void StopThenNestedChoiceStillStops() {
        WritePicture(Path("A.BMP"), 400);
        WritePicture(Path("B.BMP"), 12);
        Open();
        DuringLoad([&] {
            Ui->KelSpeedButton1->click();
            Choose("B.BMP");
        });
        Choose("A.BMP");
        QCOMPARE(ShownWidth(), 0);
        QVERIFY(!Dialog->Loading());
        QCOMPARE(Messages, QStringList());
    }

    // A file that is no picture chosen during a load: the load stops and the preview stays
    // empty, as the current entry asks.
    void ClearedDuringLoadStaysEmpty() {
        WritePicture(Path("A.BMP"), 400);
        WritePicture(Path("B.TXT"), 5);
        Open();
        DuringLoad([&] { Choose("B.TXT"); });
        Choose("A.BMP");
        QCOMPARE(ShownWidth(), 0);
        QCOMPARE(Dialog->PreviewName(), QString());
        Choose("A.BMP");
        QCOMPARE(ShownWidth(), 400);
    }

    void LoadErrors() {
        WritePicture(Path("GOOD.BMP"), 9);
        QFile garbage(Path("BAD.BMP"));
        QVERIFY(garbage.open(QIODevice::WriteOnly) && garbage.write("no picture at all") > 0);
        garbage.close();
        WritePicture(Path("LOCKED.BMP"), 9);
        QCOMPARE(chmod(QFile::encodeName(Path("LOCKED.BMP")).constData(), 0), 0);
        QCOMPARE(chmod(QFile::encodeName(Folder->path()).constData(), 0755), 0);
        Open();
        Choose("GOOD.BMP");
        Choose("BAD.BMP");
        QCOMPARE(Messages.size(), 1);
        QVERIFY2(Messages[0].startsWith("error: " + Path("BAD.BMP")), qPrintable(Messages[0]));
        QCOMPARE(ShownWidth(), 0);
        QCOMPARE(Dialog->PreviewName(), QString());

        // Root passes every permission check: the read goes as an unprivileged user.
        const bool root = geteuid() == 0;
        if (root)
            setfsuid(65534);
        Choose("LOCKED.BMP");
        if (root)
            setfsuid(0);
        QCOMPARE(Messages.value(1), "error: " + DosErrorText(5));
        QVERIFY(!Dialog->Loading());
        Choose("GOOD.BMP");
        QCOMPARE(ShownWidth(), 9);
    }

    // The preview keeps to what the clock takes as a face: a picture the clock would refuse says
    // so here, and a metafile declared taller than the screen is drawn to fit it.
    void PreviewKeepsToTheFaceLimits() {
        QFile big(Path("BIG.BMP"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write(ForgedBmp(3100, 3100)) > 0);
        big.close();
        QFile tall(Path("TALL.WMF"));
        QVERIFY(tall.open(QIODevice::WriteOnly) &&
                tall.write(QByteArray::fromHex(
                    "d7cdc69a0000000000efff010060400002e31200a552010009000003f600000001000700000"
                    "00000050000000000000000000000000000000000000000bb81")) > 0);
        tall.close();
        Open();
        Choose("BIG.BMP");
        QCOMPARE(Messages.size(), 1);
        QVERIFY2(
            Messages[0].startsWith("kit: Unable to read the BMP picture\n" + Path("BIG.BMP")) &&
                Messages[0].contains("the limit is " + QLocale().formattedDataSize(FaceSizeLimit)),
            qPrintable(Messages[0]));
        QCOMPARE(ShownWidth(), 0);

        Choose("TALL.WMF");
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QSize shown = Ui->ImageViewer->Picture.size();
        QVERIFY(!shown.isEmpty() && shown.height() <= screen.height() &&
                shown.width() <= screen.width());
        QCOMPARE(Messages.size(), 1);
    }

    // OK during a load stops it and then closes with the name chosen; a second opening after
    // that previews as usual.
    void OkDuringLoadStopsThenCloses() {
        WritePicture(Path("A.BMP"), 400);
        TNextAnswer::Clear();
        TNextAnswer::Queue([this](QDialog& dialog) {
            auto& selector = static_cast<TImageSelectorDialog&>(dialog);
            const TImageSelectorView ui(selector);
            ui.FName->setFocus();
            DuringLoad([&ui] { ui.OkButton->click(); });
            ChooseIn(selector, "A.BMP");
            QCOMPARE(selector.result(), int(mrOk));
            QVERIFY(ui.ImageViewer->Picture.isNull());
        });
        QString directory = Folder->path(), mask, fileName;
        QVERIFY(SelectImage(QStringLiteral("Select an Image"), directory, mask, fileName, true));
        QCOMPARE(fileName, Path("A.BMP"));
        QCOMPARE(OpenSelectors(), 0);

        int width = 0;
        TNextAnswer::Queue([&width](QDialog& dialog) {
            auto& selector = static_cast<TImageSelectorDialog&>(dialog);
            const TImageSelectorView ui(selector);
            ChooseIn(selector, "A.BMP");
            width = ui.ImageViewer->Picture.width();
            selector.done(mrCancel);
        });
        QVERIFY(!SelectImage(QStringLiteral("Select an Image"), directory, mask, fileName, true));
        QCOMPARE(width, 400);
    }

    void ClosingDuringALoad_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("ok") << "ok" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("close-button") << "close" << false;
    }
    // The real modal loop: the button stops the load at its next progress report, and the loop
    // ends as soon as the load has returned.
    void ClosingDuringALoad() {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        WritePicture(Path("A.BMP"), 400);
        TNextAnswer::Clear();
        bool stopped = false, closedWhenLoadReturned = false, idle = false;
        QTimer::singleShot(0, [&] {
            auto& selector =
                *qobject_cast<TImageSelectorDialog*>(QApplication::activeModalWidget());
            const TImageSelectorView ui(selector);
            ui.FName->setFocus();
            DuringLoad([&selector, &ui, how] {
                if (how == "ok")
                    ui.OkButton->click();
                else if (how == "cancel")
                    ui.CancelButton->click();
                else
                    selector.close();
            });
            ChooseIn(selector, "A.BMP");
            stopped = ui.ImageViewer->Picture.isNull() && selector.StopRequested();
            idle = !selector.Loading();
            closedWhenLoadReturned = selector.isHidden();
            if (!closedWhenLoadReturned)
                selector.reject();
        });
        QString directory = Folder->path(), mask, fileName;
        QCOMPARE(SelectImage(QStringLiteral("Select an Image"), directory, mask, fileName, true),
                 confirmed);
        QVERIFY(stopped);
        QVERIFY(closedWhenLoadReturned);
        QCOMPARE(fileName, confirmed ? Path("A.BMP") : QString());
        QVERIFY(idle);
        QCOMPARE(OpenSelectors(), 0);
    }

    // Last: the flag cannot be taken back. A program that is ending stops a load at once, and
    // every load after it.
    void TerminatingStopsTheLoad() {
        WritePicture(Path("A.BMP"), 400);
        WritePicture(Path("B.BMP"), 12);
        Open();
        DuringLoad([] { SetApplicationTerminating(); });
        Choose("A.BMP");
        QCOMPARE(ShownWidth(), 0);
        Choose("B.BMP");
        QCOMPARE(ShownWidth(), 0);
        QVERIFY(Dialog->StopRequested());
    }
};

QTEST_MAIN(TestImageSelector)
#include "tst_imagesel.moc"
