// Our own directory reading and the walk of a tree on one file system.
#include "platform/DirWalker.h"

std::uint32_t PackedFileTime(std::time_t) {
    return 0;
}

int ReadDirectory(const QByteArray&, std::vector<TSearchRec>& entries) {
    entries.clear();
    return 0;
}

int WalkTree(const QByteArray&, TWalkVisitor&) {
    return 0;
}
