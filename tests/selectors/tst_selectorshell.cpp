// Tests of the selectors' shell: the layout, the settings at opening and closing, OK, Cancel and
// Escape by focus, the combo boxes' keyboard flag, the detail header, the split and its drag.
// SPDX-License-Identifier: MIT
#include "support/SelectorFixture.h"

#include "controls/KelSpeed.h"
#include "controls/Kelhead.h"
#include "platform/Attributes.h"
#include "platform/Sound.h"
#include "selectors/SplitterDrag.h"
#include "selectors/SrchAll.h"
#include "widgets/Header.h"
#include "widgets/Help.h"
#include "widgets/Panel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <climits>

using namespace Qt::StringLiterals;

// A row's location count that stands for the built-in list.
constexpr int BuiltIn = -1;

// Each test gets fresh settings, a folder holding ALARM.WAV and a recorder in place of the sound
// service. Settings text has to be written before the selector is run, as it is read at opening.
// What the selector saves is read back after RunFileSelector returns, since it is written at
// closing.
class TestSelectorShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Home = std::make_unique<TSelectorSettingsHome>();
        Folder = std::make_unique<TFolderFixture>(QStringList{u"ALARM.WAV"_s});
        SetSoundService(&Recorder);
    }
    void cleanup() {
        TNextAnswer::Clear();
        // The service is taken away before the recorded calls are cleared, so the next test starts
        // with an empty record.
        SetSoundService(nullptr);
        Recorder.Calls.clear();
    }

    void layout() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(dialog.windowTitle(), u"Select Alarm Sound"_s);
            // With no settings the selector takes its standard frame. These four numbers are also
            // what cancelKeepsTheNameAndSaves finds saved.
            QCOMPARE(dialog.frameGeometry(), QRect(6, 9, 528, 402));
            // Qt's minimum size is that of the client area. Adding the frame's share, frameSize
            // less size, gives the smallest outer size, 526 by 300, whatever the platform's frame.
            QCOMPARE(dialog.minimumSize() + (dialog.frameSize() - dialog.size()), QSize(526, 300));
            const QSize client = dialog.size();
            // Three bands fill the client area: 36 at the top, 109 at the bottom and the main
            // panel between them. At a client height of 400 the main panel is 400 - 36 - 109 = 255
            // high.
            QCOMPARE(ui.Panel1->geometry(), QRect(0, 0, client.width(), 36));
            QCOMPARE(ui.Panel2->geometry(), QRect(0, client.height() - 109, client.width(), 109));
            QCOMPARE(ui.MainPanel->geometry(),
                     QRect(0, 36, client.width(), client.height() - 36 - 109));
            QCOMPARE(ui.LocationList->geometry(), QRect(64, 8, 389, 20));
            // The edit box lies on the combo box with the same origin and is 16 narrower, 389 -
            // 373, so the combo's last 16 pixels stay in reach. The filter pair below is built the
            // same way, 345 - 329.
            QCOMPARE(ui.LocationBox->geometry(), QRect(64, 8, 373, 20));
            QCOMPARE(ui.Label2->buddy(), ui.LocationBox);
            QCOMPARE(ui.SplitBtnPanel->size(), QSize(59, 34));
            QCOMPARE(ui.FName->geometry(), QRect(72, 16, 345, 20));
            QCOMPARE(ui.FilterList->geometry(), QRect(72, 48, 345, 20));
            QCOMPARE(ui.FilterBox->geometry(), QRect(72, 48, 329, 20));
            QCOMPARE(ui.FilterList->maxVisibleItems(), 5);
            QCOMPARE(ui.Panel5->width(), 95);
            for (QPushButton* button : {ui.OkButton, ui.CancelButton, ui.HelpButton})
                QCOMPARE(button->size(), QSize(81, 28));
            // Enter in the file name relies on this: as the default button, OK receives it.
            QVERIFY(ui.OkButton->isDefault());
            QCOMPARE(ui.ShowDetail->text(), u"Show File &Details"_s);
            QCOMPARE(ui.SearchAll->text(), u"&Search Entire Drive"_s);
            QCOMPARE(ui.Preview->text(), u"Show &Preview"_s);
            QVERIFY(ui.HeaderPanel->isHidden());
            // Five named columns and a sixth without a title. Just the five have their widths
            // saved, as detailHeader shows.
            QCOMPARE(ui.Header->Sections(), (QStringList{u"Name"_s, u"Size"_s, u"Date"_s, u"Time"_s,
                                                         u"Attr"_s, QString()}));
            QCOMPARE(ui.Header->SectionWidth(5), 11);
            QCOMPARE(ui.Invert->size(), QSize(18, 19));
            QCOMPARE(ui.InvertPanel->size(), QSize(17, 17));
            QCOMPARE(ui.SplitVButton->GroupIndex(), 101);
            QCOMPARE(ui.FileList->FileMask(), u"*.WAV"_s);
            QCOMPARE(ui.FileList->Directory(), ui.LocationBox->text().isEmpty()
                                                   ? ui.FileList->Directory()
                                                   : ui.LocationBox->text());
            // The preview was not asked for: the list fills the main panel.
            QCOMPARE(GetAlign(ui.FileListPanel), alClient);
            QVERIFY(ui.ViewerPanel->isHidden() && ui.SplitterPanel->isHidden());
            QCOMPARE(dialog.focusWidget(), ui.FName);
            dialog.reject();
        });
        QVERIFY(!call.Result);
        // The first selector saved its settings when it closed. Emptying them lets the image
        // selector open at its own standard place, 6, 7, instead of the saved one.
        Home->Write(QByteArray());
        TSelectorCall image{Folder->Path()};
        RunImageSelector(image, [](TImageSelectorDialog& dialog) {
            const TImageSelectorView ui(dialog);
            QCOMPARE(dialog.pos(), QPoint(6, 7));
            QVERIFY(qobject_cast<TKelHeader*>(ui.Header));
            QCOMPARE(ui.InvertButton->parentWidget(), ui.InvertPanel);
            // The header reaches under the invert button, which stays clickable at its end.
            ui.ShowDetail->click();
            const QWidget* panel = ui.HeaderPanel;
            // QRect::right is the last column inside the rectangle, x + width - 1, so this says
            // that the invert panel ends flush with the header panel.
            QCOMPARE(ui.InvertPanel->geometry().right(), panel->width() - 1);
            // childAt gives the innermost visible child at the point. Eight pixels from the end
            // lies within the 17 wide invert panel, so the answer would be the header if that
            // covered the button.
            QCOMPARE(panel->childAt(panel->width() - 8, 8), ui.InvertButton);
            dialog.reject();
        });
    }

    void startFolderReadOnce() {
        // Details, order and system files each change what the list shows. Applied one after
        // another to a filled list, they could each cause another listing.
        Home->Write("[File Browser]\nShowFileDetails=1\nInvertFileList=1\nPreview=1\n"
                    "SplitDir=Horz\n[File Manager]\nShowSystemFiles=1\nTextCase=0\n"
                    "FontName=Liberation Serif\nFontSize=10\nFontStyle=2\n");
        TFileSelectorDialog dialog;
        const TFileSelectorView ui(dialog);
        int listings = 0;
        // The dialog is built by hand here so that the counter is connected before Prepare, which
        // does the listing.
        connect(ui.FileList, &TFileList::OnSearchBegin, &dialog, [&] { ++listings; });
        dialog.Prepare(u"Select Alarm Sound"_s, Folder->Path(), u"*.WAV"_s, QString(), true);
        QCOMPARE(listings, 1);
        QCOMPARE(ui.FileList->Directory(), Folder->Path());
        // The order from the settings is in force although the folder was read a single time.
        QCOMPARE(ui.FileList->ListOrder(), flInverted);
    }

    // The drive search's progress dialog has the keyboard while it walks; the selector takes it
    // back when the search ends.
    void keyboardBackAfterSearch() {
        TFileSelectorDialog dialog;
        const TFileSelectorView ui(dialog);
        dialog.Prepare(u"Select Alarm Sound"_s, Folder->Path(), u"*.WAV"_s, QString(), true);
        dialog.show();
        // No real search runs: progress is begun and one report made by hand, which is enough to
        // bring the progress dialog up.
        BeginSearchProgress(&dialog);
        ReportSearchProgress(1, Folder->Path());
        QVERIFY(SearchProgressDialog && SearchProgressDialog->isVisible());
        QApplication::setActiveWindow(SearchProgressDialog);
        // A window becomes active when the window system says so, possibly after the call has
        // returned, hence the waiting form of the check.
        QTRY_VERIFY(SearchProgressDialog->isActiveWindow());
        // Emitted by the test in place of the list's own end of search. The selector's handler
        // must then make its window active again.
        Q_EMIT ui.FileList->OnSearchEnd();
        QTRY_VERIFY(dialog.isActiveWindow());
    }

    void filtersAndLocations_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<int>("locations");
        // The first filter comes from the mask passed to the selector; the four after it are built
        // in.
        QTest::newRow("built-in-lists")
            << QByteArray()
            << QStringList{u"Default|*.WAV"_s, u"All Files|*.*"_s,
                           u"Programs|*.EXE *.COM *.BAT *.PIF"_s, u"Documents|*.DOC *.TXT *.WRI"_s,
                           u"INI Files|*.INI"_s}
            << BuiltIn;
        // One saved filter is enough to drop the four built-in ones, but the Default entry stays
        // in front. Likewise a single saved location is the whole location list.
        QTest::newRow("saved-lists-replace-them")
            << QByteArray("[File Manager]\nFileMask0=Sounds|*.WAV *.OGG\nLocation0=Etc|/etc|\n")
            << QStringList{u"Default|*.WAV"_s, u"Sounds|*.WAV *.OGG"_s} << 1;
    }
    void filtersAndLocations() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, filters);
        QFETCH(int, locations);
        // Must come before the built-in locations are counted below. Even empty settings create
        // the folder, which may add one to the count.
        Home->Write(settings);
        // Only existing folders are offered, and the settings folder exists once written.
        if (locations == BuiltIn)
            locations = int(BuiltInLocations().size());
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QStringList shown;
            for (int i = 0; i < ui.FilterList->count(); ++i)
                shown.append(ui.FilterList->itemText(i));
            QCOMPARE(shown, filters);
            QCOMPARE(ui.LocationList->count(), locations);
            dialog.reject();
        });
    }

    void emptyMaskIsAllFiles() {
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.FilterList->itemText(0), u"Default|*.*"_s);
            QCOMPARE(ui.FilterBox->text(), u"*.*"_s);
            dialog.reject();
        });
        // What is handed back is the mask put in place of the empty one, not the empty string of
        // the call.
        QCOMPARE(call.Mask, u"*.*"_s);
    }

    void windowPos_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QRect>("geometry");
        // The two missing values are taken from the standard size, 528 by 402.
        QTest::newRow("two-items-keep-the-standard-size")
            << QByteArray("10,20") << QRect(10, 20, 528, 402);
        // The letter reads as 0, and 300 by 200 is raised to the smallest frame, 526 by 300. The
        // valid 20 is kept.
        QTest::newRow("letter-left-is-zero-and-small-grows")
            << QByteArray("a,20,300,200") << QRect(0, 20, 526, 300);
        // The size fits and is kept; the position gives way. On a screen 800 wide the left edge
        // becomes 800 - 600 = 200, and the top goes from -500 to 0.
        QTest::newRow("off-screen-comes-back")
            << QByteArray("90000,-500,600,400") << QRect(800 - 600, 0, 600, 400);
    }
    void windowPos() {
        QFETCH(QByteArray, value);
        QFETCH(QRect, geometry);
        Home->Write("[File Browser]\nWindowPos=" + value + "\n");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The row assumes a screen of 800 by 600. On another one the expected left edge is worked
        // out anew: right is the last column inside, so at 1920 wide it is 1919 + 1 - 600 = 1320.
        if (screen.size() != QSize(800, 600) && value.startsWith("90000"))
            geometry.moveLeft(screen.right() + 1 - geometry.width());
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.frameGeometry(), geometry);
            dialog.reject();
        });
        // Written back as read: the same frame, so it never creeps.
        const QByteArray saved = Home->Read();
        const QRect& g = geometry;
        // The corrected frame is saved, not the text that was read: "a,20,300,200" comes back as
        // "0,20,526,300". The line end in the pattern keeps a longer last number from matching. On
        // failure the whole settings text is printed.
        QVERIFY2(saved.contains(QStringLiteral("WindowPos=%1,%2,%3,%4\n")
                                    .arg(g.left())
                                    .arg(g.top())
                                    .arg(g.width())
                                    .arg(g.height())
                                    .toLatin1()),
                 saved.constData());
    }

    void split_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("listPane");
        // The direction is compared with regard to case. "horz" is not "Horz", so the panes stay
        // side by side, while the position is still taken.
        QTest::newRow("lower-case-horz-keeps-side-by-side")
            << QByteArray("SplitDir=horz\nSplitPos=200\n") << false << 200;
        QTest::newRow("Horz-stacks") << QByteArray("SplitDir=Horz\nSplitPos=100\n") << true << 100;
        // -1: the client area of the dialog less the splitter.
        QTest::newRow("larger-than-the-dialog") << QByteArray("SplitPos=5000\n") << false << -1;
        QTest::newRow("stacked-larger-than-the-dialog")
            << QByteArray("SplitDir=Horz\nSplitPos=5000\n") << true << -1;
    }
    void split() {
        QFETCH(QByteArray, settings);
        QFETCH(bool, stacked);
        QFETCH(int, listPane);
        // The row's lines follow Preview=1 directly and so fall in the same section. Without the
        // preview there would be no split to look at.
        Home->Write("[File Browser]\nPreview=1\n" + settings);
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QVERIFY(ui.Preview->isChecked());
            QVERIFY(!ui.ViewerPanel->isHidden() && !ui.SplitterPanel->isHidden());
            QCOMPARE(dialog.SplitVertical(), !stacked);
            QCOMPARE(ui.SplitHButton->Down(), stacked);
            QCOMPARE(ui.SplitVButton->Down(), !stacked);
            QCOMPARE(GetAlign(ui.FileListPanel), stacked ? alTop : alLeft);
            // The limit is the dialog's client size, not the main panel's. With a client width of
            // 600 the list pane gets 596; stacked, the client height less 4 is more than the main
            // panel has, as the top and bottom bands are not taken off.
            if (listPane < 0)
                listPane = (stacked ? dialog.height() : dialog.width()) - 4;
            QCOMPARE(stacked ? ui.FileListPanel->height() : ui.FileListPanel->width(), listPane);
            // The thickness is the smaller side in either direction, so one check serves both
            // layouts.
            QCOMPARE(std::min(ui.SplitterPanel->width(), ui.SplitterPanel->height()), 4);
            dialog.reject();
        });
        // Saved in its exact spelling, whatever was read: the rows with "horz" or with no
        // direction at all are written as Vert.
        QVERIFY(Home->Read().contains(stacked ? "SplitDir=Horz" : "SplitDir=Vert"));
    }

    void splitButtonsAndPreviewSwitch() {
        // A position is saved, but the preview is off. When it is switched on by hand, the split
        // goes to the middle and the 300 is not used.
        Home->Write("[File Browser]\nSplitPos=300\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QVERIFY(ui.SplitBtnPanel->isHidden());
            QTest::mouseClick(ui.Preview, Qt::LeftButton);
            QVERIFY(!ui.ViewerPanel->isHidden() && !ui.SplitBtnPanel->isHidden());
            QCOMPARE(ui.FileListPanel->width(), ui.MainPanel->width() / 2);
            // The splitter begins where the list pane ends, with no gap.
            QCOMPARE(ui.SplitterPanel->x(), ui.FileListPanel->width());

            QTest::mouseClick(ui.SplitHButton, Qt::LeftButton);
            QVERIFY(!dialog.SplitVertical());
            QCOMPARE(ui.FileListPanel->height(), ui.MainPanel->height() / 2);
            QCOMPARE(ui.SplitterPanel->y(), ui.FileListPanel->height());
            QCOMPARE(ui.SplitterPanel->cursor().shape(), Qt::SplitVCursor);
            // The button of the layout in force changes nothing.
            ui.FileListPanel->resize(ui.FileListPanel->width(), 40);
            // Lays the panel's children out with the new height of 40. A fresh split would bring
            // the height back to half, so the 40 still there after the click shows that the button
            // did nothing.
            Realign(ui.MainPanel);
            QTest::mouseClick(ui.SplitHButton, Qt::LeftButton);
            QCOMPARE(ui.FileListPanel->height(), 40);

            // Off and on again: laid out afresh in the direction last chosen.
            QTest::mouseClick(ui.Preview, Qt::LeftButton);
            // With the preview off the list has the whole panel again, and the direction is
            // remembered apart from this alignment.
            QCOMPARE(GetAlign(ui.FileListPanel), alClient);
            QVERIFY(ui.ViewerPanel->isHidden() && ui.SplitterPanel->isHidden());
            QTest::mouseClick(ui.Preview, Qt::LeftButton);
            QCOMPARE(GetAlign(ui.FileListPanel), alTop);
            QTest::mouseClick(ui.SplitVButton, Qt::LeftButton);
            QCOMPARE(GetAlign(ui.FileListPanel), alLeft);
            // The cursor follows the direction in which the splitter can be pulled: sideways here,
            // up and down when stacked.
            QCOMPARE(ui.SplitterPanel->cursor().shape(), Qt::SplitHCursor);
            dialog.reject();
        });
    }

    void previewNotAllowed() {
        Home->Write("[File Browser]\nPreview=1\nSplitDir=Horz\nSplitPos=77\n");
        TSelectorCall call{Folder->Path()};
        // Overrides the Preview=1 in the settings for this call. The switch itself is hidden as
        // well, so the user cannot turn the preview on.
        call.AllowPreview = false;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QVERIFY(ui.Preview->isHidden());
            QVERIFY(ui.ViewerPanel->isHidden() && ui.SplitBtnPanel->isHidden());
            QCOMPARE(GetAlign(ui.FileListPanel), alClient);
            dialog.reject();
        });
        // Kept as it was read.
        const QByteArray saved = Home->Read();
        // A selector without preview must not write its own state over the user's choice.
        // Otherwise the next one that allows it would open without the preview or with another
        // split.
        QVERIFY(saved.contains("Preview=1\n"));
        QVERIFY(saved.contains("SplitDir=Horz\n"));
        QVERIFY(saved.contains("SplitPos=77\n"));
    }

    void splitterDrag() {
        Home->Write("[File Browser]\nPreview=1\nSplitPos=200\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            TPanel* splitter = ui.SplitterPanel;
            // Positions are relative to the splitter, which starts at x = 200 in the main panel.
            // The press at 2 therefore puts the line at 202.
            QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 50));
            // The drag object is a child of the dialog, so the reference is good as long as the
            // dialog is open, between drags too. The line exists just during a drag.
            const TSplitterDrag& drag = *dialog.findChild<TSplitterDrag*>();
            QVERIFY(drag.Dragging() && drag.DragLine() && drag.DragLine()->isVisible());
            QCOMPARE(drag.DragLine()->geometry(), QRect(202, 0, 4, splitter->height()));
            // Nothing moves until the release.
            QMouseEvent move(QEvent::MouseMove, QPointF(-120, 50),
                             splitter->mapToGlobal(QPointF(-120, 50)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            // The event is made by hand so that it says the left button is held. Without a held
            // button the move would count as a lost grab, as in the last part of this test.
            QCoreApplication::sendEvent(splitter, &move);
            // The line follows the mouse: 200 - 120 = 80 in the main panel.
            QCOMPARE(drag.DragLine()->x(), 200 - 120);
            QCOMPARE(ui.FileListPanel->width(), 200);
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(-120, 50));
            QVERIFY(!drag.Dragging() && !drag.DragLine());
            // The release takes the line's place, 80, less the splitter's width of 4, so the pane
            // becomes 76 wide.
            QCOMPARE(ui.FileListPanel->width(), 200 - 120 - 4);

            // Far beyond the left edge: clamped to the main panel, the pane 0 wide and the
            // splitter still there.
            QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(-5000, 50));
            QCOMPARE(ui.FileListPanel->width(), 0);
            QCOMPARE(splitter->geometry(), QRect(0, 0, 4, ui.MainPanel->height()));
            QVERIFY(!splitter->isHidden());

            // A lost grab (a move with no button held) ends the drag and removes the line.
            QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
            QMouseEvent lost(QEvent::MouseMove, QPointF(30, 50),
                             splitter->mapToGlobal(QPointF(30, 50)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            // With no button held in this move, the drag is given up and the release below has
            // nothing to finish. The pane keeps its width of 0 instead of going towards 300.
            QCoreApplication::sendEvent(splitter, &lost);
            QVERIFY(!drag.Dragging() && !drag.DragLine());
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(300, 50));
            QCOMPARE(ui.FileListPanel->width(), 0);
            dialog.reject();
        });
        // Zero is a valid saved position, written like any other.
        QVERIFY(Home->Read().contains("SplitPos=0\n"));
    }

    void shrinkingHalvesTheListPane() {
        // The window is made wide enough for a list pane of 520 with room to spare for the viewer.
        Home->Write("[File Browser]\nPreview=1\nSplitPos=520\nWindowPos=0,0,700,400\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.FileListPanel->width(), 520);
            dialog.resize(600, 400);
            // The wait gives the new size time to reach the panels. At 600 the pane and the
            // splitter need 520 + 4 = 524, so there is room and the width stays.
            QTRY_COMPARE(ui.MainPanel->width(), 600);
            QCOMPARE(ui.FileListPanel->width(), 520);
            // The splitter would be pushed out: the list pane takes half.
            dialog.resize(524, 400);
            QTRY_COMPARE(ui.MainPanel->width(), 524);
            // At 524 the pane and the splitter would fill the panel exactly, with nothing left for
            // the viewer. That counts as too little, so the pane drops to 262.
            QCOMPARE(ui.FileListPanel->width(), 524 / 2);
            dialog.reject();
        });
    }

    void detailHeader() {
        // Two widths are given for five columns. The rest keep their standard widths, the first of
        // them the 70 checked below.
        Home->Write("[File Browser]\nShowFileDetails=1\nDetailWidth=160,60\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QVERIFY(ui.ShowDetail->isChecked());
            QVERIFY(!ui.HeaderPanel->isHidden());
            QVERIFY(ui.FileList->FileDetails().Contains(fdAttr));
            QCOMPARE(ui.Header->SectionWidth(0), 160);
            QCOMPARE(ui.Header->SectionWidth(1), 60);
            QCOMPARE(ui.Header->SectionWidth(2), 70);
            // Dragged below 30, the name section springs back.
            QTest::mousePress(ui.Header, Qt::LeftButton, {}, QPoint(159, 5));
            // The press was at 159, just inside the end of the 160 wide section. Moving to 8 takes
            // off 151 and would leave 9, which is under the limit of 30.
            QTest::mouseMove(ui.Header, QPoint(8, 5));
            QTest::mouseRelease(ui.Header, Qt::LeftButton, {}, QPoint(8, 5));
            QCOMPARE(ui.Header->SectionWidth(0), 30);
            // The list's column has to follow the header, or the titles would no longer stand over
            // their values.
            QCOMPARE(ui.FileList->ColumnWidth(fdName), 30);
            QTest::mouseClick(ui.ShowDetail, Qt::LeftButton);
            QVERIFY(ui.HeaderPanel->isHidden());
            QVERIFY(!ui.FileList->FileDetails().Contains(fdSize));
            dialog.reject();
        });
        const QByteArray saved = Home->Read();
        QVERIFY(saved.contains("ShowFileDetails=0\n"));
        // The five widths are written even though two were read, and with the details switched
        // off: the dragged 30, the 60 from the settings and the standard 70, 90 and 45.
        QVERIFY(saved.contains("DetailWidth=30,60,70,90,45\n"));
    }

    void invertButton() {
        Home->Write("[File Browser]\nInvertFileList=1\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.FileList->ListOrder(), flInverted);
            // One click takes the list from the saved inverted order to the normal one, and the
            // settings get the new state at closing.
            ui.Invert->click();
            QCOMPARE(ui.FileList->ListOrder(), flNormal);
            dialog.reject();
        });
        QVERIFY(Home->Read().contains("InvertFileList=0\n"));
    }

    void okNeedsAName() {
        // The third value is the name that the selector opens with. It is cleared below so that OK
        // has nothing to return.
        TSelectorCall call{Folder->Path(), u"*.WAV"_s, u"kept"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.FName->text(), u"kept"_s);
            ui.FName->clear();
            ui.OkButton->setFocus();
            ui.OkButton->click();
            // The refusal is heard, not shown: one exclamation sound, no alert, and the dialog
            // stays open for another try.
            QCOMPARE(Recorder.Calls, QStringList{u"exclamation"_s});
            QVERIFY(dialog.isVisible());
            QTest::keyClicks(ui.FName, u"ALARM.WAV"_s);
            // Enter in the name field acts as OK, and the name is joined to the folder in the
            // list.
            QTest::keyClick(ui.FName, Qt::Key_Return);
        });
        QVERIFY(call.Result);
        QCOMPARE(call.FileName, Folder->FilePath(u"ALARM.WAV"_s));
    }

    // Enter on a folder or a mask typed as the file name goes there, as the location box would;
    // only another name is returned.
    void typedNameOpensFoldersAndMasks_data() {
        // An empty folder column means that the selector stays where it was.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("mask");
        QTest::newRow("folder") << u"SUB"_s << u"SUB"_s << u"*.*"_s;
        // The folder is made in the test itself, so its path is put in for <root> there.
        QTest::newRow("folder-by-full-path") << u"<root>/SUB"_s << u"SUB"_s << u"*.*"_s;
        QTest::newRow("mask") << u"*.WAV"_s << QString() << u"*.WAV"_s;
        // One typed text can change the folder and the mask together. The rows with a folder alone
        // keep *.* from the call.
        QTest::newRow("folder-and-mask") << u"SUB/*.OGG"_s << u"SUB"_s << u"*.OGG"_s;
    }
    void typedNameOpensFoldersAndMasks() {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        QFETCH(QString, mask);
        // A tree of its own, used instead of the shared one because a SUB folder is needed.
        const TFolderFixture files{{u"ALARM.WAV"_s, u"SUB/BELL.OGG"_s}};
        TSelectorCall call{files.Path(), u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QTest::keyClicks(ui.FName, QString(typed).replace(u"<root>"_s, files.Path()));
            QTest::keyClick(ui.FName, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(ui.FileList->Directory(),
                     folder.isEmpty() ? files.Path() : files.FilePath(folder));
            QCOMPARE(ui.FileList->FileMask(), mask);
            QCOMPARE(ui.FilterBox->text(), mask);
            // The field is emptied and keeps the focus, so the user can go on typing a name for
            // the new folder.
            QVERIFY(ui.FName->text().isEmpty());
            QCOMPARE(dialog.focusWidget(), ui.FName);
            QTest::keyClicks(ui.FName, u"NEW.WAV"_s);
            QTest::keyClick(ui.FName, Qt::Key_Return);
        });
        QVERIFY(call.Result);
        // No NEW.WAV exists, and it is returned all the same. It is joined to the folder just
        // opened: after "SUB" the result is SUB/NEW.WAV, after "*.WAV" alone it lies in the start
        // folder.
        QCOMPARE(call.FileName,
                 JoinPath(folder.isEmpty() ? files.Path() : files.FilePath(folder), u"NEW.WAV"_s));
    }

    // A start folder that cannot be entered (here a path longer than the system takes) opens
    // the nearest one above it that can, shown and handed back.
    void startFolderFallsBack() {
        QString tooLong = Folder->Path();
        // Each round adds five characters until the path is longer than PATH_MAX. None of the
        // added folders exists, so Folder is the nearest one that can be opened.
        while (tooLong.size() <= PATH_MAX)
            tooLong += u"/deep"_s;
        TSelectorCall call{tooLong, u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.FileList->Directory(), Folder->Path());
            QCOMPARE(ui.LocationBox->text(), Folder->Path());
            QVERIFY(IndexOf(*ui.FileList, u"ALARM.WAV"_s) >= 0);
            dialog.reject();
        });
        // The caller gets the folder really shown, not the one it asked for.
        QCOMPARE(call.Directory, Folder->Path());
    }

    void cancelKeepsTheNameAndSaves() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s, u"/old/name.wav"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            // A changed name field makes the check worth something: Cancel must give back the name
            // from the call, not the text typed since.
            ui.FName->setText(u"other.wav"_s);
            ui.CancelButton->click();
        });
        QVERIFY(!call.Result);
        QCOMPARE(call.FileName, u"/old/name.wav"_s);
        QCOMPARE(call.Directory, Folder->Path());
        QCOMPARE(call.Mask, u"*.WAV"_s);
        // Cancel saves the settings as well. Nothing was written to them before, so the position
        // found here is the standard frame.
        QVERIFY(Home->Read().startsWith("[File Browser]\nWindowPos=6,9,528,402\n"));
    }

    void escapeByFocus() {
        TSelectorCall call{Folder->Path()};
        // A start value that the checks cannot mistake for Cancel, should the callback end early.
        int result = -1;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.LocationList->setFocus();
            QTest::keyClick(ui.LocationList, Qt::Key_Escape);
            // Escape in a combo box goes back to the edit box that lies on it and leaves the
            // dialog open. From the edit box the next Escape closes it.
            QCOMPARE(dialog.focusWidget(), ui.LocationBox);
            QVERIFY(dialog.isVisible());
            ui.FilterList->setFocus();
            QTest::keyClick(ui.FilterList, Qt::Key_Escape);
            QCOMPARE(dialog.focusWidget(), ui.FilterBox);
            QTest::keyClick(ui.FilterBox, Qt::Key_Escape);
            result = dialog.result();
        });
        QCOMPARE(result, mrCancel);
        // The window's close button cancels even from a combo box.
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.LocationList->setFocus();
            // Closing does not pass through the Escape key, so the focus in the combo box must not
            // hold it up.
            dialog.close();
            result = dialog.result();
        });
        QCOMPARE(result, mrCancel);
    }

    void filterKeyboardFlag() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.FilterList->setFocus();
            QCOMPARE(ui.FilterList->ChangedByKey(), false);
            // A closed combo changed by a key applies nothing until Enter.
            QTest::keyClick(ui.FilterList, Qt::Key_Down);
            // The combo shows the second entry, All Files, but neither the mask nor the filter box
            // follows, so walking through the entries with the arrow keys does not read the folder
            // at each step.
            QCOMPARE(ui.FilterList->currentIndex(), 1);
            QCOMPARE(ui.FilterList->ChangedByKey(), false);
            QCOMPARE(ui.FileList->FileMask(), u"*.WAV"_s);
            QCOMPARE(ui.FilterBox->text(), u"*.WAV"_s);
            QTest::keyClick(ui.FilterList, Qt::Key_Down);
            // Two steps down lead to the third entry, Programs. Enter applies it and moves to the
            // list; it does not reach OK, as the dialog stays open.
            QTest::keyClick(ui.FilterList, Qt::Key_Return);
            QCOMPARE(ui.FileList->FileMask(), u"*.EXE *.COM *.BAT *.PIF"_s);
            QCOMPARE(ui.FilterBox->text(), u"*.EXE *.COM *.BAT *.PIF"_s);
            QCOMPARE(dialog.focusWidget(), ui.FileList);
            QVERIFY(dialog.isVisible());
            // A choice made with the mouse applies at once.
            ui.FilterList->showPopup();
            ui.FilterList->hidePopup();
            // Entry 4 is INI Files, the last of the built-in filters.
            Pick(*ui.FilterList, 4);
            QCOMPARE(ui.FileList->FileMask(), u"*.INI"_s);
            dialog.reject();
        });
    }

    void dropDownBelowTheBox() {
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            for (TSelectorCombo* combo : {ui.LocationList, ui.FilterList}) {
                combo->showPopup();
                // The view sits inside the popup's own window, so it is that window's place on the
                // screen that is compared.
                const QWidget* popup = combo->view()->window();
                // The top left corner must be at the combo's lower left, so the list does not
                // cover the box, as some styles would have it.
                QCOMPARE(popup->geometry().topLeft(),
                         combo->mapToGlobal(QPoint(0, combo->height())));
                combo->hidePopup();
            }
            dialog.reject();
        });
    }

    void filterBoxExit() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.FilterBox->setFocus();
            ui.FilterBox->setText(u"*.TXT"_s);
            // Leaving the window is no exit.
            QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            // Sent directly, with the reason Qt gives when another window becomes active. The
            // widget keeps the focus within the dialog, and the text must wait until it is really
            // left.
            QCoreApplication::sendEvent(ui.FilterBox, &away);
            QCOMPARE(ui.FileList->FileMask(), u"*.WAV"_s);
            // Focus moves within the dialog this time, so the mask is applied.
            ui.FName->setFocus();
            QCOMPARE(ui.FileList->FileMask(), u"*.TXT"_s);
            // OK in the box moves to the list, which applies it too.
            ui.FilterBox->setFocus();
            ui.FilterBox->setText(u"*.MID"_s);
            QTest::keyClick(ui.FilterBox, Qt::Key_Return);
            QCOMPARE(dialog.focusWidget(), ui.FileList);
            QCOMPARE(ui.FileList->FileMask(), u"*.MID"_s);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        // The mask typed last is handed back, although the dialog was rejected.
        QCOMPARE(call.Mask, u"*.MID"_s);
    }

    void helpTopic() {
        SetHelpFile(u"PXWIN.HLP"_s);
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.HelpButton->click();
            // The button must open the topic that the help table gives for context 100, so the
            // test follows the table if the topic's file is renamed.
            QCOMPARE(THelpWindow::Instance()->CurrentTopic(), FindHelpContext(100)->File);
            dialog.reject();
        });
        // The help window is a single shared one and does not close with the selector, so it is
        // closed here before the next test.
        THelpWindow::Instance()->close();
    }

private:
    std::unique_ptr<TSelectorSettingsHome> Home;
    std::unique_ptr<TFolderFixture> Folder;
    // A member, so that it is still there while the sound service points at it, from init to
    // cleanup.
    TSoundRecorder Recorder;
};

QTEST_MAIN(TestSelectorShell)
#include "tst_selectorshell.moc"
