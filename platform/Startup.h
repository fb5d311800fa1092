// Start-up guards run before the application object exists: the choice of the display platform,
// and one clear line in place of Qt's abort when no display can be opened.
// SPDX-License-Identifier: MIT
#pragma once

// On a Wayland session with X11 at hand, asks Qt for its X11 platform, since Wayland lets no
// client keep itself on top or place itself. A platform the user chose is kept.
void PrepareDisplayPlatform();

// Asks Qt's X11 platform for plain image puts rather than shared memory (QT_XCB_NO_MITSHM, which
// Qt honours whatever its value; a value the user gave is kept). A tick sends a few hundred
// pixels, for which a shared-memory put saves nothing, while its completion event wakes the
// program two more times a tick.
void PrepareImageTransfer();

// Ends the program at once with one line on stderr and exit code 1 when the X11 platform would be
// used without DISPLAY. Otherwise holds back Qt's messages until RemoveStartupGuard(), and turns
// the fatal error of a platform plugin that could not start into that one line and exit code 1.
void InstallStartupGuard(const char* programName);
// Restores the previous message handler and passes on the held-back messages, except those about
// a display that could not be opened.
void RemoveStartupGuard();
