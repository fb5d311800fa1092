// Runs a test's file accesses as user nobody, so permission refusals can be tested as root.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDirIterator>
#include <QFile>

#include <sys/fsuid.h>
#include <unistd.h>

inline constexpr uid_t NobodyId = 65534;

// Root passes every permission check. For rows that need a refusal, this hands the fixture to an
// unprivileged user and runs this thread's file accesses as that user (setfsuid also drops the
// capabilities that bypass the checks). Without root it changes nothing. With handOver false
// the fixture keeps its owners, for tests that give the user some entries of their own.
class TUnprivileged {
    // A fixture left to root would let a refusal row pass for the wrong reason.
    static void HandOver(const QString& path) {
        if (::lchown(QFile::encodeName(path).constData(), NobodyId, NobodyId) != 0)
            qFatal("cannot hand %s over to the unprivileged user", qPrintable(path));
    }

public:
    explicit TUnprivileged(const QString& directory, bool handOver = true) {
        if (::geteuid() != 0)
            return;
        if (handOver) {
            HandOver(directory);
            QDirIterator entries(
                directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                QDirIterator::Subdirectories);
            while (entries.hasNext())
                HandOver(entries.next());
        }
        ::setfsgid(NobodyId);
        ::setfsuid(NobodyId);
        Switched = true;
    }
    ~TUnprivileged() {
        if (Switched) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    TUnprivileged(const TUnprivileged&) = delete;
    TUnprivileged& operator=(const TUnprivileged&) = delete;
    // An invalid id changes nothing and gives the current one.
    bool Works() const { return !Switched || uid_t(::setfsuid(uid_t(-1))) == NobodyId; }

private:
    bool Switched = false;
};
