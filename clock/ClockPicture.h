// The clock window's face picture: its start-up load, the palette it dithers to, and the reload
// when the window changes screens.
// SPDX-License-Identifier: MIT
#pragma once

class TClockForm;

// The start-up load of the background into the face picture, then SizeClockWindow and
// UpdateClock. A refused picture leaves Background empty, so the next save stores no name.
void LoadBackground(TClockForm& form);

// Start-up of the clock window: fills the kit's ImagePalette from the system palette, and has the
// clock's face picture dither to it on a display of at most 256 colours.
void CreateImagePalette(TClockForm& form);

// The system palette changed: ImagePalette is read again and the face picture reloaded into
// OriginalImage without a message. A file no longer usable gives the built-in picture and an
// empty Background. The window keeps its size; the next tick draws the new picture.
void PaletteChanged(TClockForm& form);

// Runs PaletteChanged whenever the window moves to another screen, which is where the colours a
// display shows can change on Linux.
void WatchScreenChanges(TClockForm& form);
