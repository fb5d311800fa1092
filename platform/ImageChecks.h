// Checks of a picture file's structure before it is decoded: the size its header tells, whether
// the data the header promises is all in the file, and which picture of an icon to take.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSize>

class QIODevice;

// Each reads from the start of a random-access device and leaves its position as it was.

// Qt tells no size for a BMP header it refuses, which includes every picture over 16384^2.
QSize BmpSize(QIODevice& device);

// False when the file ends before the picture does, or when a length in it runs past the end
// (decoders that trust such a length reserve it first). Formats without a check here pass.
bool IsComplete(QIODevice& device, const QByteArray& format);

// The index of an icon file's largest picture, the one with the most bits a pixel among equals;
// -1 when the directory lists none. Sizes of 0 in the directory mean 256.
int LargestIconEntry(QIODevice& device);
