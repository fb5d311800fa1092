// The single-instance service: a per-user lock file and local socket through which a later start
// brings the running program to the front.
#pragma once

#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <sys/types.h>

enum TInstanceRole { irFirst, irSecond, irAlone };

// How long the service waits on others, in milliseconds.
struct TInstanceWaits {
    // A peer gets one short line and this long to send it, so no peer can hold a connection.
    int Peer = 1000;
    // A raise request waits this long for its answer.
    int Answer = 2000;
    // The first instance may be starting up or shutting down; a claim gives it this long to
    // answer or to free the lock.
    int Claim = 3000;
};

class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // An empty directory means the per-user one of InstanceDirectory().
    explicit TSingleInstance(const QString& name, const QString& directory = QString(),
                             const TInstanceWaits& waits = {}, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Call once. irFirst: this process holds the lock and serves raise requests. irSecond: another
    // instance runs (and was asked to come to the front if it answered). irAlone: no lock could
    // be made, or the socket path is too long for a socket address, so the program runs without
    // the service (said in one line on stderr).
    TInstanceRole Claim();

    QString LockPath() const;
    QString SocketPath() const;

Q_SIGNALS:
    void RaiseRequested();

private:
    class TServer;

    TInstanceRole BecomeFirst();
    bool AskFirstToRaise(const QDeadlineTimer& deadline) const;
    TInstanceRole RunAlone(const QString& reason) const;

    QString Name;
    QString Directory;
    TInstanceWaits Waits;
    QLockFile Lock;
    TServer* Server = nullptr;
};

// A real directory (not a symbolic link) owned by us with mode 0700.
bool OwnerOnlyDirectory(const QString& path);
// Creates path with mode 0700 when it is missing; true when it then is owner-only. An existing
// entry is never changed.
bool MakeOwnerOnlyDirectory(const QString& path);
// $XDG_RUNTIME_DIR when it is owner-only, else /tmp/pxclock-<uid>; empty when neither can be had.
QString InstanceDirectory();
// Whether the peer of a connected local socket runs as expectedUid.
bool PeerAllowed(qintptr socketDescriptor, uid_t expectedUid);
