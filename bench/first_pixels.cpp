// Starts a program and prints the milliseconds until its first pixels reach a black screen.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

bool AnyPainted(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0)
                return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    QScreen* screen = QGuiApplication::primaryScreen();
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(arguments.first(), arguments.mid(1));
    while (clock.elapsed() < 10000) {
        const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (AnyPainted(shot)) {
            std::printf("%lld %lld\n", static_cast<long long>(clock.elapsed()),
                        static_cast<long long>(program.processId()));
            std::fflush(stdout);
            program.waitForFinished(-1);
            return 0;
        }
        QThread::msleep(2);
    }
    return 1;
}
