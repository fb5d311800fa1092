// A look at a sound file's header: is it a WAV file that the player can decode?
#pragma once

#include <QString>

// True for a RIFF WAVE file of plain PCM samples (8, 16, 24 or 32 bits) with its data chunk.
// Compressed and floating-point WAV files, and those with a chunk of odd length before the data,
// are refused, as the player cannot decode them.
bool IsPlayableWave(const QString& fileName);
