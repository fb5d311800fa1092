// Error texts, the errno mapping and the reporting of errors and exceptions to the user.
// SPDX-License-Identifier: MIT
#include "messages/Errors.h"

#include "messages/Alert.h"
#include "platform/Cursors.h"
#include "platform/Exceptions.h"
#include "platform/Sound.h"
#include "platform/Utils.h"

#include <QApplication>
#include <QFileInfo>

#include <cerrno>
#include <new>
#include <optional>

// Turns error codes and caught exceptions into text and shows it under this caption.
// ReportCurrentException sorts out the exception in flight and passes it to ReportException, which
// gets its text from ExceptionText; codes go through DosErrorText. Both ways end in
// ShowErrorMessage, which calls the installed sink or, without one, ShowAlert. InitMessageCaption
// has to run first, as the caption is empty until then.
QString MessageCaption;

namespace {

// Translated when shown: these are made before the catalogue is loaded.
const char* const OutOfMemoryText = QT_TRANSLATE_NOOP(
    "Errors",
    "There is not enough memory to complete\rthe requested operation! Try closing\runused "
    "applications or reconfiguring\rWindows to free additional memory.");
const char* const InvalidPointerText = QT_TRANSLATE_NOOP(
    "Errors",
    "Unable to release allocated memory! Memory\rmay have been corrupted by another application.");
// Built once at start, so that reporting an unknown exception cannot fail while making it.
const Exception UnexpectedError(QT_TRANSLATE_NOOP("Errors", "An unexpected error occurred."));

// The number is added after translation, so one catalogue entry serves all numbers.
QString UnknownErrorText(int number) {
    return QCoreApplication::translate("Errors", "Unknown Error #") + QString::number(number);
}

// Carried errnos that say, like a full disk, what the user can do about them.
QString CarriedErrnoText(int error) {
    // The value is a plain errno here, as DosErrorText has already taken ErrnoCodeBase off; the
    // default text therefore shows the errno and not the carried code.
    switch (error) {
    case EDQUOT:
        return QCoreApplication::translate(
            "Errors", "Your disk quota is used up! Delete some files\rand try again.");
    case EFBIG:
        return QCoreApplication::translate("Errors", "The file is too large for this disk!");
    default:
        return UnknownErrorText(error);
    }
}

TErrorMessageSink& InstalledSink() {
    // Made on first use, so it does not depend on the order in which static objects are built. It
    // starts empty, which selects ShowAlert.
    static TErrorMessageSink sink;
    return sink;
}

bool HasGuiApplication() {
    // The cast gives null both without an application object and with a console-only one; a screen
    // cursor needs the GUI kind.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The order matters: a text chosen by code or by type comes before the message the exception
// carries, and plain what() bytes, read as UTF-8, come last.
QString ExceptionText(const std::exception& e) {
    if (const auto* inOut = dynamic_cast<const EInOutError*>(&e))
        return DosErrorText(static_cast<std::int16_t>(inOut->ErrorCode));
    if (dynamic_cast<const EOutOfMemory*>(&e) || dynamic_cast<const std::bad_alloc*>(&e))
        return QCoreApplication::translate("Errors", OutOfMemoryText);
    if (dynamic_cast<const EInvalidPointer*>(&e))
        return QCoreApplication::translate("Errors", InvalidPointerText);
    // Compares the address, not the type or text, so the object itself must arrive here by
    // reference; a copy would miss this branch and its translation.
    if (&e == &UnexpectedError)
        return QCoreApplication::translate("Errors", e.what());
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

QString DosErrorText(std::int16_t code) {
    switch (code) {
    case 0:
        // The empty text makes ReportException stay silent for an EInOutError with code 0.
        return QString();
    case 1:
        return QCoreApplication::translate("Errors", "Invalid DOS function!");
    case 2:
        return QCoreApplication::translate("Errors", "File not found!");
    case 3:
        return QCoreApplication::translate("Errors", "Invalid filename or directory!");
    case 4:
        return QCoreApplication::translate("Errors", "Too many files open!");
    case 5:
        return QCoreApplication::translate("Errors", "Access denied!");
    case 6:
        return QCoreApplication::translate("Errors", "Invalid file handle!");
    case 8:
        return QCoreApplication::translate("Errors", "Not enough memory!");
    case 12:
        return QCoreApplication::translate("Errors", "Invalid file access code!");
    case 15:
        return QCoreApplication::translate("Errors", "Invalid drive!");
    case 16:
        return QCoreApplication::translate("Errors", "Cannot remove current directory.");
    case 100:
        return QCoreApplication::translate("Errors", "Disk read error! File may be damaged.");
    case 101:
        return QCoreApplication::translate("Errors", "The disk is full!");
    case 106:
        return QCoreApplication::translate("Errors", "Invalid file format!");
    case 150:
        return QCoreApplication::translate("Errors", "Disk is write protected!");
    case 152:
        return QCoreApplication::translate(
            "Errors", "The drive is empty! Please insert~a diskette and try again.");
    case 154:
        return QCoreApplication::translate("Errors", "CRC error in data!");
    case 156:
        return QCoreApplication::translate("Errors", "Disk seek error!");
    case 157:
        return QCoreApplication::translate("Errors", "Unknown media type!");
    case 158:
        return QCoreApplication::translate("Errors", "Sector not found!");
    case 159:
        return QCoreApplication::translate("Errors", "The printer is out of paper!");
    case 160:
        return QCoreApplication::translate("Errors", "Device write fault!");
    case 161:
        return QCoreApplication::translate("Errors", "Device read fault!");
    case 162:
        return QCoreApplication::translate("Errors", "Hardware failure!");
    case 10001:
        return QCoreApplication::translate(
            "Errors", "Unable to create temporary file! Check\rdirectory settings under "
                      "Preferences in\rthe Options menu.");
    default:
        break;
    }
    // The base itself is left out, since errno 0 means no error. Codes outside the range, negative
    // ones included, are shown unchanged as unknown errors.
    if (code > ErrnoCodeBase && code <= ErrnoCodeBase + MaxErrno)
        return CarriedErrnoText(code - ErrnoCodeBase);
    return UnknownErrorText(code);
}

void InitMessageCaption() {
    // completeBaseName drops only the last extension: "My.Tool.exe" gives "My.Tool", which the
    // next line turns into "My.tool" before CutText.
    const QString name = QFileInfo(ProgramFileName()).completeBaseName();
    MessageCaption = CutText(name.left(1) + name.mid(1).toLower());
}

void SetErrorMessageSink(TErrorMessageSink sink) {
    InstalledSink() = std::move(sink);
}

void ShowErrorMessage(const QString& text) {
    // Optional, so that the cursor is set only in a GUI program and yet lives until the function
    // ends, covering the whole time the message is open.
    std::optional<TScreenCursor> arrow;
    if (HasGuiApplication())
        arrow.emplace(QCursor(Qt::ArrowCursor));
    // A copy, so that a sink may replace itself while its message is open.
    const TErrorMessageSink sink = InstalledSink();
    if (sink)
        sink(MessageCaption, text);
    else
        ShowAlert(MessageCaption, text);
}

void ShowDosError(int code) {
    // The cast keeps the low 16 bits, so 65541 is looked up as 5, "Access denied!".
    ShowErrorMessage(DosErrorText(static_cast<std::int16_t>(code)));
}

void ErrorBeep() {
    Sounds().PlayExclamation();
}

void ReportException(const std::exception& e) noexcept {
    try {
        // Building the text can throw as well as showing it, so both stand inside the try; an
        // exception leaving a noexcept function would end the program.
        const QString text = ExceptionText(e);
        if (!text.isEmpty())
            ShowErrorMessage(text);
    } catch (...) {
        // Nothing is left to report with; the program goes on.
    }
}

void ReportCurrentException() noexcept {
    // Null when no exception is being handled; the call then shows nothing.
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        // Rethrowing is the way to learn the type behind the pointer. Both handlers below catch it
        // here, so the caller's own catch block carries on undisturbed.
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        ReportException(e);
    } catch (...) {
        // Passes the shared object itself, which ExceptionText recognises by its address.
        ReportException(UnexpectedError);
    }
}
