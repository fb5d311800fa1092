// Tests of the file selector: the text preview with the "File Viewer" settings, the files it will
// not read, and the optional name with the new-file entry and a typed name following the folder.
// SPDX-License-Identifier: MIT
#include "support/FileTree.h"
#include "support/SelectorFixture.h"
#include "support/Unprivileged.h"

#include "messages/Errors.h"
#include "platform/Sound.h"
#include "platform/Utils.h"
#include "widgets/FileViewer.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Each comparison adds 0 or 1. A count rather than a yes or no lets a test insist on exactly one
// entry of a kind.
int KindCount(const TFileList& list, int kind) {
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        count += list.ItemKind(i) == kind;
    return count;
}

// Truncating keeps the tail of a longer old text from surviving. The file is closed on return, so
// its bytes are written out before the selector reads it. A failure ends the whole run, because a
// check in a helper could not stop the test that called it.
void Rewrite(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// A test queues a function as the answer, and SelectFile then shows the dialog and lets that
// function drive it until it closes. Results are therefore checked in two places: the state of the
// widgets inside the function, the returned values after the call. A failed check inside returns
// from that function alone and not from the test.
class TestFileSelector : public QObject {
    Q_OBJECT

    std::unique_ptr<TSelectorSettingsHome> Home;
    // Held by pointer so that init can build a new tree for every test and row; files rewritten or
    // locked by one test never reach the next.
    std::unique_ptr<TFileTree> Tree;
    QString Root;
    // Collects the texts that the error sink receives, so a test can check that a message came
    // once, or not at all.
    QStringList Errors;
    TSoundRecorder Recorder;

    QString Path(const QString& name) const { return Root + u'/' + name; }

private Q_SLOTS:
    // Runs before every test and every data row. The settings home comes first because its
    // constructor redirects XDG_CONFIG_HOME, and the selector must find these settings and not
    // those of the user.
    void init() {
        Home = std::make_unique<TSelectorSettingsHome>();
        Home->Write("[File Browser]\nPreview=1\n[File Manager]\nShowSystemFiles=1\n");
        Tree = std::make_unique<TFileTree>();
        Root = Tree->RootPath();
        Tree->Folder("sub");
        // The tab at the start of the second line is there for textPreview, which expects it as
        // eight blanks.
        Rewrite(Path(u"notes.txt"_s), "first line\n\tsecond\n");
        Rewrite(Path(u"other.txt"_s), "other\n");
        Errors.clear();
        // The sink captures this object and keeps the text alone, without the title. Messages end
        // up in the list instead of in a box that would wait for an answer.
        SetErrorMessageSink([this](const QString&, const QString& text) { Errors << text; });
        SetSoundService(&Recorder);
    }
    // Runs after a failed test too. An answer left in the queue would otherwise act on the first
    // dialog of the next test, and the sink and the sound service would keep pointing into this
    // object.
    void cleanup() {
        TNextAnswer::Clear();
        SetErrorMessageSink({});
        SetSoundService(nullptr);
        Recorder.Calls.clear();
        Tree.reset();
        Home.reset();
    }

    // The file shown is read from disk once: made current again it is not reopened, so the
    // text changed on disk meanwhile does not show until another file was current.
    void textPreview() {
        TSelectorCall call{Root, u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            TOvcFileViewer& viewer = *ui.FileViewer;
            Choose(*ui.FileList, u"notes.txt"_s);
            QVERIFY(viewer.IsOpen());
            QCOMPARE(viewer.FileName, Path(u"notes.txt"_s));
            // With a tab size of 8, a tab in the first column is replaced by eight blanks.
            QCOMPARE(viewer.ShownLines(), (QStringList{u"first line"_s, u"        second"_s}));
            Rewrite(Path(u"notes.txt"_s), "changed\n");
            // Stands for the same file being made current again: the list reports a change
            // although no other entry was chosen.
            ui.FileList->Change();
            QCOMPARE(viewer.ShownLines().value(0), u"first line"_s);
            Choose(*ui.FileList, u"other.txt"_s);
            QCOMPARE(viewer.ShownLines(), QStringList{u"other"_s});
            Choose(*ui.FileList, u"notes.txt"_s);
            QCOMPARE(viewer.ShownLines(), QStringList{u"changed"_s});
            // Switching the preview off closes the file, and switching it on opens the current one
            // again without a new choice in the list.
            ui.Preview->setChecked(false);
            QVERIFY(!viewer.IsOpen());
            ui.Preview->setChecked(true);
            QVERIFY(viewer.IsOpen());
            dialog.reject();
        });
        QCOMPARE(Errors, QStringList());
    }

    // A FIFO is never opened, so nothing waits for a writer: the preview is empty and the list
    // goes on answering. A file that is refused is reported once; the list goes on as well.
    void filesThatAreNotShown() {
        Tree->Fifo("pipe");
        // The text is written before the mode becomes 0, since an ordinary user could not open the
        // file for writing afterwards.
        Rewrite(Path(u"locked.txt"_s), "secret\n");
        QCOMPARE(chmod(QFile::encodeName(Path(u"locked.txt"_s)).constData(), 0), 0);
        TSelectorCall call{Root, u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            TOvcFileViewer& viewer = *ui.FileViewer;
            Choose(*ui.FileList, u"pipe"_s);
            // The name is taken over even though the file is not previewed, so an entry without a
            // preview can still be selected.
            QCOMPARE(ui.FName->text(), Path(u"pipe"_s));
            QVERIFY(!viewer.IsOpen());
            QVERIFY(viewer.ShownLines().isEmpty());
            // What a screen reader hears of the preview.
            QCOMPARE(viewer.accessibleName(), u"No preview"_s);
            Choose(*ui.FileList, u"other.txt"_s);
            QCOMPARE(viewer.ShownLines(), QStringList{u"other"_s});
            QCOMPARE(viewer.accessibleName(), u"Preview of other.txt"_s);
            {
                // Mode 0 does not keep root from reading, so the choice is made while this object
                // lives. The block ends right after it, and the later checks run with the usual
                // rights.
                const TUnprivileged nobody(Root);
                QVERIFY(nobody.Works());
                Choose(*ui.FileList, u"locked.txt"_s);
            }
            QCOMPARE(Errors, QStringList{DosErrorText(5)});
            QVERIFY(!viewer.IsOpen());
            QCOMPARE(viewer.accessibleName(), u"No preview"_s);
            QVERIFY(dialog.isVisible());
            Choose(*ui.FileList, u"notes.txt"_s);
            QCOMPARE(viewer.ShownLines().value(0), u"first line"_s);
            dialog.reject();
        });
        // Going on to another file and closing the dialog must not repeat the message.
        QCOMPARE(Errors.size(), 1);
    }

    // The ban of the caller outweighs Preview=1 in the settings. Choosing a file still fills in
    // the name, but no file is opened and the panel is hidden.
    void noPreviewAllowed() {
        TSelectorCall call{Root, u"*.*"_s};
        call.AllowPreview = false;
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            Choose(*ui.FileList, u"notes.txt"_s);
            QCOMPARE(ui.FName->text(), Path(u"notes.txt"_s));
            QVERIFY(!ui.FileViewer->IsOpen());
            QVERIFY(ui.ViewerPanel->isHidden());
            dialog.reject();
        });
        // The ban holds for this one call and must not be saved as if the user had switched the
        // preview off.
        QVERIFY(Home->Read().contains("Preview=1\n"));
    }

    void viewerSettings_data() {
        // The standard font is asked for at run time, because its name depends on the fonts of the
        // machine.
        const TFont standard = TOvcFileViewer::DefaultFixedFont();
        const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("tabSize");
        QTest::addColumn<bool>("expandTabs");
        QTest::newRow("defaults") << QByteArray() << standard.Name << 10 << 0 << 8 << true;
        // The number is a set of bits. 3 gives bold and italic and 7 adds underline, while 8 has
        // none of these three bits and gives plain text.
        QTest::newRow("style-3-bold-italic") << QByteArray("FontStyle=3\n") << standard.Name << 10
                                             << int(fsBold | fsItalic) << 8 << true;
        QTest::newRow("style-8-plain")
            << QByteArray("FontStyle=8\n") << standard.Name << 10 << 0 << 8 << true;
        QTest::newRow("style-7-all-three") << QByteArray("FontStyle=7\n") << standard.Name << 10
                                           << int(fsBold | fsItalic | fsUnderline) << 8 << true;
        // A tab of width 0 is not accepted, and the default of 8 stays.
        QTest::newRow("tab-size-0-keeps-8")
            << QByteArray("TabSize=0\n") << standard.Name << 10 << 0 << 8 << true;
        QTest::newRow("tab-size-3")
            << QByteArray("TabSize=3\nExpandTabs=0\n") << standard.Name << 10 << 0 << 3 << false;
        // The keys are judged one by one: the font name is refused, yet the size of 14 beside it
        // is still taken.
        QTest::newRow("proportional-name-ignored")
            << QByteArray("FontName=Liberation Sans\nFontSize=14\n") << standard.Name << 14 << 0
            << 8 << true;
        // The name is matched without regard to case and kept as it was written, so the expected
        // name is in capitals too.
        QTest::newRow("fixed-name-taken") << ("FontName=" + fixed.toUpper().toUtf8() + "\n")
                                          << fixed.toUpper() << 10 << 0 << 8 << true;
    }
    void viewerSettings() {
        QFETCH(QByteArray, section);
        QFETCH(QString, fontName);
        QFETCH(int, fontSize);
        QFETCH(int, style);
        QFETCH(int, tabSize);
        QFETCH(bool, expandTabs);
        // Replaces the settings that init wrote. This has to happen before the selector opens, as
        // the viewer is checked right after it appears.
        Home->Write("[File Browser]\nPreview=1\n[File Viewer]\n" + section);
        TSelectorCall call{Root, u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            const TOvcFileViewer& viewer = *ui.FileViewer;
            QCOMPARE(viewer.FixedFont().Name, fontName);
            QCOMPARE(viewer.FixedFont().Size(), fontSize);
            QCOMPARE(int(viewer.FixedFont().Style), style);
            QCOMPARE(viewer.TabSize(), tabSize);
            QCOMPARE(viewer.ExpandTabs(), expandTabs);
            dialog.reject();
        });
        QVERIFY(!Home->Read().contains("[File Viewer]\n\n"));
    }

    // The margin and a selection take the colours of the text, so a selection does not show.
    void viewerColours() {
        // The first number of NormalText colours the letters and the second the background, so 255
        // is expected wherever text is drawn and 65280 behind it.
        Home->Write("[File Browser]\nPreview=1\n[File Viewer]\nNormalText=255,65280\n"
                    "FontSize=100000\n");
        TSelectorCall call{Root, u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            const TOvcFileViewer& viewer = *ui.FileViewer;
            QCOMPARE(viewer.FixedFont().Color, TColor(255));
            QCOMPARE(viewer.Color(), TColor(65280));
            QCOMPARE(viewer.MarginColor(), TColor(65280));
            QCOMPARE(viewer.HighlightColors().UseDefault, false);
            QCOMPARE(viewer.HighlightColors().BackColor, TColor(65280));
            QCOMPARE(viewer.HighlightColors().TextColor, TColor(255));
            // A damaged size gives large letters, not glyphs of megabytes.
            QCOMPARE(viewer.FixedFont().Size(), MaxListFontSize);
            dialog.reject();
        });
    }

    // Three ways to finish without a name, which must all end with the same result.
    void optionalName_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("ok-elsewhere-with-empty-name") << u"ok"_s;
        QTest::newRow("double-click-on-new-file-entry") << u"double-click"_s;
        QTest::newRow("enter-on-new-file-entry") << u"enter"_s;
    }
    void optionalName() {
        QFETCH(QString, how);
        // The old name is not empty, so the empty name at the end proves that the call replaced
        // it.
        TSelectorCall call{Root, u"*.*"_s, u"/old/name.txt"_s};
        RunFileSelector(
            call,
            [&](TFileSelectorDialog& dialog) {
                const TFileSelectorView ui(dialog);
                TFileList& list = *ui.FileList;
                QCOMPARE(KindCount(list, 1), 1);
                // Puts a name into the field first, so each of the three ways has to get rid of
                // it.
                Choose(list, u"notes.txt"_s);
                // The entry is searched for by its kind, and its name is then read from the list,
                // so the test does not depend on the wording shown. -1 would mean that there is
                // none.
                const int newFile = [&] {
                    for (int i = 0; i < list.Count(); ++i)
                        if (list.ItemKind(i) == ekNewFile)
                            return i;
                    return -1;
                }();
                if (how == u"ok"_s) {
                    ui.FName->clear();
                    // click() does not move the focus as a press of the mouse would, so the button
                    // gets it beforehand and the name field loses it.
                    ui.OkButton->setFocus();
                    ui.OkButton->click();
                } else {
                    Choose(list, list.ItemName(newFile));
                    if (how == u"enter"_s) {
                        list.setFocus();
                        QTest::keyClick(&list, Qt::Key_Return);
                    } else {
                        DoubleClickCurrent(*ui.FileList);
                    }
                }
            },
            false);
        // An empty name is a valid choice here: the call succeeds and no warning sound is played.
        QVERIFY(call.Result);
        QCOMPARE(call.FileName, QString());
        QCOMPARE(Recorder.Calls, QStringList());
    }

    // With a name required there is no new-file entry, and an empty name is no choice.
    void nameRequired() {
        TSelectorCall call{Root, u"*.*"_s, u"kept"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            QCOMPARE(KindCount(*ui.FileList, 1), 0);
            ui.FName->clear();
            ui.OkButton->setFocus();
            ui.OkButton->click();
            // OK with an empty field plays the warning once and leaves the dialog open for another
            // try.
            QCOMPARE(Recorder.Calls, QStringList{u"exclamation"_s});
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        QVERIFY(!call.Result);
        // After a cancelled dialog the name passed in by the caller is unchanged.
        QCOMPARE(call.FileName, u"kept"_s);
    }

    // The last column is in short form: a leading slash means an absolute path, "../" the parent
    // of the test folder, and anything else a path below the test folder.
    void typedNameFollowsTheFolder_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("into-a-folder") << u"SOUND.WAV"_s << u"sub"_s << u"sub/SOUND.WAV"_s;
        // Only the last part of the typed text moves along. The folder typed before it is replaced
        // by the one that was entered.
        QTest::newRow("name-with-folder-part")
            << u"other/SOUND.WAV"_s << u"sub"_s << u"sub/SOUND.WAV"_s;
        QTest::newRow("to-the-parent") << u"SOUND.WAV"_s << u".."_s << u"../SOUND.WAV"_s;
        QTest::newRow("to-the-root") << u"SOUND.WAV"_s << u"/"_s << u"/SOUND.WAV"_s;
        QTest::newRow("empty-stays-empty") << QString() << u"sub"_s << QString();
    }
    void typedNameFollowsTheFolder() {
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        const QString parent = QFileInfo(Root).path();
        // Turns the short form into a full path. The empty case has to come first, since Path
        // would make the folder and a slash of it. For "../SOUND.WAV", mid(3) drops the "../" and
        // the rest is joined to the parent.
        const QString wanted = expected.isEmpty()              ? QString()
                               : expected.startsWith(u'/')     ? expected
                               : expected.startsWith(u"../"_s) ? JoinPath(parent, expected.mid(3))
                                                               : Path(expected);
        TSelectorCall call{Root, u"*.*"_s};
        RunFileSelector(call, [&](TFileSelectorDialog& dialog) {
            const TFileSelectorView ui(dialog);
            // The name is typed before the folder is chosen, so it must survive both the choice of
            // the entry and the double click that enters it.
            ui.FName->setText(typed);
            Choose(*ui.FileList, entry);
            DoubleClickCurrent(*ui.FileList);
            QCOMPARE(ui.FName->text(), wanted);
            dialog.reject();
        });
    }

    // Only the file selector carries a typed name along.
    void imageSelectorKeepsTheTypedName() {
        TSelectorCall call{Root, u"*.*"_s};
        RunImageSelector(call, [&](TImageSelectorDialog& dialog) {
            const TImageSelectorView ui(dialog);
            ui.FName->setText(u"SOUND.WAV"_s);
            Choose(*ui.FileList, u"sub"_s);
            DoubleClickCurrent(*ui.FileList);
            // Shows that the folder was really entered; without this, the unchanged name below
            // could also come from a double click that did nothing.
            QCOMPARE(ui.FileList->Directory(), Path(u"sub"_s));
            QCOMPARE(ui.FName->text(), u"SOUND.WAV"_s);
            dialog.reject();
        });
    }
};

// Creates a QApplication, since these tests show real dialogs with widgets.
QTEST_MAIN(TestFileSelector)
#include "tst_filesel.moc"
