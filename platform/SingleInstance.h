// The single-instance service: a per-user lock file and local socket through which a later start
// brings the running program to the front, and may ask it to open one of its dialogs.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <optional>
#include <sys/types.h>

enum TInstanceRole { irFirst, irSecond, irAlone };

// What a later start asks of the running program: to come to the front, or to come to the front
// and open its alarm or its Preferences dialog.
enum TStartRequest { srRaise, srAlarm, srPreferences };

// The one line a later start sends for request, newline included.
QByteArray RequestLine(TStartRequest request);
// The request that a peer's first line (newline included) names; empty for any other line.
std::optional<TStartRequest> RequestOfLine(const QByteArray& line);

// How long the service waits on others, in milliseconds.
struct TInstanceWaits {
    // A peer gets one short line and this long to send it, so no peer can hold a connection.
    int Peer = 1000;
    // A request waits this long for its answer.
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

    // Call once. irFirst: this process holds the lock and serves requests. irSecond: another
    // instance runs (and was handed request if it answered). irAlone: no lock could be made, or
    // the socket path is too long for a socket address, so the program runs without the service
    // (said in one line on stderr).
    TInstanceRole Claim(TStartRequest request = srRaise);

    QString LockPath() const;
    QString SocketPath() const;

Q_SIGNALS:
    // Every request a later start makes, once it has been answered.
    void RaiseRequested();
    // After RaiseRequested, for a request that names a dialog.
    void OpenRequested(TStartRequest request);

private:
    class TServer;

    TInstanceRole BecomeFirst();
    bool AskFirst(TStartRequest request, const QDeadlineTimer& deadline) const;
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
