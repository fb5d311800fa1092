// Tests of the selectors' settings sections, built-in lists, entry formats and placement rules,
// without a window.
// SPDX-License-Identifier: MIT
#include "settings/SelectorSettings.h"

#include "platform/Utils.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Where the window stood before the settings were read.
constexpr QRect CurrentWindowPos(6, 9, 528, 402);


// A settings file holding text, for one test.
class TSettingsFixture {
public:
    // Writes the bytes unchanged, and the local QFile closes on return, so a reader opened
    // afterwards sees the whole text. A failed write ends the program, because a test that read a
    // missing or cut file would see defaults and could pass for the wrong reason.
    explicit TSettingsFixture(const QByteArray& text) {
        QFile file(FileName());
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the settings fixture");
    }
    // The name lies inside Dir, so it is good only as long as the fixture lives; keep the fixture
    // in scope until the last read.
    QString FileName() const { return Dir.filePath(u"PX.INI"_s); }
    // Reads the disk afresh at each call, so it shows what a writer has really stored. A file that
    // cannot be opened gives an empty array, which fails a comparison with expected text.
    QByteArray Text() const {
        QFile file(FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Removes the folder and the file in it when the fixture goes.
    QTemporaryDir Dir;
};

// Both ends are included: 0 to 1001 gives 1002 lines, from FileMask0=entry0 to
// FileMask1001=entry1001. The value repeats the key's number, so the last entry read tells where
// reading stopped.
QByteArray ManyEntries(const char* prefix, int first, int last) {
    QByteArray text = "[File Manager]\n";
    for (int n = first; n <= last; ++n)
        text += prefix + QByteArray::number(n) + "=entry" + QByteArray::number(n) + "\n";
    return text;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once for each
// row. A row streams its values in the order of the addColumn calls, and QFETCH finds them by
// column name, so the variable's name and type must match the column.
class TestSelectorSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void browserKeys_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QRect>("windowPos");
        QTest::addColumn<bool>("splitHorizontal");
        QTest::addColumn<int>("splitPos");
        QTest::newRow("missing-keys-keep-the-current-values")
            << QByteArray() << CurrentWindowPos << false << 250;
        // Left and top come from the file; the width 528 and height 402 come from
        // CurrentWindowPos.
        QTest::newRow("two-items-move-and-keep-the-size")
            << QByteArray("WindowPos=10,20\n") << QRect(10, 20, 528, 402) << false << 250;
        // An item that is present but no number counts as 0; it does not leave the old left edge
        // of 6.
        QTest::newRow("a-letter-is-zero")
            << QByteArray("WindowPos=a,20,300,200\n") << QRect(0, 20, 300, 200) << false << 250;
        // The word is compared with its case, so "horz" leaves the panes side by side. SplitPos=99
        // shows that the rest of the section is still read.
        QTest::newRow("only-exact-Horz-stacks")
            << QByteArray("SplitDir=horz\nSplitPos=99\n") << CurrentWindowPos << false << 99;
        QTest::newRow("Horz-stacks") << QByteArray("SplitDir=Horz\n") << CurrentWindowPos << true << 250;
    }
    void browserKeys() {
        QFETCH(QByteArray, text);
        QFETCH(QRect, windowPos);
        QFETCH(bool, splitHorizontal);
        QFETCH(int, splitPos);
        const TSettingsFixture fixture("[File Browser]\n" + text);
        TFileBrowserSettings settings;
        // Must be set before the read: ReadFileBrowser changes only the parts the file gives, and
        // the rows expect the others to be these.
        settings.WindowPos = CurrentWindowPos;
        ReadFileBrowser(TIniFile(fixture.FileName()), settings);
        QCOMPARE(settings.WindowPos, windowPos);
        QCOMPARE(settings.SplitHorizontal, splitHorizontal);
        QCOMPARE(settings.SplitPos, splitPos);
    }

    void browserRoundTripInOrder() {
        // A key the browser does not know, which has to keep its place and value when the settings
        // are written after it.
        const TSettingsFixture fixture("[File Browser]\nOther=kept\n");
        TFileBrowserSettings settings;
        settings.WindowPos = QRect(-20, 30, 600, 400);
        settings.DetailWidth = {30, 75, 70, 90, 45};
        settings.ShowFileDetails = true;
        settings.Preview = true;
        settings.SplitHorizontal = true;
        settings.SplitPos = 120;
        {
            // UpdateFile is what brings the changes to the disk, so it comes before the text is
            // compared. The block ends the writer's life, and the checks below depend on the file
            // alone.
            TIniFile file(fixture.FileName());
            WriteFileBrowser(file, settings);
            file.UpdateFile();
        }
        // Compares the whole text, so a change in the order of the keys fails too.
        // InvertFileList=0 appears although the test never sets it: values left at their defaults
        // are written as well.
        QCOMPARE(fixture.Text(),
                 QByteArray("[File Browser]\nOther=kept\nWindowPos=-20,30,600,400\n"
                            "ShowFileDetails=1\nInvertFileList=0\nPreview=1\nSplitDir=Horz\n"
                            "SplitPos=120\nDetailWidth=30,75,70,90,45\n"));
        // Starts from defaults, not from a copy, so that a match has to come from the file;
        // SplitPos, for one, would otherwise stay 250.
        TFileBrowserSettings read;
        ReadFileBrowser(TIniFile(fixture.FileName()), read);
        QCOMPARE(read.WindowPos, settings.WindowPos);
        QCOMPARE(read.DetailWidth, settings.DetailWidth);
        QVERIFY(read.ShowFileDetails && read.Preview && read.SplitHorizontal);
        QCOMPARE(read.SplitPos, 120);
    }

    void fileManagerKeys_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("textCase");
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QList<TColor>>("colors");
        QTest::addColumn<int>("size");
        // Text, background, selected text, selected background: the same order in which
        // fileManagerKeys gathers the colours for comparison.
        const QList<TColor> system{clWindowText, clWindow, clHighlightText, clHighlight};
        // With no FontStyle key the list font turns bold, although the test starts it at style 0.
        // The size 9 comes from the height of -12 pixels: 12 * 72 / 96 = 9 points.
        QTest::newRow("defaults") << QByteArray() << 1 << unsigned(fsBold) << system << 9;
        // A text case outside 0 to 1 goes to the nearer end: 5 becomes 1, and -3 in the next row
        // becomes 0.
        QTest::newRow("text-case-5-is-upper")
            << QByteArray("TextCase=5\n") << 1 << unsigned(fsBold) << system << 9;
        QTest::newRow("text-case-minus-3-is-lower")
            << QByteArray("TextCase=-3\n") << 0 << unsigned(fsBold) << system << 9;
        QTest::newRow("style-3-bold-italic")
            << QByteArray("FontStyle=3\n") << 1 << unsigned(fsBold | fsItalic) << system << 9;
        // A present key replaces the bold default even when none of its bits is usable: 8 gives a
        // regular font.
        QTest::newRow("style-8-plain") << QByteArray("FontStyle=8\n") << 1 << 0u << system << 9;
        // Each key holds a text and a background colour. Giving just the first leaves the second
        // at its system colour, so 255 stands on clWindow and 65280 on clHighlight.
        QTest::newRow("colours-item-by-item")
            << QByteArray("NormalText=255\nSelectedText=65280\n") << 1 << unsigned(fsBold)
            << QList<TColor>{255, clWindow, 65280, clHighlight} << 9;
        // Text in the colour of its background could not be read. One such pair resets both:
        // SelectedText=1,2 is readable by itself, yet all four system colours are expected.
        QTest::newRow("text-like-its-background-falls-back")
            << QByteArray("NormalText=16777215,16777215\nSelectedText=1,2\n") << 1
            << unsigned(fsBold) << system << 9;
        // The background is missing here, so the text colour is judged against the default
        // clWindow.
        QTest::newRow("scroll-bar-text-on-window-falls-back")
            << QByteArray("NormalText=-1\n") << 1 << unsigned(fsBold) << system << 9;
        // Points are turned into a pixel height, and 2147483647 * 96 does not fit an int, so the
        // size has to be limited before it is converted.
        QTest::newRow("size-beyond-int-clamped") << QByteArray("FontSize=2147483647\n") << 1
                                                 << unsigned(fsBold) << system << MaxListFontSize;
        QTest::newRow("size-negative-clamped")
            << QByteArray("FontSize=-40\n") << 1 << unsigned(fsBold) << system << MinListFontSize;
    }
    void fileManagerKeys() {
        QFETCH(QByteArray, text);
        QFETCH(int, textCase);
        QFETCH(unsigned, style);
        QFETCH(QList<TColor>, colors);
        QFETCH(int, size);
        const TSettingsFixture fixture("[File Manager]\n" + text);
        TFileManagerSettings settings;
        // Arial must come through unchanged, as no row gives a font name. Style 0 differs from the
        // bold default, which shows that a missing FontStyle is set and not merely left alone.
        settings.Font = TFont{u"Arial"_s, -12, 0, clWindowText};
        ReadFileManager(TIniFile(fixture.FileName()), settings);
        QCOMPARE(settings.TextCase, textCase);
        QCOMPARE(settings.Font.Style, style);
        QCOMPARE(settings.Font.Name, u"Arial"_s);
        QCOMPARE(settings.Font.Size(), size);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<TColor>{settings.Font.Color, settings.ListColor, settings.HighlightFG,
                                settings.HighlightBG}),
                 colors);
    }

    void savedEntries_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << QByteArray("[File Manager]\n") << 0;
        QTest::newRow("first-only")
            << QByteArray("[File Manager]\nFileMask0=Pictures|*.BMP\n") << 1;
        // Numbers are tried upwards from 0, and the first missing one ends the reading; FileMask1
        // is absent, so FileMask2 is not reached.
        QTest::newRow("a-gap-ends-the-list")
            << QByteArray("[File Manager]\nFileMask0=a|*.A\nFileMask2=c|*.C\n") << 1;
        QTest::newRow("an-empty-value-ends-the-list")
            << QByteArray("[File Manager]\nFileMask0=a|*.A\nFileMask1=\nFileMask2=c|*.C\n") << 1;
        // The file holds 1002 entries, of which numbers 0 to 1000 are taken, 1001 in all.
        QTest::newRow("up-to-1000-not-1001") << ManyEntries("FileMask", 0, 1001) << 1001;
    }
    void savedEntries() {
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        const TSettingsFixture fixture(text);
        const QStringList entries =
            ReadSavedEntries(TIniFile(fixture.FileName()), u"File Manager"_s, u"FileMask"_s);
        QCOMPARE(entries.size(), count);
        // Numbering starts at 0, so a list of 1001 entries has to end with entry1000; a correct
        // count with another last entry would mean that the wrong ones were taken.
        if (count == MaxSavedEntries)
            QCOMPARE(entries.last(), u"entry1000"_s);
    }

    void fileViewerKeys() {
        const TSettingsFixture fixture(
            "[File Viewer]\nFontStyle=3\nNormalText=1,16777215\nTabSize=0\n");
        TFileViewerSettings settings;
        settings.Font = TFont{u"Monospace"_s, -13, fsBold, clWindowText};
        ReadFileViewer(TIniFile(fixture.FileName()), settings);
        QCOMPARE(settings.Font.Name, u"Monospace"_s);
        QCOMPARE(settings.Font.Style, unsigned(fsBold | fsItalic));
        QCOMPARE(settings.Font.Color, 1);
        QCOMPARE(settings.Color, 16777215);
        // The file has no key for this, so it is the default that is checked. The tab size of 0
        // below is, in contrast, taken from the file and not replaced by the default 8.
        QVERIFY(settings.ExpandTabs);
        QCOMPARE(settings.TabSize, 0);

        const TSettingsFixture empty("");
        TFileViewerSettings defaults;
        // Bold beforehand, because a missing FontStyle means regular in the viewer, unlike the
        // file manager's list, where it means bold.
        defaults.Font.Style = fsBold;
        ReadFileViewer(TIniFile(empty.FileName()), defaults);
        QCOMPARE(defaults.Font.Style, 0u);
        QCOMPARE(defaults.TabSize, 8);

        // Garbage is brought back to what the viewer can show.
        const TSettingsFixture garbage(
            "[File Viewer]\nFontSize=99999\nNormalText=5,5\nTabSize=100000\n");
        TFileViewerSettings clamped;
        ReadFileViewer(TIniFile(garbage.FileName()), clamped);
        // Sizes that are too large go to the limit, not to the default, while the colour pair 5,5,
        // text on its own colour, goes back to the system colours.
        QCOMPARE(clamped.Font.Size(), MaxListFontSize);
        QCOMPARE((QList<TColor>{clamped.Font.Color, clamped.Color}),
                 (QList<TColor>{clWindowText, clWindow}));
        QCOMPARE(clamped.TabSize, MaxTabSize);
    }

    // The nearest folder that can be entered, walking up; then home.
    void enterableFolder() {
        QTemporaryDir root;
        const QString path = root.path();
        QVERIFY(QDir().mkpath(path + u"/open/locked/inner"_s));
        // Without the execute bit a folder exists but cannot be entered, not even by its owner. It
        // is locked after mkpath, which could not have made "inner" otherwise.
        QCOMPARE(chmod(QFile::encodeName(path + u"/open/locked"_s).constData(), 0600), 0);
        // QTemporaryDir gives access to its owner alone; other users must be able to pass through
        // it for the checks under another user id.
        QCOMPARE(chmod(QFile::encodeName(path).constData(), 0755), 0);
        QString tooLong = path;
        // Past PATH_MAX the system refuses the name itself, not just the folder. Dropping "/deep"
        // parts one by one must still lead back to the existing root of the test.
        while (tooLong.size() <= PATH_MAX)
            tooLong += u"/deep"_s;
        const QList<QPair<QString, QString>> cases{
            {path + u"/open"_s, path + u"/open"_s},
            {path + u"/open/"_s, path + u"/open"_s},
            {path + u"/open/locked"_s, path + u"/open"_s},
            {path + u"/open/locked/inner"_s, path + u"/open"_s},
            {path + u"/open/missing/deeper"_s, path + u"/open"_s},
            {tooLong, path},
        };
        // Root enters every folder: the checks run as an unprivileged user would.
        const bool asRoot = geteuid() == 0;
        // Changes the user id for file access alone and in this thread alone; the effective id
        // stays 0, which is what lets the id be put back afterwards.
        if (asRoot)
            setfsuid(65534);
        // Results are gathered first and compared later: QCOMPARE returns from the test at a
        // mismatch, which would skip the way back to the root id.
        QStringList found;
        for (const auto& [wanted, expected] : cases)
            found.append(EnterableFolder(wanted));
        if (asRoot)
            setfsuid(0);
        for (qsizetype i = 0; i < cases.size(); ++i)
            QCOMPARE(found[i], cases[i].second);
        // There is no folder to walk up from, so a relative or empty name leads straight home.
        QCOMPARE(EnterableFolder(u"relative/name"_s), QDir::homePath());
        QCOMPARE(EnterableFolder(QString()), QDir::homePath());
        // Lets QTemporaryDir empty and remove the folder at the end of the test.
        chmod(QFile::encodeName(path + u"/open/locked"_s).constData(), 0700);
    }

    void builtInLists() {
        QCOMPARE(BuiltInFilters(),
                 (QStringList{u"All Files|*.*"_s, u"Programs|*.EXE *.COM *.BAT *.PIF"_s,
                              u"Documents|*.DOC *.TXT *.WRI"_s, u"INI Files|*.INI"_s}));
        // The desktop's folders come from user-dirs.dirs, which may name one not made yet.
        const QTemporaryDir config;
        // The environment belongs to the whole process, so the old value is kept here and put back
        // at the end.
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString pictures = config.filePath(u"Bilder"_s);
        QFile dirs(config.filePath(u"user-dirs.dirs"_s));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"" + QFile::encodeName(pictures) + "\"\n");
        // Closing flushes the text, so that the lookups below find the whole line.
        dirs.close();

        // "Bilder" is named in the file but not made yet, so the home folder stands in for it.
        QCOMPARE(UserPicturesFolder(), QDir::homePath());
        QStringList locations = BuiltInLocations();
        QCOMPARE(locations.first(), u"Root Directory|/|"_s);
        for (const QString& location : locations) {
            const TLocationEntry entry = ParseLocation(location);
            QVERIFY2(!entry.Caption.isEmpty() && QFileInfo(entry.Directory).isDir(),
                     qPrintable(location));
            // Neither folder exists at this point, and an entry that leads nowhere must be left
            // out of the list.
            QVERIFY(entry.Caption != u"Pictures"_s && entry.Caption != u"Settings Files"_s);
        }

        // The same calls are repeated once the folders exist; a result remembered from the first
        // round would fail here.
        QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(GetSettingsDir()));
        QCOMPARE(UserPicturesFolder(), pictures);
        locations = BuiltInLocations();
        QVERIFY(locations.contains(u"Pictures|"_s + pictures + u'|'));
        QVERIFY(locations.contains(u"Settings Files|"_s + GetSettingsDir() + u"|*.INI"_s));
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    void entryFormats_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("location");
        QTest::addColumn<QStringList>("filter");
        // A location is split at the first two bars, a filter at the first alone, so the filter's
        // masks keep the second bar: "/etc|*.conf *.ini".
        QTest::newRow("three-parts")
            << u"Etc|/etc|*.conf *.ini"_s << QStringList{u"Etc"_s, u"/etc"_s, u"*.conf *.ini"_s}
            << QStringList{u"Etc"_s, u"/etc|*.conf *.ini"_s};
        QTest::newRow("one-bar") << u"Etc|/etc"_s << QStringList{u"Etc"_s, u"/etc"_s, QString()}
                                 << QStringList{u"Etc"_s, u"/etc"_s};
        // Without a bar there is no caption, and the whole text becomes the directory of a
        // location or the masks of a filter.
        QTest::newRow("no-bar") << u"*.WAV"_s << QStringList{QString(), u"*.WAV"_s, QString()}
                                << QStringList{QString(), u"*.WAV"_s};
    }
    void entryFormats() {
        QFETCH(QString, entry);
        QFETCH(QStringList, location);
        QFETCH(QStringList, filter);
        const TLocationEntry parsedLocation = ParseLocation(entry);
        QCOMPARE(
            (QStringList{parsedLocation.Caption, parsedLocation.Directory, parsedLocation.Masks}),
            location);
        const TFilterEntry parsedFilter = ParseFilter(entry);
        QCOMPARE((QStringList{parsedFilter.Caption, parsedFilter.Masks}), filter);
    }

    void typedLocations_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("masks");
        QTest::newRow("folder-and-mask") << u"/etc/*.conf"_s << u"/etc"_s << u"*.conf"_s;
        // The root keeps its slash; cutting the text before the last slash would leave an empty
        // directory, which means something else, as the row for a mask alone shows.
        QTest::newRow("root-and-mask") << u"/*.BAT"_s << u"/"_s << u"*.BAT"_s;
        QTest::newRow("question-mark") << u"/usr/lib/?.so"_s << u"/usr/lib"_s << u"?.so"_s;
        QTest::newRow("mask-alone-keeps-the-folder") << u"*.txt"_s << QString() << u"*.txt"_s;
        QTest::newRow("relative-with-mask") << u"sub/*.txt"_s << u"/home/u/sub"_s << u"*.txt"_s;
        QTest::newRow("folder-alone") << u"/usr/share"_s << u"/usr/share"_s << QString();
        // The typed text is joined to the current folder as it stands; ".." is not resolved.
        QTest::newRow("relative-folder") << u"../x"_s << u"/home/u/../x"_s << QString();
    }
    void typedLocations() {
        QFETCH(QString, typed);
        QFETCH(QString, directory);
        QFETCH(QString, masks);
        const TLocationEntry location = ParseTypedLocation(typed, u"/home/u"_s);
        QCOMPARE(location.Directory, directory);
        QCOMPARE(location.Masks, masks);
    }

    void chosenFileName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("name-alone-joined") << u"ALARM.WAV"_s << u"/srv/a/ALARM.WAV"_s;
        QTest::newRow("relative-joined") << u"sounds/ALARM.WAV"_s << u"/srv/a/sounds/ALARM.WAV"_s;
        QTest::newRow("absolute-as-typed") << u"/tmp/ALARM.WAV"_s << u"/tmp/ALARM.WAV"_s;
        QTest::newRow("colon-is-ordinary") << u"D:ALARM.WAV"_s << u"/srv/a/D:ALARM.WAV"_s;
        // Joining an empty name would give the folder itself, which would look like a choice.
        QTest::newRow("empty-stays-empty") << QString() << QString();
    }
    void chosenFileName() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QCOMPARE(ChosenFileName(typed, u"/srv/a"_s), chosen);
    }

    void splitPosition() {
        // The arguments are the position, the whole extent and the splitter's thickness. The
        // largest position is 520 - 4 = 516, and negative ones become 0. For an extent of 2 that
        // limit would be -2, so 0 has to win over it.
        QCOMPARE(ClampSplitPos(250, 520, 4), 250);
        QCOMPARE(ClampSplitPos(5000, 520, 4), 516);
        QCOMPARE(ClampSplitPos(-7, 520, 4), 0);
        QCOMPARE(ClampSplitPos(10, 2, 4), 0);
    }

    void fitOnScreen_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        // Must equal the minimum that fitOnScreen passes below.
        const QSize minimum(526, 300);
        QTest::newRow("inside-unchanged") << QRect(10, 20, 600, 400) << QRect(10, 20, 600, 400);
        QTest::newRow("off-to-the-right")
            << QRect(5000, 20, 600, 400) << QRect(1920 - 600, 20, 600, 400);
        QTest::newRow("above-and-left") << QRect(-300, -50, 600, 400) << QRect(0, 0, 600, 400);
        QTest::newRow("too-small-grows") << QRect(10, 20, 20, 10) << QRect(QPoint(10, 20), minimum);
        QTest::newRow("larger-than-the-screen")
            << QRect(0, 0, 5000, 3000) << QRect(0, 0, 1920, 1080);
        // The frame spans 1900 to 2500: 20 columns lie on the first screen and 580 on the second.
        // The second one is chosen, and the frame moves right by 20 to its edge at 1920.
        QTest::newRow("mostly-on-the-second")
            << QRect(1900, 100, 600, 400) << QRect(1920, 100, 600, 400);
    }
    void fitOnScreen() {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(FitOnScreen(frame, screens, QSize(526, 300)), fitted);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSelectorSettings)
#include "tst_selectorsettings.moc"
