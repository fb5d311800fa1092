// The selectors' sections of the settings file as plain values, the built-in lists and the
// placement rules.
// SPDX-License-Identifier: MIT
#include "settings/SelectorSettings.h"

#include "platform/Attributes.h"
#include "platform/FileNames.h"
#include "platform/Utils.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString FileBrowser = u"File Browser"_s;
const QString FileManager = u"File Manager"_s;
const QString FileViewer = u"File Viewer"_s;

constexpr TFontStyles StoredStyles = fsBold | fsItalic | fsUnderline;

// Each item of a number list defaults to the value it replaces.
void ReadNumbers(const TIniFile& file, const QString& section, const QString& key,
                 std::initializer_list<int*> items) {
    const QString list = file.ReadString(section, key, QString());
    std::uint8_t index = 0;
    for (int* item : items)
        *item = TextToInt(GetListItem(list, ++index, QString::number(*item)));
}

QString NumberList(std::initializer_list<int> items) {
    QStringList texts;
    for (int item : items)
        texts.append(QString::number(item));
    return texts.join(u',');
}

void ReadFont(const TIniFile& file, const QString& section, TFont& font, int defaultStyle) {
    font.Name = file.ReadString(section, u"FontName"_s, font.Name);
    font.SetSize(std::clamp(file.ReadInteger(section, u"FontSize"_s, font.Size()), MinListFontSize,
                            MaxListFontSize));
    font.Style = static_cast<TFontStyles>(file.ReadInteger(section, u"FontStyle"_s, defaultStyle)) &
                 StoredStyles;
}

void ReadColors(const TIniFile& file, const QString& section, const QString& key, TColor& text,
                TColor& background, TColor textDefault, TColor backgroundDefault) {
    int first = textDefault;
    int second = backgroundDefault;
    ReadNumbers(file, section, key, {&first, &second});
    // Text that cannot be told from its background would leave the list looking empty.
    const bool visible =
        ContrastRatio(ColorToQColor(first), ColorToQColor(second)) >= MinimumVisibleContrast;
    text = visible ? first : textDefault;
    background = visible ? second : backgroundDefault;
}

// One row per key of "File Browser", read and written by the same entry, in the order written.
struct TBrowserKey {
    QString Key;
    std::function<void(const TIniFile&, const QString& key, TFileBrowserSettings&)> Read;
    std::function<void(TIniFile&, const QString& key, const TFileBrowserSettings&)> Write;
};

const std::vector<TBrowserKey>& BrowserKeys() {
    static const std::vector<TBrowserKey> keys{
        {u"WindowPos"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             int left = s.WindowPos.left(), top = s.WindowPos.top();
             int width = s.WindowPos.width(), height = s.WindowPos.height();
             ReadNumbers(file, FileBrowser, key, {&left, &top, &width, &height});
             s.WindowPos = QRect(left, top, width, height);
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             file.WriteString(FileBrowser, key,
                              NumberList({s.WindowPos.left(), s.WindowPos.top(),
                                          s.WindowPos.width(), s.WindowPos.height()}));
         }},
        {u"ShowFileDetails"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             s.ShowFileDetails = file.ReadBool(FileBrowser, key, false);
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             file.WriteBool(FileBrowser, key, s.ShowFileDetails);
         }},
        {u"InvertFileList"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             s.InvertFileList = file.ReadBool(FileBrowser, key, false);
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             file.WriteBool(FileBrowser, key, s.InvertFileList);
         }},
        {u"Preview"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             s.Preview = file.ReadBool(FileBrowser, key, false);
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             file.WriteBool(FileBrowser, key, s.Preview);
         }},
        {u"SplitDir"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             s.SplitHorizontal = file.ReadString(FileBrowser, key, u"Vert"_s) == u"Horz";
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             file.WriteString(FileBrowser, key, s.SplitHorizontal ? u"Horz"_s : u"Vert"_s);
         }},
        {u"SplitPos"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             s.SplitPos = file.ReadInteger(FileBrowser, key, 250);
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             file.WriteInteger(FileBrowser, key, s.SplitPos);
         }},
        {u"DetailWidth"_s,
         [](const TIniFile& file, const QString& key, TFileBrowserSettings& s) {
             auto& w = s.DetailWidth;
             ReadNumbers(file, FileBrowser, key, {&w[0], &w[1], &w[2], &w[3], &w[4]});
         },
         [](TIniFile& file, const QString& key, const TFileBrowserSettings& s) {
             const auto& w = s.DetailWidth;
             file.WriteString(FileBrowser, key, NumberList({w[0], w[1], w[2], w[3], w[4]}));
         }},
    };
    return keys;
}

} // namespace

