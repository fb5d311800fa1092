// The selectors' sections of the settings file as plain values, the built-in lists and the
// placement rules.
// SPDX-License-Identifier: MIT
#include "settings/SelectorSettings.h"

#include "platform/Attributes.h"
#include "platform/FileNames.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// These strings are the section names looked up in the settings file, so changing one leaves
// values saved under the old name unread. FileManager is also the section that ReadFileManager
// searches for the numbered filters and locations.
const QString FileBrowser = u"File Browser"_s;
const QString FileManager = u"File Manager"_s;
const QString FileViewer = u"File Viewer"_s;

using TBrowserKey = TSettingsKey<TFileBrowserSettings>;

void ReadBrowserPos(const TIniFile& file, const QString& section, const QString& key,
                    TFileBrowserSettings& settings) {
    // The locals start from the rectangle already in settings, so a number that ReadList leaves
    // alone keeps its current value.
    int left = settings.WindowPos.left(), top = settings.WindowPos.top();
    int width = settings.WindowPos.width(), height = settings.WindowPos.height();
    ReadList(file, section, key, left, top, width, height);
    settings.WindowPos = QRect(left, top, width, height);
}

void WriteBrowserPos(TIniFile& file, const QString& section, const QString& key,
                     const TFileBrowserSettings& settings) {
    const QRect& frame = settings.WindowPos;
    // The order left, top, width, height has to match ReadBrowserPos, which takes the last two as
    // a size and not as the right and bottom edges.
    file.WriteString(section, key,
                     NumberList({frame.left(), frame.top(), frame.width(), frame.height()}));
}

void ReadSplitDir(const TIniFile& file, const QString& section, const QString& key,
                  TFileBrowserSettings& settings) {
    // Only the exact text "Horz" gives a horizontal split; a missing key, "Vert" or any other
    // spelling gives a vertical one.
    settings.SplitHorizontal = file.ReadString(section, key, u"Vert"_s) == u"Horz";
}

void WriteSplitDir(TIniFile& file, const QString& section, const QString& key,
                   const TFileBrowserSettings& settings) {
    file.WriteString(section, key, settings.SplitHorizontal ? u"Horz"_s : u"Vert"_s);
}

// The table is built on the first call and then shared by ReadFileBrowser and WriteFileBrowser, so
// a key added here takes part in both directions.
const TSettingsKeys<TFileBrowserSettings>& BrowserKeys() {
    using S = TFileBrowserSettings;
    static const TSettingsKeys<S> keys{
        FileBrowser,
        {
            TBrowserKey{u"WindowPos"_s, ReadBrowserPos, WriteBrowserPos},
            FlagKey(u"ShowFileDetails"_s, &S::ShowFileDetails, false),
            FlagKey(u"InvertFileList"_s, &S::InvertFileList, false),
            FlagKey(u"Preview"_s, &S::Preview, false),
            TBrowserKey{u"SplitDir"_s, ReadSplitDir, WriteSplitDir},
            NumberKey(u"SplitPos"_s, &S::SplitPos, 250),
            ListKey<S>(
                u"DetailWidth"_s, [](auto& s) -> auto& { return s.DetailWidth; }),
        }};
    return keys;
}

// A text colour and its background, read only. items names the two as ListKey's do; each
// defaults to its own default rather than the current colour.
template <typename TSettings, typename TItems>
TSettingsKey<TSettings> ColorsKey(QString name, TItems items, TColor textDefault,
                                  TColor backgroundDefault) {
    // The lambda captures by value because the returned key lives on in a static table long after
    // these arguments are gone.
    return {std::move(name),
            [items, textDefault, backgroundDefault](const TIniFile& file, const QString& section,
                                                    const QString& key, TSettings& settings) {
                TColor text = textDefault;
                TColor background = backgroundDefault;
                ReadList(file, section, key, text, background);
                // Text that cannot be told from its background would leave the list looking
                // empty.
                if (ContrastRatio(ColorToQColor(text), ColorToQColor(background)) <
                    MinimumVisibleContrast) {
                    // Both colours go back together, since replacing just one could again give a
                    // pair that cannot be told apart.
                    text = textDefault;
                    background = backgroundDefault;
                }
                // items returns a tuple of references, so this assignment writes through it into
                // the two fields of settings. An accessor returning plain values would lose the
                // colours.
                items(settings) = std::tie(text, background);
            },
            {}};
}

// Font sizes the list and the viewer can show.
constexpr TNumberRange ListFontSizes{MinListFontSize, MaxListFontSize};

