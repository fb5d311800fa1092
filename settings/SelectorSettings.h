// The selectors' sections of the settings file as plain values: "File Browser" (read and
// written), "File Manager" and "File Viewer" (read only), the built-in filters and locations, and
// the rules that place the dialog and its split.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class TIniFile;

inline constexpr int DetailColumns = 5;

// What the sections may set and still be seen: font sizes in points, the tab size the viewer
// takes, and the contrast a text colour needs against its background, else both colours fall
// back on their defaults.
inline constexpr int MinListFontSize = 6;
inline constexpr int MaxListFontSize = 72;
inline constexpr int MaxTabSize = 255;
inline constexpr double MinimumVisibleContrast = 2.0;

// Section "File Browser". A missing window place or detail width keeps the value given, which
// stands for the dialog's current state; the switches and the split fall back on fixed defaults.
struct TFileBrowserSettings {
    // The frame: left, top, width, height.
    QRect WindowPos;
    std::array<int, DetailColumns> DetailWidth{};
    bool ShowFileDetails = false;
    bool InvertFileList = false;
    bool Preview = false;
    // Only the exact text "Horz" stacks the panes.
    bool SplitHorizontal = false;
    int SplitPos = 250;
};

// Section "File Manager": the look of the list and the saved filters and locations.
struct TFileManagerSettings {
    bool ShowSystemFiles = false;
    // 0 lower case, 1 as on disk; anything else is clamped to those.
    int TextCase = 1;
    // Name and size default to the list font's; the style is bits 1, 2 and 4 of "FontStyle".
    TFont Font;
    TColor ListColor = clWindow;
    TColor HighlightFG = clHighlightText;
    TColor HighlightBG = clHighlight;
    QStringList Filters;
    QStringList Locations;
};

// Section "File Viewer", read for the text preview.
struct TFileViewerSettings {
    TFont Font;
    TColor Color = clWindow;
    bool ExpandTabs = true;
    // 0 leaves the viewer's tab size as it is; at most MaxTabSize.
    int TabSize = 8;
};

inline constexpr int MaxSavedEntries = 1001;

void ReadFileBrowser(const TIniFile& file, TFileBrowserSettings& settings);
// In the order "WindowPos", "ShowFileDetails", "InvertFileList", "Preview", "SplitDir",
// "SplitPos", "DetailWidth".
void WriteFileBrowser(TIniFile& file, const TFileBrowserSettings& settings);
void ReadFileManager(const TIniFile& file, TFileManagerSettings& settings);
void ReadFileViewer(const TIniFile& file, TFileViewerSettings& settings);

// "<prefix>0", "<prefix>1", ... up to "<prefix>1000", ending at the first empty or missing key.
QStringList ReadSavedEntries(const TIniFile& file, const QString& section, const QString& prefix);

QStringList BuiltInFilters();
// The root, the home folder, the desktop's pictures folder, the system's sounds, the folder of
// the settings file with its INI files, and the program's own folder: those that exist.
QStringList BuiltInLocations();
// The desktop's pictures folder (XDG_PICTURES_DIR) when it exists, else the home folder.
QString UserPicturesFolder();

// A location entry is caption, folder and masks; a filter entry caption and masks.
struct TLocationEntry {
    QString Caption;
    QString Directory;
    QString Masks;
};
TLocationEntry ParseLocation(const QString& entry);
struct TFilterEntry {
    QString Caption;
    QString Masks;
};
TFilterEntry ParseFilter(const QString& entry);

// A location typed into the location box: with a wildcard, its name part is the masks and the
// rest the folder; otherwise it is all folder. A relative folder is taken from listedDirectory.
TLocationEntry ParseTypedLocation(const QString& text, const QString& listedDirectory);

// The folder a selector opens for the one asked: it, else the nearest folder above it that the
// user can enter and read, else the home folder, else the root.
QString EnterableFolder(const QString& wanted);

// The file name a confirmed dialog returns: empty for an empty name, the name as typed when it
// starts at the root, else joined to the listed folder.
QString ChosenFileName(const QString& typed, const QString& listedDirectory);

// The size of the list pane: at most the room left beside the splitter, and never below 0.
int ClampSplitPos(int position, int room, int splitter);

// A frame brought back onto the screen that holds most of it (else the first one): at least
// minimum and at most the screen in size, and moved inside it.
QRect FitOnScreen(const QRect& frame, const QList<QRect>& screens, const QSize& minimum);