QString UserPicturesFolder() {
    // Qt takes XDG_PICTURES_DIR from user-dirs.dirs, as xdg-user-dir does, and names ~/Pictures
    // when that is not set, whether it exists or not.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void ReadFileBrowser(const TIniFile& file, TFileBrowserSettings& settings) {
    for (const TBrowserKey& row : BrowserKeys())
        row.Read(file, row.Key, settings);
}

void WriteFileBrowser(TIniFile& file, const TFileBrowserSettings& settings) {
    for (const TBrowserKey& row : BrowserKeys())
        row.Write(file, row.Key, settings);
}

void ReadFileManager(const TIniFile& file, TFileManagerSettings& settings) {
    settings.ShowSystemFiles = file.ReadBool(FileManager, u"ShowSystemFiles"_s, false);
    settings.TextCase = std::clamp(file.ReadInteger(FileManager, u"TextCase"_s, 1), 0, 1);
    ReadFont(file, FileManager, settings.Font, fsBold);
    ReadColors(file, FileManager, u"NormalText"_s, settings.Font.Color, settings.ListColor,
               clWindowText, clWindow);
    ReadColors(file, FileManager, u"SelectedText"_s, settings.HighlightFG, settings.HighlightBG,
               clHighlightText, clHighlight);
    settings.Filters = ReadSavedEntries(file, FileManager, u"FileMask"_s);
    settings.Locations = ReadSavedEntries(file, FileManager, u"Location"_s);
}

void ReadFileViewer(const TIniFile& file, TFileViewerSettings& settings) {
    ReadFont(file, FileViewer, settings.Font, 0);
    ReadColors(file, FileViewer, u"NormalText"_s, settings.Font.Color, settings.Color, clWindowText,
               clWindow);
    settings.ExpandTabs = file.ReadBool(FileViewer, u"ExpandTabs"_s, true);
    settings.TabSize = std::clamp(file.ReadInteger(FileViewer, u"TabSize"_s, 8), 0, MaxTabSize);
}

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
        location.Masks = text.mid(text.lastIndexOf(u'/') + 1);
        location.Directory = ExtractDir(text);
    } else {
        location.Directory = text;
    }
    if (!location.Directory.isEmpty() && !location.Directory.startsWith(u'/'))
        location.Directory = JoinPath(listedDirectory, location.Directory);
    return location;
}

namespace {

// Looking up "." inside needs the right to enter the folder as well as to read it, and the check
// goes through the file system's own rules for whoever asks.
bool CanEnter(const QString& folder) {
    const int fd = ::open(FileNameToBytes(JoinPath(folder, u"."_s)).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QString EnterableFolder(const QString& wanted) {
    for (QString folder = QDir::cleanPath(wanted); folder.startsWith(u'/');) {
        if (CanEnter(folder))
            return folder;
        if (folder == u"/")
            break;
        const qsizetype slash = folder.lastIndexOf(u'/');
        folder = slash == 0 ? u"/"_s : folder.left(slash);
    }
    return CanEnter(QDir::homePath()) ? QDir::homePath() : u"/"_s;
}

QString ChosenFileName(const QString& typed, const QString& listedDirectory) {
    if (typed.isEmpty() || typed.startsWith(u'/'))
        return typed;
    return JoinPath(listedDirectory, typed);
}

int ClampSplitPos(int position, int room, int splitter) {
    return std::max(0, std::min(position, room - splitter));
}

QRect FitOnScreen(const QRect& frame, const QList<QRect>& screens, const QSize& minimum) {
    if (screens.isEmpty())
        return QRect(frame.topLeft(), frame.size().expandedTo(minimum));
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            screen = candidate;
        }
    }
    const QSize size = frame.size().expandedTo(minimum).boundedTo(screen.size());
    const int left = std::clamp(frame.left(), screen.left(), screen.right() + 1 - size.width());
    const int top = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}
