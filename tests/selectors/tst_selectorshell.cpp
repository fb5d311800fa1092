// Tests of the selectors' shell: the layout, the settings at opening and closing, OK, Cancel and
// Escape by focus, the combo boxes' keyboard flag, the detail header, the split and its drag.
// SPDX-License-Identifier: MIT
#include "support/SelectorFixture.h"

#include "controls/KelSpeed.h"
#include "controls/Kelhead.h"
#include "platform/Attributes.h"
#include "platform/Sound.h"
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
        SetSoundService(nullptr);
        Recorder.Calls.clear();
    }

    void layout() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), u"Select Alarm Sound"_s);
            QCOMPARE(dialog.frameGeometry(), QRect(6, 9, 528, 402));
            QCOMPARE(dialog.minimumSize() + (dialog.frameSize() - dialog.size()), QSize(526, 300));
            const QSize client = dialog.size();
            QCOMPARE(dialog.Panel1->geometry(), QRect(0, 0, client.width(), 36));
            QCOMPARE(dialog.Panel2->geometry(),
                     QRect(0, client.height() - 109, client.width(), 109));
            QCOMPARE(dialog.MainPanel->geometry(),
                     QRect(0, 36, client.width(), client.height() - 36 - 109));
            QCOMPARE(dialog.LocationList->geometry(), QRect(64, 8, 389, 20));
            QCOMPARE(dialog.LocationBox->geometry(), QRect(64, 8, 373, 20));
            QCOMPARE(dialog.Label2->buddy(), dialog.LocationBox);
            QCOMPARE(dialog.SplitBtnPanel->size(), QSize(59, 34));
            QCOMPARE(dialog.FName->geometry(), QRect(72, 16, 345, 20));
            QCOMPARE(dialog.FilterList->geometry(), QRect(72, 48, 345, 20));
            QCOMPARE(dialog.FilterBox->geometry(), QRect(72, 48, 329, 20));
            QCOMPARE(dialog.FilterList->maxVisibleItems(), 5);
            QCOMPARE(dialog.Panel5->width(), 95);
            for (QPushButton* button : {dialog.OkButton, dialog.CancelButton, dialog.HelpButton})
                QCOMPARE(button->size(), QSize(81, 28));
            QVERIFY(dialog.OkButton->isDefault());
            QCOMPARE(dialog.ShowDetail->text(), u"Show File &Details"_s);
            QCOMPARE(dialog.SearchAll->text(), u"&Search Entire Drive"_s);
            QCOMPARE(dialog.Preview->text(), u"Show &Preview"_s);
            QVERIFY(dialog.HeaderPanel->isHidden());
            QCOMPARE(dialog.Header->Sections(), (QStringList{u"Name"_s, u"Size"_s, u"Date"_s,
                                                             u"Time"_s, u"Attr"_s, QString()}));
            QCOMPARE(dialog.Header->SectionWidth(5), 11);
            QCOMPARE(dialog.Invert->size(), QSize(18, 19));
            QCOMPARE(dialog.InvertPanel->size(), QSize(17, 17));
            QCOMPARE(dialog.SplitVButton->GroupIndex(), 101);
            QCOMPARE(dialog.FileList->FileMask(), u"*.WAV"_s);
            QCOMPARE(dialog.FileList->Directory(), dialog.LocationBox->text().isEmpty()
                                                       ? dialog.FileList->Directory()
                                                       : dialog.LocationBox->text());
            // The preview was not asked for: the list fills the main panel.
            QCOMPARE(GetAlign(dialog.FileListPanel), alClient);
            QVERIFY(dialog.ViewerPanel->isHidden() && dialog.SplitterPanel->isHidden());
            QCOMPARE(dialog.focusWidget(), dialog.FName);
            dialog.reject();
        });
        QVERIFY(!call.Result);
        Home->Write(QByteArray());
        TSelectorCall image{Folder->Path()};
        RunImageSelector(image, [](TImageSelectorDialog& dialog) {
            QCOMPARE(dialog.pos(), QPoint(6, 7));
            QVERIFY(qobject_cast<TKelHeader*>(dialog.Header));
            QCOMPARE(dialog.InvertButton->parentWidget(), dialog.InvertPanel);
            // The header reaches under the invert button, which stays clickable at its end.
            dialog.ShowDetail->click();
            const QWidget* panel = dialog.HeaderPanel;
            QCOMPARE(dialog.InvertPanel->geometry().right(), panel->width() - 1);
            QCOMPARE(panel->childAt(panel->width() - 8, 8), dialog.InvertButton);
            dialog.reject();
        });
    }

    void startFolderReadOnce() {
        Home->Write("[File Browser]\nShowFileDetails=1\nInvertFileList=1\nPreview=1\n"
                    "SplitDir=Horz\n[File Manager]\nShowSystemFiles=1\nTextCase=0\n"
                    "FontName=Liberation Serif\nFontSize=10\nFontStyle=2\n");
        TFileSelectorDialog dialog;
        int listings = 0;
        connect(dialog.FileList, &TFileList::OnSearchBegin, &dialog, [&] { ++listings; });
        dialog.Prepare(u"Select Alarm Sound"_s, Folder->Path(), u"*.WAV"_s, QString(), true);
        QCOMPARE(listings, 1);
        QCOMPARE(dialog.FileList->Directory(), Folder->Path());
        QCOMPARE(dialog.FileList->ListOrder(), flInverted);
    }

    // The drive search's progress dialog has the keyboard while it walks; the selector takes it
    // back when the search ends.
    void keyboardBackAfterSearch() {
        TFileSelectorDialog dialog;
        dialog.Prepare(u"Select Alarm Sound"_s, Folder->Path(), u"*.WAV"_s, QString(), true);
        dialog.show();
        BeginSearchProgress(&dialog);
        ReportSearchProgress(1, Folder->Path());
        QVERIFY(SearchProgressDialog && SearchProgressDialog->isVisible());
        QApplication::setActiveWindow(SearchProgressDialog);
        QTRY_VERIFY(SearchProgressDialog->isActiveWindow());
        dialog.FileListSearchEnd();
        QTRY_VERIFY(dialog.isActiveWindow());
    }

    void filtersAndLocations_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<int>("locations");
        QTest::newRow("built-in-lists")
            << QByteArray()
            << QStringList{u"Default|*.WAV"_s, u"All Files|*.*"_s,
                           u"Programs|*.EXE *.COM *.BAT *.PIF"_s, u"Documents|*.DOC *.TXT *.WRI"_s,
                           u"INI Files|*.INI"_s}
            << BuiltIn;
        QTest::newRow("saved-lists-replace-them")
            << QByteArray("[File Manager]\nFileMask0=Sounds|*.WAV *.OGG\nLocation0=Etc|/etc|\n")
            << QStringList{u"Default|*.WAV"_s, u"Sounds|*.WAV *.OGG"_s} << 1;
    }
    void filtersAndLocations() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, filters);
        QFETCH(int, locations);
        Home->Write(settings);
        // Only existing folders are offered, and the settings folder exists once written.
        if (locations == BuiltIn)
            locations = int(BuiltInLocations().size());
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QStringList shown;
            for (int i = 0; i < dialog.FilterList->count(); ++i)
                shown.append(dialog.FilterList->itemText(i));
            QCOMPARE(shown, filters);
            QCOMPARE(dialog.LocationList->count(), locations);
            dialog.reject();
        });
    }

    void emptyMaskIsAllFiles() {
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.FilterList->itemText(0), u"Default|*.*"_s);
            QCOMPARE(dialog.FilterBox->text(), u"*.*"_s);
            dialog.reject();
        });
        QCOMPARE(call.Mask, u"*.*"_s);
    }

    void windowPos_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("two-items-keep-the-design-size")
            << QByteArray("10,20") << QRect(10, 20, 528, 402);
        QTest::newRow("letter-left-is-zero-and-small-grows")
            << QByteArray("a,20,300,200") << QRect(0, 20, 526, 300);
        QTest::newRow("off-screen-comes-back")
            << QByteArray("90000,-500,600,400") << QRect(800 - 600, 0, 600, 400);
    }
    void windowPos() {
        QFETCH(QByteArray, value);
        QFETCH(QRect, geometry);
        Home->Write("[File Browser]\nWindowPos=" + value + "\n");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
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
        Home->Write("[File Browser]\nPreview=1\n" + settings);
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QVERIFY(dialog.Preview->isChecked());
            QVERIFY(!dialog.ViewerPanel->isHidden() && !dialog.SplitterPanel->isHidden());
            QCOMPARE(dialog.SplitVertical, !stacked);
            QCOMPARE(dialog.SplitHButton->Down(), stacked);
            QCOMPARE(dialog.SplitVButton->Down(), !stacked);
            QCOMPARE(GetAlign(dialog.FileListPanel), stacked ? alTop : alLeft);
            if (listPane < 0)
                listPane = (stacked ? dialog.height() : dialog.width()) - 4;
            QCOMPARE(stacked ? dialog.FileListPanel->height() : dialog.FileListPanel->width(),
                     listPane);
            QCOMPARE(std::min(dialog.SplitterPanel->width(), dialog.SplitterPanel->height()), 4);
            dialog.reject();
        });
        QVERIFY(Home->Read().contains(stacked ? "SplitDir=Horz" : "SplitDir=Vert"));
    }

    void splitButtonsAndPreviewSwitch() {
        Home->Write("[File Browser]\nSplitPos=300\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QVERIFY(dialog.SplitBtnPanel->isHidden());
            QTest::mouseClick(dialog.Preview, Qt::LeftButton);
            QVERIFY(!dialog.ViewerPanel->isHidden() && !dialog.SplitBtnPanel->isHidden());
            QCOMPARE(dialog.FileListPanel->width(), dialog.MainPanel->width() / 2);
            QCOMPARE(dialog.SplitterPanel->x(), dialog.FileListPanel->width());

            QTest::mouseClick(dialog.SplitHButton, Qt::LeftButton);
            QVERIFY(!dialog.SplitVertical);
            QCOMPARE(dialog.FileListPanel->height(), dialog.MainPanel->height() / 2);
            QCOMPARE(dialog.SplitterPanel->y(), dialog.FileListPanel->height());
            QCOMPARE(dialog.SplitterPanel->cursor().shape(), Qt::SplitVCursor);
            // The button of the layout in force changes nothing.
            dialog.FileListPanel->resize(dialog.FileListPanel->width(), 40);
            Realign(dialog.MainPanel);
            QTest::mouseClick(dialog.SplitHButton, Qt::LeftButton);
            QCOMPARE(dialog.FileListPanel->height(), 40);

            // Off and on again: laid out afresh in the direction last chosen.
            QTest::mouseClick(dialog.Preview, Qt::LeftButton);
            QCOMPARE(GetAlign(dialog.FileListPanel), alClient);
            QVERIFY(dialog.ViewerPanel->isHidden() && dialog.SplitterPanel->isHidden());
            QTest::mouseClick(dialog.Preview, Qt::LeftButton);
            QCOMPARE(GetAlign(dialog.FileListPanel), alTop);
            QTest::mouseClick(dialog.SplitVButton, Qt::LeftButton);
            QCOMPARE(GetAlign(dialog.FileListPanel), alLeft);
            QCOMPARE(dialog.SplitterPanel->cursor().shape(), Qt::SplitHCursor);
            dialog.reject();
        });
    }

    void previewNotAllowed() {
        Home->Write("[File Browser]\nPreview=1\nSplitDir=Horz\nSplitPos=77\n");
        TSelectorCall call{Folder->Path()};
        call.AllowPreview = false;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QVERIFY(dialog.Preview->isHidden());
            QVERIFY(dialog.ViewerPanel->isHidden() && dialog.SplitBtnPanel->isHidden());
            QCOMPARE(GetAlign(dialog.FileListPanel), alClient);
            dialog.reject();
        });
        // Kept as it was read.
        const QByteArray saved = Home->Read();
        QVERIFY(saved.contains("Preview=1\n"));
        QVERIFY(saved.contains("SplitDir=Horz\n"));
        QVERIFY(saved.contains("SplitPos=77\n"));
    }

    void splitterDrag() {
        Home->Write("[File Browser]\nPreview=1\nSplitPos=200\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            TPanel* splitter = dialog.SplitterPanel;
            QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 50));
            QVERIFY(dialog.Dragging && dialog.DragLine && dialog.DragLine->isVisible());
            QCOMPARE(dialog.DragLine->geometry(), QRect(202, 0, 4, splitter->height()));
            // Nothing moves until the release.
            QMouseEvent move(QEvent::MouseMove, QPointF(-120, 50),
                             splitter->mapToGlobal(QPointF(-120, 50)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(splitter, &move);
            QCOMPARE(dialog.DragLine->x(), 200 - 120);
            QCOMPARE(dialog.FileListPanel->width(), 200);
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(-120, 50));
            QVERIFY(!dialog.Dragging && !dialog.DragLine);
            QCOMPARE(dialog.FileListPanel->width(), 200 - 120 - 4);

            // Far beyond the left edge: clamped to the main panel, the pane 0 wide and the
            // splitter still there.
            QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(-5000, 50));
            QCOMPARE(dialog.FileListPanel->width(), 0);
            QCOMPARE(splitter->geometry(), QRect(0, 0, 4, dialog.MainPanel->height()));
            QVERIFY(!splitter->isHidden());

            // A lost grab (a move with no button held) ends the drag and removes the line.
            QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
            QMouseEvent lost(QEvent::MouseMove, QPointF(30, 50),
                             splitter->mapToGlobal(QPointF(30, 50)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(splitter, &lost);
            QVERIFY(!dialog.Dragging && !dialog.DragLine);
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(300, 50));
            QCOMPARE(dialog.FileListPanel->width(), 0);
            dialog.reject();
        });
        QVERIFY(Home->Read().contains("SplitPos=0\n"));
    }

    void shrinkingHalvesTheListPane() {
        Home->Write("[File Browser]\nPreview=1\nSplitPos=520\nWindowPos=0,0,700,400\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.FileListPanel->width(), 520);
            dialog.resize(600, 400);
            QTRY_COMPARE(dialog.MainPanel->width(), 600);
            QCOMPARE(dialog.FileListPanel->width(), 520);
            // The splitter would be pushed out: the list pane takes half.
            dialog.resize(524, 400);
            QTRY_COMPARE(dialog.MainPanel->width(), 524);
            QCOMPARE(dialog.FileListPanel->width(), 524 / 2);
            dialog.reject();
        });
    }

    void detailHeader() {
        Home->Write("[File Browser]\nShowFileDetails=1\nDetailWidth=160,60\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QVERIFY(dialog.ShowDetail->isChecked());
            QVERIFY(!dialog.HeaderPanel->isHidden());
            QVERIFY(dialog.FileList->FileDetails().Contains(fdAttr));
            QCOMPARE(dialog.Header->SectionWidth(0), 160);
            QCOMPARE(dialog.Header->SectionWidth(1), 60);
            QCOMPARE(dialog.Header->SectionWidth(2), 70);
            // Dragged below 30, the name section springs back.
            QTest::mousePress(dialog.Header, Qt::LeftButton, {}, QPoint(159, 5));
            QTest::mouseMove(dialog.Header, QPoint(8, 5));
            QTest::mouseRelease(dialog.Header, Qt::LeftButton, {}, QPoint(8, 5));
            QCOMPARE(dialog.Header->SectionWidth(0), 30);
            QCOMPARE(dialog.FileList->ColumnWidth(fdName), 30);
            QTest::mouseClick(dialog.ShowDetail, Qt::LeftButton);
            QVERIFY(dialog.HeaderPanel->isHidden());
            QVERIFY(!dialog.FileList->FileDetails().Contains(fdSize));
            dialog.reject();
        });
        const QByteArray saved = Home->Read();
        QVERIFY(saved.contains("ShowFileDetails=0\n"));
        QVERIFY(saved.contains("DetailWidth=30,60,70,90,45\n"));
    }

    void invertButton() {
        Home->Write("[File Browser]\nInvertFileList=1\n");
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.FileList->ListOrder(), flInverted);
            dialog.Invert->click();
            QCOMPARE(dialog.FileList->ListOrder(), flNormal);
            dialog.reject();
        });
        QVERIFY(Home->Read().contains("InvertFileList=0\n"));
    }

    void okNeedsAName() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s, u"kept"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.FName->text(), u"kept"_s);
            dialog.FName->clear();
            dialog.OkButton->setFocus();
            dialog.OkButton->click();
            QCOMPARE(Recorder.Calls, QStringList{u"exclamation"_s});
            QVERIFY(dialog.isVisible());
            QTest::keyClicks(dialog.FName, u"ALARM.WAV"_s);
            QTest::keyClick(dialog.FName, Qt::Key_Return);
        });
        QVERIFY(call.Result);
        QCOMPARE(call.FileName, Folder->FilePath(u"ALARM.WAV"_s));
    }

    // Enter on a folder or a mask typed as the file name goes there, as the location box would;
    // only another name is returned.
    void typedNameOpensFoldersAndMasks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("mask");
        QTest::newRow("folder") << u"SUB"_s << u"SUB"_s << u"*.*"_s;
        QTest::newRow("folder-by-full-path") << u"<root>/SUB"_s << u"SUB"_s << u"*.*"_s;
        QTest::newRow("mask") << u"*.WAV"_s << QString() << u"*.WAV"_s;
        QTest::newRow("folder-and-mask") << u"SUB/*.OGG"_s << u"SUB"_s << u"*.OGG"_s;
    }
    void typedNameOpensFoldersAndMasks() {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        QFETCH(QString, mask);
        const TFolderFixture files{{u"ALARM.WAV"_s, u"SUB/BELL.OGG"_s}};
        TSelectorCall call{files.Path(), u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QTest::keyClicks(dialog.FName, QString(typed).replace(u"<root>"_s, files.Path()));
            QTest::keyClick(dialog.FName, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.FileList->Directory(),
                     folder.isEmpty() ? files.Path() : files.FilePath(folder));
            QCOMPARE(dialog.FileList->FileMask(), mask);
            QCOMPARE(dialog.FilterBox->text(), mask);
            QVERIFY(dialog.FName->text().isEmpty());
            QCOMPARE(dialog.focusWidget(), dialog.FName);
            QTest::keyClicks(dialog.FName, u"NEW.WAV"_s);
            QTest::keyClick(dialog.FName, Qt::Key_Return);
        });
        QVERIFY(call.Result);
        QCOMPARE(call.FileName,
                 JoinPath(folder.isEmpty() ? files.Path() : files.FilePath(folder), u"NEW.WAV"_s));
    }

    // A start folder that cannot be entered (here a path longer than the system takes) opens
    // the nearest one above it that can, shown and handed back.
    void startFolderFallsBack() {
        QString tooLong = Folder->Path();
        while (tooLong.size() <= PATH_MAX)
            tooLong += u"/deep"_s;
        TSelectorCall call{tooLong, u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            QCOMPARE(dialog.FileList->Directory(), Folder->Path());
            QCOMPARE(dialog.LocationBox->text(), Folder->Path());
            QVERIFY(IndexOf(*dialog.FileList, u"ALARM.WAV"_s) >= 0);
            dialog.reject();
        });
        QCOMPARE(call.Directory, Folder->Path());
    }

    void cancelKeepsTheNameAndSaves() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s, u"/old/name.wav"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            dialog.FName->setText(u"other.wav"_s);
            dialog.CancelButton->click();
        });
        QVERIFY(!call.Result);
        QCOMPARE(call.FileName, u"/old/name.wav"_s);
        QCOMPARE(call.Directory, Folder->Path());
        QCOMPARE(call.Mask, u"*.WAV"_s);
        QVERIFY(Home->Read().startsWith("[File Browser]\nWindowPos=6,9,528,402\n"));
    }

    void escapeByFocus() {
        TSelectorCall call{Folder->Path()};
        int result = -1;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            dialog.LocationList->setFocus();
            QTest::keyClick(dialog.LocationList, Qt::Key_Escape);
            QCOMPARE(dialog.focusWidget(), dialog.LocationBox);
            QVERIFY(dialog.isVisible());
            dialog.FilterList->setFocus();
            QTest::keyClick(dialog.FilterList, Qt::Key_Escape);
            QCOMPARE(dialog.focusWidget(), dialog.FilterBox);
            QTest::keyClick(dialog.FilterBox, Qt::Key_Escape);
            result = dialog.result();
        });
        QCOMPARE(result, mrCancel);
        // The window's close button cancels even from a combo box.
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            dialog.LocationList->setFocus();
            dialog.close();
            result = dialog.result();
        });
        QCOMPARE(result, mrCancel);
    }

    void filterKeyboardFlag() {
        TSelectorCall call{Folder->Path(), u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            dialog.FilterList->setFocus();
            QCOMPARE(dialog.FilterListTag, 0);
            // A closed combo changed by a key applies nothing until Enter.
            QTest::keyClick(dialog.FilterList, Qt::Key_Down);
            QCOMPARE(dialog.FilterList->currentIndex(), 1);
            QCOMPARE(dialog.FilterListTag, 0);
            QCOMPARE(dialog.FileList->FileMask(), u"*.WAV"_s);
            QCOMPARE(dialog.FilterBox->text(), u"*.WAV"_s);
            QTest::keyClick(dialog.FilterList, Qt::Key_Down);
            QTest::keyClick(dialog.FilterList, Qt::Key_Return);
            QCOMPARE(dialog.FileList->FileMask(), u"*.EXE *.COM *.BAT *.PIF"_s);
            QCOMPARE(dialog.FilterBox->text(), u"*.EXE *.COM *.BAT *.PIF"_s);
            QCOMPARE(dialog.focusWidget(), dialog.FileList);
            QVERIFY(dialog.isVisible());
            // A choice made with the mouse applies at once.
            dialog.FilterListEnter();
            Pick(*dialog.FilterList, 4);
            QCOMPARE(dialog.FileList->FileMask(), u"*.INI"_s);
            dialog.reject();
        });
    }

    void dropDownBelowTheBox() {
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            for (TSelectorCombo* combo : {dialog.LocationList, dialog.FilterList}) {
                combo->showPopup();
                const QWidget* popup = combo->view()->window();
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
            dialog.FilterBox->setFocus();
            dialog.FilterBox->setText(u"*.TXT"_s);
            // Leaving the window is no exit.
            QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(dialog.FilterBox, &away);
            QCOMPARE(dialog.FileList->FileMask(), u"*.WAV"_s);
            dialog.FName->setFocus();
            QCOMPARE(dialog.FileList->FileMask(), u"*.TXT"_s);
            // OK in the box moves to the list, which applies it too.
            dialog.FilterBox->setFocus();
            dialog.FilterBox->setText(u"*.MID"_s);
            QTest::keyClick(dialog.FilterBox, Qt::Key_Return);
            QCOMPARE(dialog.focusWidget(), dialog.FileList);
            QCOMPARE(dialog.FileList->FileMask(), u"*.MID"_s);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        QCOMPARE(call.Mask, u"*.MID"_s);
    }

    void helpTopic() {
        SetHelpFile(u"PXWIN.HLP"_s);
        TSelectorCall call{Folder->Path()};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            dialog.HelpButton->click();
            QCOMPARE(THelpWindow::Instance()->CurrentTopic(), FindHelpContext(100)->File);
            dialog.reject();
        });
        THelpWindow::Instance()->close();
    }

private:
    std::unique_ptr<TSelectorSettingsHome> Home;
    std::unique_ptr<TFolderFixture> Folder;
    TSoundRecorder Recorder;
};

QTEST_MAIN(TestSelectorShell)
#include "tst_selectorshell.moc"
