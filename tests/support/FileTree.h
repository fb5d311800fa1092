// Fixture folders for file-system tests: entries made by their names as bytes, so names that
// are not valid UTF-8 can be made too.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

// A time of day in local time, as the clock on the wall shows it.
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return mktime(&local);
}

class TFileTree {
public:
    TFileTree() { QVERIFY(Temporary.isValid()); }
    // QTemporaryDir cannot remove names that are not valid UTF-8, nor enter closed folders.
    ~TFileTree() {
        ::nftw(
            Root().constData(),
            [](const char* path, const struct stat*, int type, struct FTW*) {
                if (type == FTW_D || type == FTW_DNR)
                    ::chmod(path, 0700);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            Root().constData(),
            [](const char* path, const struct stat*, int type, struct FTW* where) {
                if (where->level > 0)
                    (type == FTW_DP ? ::rmdir(path) : ::unlink(path));
                return 0;
            },
            16, FTW_PHYS | FTW_DEPTH);
    }

    QByteArray Root() const { return QFile::encodeName(Temporary.path()); }
    QString RootPath() const { return Temporary.path(); }
    QByteArray Path(const QByteArray& name) const { return Root() + '/' + name; }

    void File(const QByteArray& name, qint64 size = 0) const {
        const int fd = ::open(Path(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY2(fd >= 0, name.constData());
        // A file written sparse, so a size beyond 4 GB costs no disk.
        if (size > 0)
            QCOMPARE(::ftruncate(fd, size), 0);
        ::close(fd);
    }
    void Folder(const QByteArray& name) const {
        QVERIFY2(::mkdir(Path(name).constData(), 0755) == 0, name.constData());
    }
    void Fifo(const QByteArray& name) const {
        QVERIFY2(::mkfifo(Path(name).constData(), 0644) == 0, name.constData());
    }
    void Link(const QByteArray& name, const QByteArray& target) const {
        QVERIFY2(::symlink(target.constData(), Path(name).constData()) == 0, name.constData());
    }
    // Sets the modification time, in local time.
    void Touch(const QByteArray& name, int year, int month, int day, int hour = 12, int minute = 0,
               int second = 0) const {
        const std::time_t time = LocalTime(year, month, day, hour, minute, second);
        const struct timeval times[2] = {{time, 0}, {time, 0}};
        QVERIFY(::lutimes(Path(name).constData(), times) == 0);
    }

private:
    QTemporaryDir Temporary;
};
