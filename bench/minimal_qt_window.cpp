// A minimal frameless Qt 6 window that repaints once a second: the baseline of
// bench/whole_program.sh. Usage: minimal_qt_window [width height] (100 x 120 unless given).
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

// A one-second timer calls update(), which only queues a repaint; the event loop in exec() then
// runs paintEvent, which fills the window and draws the current time.
class TMinimalWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkBlue);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QTime::currentTime().toString());
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TMinimalWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Minimal Qt Window"));
    window.resize(argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 100,
                  argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 120);
    window.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&window] { window.update(); });
    timer.start(1000);
    return application.exec();
}
