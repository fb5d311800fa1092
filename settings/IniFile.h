// The settings file object: reads a profile (INI) file once and writes our changes back in one safe
// pass that other programs' sections and keys survive.
// SPDX-License-Identifier: MIT
#pragma once

#include "settings/IniDocument.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Reads see the changes made through this object at once; the file changes only in UpdateFile.
// Writes with a section or key name that could not be read back (see TIniDocument) throw
// Exception and change nothing.
class TIniFile {
public:
    // Reads the file once; a missing or unreadable file reads as empty. No lock is held afterwards.
    explicit TIniFile(QString fileName);
    // Does not write; call UpdateFile.
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString FileName() const;

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x" (up to 0xFFFFFFFF, taken as 32 bits); anything else,
    // also a number out of range, gives the default.
    std::int32_t ReadInteger(const QString& section, const QString& key,
                             std::int32_t defaultValue) const;
    // Any integer other than 0 is true; not a number gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // A file name as the bytes of the value (platform/FileNames.h), so that a name that is not
    // UTF-8 comes back as it was; one with control bytes, line breaks among them, is written on
    // one line with those bytes escaped (TIniDocument::SetValueBytes) and read back whole.
    QString ReadFileName(const QString& section, const QString& key,
                         const QString& defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteFileName(const QString& section, const QString& key, const QString& name);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    // "1" or "0".
    void WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    // Key names in file order, each once.
    QStringList ReadSection(const QString& section) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes the pending changes in one pass: takes the lock file "<name>.lock" beside the file
    // (waiting up to LockWait), re-reads the file, applies only our changes to what it now holds,
    // writes "<name>.tmp" in the same directory, syncs it and renames it over the file. A symbolic
    // link stays a link: the file it leads to is replaced. A missing directory is made (0700).
    // Programs that write the file without the lock are not overwritten: when the file is no longer
    // the one read (device, inode, size, modification time, bytes) just before the rename, the pass
    // reads it again and applies our changes again. The rename swaps the two files, so that a copy
    // such a program renamed over the file in the last moment is seen and swapped back for the next
    // round. What such a program appends to the old file just after the rename is appended to the
    // new one; where the kernel grants a read lease, it holds such writers until the rename is done
    // and tells the pass that they came. A late rewrite of any other kind takes another round. Up
    // to 16 rounds in all.
    // With nothing pending, or when the result equals the file, nothing is written. Throws
    // Exception("Unable to write to <file name>") on any failure, also when the file exists but
    // cannot be read or written; the file then keeps its last complete content and the changes
    // stay pending. A "<name>.tmp" left by a killed writer is replaced by the next pass.
    void UpdateFile();

    // How long UpdateFile waits for another writer's lock, 5000 ms unless set.
    void SetLockWait(int milliseconds);

private:
    // Throws for names that could not be read back.
    static void CheckNames(const QString& section, const QString& key);
    void Change(std::function<void(TIniDocument&)> change);

    QString Name;
    TIniDocument Document;
    // Replayed in order on the file's content as it is at the time of writing.
    std::vector<std::function<void(TIniDocument&)>> Pending;
    int LockWait = 5000;
};
