// A test file made by the bytes of its name, which need not be UTF-8, and removed by them again:
// Qt's directory walks cannot remove a name they cannot decode.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileNames.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

class TRawNameFile {
public:
    TRawNameFile(const QString& directory, const QByteArray& name, const QByteArray& content)
        : Path(QFile::encodeName(directory) + '/' + name) {
        const int fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        Written = fd >= 0 && ::write(fd, content.constData(), content.size()) == content.size();
        if (fd >= 0)
            ::close(fd);
    }
    ~TRawNameFile() { ::unlink(Path.constData()); }
    TRawNameFile(const TRawNameFile&) = delete;
    TRawNameFile& operator=(const TRawNameFile&) = delete;

    bool IsWritten() const { return Written; }
    // The name as the program carries it.
    QString Name() const { return FileNameFromBytes(Path); }

private:
    QByteArray Path;
    bool Written = false;
};
