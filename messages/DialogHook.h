// Modal results and the next-answer hook that stands in for the user at modal dialogs in tests.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QDialog;
class QWidget;

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Answers queued here are taken by the next modal dialogs, one each, in order; with none queued a
// dialog runs its modal loop as usual. A dialog that takes an answer is shown without a modal
// loop, so its show handling runs and it counts as on the screen while the answer acts on it.
class TNextAnswer {
public:
    // Acts on the shown dialog as a user would: reads what it shows, clicks a button, closes it.
    // A dialog still open afterwards is closed as by its window's close button.
    using TAnswerer = std::function<void(QDialog& dialog)>;

    // The next dialog ends at once with result.
    static void Queue(int result);
    static void Queue(TAnswerer answerer);
    static int Pending();
    static void Clear();
};

// The window that modal dialogs belong to when no other dialog is up: the program's main window.
// Null, the start, for none.
void SetMainWindow(QWidget* window);

// What a second start of the program brings to the front: the modal dialogs on the screen, back
// from minimised, with the topmost one active, since the windows under them take no input; with
// none, the main window.
void BringProgramToFront();

// Shows dialog modally, or hands it to the next queued answer, and returns its result. The
// dialog is made transient for the modal dialog on the screen, or else for the visible main
// window, so that it comes and stays above its owner, with or without a window manager; a
// parentless dialog that has not placed itself is centred on the screen. The window that had the
// keyboard before takes it back afterwards, if it is still on the screen.
int ExecModal(QDialog& dialog);
