// Tests of the selectors on real folders: following the list, typed and chosen locations, the
// invalid-location message, opening entries by kind, names that are not UTF-8, and the search of
// a whole drive with its progress and its stop question.
// SPDX-License-Identifier: MIT
#include "support/FileTree.h"
#include "support/SelectorFixture.h"

#include "messages/Alert.h"
#include "messages/Balloon.h"
#include "platform/Attributes.h"
#include "platform/FileNames.h"
#include "platform/MountTable.h"
#include "selectors/SrchAll.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Keeps the entries of kind ekFile and then sorts them, so a comparison does not depend on the
// order in which the list shows them. The sort goes by character code, with capitals first:
// /ALARM.WAV comes before /sounds/bell.wav.
QStringList Files(const TFileList& list) {
    QStringList files;
    for (int i = 0; i < list.Count(); ++i)
        if (list.ItemKind(i) == ekFile)
            files.append(list.ItemName(i));
    files.sort();
    return files;
}

// An alert's caption and text, taken by the next-answer hook.
struct TAlertSeen {
    QString Caption;
    QString Text;
};

// Call this before the step that raises the alert, because the alert runs inside that step. The
// hook holds a reference, so seen must outlive the dialog. It reads both texts and then accepts,
// which lets the waiting step return. The cast needs the next dialog to be an alert.
void RecordAlert(TAlertSeen& seen) {
    TNextAnswer::Queue([&seen](QDialog& dialog) {
        seen.Caption = dialog.windowTitle();
        seen.Text = static_cast<TAlertDialog&>(dialog).ShownText();
        dialog.accept();
    });
}

// Calls hook for each entry reported during the searches of the whole drive, after the
// selector's own report: connected when the first search begins, as the selector's handler
// acts only from then on.
void AfterSearchReports(TFileList& list, QObject* context,
                        std::function<void(const TSearchRec& rec, const QString& path)> hook) {
    // The handler has to disconnect itself, but its connection is known only once connect has
    // returned. The shared pointer is where it finds it.
    auto begin = std::make_shared<QMetaObject::Connection>();
    *begin =
        QObject::connect(&list, &TFileList::OnSearchBegin, context, [&list, context, begin, hook] {
            // A plain folder listing raises the same signal. It is passed over and the connection
            // stays, waiting for the first search of the whole drive.
            if (list.SearchMode() != smSubDirectories)
                return;
            // Without this, a second search would connect OnAddFile again and the hook would run
            // twice for one entry. The connection made next stays in place for later searches.
            QObject::disconnect(*begin);
            QObject::connect(&list, &TFileList::OnAddFile, context,
                             [hook](TSearchRec& rec, const QString& path, bool&, std::int16_t&) {
                                 // Reports that come while no progress dialog exists are left out,
                                 // so a hook may use the dialog without testing for it.
                                 if (SearchProgressDialog)
                                     hook(rec, path);
                             });
        });
}

// Counts the times a progress dialog is shown.
class TShowCounter : public QObject {
public:
    int Shown = 0;

protected:
    // Installed on the application, the filter sees the dialog's events without having to know the
    // dialog beforehand. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TFileSearchProgressDialog*>(watched))
            ++Shown;
        return false;
    }
};

} // namespace

