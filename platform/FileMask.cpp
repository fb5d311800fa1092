// DOS file masks.
#include "platform/FileMask.h"

TFileMask::TFileMask(const QString& mask)
    : Pattern(mask) {}

bool TFileMask::Matches(const QString&) const {
    return All;
}
