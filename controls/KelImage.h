// A windowless picture control that can size itself to its picture, centre, stretch or tile
// it, and show a bitmap's background colour as its parent's.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/Kelgraph.h"
#include "platform/Picture.h"

#include <QList>

class TKelImage : public TKelGraphicControl {
    Q_OBJECT
public:
    static constexpr int DefaultSize = 105;

    explicit TKelImage(QWidget* parent = nullptr);

    // Changing the picture in place runs PictureChanged as SetPicture does.
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& picture);

    bool AutoSize() const { return FAutoSize; }
    // Sizes the control again even when the value stays the same.
    void SetAutoSize(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    // Tiling turns AutoSize off, without sizing the control.
    bool Tile() const { return FTile; }
    void SetTile(bool value);
    // A bitmap's top-left colour shows the parent's background colour.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The odd pixel of an odd difference in size goes to the right and the bottom.
    bool Center() const { return FCenter; }
    void SetCenter(bool value);

    // True when the control covers its area itself, so the parent paints nothing behind it.
    bool IsOpaque() const;
    // The bitmap's palette, for the window that shows the control to realise.
    QList<QRgb> PaletteQuery() const { return FPicture.Palette(); }

protected:
    void Paint() override;
    void changeEvent(QEvent* event) override;

private:
    void PictureChanged();
    QColor ParentBackground() const;
    QRect PictureRect() const;

    TPicture FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FTile = false;
    bool FTransparent = false;
    bool FCenter = false;
};