// The text colour is kept inside the font and its background in ListColor, which is why NormalText
// ties fields from two places. Saved filters and locations are not in this table; ReadFileManager
// fetches them separately.
const TSettingsKeys<TFileManagerSettings>& ManagerKeys() {
    using S = TFileManagerSettings;
    static const TSettingsKeys<S> keys{
        FileManager,
        {
            FlagKey(u"ShowSystemFiles"_s, &S::ShowSystemFiles, false),
            NumberKey(u"TextCase"_s, &S::TextCase, 1, TNumberRange{0, 1}),
            FontKeys(QString(), &S::Font, TFontRule{fsBold, ListFontSizes}),
            ColorsKey<S>(
                u"NormalText"_s, [](auto& s) { return std::tie(s.Font.Color, s.ListColor); },
                clWindowText, clWindow),
            ColorsKey<S>(
                u"SelectedText"_s, [](auto& s) { return std::tie(s.HighlightFG, s.HighlightBG); },
                clHighlightText, clHighlight),
        }};
    return keys;
}

// The range given for TabSize starts at 0, so code that divides by the tab size must be ready for
// 0.
const TSettingsKeys<TFileViewerSettings>& ViewerKeys() {
    using S = TFileViewerSettings;
    static const TSettingsKeys<S> keys{
        FileViewer,
        {
            FontKeys(QString(), &S::Font, TFontRule{0, ListFontSizes}),
            ColorsKey<S>(
                u"NormalText"_s, [](auto& s) { return std::tie(s.Font.Color, s.Color); },
                clWindowText, clWindow),
            FlagKey(u"ExpandTabs"_s, &S::ExpandTabs, true),
            NumberKey(u"TabSize"_s, &S::TabSize, 8, TNumberRange{0, MaxTabSize}),
        }};
    return keys;
}

} // namespace

QString UserPicturesFolder() {
    // Qt takes XDG_PICTURES_DIR from user-dirs.dirs, as xdg-user-dir does, and names ~/Pictures
    // when that is not set, whether it exists or not.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A folder that is named but missing, or is really a plain file, gives the home directory
    // instead. BuiltInLocations treats the same case differently and drops the entry.
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// WindowPos must hold a usable rectangle before the call, because ReadBrowserPos starts from it.
void ReadFileBrowser(const TIniFile& file, TFileBrowserSettings& settings) {
    BrowserKeys().Read(file, settings);
}

// This only queues changes in file; they reach the disk when the caller runs UpdateFile.
void WriteFileBrowser(TIniFile& file, const TFileBrowserSettings& settings) {
    BrowserKeys().Write(file, settings);
}

void ReadFileManager(const TIniFile& file, TFileManagerSettings& settings) {
    ManagerKeys().Read(file, settings);
    // Both lists are replaced, not extended, and are empty when nothing is saved. The built-in
    // entries are not mixed in here.
    settings.Filters = ReadSavedEntries(file, FileManager, u"FileMask"_s);
    settings.Locations = ReadSavedEntries(file, FileManager, u"Location"_s);
}

void ReadFileViewer(const TIniFile& file, TFileViewerSettings& settings) {
    ViewerKeys().Read(file, settings);
}

// Keys are numbered from 0 without gaps: with Location0, Location1 and Location3 present, the
// result holds two entries, because the missing Location2 ends the loop. An empty value ends it
// too.
QStringList ReadSavedEntries(const TIniFile& file, const QString& section, const QString& prefix) {
    QStringList entries;
    for (int n = 0; n < MaxSavedEntries; ++n) {
        const QString entry = file.ReadString(section, prefix + QString::number(n), QString());
        if (entry.isEmpty())
            break;
        entries.append(entry);
    }
    return entries;
}

namespace {

// A built-in entry's name in the user's language, with the bar that ends it.
QString EntryName(const char* text) {
    // The context must be the same as in the QT_TRANSLATE_NOOP calls below, or the translation is
    // not found and the English text is shown.
    return QCoreApplication::translate("TSelectorDialog", text) + u'|';
}

} // namespace

QStringList BuiltInFilters() {
    return {EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "All Files")) + u"*.*"_s,
            EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Programs")) +
                u"*.EXE *.COM *.BAT *.PIF"_s,
            EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Documents")) + u"*.DOC *.TXT *.WRI"_s,
            EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "INI Files")) + u"*.INI"_s};
}

