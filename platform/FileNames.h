// File names carried in QString without loss: the bytes on disk in, the same bytes back out.
#pragma once

#include <QByteArray>
#include <QString>

// Decodes UTF-8; every byte that is not part of a valid UTF-8 sequence becomes the lone
// surrogate U+DC00 + byte, so a name that is not valid UTF-8 survives a QString round trip.
QString FileNameFromBytes(const QByteArray& bytes);

// The inverse: U+DC80 to U+DCFF become their byte again, everything else is written as UTF-8.
QByteArray FileNameToBytes(const QString& name);
