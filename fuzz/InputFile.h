// For fuzz targets whose reader takes a file name: the input bytes written to one temporary file.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The file now holding data; the process aborts when it cannot be written.
inline QString WriteInputFile(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString fileName = dir.filePath(QStringLiteral("input"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();
    return fileName;
}