// Each entry has the form name, bar, directory, bar, masks. Most end with the second bar and so
// have no masks, while the settings folder is limited to *.INI.
QStringList BuiltInLocations() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QStringList all{
        EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Root Directory")) + u"/|"_s,
        EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Home")) + QDir::homePath() + u'|',
        EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Pictures")) + pictures + u'|',
        EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Sounds")) + u"/usr/share/sounds|"_s,
        EntryName(QT_TRANSLATE_NOOP("TSelectorDialog", "Settings Files")) + GetSettingsDir() +
            u"|*.INI"_s,
        u"Pellarix|"_s + ExtractDir(ProgramFileName()) + u'|'};
    // A location that leads nowhere would only answer "Invalid Location".
    QStringList existing;
    for (const QString& entry : all) {
        // The directory is taken out with ParseLocation, so the check sees the same path that a
        // user of the entry gets. An empty pictures path is dropped here as well.
        const QString directory = ParseLocation(entry).Directory;
        if (!directory.isEmpty() && QFileInfo(directory).isDir())
            existing.append(entry);
    }
    return existing;
}

TLocationEntry ParseLocation(const QString& entry) {
    const TBarSplit parts = SplitAtBars(entry);
    return {parts.First, parts.Second, parts.Third};
}

TFilterEntry ParseFilter(const QString& entry) {
    const TBarSplit parts = SplitAtBar(entry);
    return {parts.First, parts.Second};
}

TLocationEntry ParseTypedLocation(const QString& text, const QString& listedDirectory) {
    TLocationEntry location;
    if (HasWildcard(text)) {
        // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text becomes the
        // masks.
        location.Masks = text.mid(text.lastIndexOf(u'/') + 1);
        location.Directory = ExtractDir(text);
    } else {
        location.Directory = text;
    }
    // An empty directory is left empty and not turned into the listed one, so the caller can see
    // that no directory was given.
    if (!location.Directory.isEmpty() && !location.Directory.startsWith(u'/'))
        location.Directory = JoinPath(listedDirectory, location.Directory);
    return location;
}

namespace {

// Looking up "." inside needs the right to enter the folder as well as to read it, and the check
// goes through the file system's own rules for whoever asks.
bool CanEnter(const QString& folder) {
    // O_DIRECTORY makes the open fail on anything but a directory, and O_CLOEXEC keeps the
    // descriptor from passing to a program started meanwhile.
    const int fd = ::open(FileNameToBytes(JoinPath(folder, u"."_s)).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QString EnterableFolder(const QString& wanted) {
    // Tries the wanted folder, then each parent in turn: if /home/a/old/x is gone, /home/a/old and
    // /home/a follow. cleanPath removes doubled and trailing slashes first, so each step drops one
    // whole name. A relative or empty path skips the loop.
    for (QString folder = QDir::cleanPath(wanted); folder.startsWith(u'/');) {
        if (CanEnter(folder))
            return folder;
        // The parent of the root is the root again, so without this stop the loop would never end.
        if (folder == u"/")
            break;
        const qsizetype slash = folder.lastIndexOf(u'/');
        // For "/home" the slash is at 0, and left(0) would give an empty string and end the loop
        // before the root was tried.
        folder = slash == 0 ? u"/"_s : folder.left(slash);
    }
    return CanEnter(QDir::homePath()) ? QDir::homePath() : u"/"_s;
}

QString ChosenFileName(const QString& typed, const QString& listedDirectory) {
    // Empty text stays empty, so that it does not turn into the listed directory itself.
    if (typed.isEmpty() || typed.startsWith(u'/'))
        return typed;
    return JoinPath(listedDirectory, typed);
}

int ClampSplitPos(int position, int room, int splitter) {
    // With room 300 and a splitter of 5, position 400 becomes 295. When room is smaller than the
    // splitter the limit is negative, and the outer max brings it to 0; std::clamp would be
    // undefined there.
    return std::max(0, std::min(position, room - splitter));
}

QRect FitOnScreen(const QRect& frame, const QList<QRect>& screens, const QSize& minimum) {
    if (screens.isEmpty())
        return QRect(frame.topLeft(), frame.size().expandedTo(minimum));
    // The first screen is used when the frame touches none of them, for example after a monitor
    // was unplugged.
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        // Screens that do not meet the frame give an area of 0 and are passed over; on a tie the
        // earlier screen stays.
        if (area > most) {
            most = area;
            screen = candidate;
        }
    }
    // The screen bound comes last, so it wins over the minimum on a small screen. It also keeps
    // the upper limits below from falling under the lower ones, which std::clamp requires.
    const QSize size = frame.size().expandedTo(minimum).boundedTo(screen.size());
    // QRect's right() is left plus width minus 1, hence the + 1. On a screen from 0 to 1919 a
    // frame 800 wide can start at 1120 at most, so one at 1500 moves to 1120.
    const int left = std::clamp(frame.left(), screen.left(), screen.right() + 1 - size.width());
    const int top = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}
