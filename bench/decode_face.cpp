// Reads a face picture as the clock does at start, alone: the kit's query and read with the face's
// size limit. Prints the milliseconds both took; bench/whole_program.sh sets them beside the start.
// SPDX-License-Identifier: MIT
#include "platform/ImageReader.h"
#include "widgets/MultiImage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    QCoreApplication application(argc, argv);
    const QString name = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    timer.start();
    TImageReadOptions options;
    options.SizeLimit = FaceSizeLimit;
    const bool read = QueryImageFile(name) && ReadImageFile(name, options).Status == irOk;
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    if (!read)
        return 1;
    std::printf("%.1f\n", milliseconds);
    return 0;
}