// Most checks run inside the callback given to RunFileSelector, while the dialog is open; what the
// selector hands back is compared after the call returns. A failed QCOMPARE in a callback leaves
// just the callback, not the test. init and cleanup give each test its own settings, tree and
// mount table.
class TestSelectorNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Home = std::make_unique<TSelectorSettingsHome>();
        Tree = std::make_unique<TFileTree>();
        // A parent stands before its child here, sub before sub/deep. These four folders are the
        // ones counted in searchListsTheWholeDrive.
        for (const char* folder : {"sounds", "sub", "sub/deep", "empty"})
            Tree->Folder(folder);
        // Three .txt files and three sound files, spread over different depths: the expected
        // search results below rest on these numbers.
        for (const char* file : {"ALARM.WAV", "notes.txt", "sounds/bell.wav", "sub/a.txt",
                                 "sub/deep/b.txt", "sub/deep/c.wav"})
            Tree->File(file);
        Root = Tree->RootPath();
        // The tree is a drive of its own, so a search of the whole drive stays inside it.
        QFile mounts(Tree->RootPath() + u"/../mountinfo-"_s + QFileInfo(Root).fileName());
        // The table lies beside the tree, not in it, so a search of the tree cannot list it. The
        // tree's own folder name in its name keeps two trees apart.
        QVERIFY(mounts.open(QIODevice::WriteOnly));
        // Two mounts in the form of Linux's mountinfo: the system root as 8:1 and, mounted under
        // it, the tree as 8:2. The differing device numbers make the tree a separate drive.
        mounts.write("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / " + Tree->Root() +
                     " rw - ext4 /dev/sda2 rw\n");
        mounts.close();
        MountInfo = mounts.fileName();
        // Taken before the change, so that cleanup can put the places back. The copy below alters
        // the mount table alone and leaves the other places as they were.
        SavedPlaces = DrivePlaces();
        TDrivePlaces places = SavedPlaces;
        places.MountInfo = MountInfo;
        SetDrivePlaces(places);
    }
    void cleanup() {
        // An answer still queued when a test fails would otherwise be given to a dialog of the
        // next test.
        TNextAnswer::Clear();
        SetDrivePlaces(SavedPlaces);
        // The mount table is outside the tree, so it is not removed along with it.
        QFile::remove(MountInfo);
    }

    void emptyArgumentsListTheCurrentFolder() {
        const QString saved = QDir::currentPath();
        QDir::setCurrent(Root + u"/sounds"_s);
        TSelectorCall call;
        RunFileSelector(call, [](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.FileList->FileMask(), u"*.*"_s);
            QCOMPARE(ui.FilterList->itemText(0), u"Default|*.*"_s);
            QVERIFY(IndexOf(*ui.FileList, u"bell.wav"_s) >= 0);
            dialog.reject();
        });
        // Put back before the comparisons: a failing one returns at once and would leave the later
        // tests in this folder.
        QDir::setCurrent(saved);
        // The dialog was rejected, yet the folder and the mask are handed back, with the values
        // that the empty arguments stood for.
        QCOMPARE(call.Directory, Root + u"/sounds"_s);
        QCOMPARE(call.Mask, u"*.*"_s);
    }

    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("name-joined") << u"ALARM.WAV"_s << u"ALARM.WAV"_s;
        // init makes no ALARM.WAV in sounds, so this row also shows that a typed file need not
        // exist to be returned.
        QTest::newRow("relative-joined") << u"sounds/ALARM.WAV"_s << u"sounds/ALARM.WAV"_s;
        QTest::newRow("absolute-as-typed") << u"/tmp/ALARM.WAV"_s << u"/tmp/ALARM.WAV"_s;
    }
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        TSelectorCall call{Root, u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.FName->setText(typed);
            ui.FName->setFocus();
            QTest::keyClick(ui.FName, Qt::Key_Return);
        });
        QVERIFY(call.Result);
        // A name without a leading slash is joined to the folder: sounds/ALARM.WAV gives
        // Root/sounds/ALARM.WAV. The row /tmp/ALARM.WAV is compared as typed.
        QCOMPARE(call.FileName, chosen.startsWith(u'/') ? chosen : Root + u'/' + chosen);
    }

    void followsTheList() {
        TSelectorCall call{Root, u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.LocationBox->text(), Root);
            Choose(*ui.FileList, u"notes.txt"_s);
            const QString path = Root + u"/notes.txt"_s;
            QCOMPARE(ui.FName->text(), path);
            // The cursor stands before the last character, not after it: for a path of 20
            // characters it is at 19.
            QCOMPARE(ui.FName->cursorPosition(), path.size() - 1);
            QVERIFY(!ui.FName->hasSelectedText());
            // A folder entry changes nothing else.
            Choose(*ui.FileList, u"sub"_s);
            QCOMPARE(ui.FName->text(), path);

            // Enter on a folder opens it, once.
            ui.FileList->setFocus();
            QTest::keyClick(ui.FileList, Qt::Key_Return);
            QCOMPARE(ui.FileList->Directory(), Root + u"/sub"_s);
            QCOMPARE(ui.LocationBox->text(), Root + u"/sub"_s);
            QVERIFY(dialog.isVisible());
            // The parent entry leads back, with the folder left current.
            Choose(*ui.FileList, u".."_s);
            DoubleClickCurrent(*ui.FileList);
            QCOMPARE(ui.FileList->Directory(), Root);
            // Going up selects the folder just left, so the same key would lead into it again.
            QCOMPARE(ui.FileList->ItemName(ui.FileList->ItemIndex()), u"sub"_s);
            // A file closes the dialog with its path.
            Choose(*ui.FileList, u"ALARM.WAV"_s);
            QTest::keyClick(ui.FileList, Qt::Key_Return);
        });
        QVERIFY(call.Result);
        QCOMPARE(call.FileName, Root + u"/ALARM.WAV"_s);
    }

    void nameThatIsNotUtf8() {
        // The byte E9 followed by a dot is not valid UTF-8, so an ordinary conversion to QString
        // would lose it.
        Tree->File("caf\xe9.wav");
        TSelectorCall call{Root, u"*.wav"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            const QString name = FileNameFromBytes("caf\xe9.wav");
            Choose(*ui.FileList, name);
            ui.OkButton->setFocus();
            ui.OkButton->click();
        });
        QVERIFY(call.Result);
        // Compared as bytes against the name on disk. Two strings could agree after both had lost
        // the odd byte; the bytes cannot.
        QCOMPARE(FileNameToBytes(call.FileName), Tree->Path("caf\xe9.wav"));
    }

    void typedLocations_data() {
        // %1 stands for the tree's root and is filled in by the test. Qt Test runs this function
        // before init has made the tree for a row, so Root cannot be used here.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("mask");
        QTest::newRow("folder-with-mask") << u"%1/sub/*.txt"_s << u"%1/sub"_s << u"*.txt"_s;
        QTest::newRow("mask-alone") << u"*.wav"_s << u"%1"_s << u"*.wav"_s;
        QTest::newRow("relative-folder") << u"sounds"_s << u"%1/sounds"_s << u"*.WAV"_s;
        // Splitting off the mask must leave "/" as the folder, not an empty string.
        QTest::newRow("root-with-mask") << u"/*.nothing"_s << u"/"_s << u"*.nothing"_s;
    }
    void typedLocations() {
        QFETCH(QString, typed);
        QFETCH(QString, directory);
        QFETCH(QString, mask);
        TSelectorCall call{Root, u"*.WAV"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.LocationBox->setFocus();
            ui.LocationBox->setText(QString(typed).replace(u"%1"_s, Root));
            // Enter in the box does not close the dialog. It moves the focus to the list, and
            // leaving the box applies the text, split into folder and mask.
            QTest::keyClick(ui.LocationBox, Qt::Key_Return);
            QCOMPARE(dialog.focusWidget(), ui.FileList);
            QCOMPARE(ui.FileList->Directory(), QString(directory).replace(u"%1"_s, Root));
            QCOMPARE(ui.FileList->FileMask(), mask);
            QCOMPARE(ui.FilterBox->text(), mask);
            QCOMPARE(ui.LocationBox->text(), QString(directory).replace(u"%1"_s, Root));
            dialog.reject();
        });
        QCOMPARE(call.Directory, QString(directory).replace(u"%1"_s, Root));
        QCOMPARE(call.Mask, mask);
    }

    void invalidLocation() {
        TSelectorCall call{Root, u"*.WAV"_s};
        TAlertSeen seen;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            const QString missing = Root + u"/missing/*.txt"_s;
            ui.LocationBox->setFocus();
            ui.LocationBox->setText(missing);
            // Queued first, because the alert comes up and is answered within the setFocus call
            // below.
            RecordAlert(seen);
            ui.FName->setFocus();
            QCOMPARE(seen.Caption, u"Invalid Location"_s);
            QCOMPARE(seen.Text, missing + u"\nis not a valid location! A location must\n"
                                          u"point to an existing directory."_s);
            QCOMPARE(dialog.focusWidget(), ui.LocationBox);
            // The typed text is rejected as a whole: the box returns to the old folder, and the
            // *.txt typed with the missing folder does not replace *.WAV.
            QCOMPARE(ui.LocationBox->text(), Root);
            QCOMPARE(ui.FileList->Directory(), Root);
            QCOMPARE(ui.FileList->FileMask(), u"*.WAV"_s);
            QVERIFY(IndexOf(*ui.FileList, u"ALARM.WAV"_s) >= 0);
            dialog.reject();
        });
    }

    void chosenLocations() {
        // An entry is name, folder and mask, parted by bars. The three cover an empty mask, a
        // folder that does not exist and a usable location.
        Home->Write("[File Manager]\nLocation0=Root Directory|/|\nLocation1=Gone|" + Root.toUtf8() +
                    "/gone|*.txt\nLocation2=Sub|" + Root.toUtf8() + "/sub|*.txt\n");
        TSelectorCall call{Root, u"*.WAV"_s};
        TAlertSeen seen;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(ui.LocationList->count(), 3);
            // No location is in view until one is picked.
            QCOMPARE(ui.LocationList->currentIndex(), -1);
            ui.LocationList->showPopup();
            ui.LocationList->hidePopup();
            Pick(*ui.LocationList, 2);
            QCOMPARE(ui.FileList->Directory(), Root + u"/sub"_s);
            QCOMPARE(ui.FileList->FileMask(), u"*.txt"_s);
            QCOMPARE(ui.FilterBox->text(), u"*.txt"_s);
            QCOMPARE(dialog.focusWidget(), ui.FileList);

            RecordAlert(seen);
            Pick(*ui.LocationList, 1);
            QCOMPARE(seen.Caption, u"Invalid Location"_s);
            QVERIFY(seen.Text.startsWith(Root + u"/gone\n"_s));
            QCOMPARE(ui.FileList->Directory(), Root + u"/sub"_s);

            // The root keeps the mask.
            Pick(*ui.LocationList, 0);
            // The mask seen here is the one left by the pick of Sub, since Location0 has nothing
            // after its last bar.
            QCOMPARE(ui.FileList->Directory(), u"/"_s);
            QCOMPARE(ui.FileList->FileMask(), u"*.txt"_s);
            // The entry in view, picked again after a typed location, applies again.
            ui.LocationBox->setFocus();
            ui.LocationBox->setText(Root);
            ui.FName->setFocus();
            QCOMPARE(ui.FileList->Directory(), Root);
            // Index 0 is current already, so no change of index takes place. The pick itself has
            // to apply the entry.
            Pick(*ui.LocationList, 0);
            QCOMPARE(ui.FileList->Directory(), u"/"_s);
            dialog.reject();
        });
    }

    void searchListsTheWholeDrive() {
        TSelectorCall call{Root + u"/sub/deep"_s, u"*.txt"_s};
        struct TReport {
            bool Folder;
            QString Path;
            QString Location;
            int Found;
        };
        std::vector<TReport> reports;
        TShowCounter counter;
        qApp->installEventFilter(&counter);
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            AfterSearchReports(
                *ui.FileList, &dialog, [&](const TSearchRec& rec, const QString& path) {
                    // The selector is disabled while the walk runs, so the user cannot start
                    // anything else in it.
                    QVERIFY(!dialog.isEnabled());
                    reports.push_back({bool(rec.Attr & faDirectory), path,
                                       TProgressView(*SearchProgressDialog).Location->Caption(),
                                       SearchProgressDialog->FoundTotal()});
                });
            // The click returns once the walk is over, so the results can be checked at once, with
            // the progress dialog gone. The search starts at the drive's root, not at sub/deep
            // where the selector was opened.
            QTest::mouseClick(ui.SearchAll, Qt::LeftButton);
            QCOMPARE(ui.FileList->SearchMode(), smSubDirectories);
            QCOMPARE(ui.FileList->Directory(), Root);
            QVERIFY(!SearchProgressDialog);
            QVERIFY(dialog.isEnabled());
            QCOMPARE(Files(*ui.FileList),
                     (QStringList{Root + u"/notes.txt"_s, Root + u"/sub/a.txt"_s,
                                  Root + u"/sub/deep/b.txt"_s}));
            // In a search the entries are named by full path. The chosen one must come back as it
            // is, not joined to the folder a second time.
            Choose(*ui.FileList, Root + u"/sub/a.txt"_s);
            DoubleClickCurrent(*ui.FileList);
        });
        qApp->removeEventFilter(&counter);
        QVERIFY(call.Result);
        QCOMPARE(call.FileName, Root + u"/sub/a.txt"_s);
        QCOMPARE(counter.Shown, 1);
        // Files count; a folder shows where the walk is.
        int files = 0;
        // The hook runs after the selector's own report, so a file is already in the total when
        // its report is recorded: the first file gives 1, the third 3. A folder leaves the total
        // alone.
        for (const TReport& report : reports) {
            if (report.Folder)
                QCOMPARE(report.Location, report.Path);
            else
                ++files;
            QCOMPARE(report.Found, files);
        }
        QCOMPARE(files, 3);
        // Three text files and the folders sounds, sub, sub/deep and empty. The root of the drive
        // is not reported.
        QCOMPARE(reports.size(), size_t(3 + 4));
    }

    void searchWithNothingToFind() {
        QTemporaryDir bare;
        QFile(bare.filePath(u"only.txt"_s)).open(QIODevice::WriteOnly);
        TDrivePlaces places = DrivePlaces();
        QFile mounts(MountInfo);
        QVERIFY(mounts.open(QIODevice::WriteOnly | QIODevice::Append));
        // A third mount makes the bare folder a drive of its own. Its one file does not match
        // *.wav and it has no folders, so nothing is reported and the progress dialog is not
        // shown.
        mounts.write("3 1 8:3 / " + QFile::encodeName(bare.path()) + " rw - ext4 /dev/sda3 rw\n");
        mounts.close();
        TShowCounter counter;
        qApp->installEventFilter(&counter);
        TSelectorCall call{bare.path(), u"*.wav"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.SearchAll->setChecked(true);
            QCOMPARE(ui.FileList->Directory(), bare.path());
            QCOMPARE(Files(*ui.FileList), QStringList());
            dialog.reject();
        });
        qApp->removeEventFilter(&counter);
        QCOMPARE(counter.Shown, 0);
    }

    void stopQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("files");
        QTest::newRow("no-goes-on") << mrNo << 3;
        // Yes is given after the first file's report; the next report, of a folder, ends the
        // walk, so the first file alone is listed.
        QTest::newRow("yes-ends-at-once") << mrYes << 1;
    }
    void stopQuestion() {
        QFETCH(int, answer);
        QFETCH(int, files);
        TSelectorCall call{Root, u"*.txt"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            int seen = 0;
            AfterSearchReports(*ui.FileList, &dialog, [&](const TSearchRec& rec, const QString&) {
                // A folder ends the test before the count goes up. The first file makes seen 1 and
                // passes; later files give 2 and more and return.
                if (rec.Attr & faDirectory || ++seen != 1)
                    return;
                // The answer must be waiting before the click, because the click asks the question
                // and returns after it is answered.
                TNextAnswer::Queue(answer);
                TProgressView(*SearchProgressDialog).CancelButton->click();
            });
            ui.SearchAll->setChecked(true);
            // No answer left over means that the question was really asked.
            QCOMPARE(TNextAnswer::Pending(), 0);
            QCOMPARE(Files(*ui.FileList).size(), files);
            QCOMPARE(ui.FileList->LastError(), answer == mrYes ? SearchStopped : 0);
            QVERIFY(dialog.isEnabled() && !SearchProgressDialog);

            // A stopped search of a typed location keeps that location, with no message.
            seen = 0;
            // The hook is still connected, and with the count back at zero it presses Cancel again
            // at the first file of this search.
            ui.LocationBox->setFocus();
            ui.LocationBox->setText(Root + u"/sub"_s);
            ui.FName->setFocus();
            QCOMPARE(ui.FileList->Directory(), Root + u"/sub"_s);
            QCOMPARE(TNextAnswer::Pending(), 0);
            dialog.reject();
        });
    }

    void filterAndClearingWhileSearching() {
        TSelectorCall call{Root, u"*.txt"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            ui.SearchAll->setChecked(true);
            QCOMPARE(Files(*ui.FileList).size(), 3);
            ui.FilterBox->setFocus();
            ui.FilterBox->setText(u"*.wav"_s);
            // Leaving the filter box applies the mask, and with the search still on, the whole
            // drive is walked again. ALARM.WAV is found by *.wav, so case does not matter.
            ui.FName->setFocus();
            QCOMPARE(Files(*ui.FileList),
                     (QStringList{Root + u"/ALARM.WAV"_s, Root + u"/sounds/bell.wav"_s,
                                  Root + u"/sub/deep/c.wav"_s}));
            ui.SearchAll->setChecked(false);
            QCOMPARE(ui.FileList->SearchMode(), smNormal);
            // Back to one folder: the sound files in sounds and sub/deep drop out, and the names
            // are without a path again.
            QCOMPARE(Files(*ui.FileList), QStringList{u"ALARM.WAV"_s});
            dialog.reject();
        });
    }

private:
    std::unique_ptr<TSelectorSettingsHome> Home;
    std::unique_ptr<TFileTree> Tree;
    QString Root;
    // Path of the mount table written by init, kept so that cleanup can delete it.
    QString MountInfo;
    TDrivePlaces SavedPlaces;
};

QTEST_MAIN(TestSelectorNavigation)
#include "tst_selectornavigation.moc"
