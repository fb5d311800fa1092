// The mounted file systems, from the mount table, removable flags and label links.
#include "platform/MountTable.h"

namespace {
TDrivePlaces Places;
}

void SetDrivePlaces(const TDrivePlaces& places) {
    Places = places;
}

const TDrivePlaces& DrivePlaces() {
    return Places;
}

QList<TMountEntry> ReadMountTable() {
    return {};
}

TDriveKind MountDriveKind(const TMountEntry&) {
    return dkNone;
}

QString MountLabel(const TMountEntry&) {
    return {};
}

QString MountPointOf(const QString&) {
    return QStringLiteral("/");
}
