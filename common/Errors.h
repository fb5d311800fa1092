// Error texts and the one place where errors and exceptions are shown to the user.
#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

// Codes from ErrnoCodeBase + 1 to ErrnoCodeBase + MaxErrno carry an errno that has no DOS code of
// its own; DosErrorText gives a used-up quota (EDQUOT) and a file too large (EFBIG) texts of their
// own and shows any other such errno as "Unknown Error #<errno>".
inline constexpr int ErrnoCodeBase = 20000;
inline constexpr int MaxErrno = 4095;

// The text for a DOS or I/O error code, compared as a signed 16-bit value; empty for 0.
QString DosErrorText(std::int16_t code);

// The DOS code for a failed system call's errno: ENOENT names a missing directory when directory
// is set, EIO a write fault when writing is set. 0 stays 0.
int DosErrorFromErrno(int error, bool directory = false, bool writing = false);

// The caption of every error message; set once by InitMessageCaption.
extern QString MessageCaption;

// The executable's file name without directory and extension, first letter as stored and the rest
// in lower case. Called in main() once the application object exists, before its title is set.
void InitMessageCaption();

// Receives each error message; tests install one so that no modal box opens.
using TErrorMessageSink = std::function<void(const QString& caption, const QString& text)>;

// An empty sink brings back ShowAlert.
void SetErrorMessageSink(TErrorMessageSink sink);

// Shows text with the caption MessageCaption and the arrow cursor, then gives the previous screen
// cursor back.
void ShowErrorMessage(const QString& text);

void ShowDosError(int code);

// The exclamation sound.
void ErrorBeep();

// The program's one reporter of caught exceptions: an EInOutError by its code, running out of
// memory and a failed release by their fixed texts, anything else by its own message. Shows
// nothing for an empty text and never throws.
void ReportException(const std::exception& e) noexcept;

// ReportException for the exception being handled, from any catch block; one that is not a
// std::exception gets a text of its own.
void ReportCurrentException() noexcept;
