// The file viewer: any file shown read-only as text in a fixed-pitch font, a screen at a time.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"
#include "platform/TextFile.h"

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

struct THighlightColors {
    // The system's highlight colours instead of the two below.
    bool UseDefault = true;
    TColor BackColor = clHighlight;
    TColor TextColor = clHighlightText;
};

// Reads only the lines it shows, so a file of any size opens at once. Arrow keys, page keys,
// Home, End and Ctrl+Home/End scroll; a drag with the mouse selects, Ctrl+C copies.
class TOvcFileViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TOvcFileViewer(QWidget* parent = nullptr);

    // True when name is an installed fixed-pitch family: the only names FixedFont takes from
    // outside.
    static bool IsFixedPitchFamily(const QString& name);
    // "Fixedsys" at size 10 where it exists, else the system's fixed-pitch font at size 10.
    static TFont DefaultFixedFont();

    QString FileName;
    bool IsOpen() const { return File.IsOpen(); }
    // true opens FileName and shows its first screen; anything but a regular file leaves the
    // view empty and closed. Returns 0, or the errno when the file could not be opened.
    int SetIsOpen(bool open);

    const TFont& FixedFont() const { return FFixedFont; }
    // Characters are kept at most 256 pixels high.
    void SetFixedFont(const TFont& font);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // The blank strip left of the text, in pixels.
    int Margin() const { return FMargin; }
    void SetMargin(int pixels);
    TColor MarginColor() const { return FMarginColor; }
    void SetMarginColor(TColor color);
    const THighlightColors& HighlightColors() const { return FHighlightColors; }
    void SetHighlightColors(const THighlightColors& colors);
    bool ExpandTabs() const { return FExpandTabs; }
    void SetExpandTabs(bool expand);
    int TabSize() const { return FTabSize; }
    // A size outside 1 to 255 leaves the tab size as it is.
    void SetTabSize(int size);

    // The offset of the first line shown, and the first column.
    qint64 TopLine() const { return Top; }
    int LeftColumn() const;
    // The texts of the lines shown, the last one perhaps only in part.
    QStringList ShownLines() const;
    // Offsets in the file, start and end; empty when nothing is selected.
    qint64 SelectionStart() const { return std::min(Anchor, Caret); }
    qint64 SelectionEnd() const { return std::max(Anchor, Caret); }
    void CopyToClipboard() const;
    // The reader, for what it has read.
    const TTextFile& Text() const { return File; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TScreenLine {
        qint64 Start;
        TShownLine Shown;
    };

    int LineHeight() const;
    int CharWidth() const;
    // Rows the viewport holds in full, at least one.
    int FullRows() const;
    void SetTop(qint64 top);
    void ScrollLines(int count);
    qint64 BottomTop() const;
    void Relayout();
    void VerticalAction(int action);
    qint64 OffsetAt(const QPoint& point) const;

    TTextFile File;
    TFont FFixedFont;
    TColor FColor = clWindow;
    int FMargin = 0;
    TColor FMarginColor = clWindow;
    THighlightColors FHighlightColors;
    bool FExpandTabs = true;
    int FTabSize = 8;

    qint64 Top = 0;
    // The lines from Top: one more than FullRows when the file has them.
    std::vector<TScreenLine> Screen;
    // Scroll bar values are offsets shifted right by this, to fit an int.
    int Shift = 0;
    qint64 Anchor = 0;
    qint64 Caret = 0;
    // Wheel movement not yet worth a line, in eighths of a degree times lines per notch.
    int WheelRemainder = 0;
};
