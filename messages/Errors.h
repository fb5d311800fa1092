// Error texts and the one place where errors and exceptions are shown to the user.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Attributes.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

// The text for a DOS or I/O error code, compared as a signed 16-bit value; empty for 0.
QString DosErrorText(std::int16_t code);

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
