// The program's exception classes, the one root of every error that reaches the user.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

// An error with a text for the user.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : MessageText(std::move(message))
        , Utf8(MessageText.toUtf8()) {}
    const QString& Message() const { return MessageText; }
    const char* what() const noexcept override { return Utf8.constData(); }

private:
    QString MessageText;
    QByteArray Utf8;
};

// A failed file or device operation, with its DOS-style error code (see DosErrorText).
class EInOutError : public Exception {
public:
    explicit EInOutError(int errorCode, QString message = QString())
        : Exception(std::move(message))
        , ErrorCode(errorCode) {}
    int ErrorCode;
};

// An allocation that failed.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory()
        : Exception(QStringLiteral("Out of memory")) {}
};

// A release of memory that failed.
class EInvalidPointer : public Exception {
public:
    EInvalidPointer()
        : Exception(QStringLiteral("Invalid pointer operation")) {}
};
