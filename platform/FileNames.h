// File names carried in QString without loss: the bytes on disk in, the same bytes back out.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Decodes UTF-8; every byte that is not part of a valid UTF-8 sequence becomes the lone
// surrogate U+DC00 + byte, so a name that is not valid UTF-8 survives a QString round trip.
QString FileNameFromBytes(const QByteArray& bytes);

// The inverse: U+DC80 to U+DCFF become their byte again, everything else is written as UTF-8.
QByteArray FileNameToBytes(const QString& name);

// Opens the file of that name for reading by its bytes and hands it to file, which closes it. A
// FIFO or device does not make the opening wait. False with errno set when it cannot be opened.
bool OpenForReading(const QString& name, QFile& file);
