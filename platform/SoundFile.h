// A look at a sound file's first bytes: is it in a format that the player module decodes?
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// True for the start of a WAV (RIFF WAVE), Ogg (Vorbis, Opus, FLAC), FLAC or MP3 (an ID3 tag or
// an MPEG audio frame) file.
bool IsSoundHeader(const QByteArray& start);
// IsSoundHeader of a regular file's first bytes; false for anything else and for a file that
// cannot be read.
bool IsSoundFile(const QString& fileName);

// The formats above as masks for a filter of the open dialogs: "*.WAV *.OGG ...".
QString SoundFileMasks();
