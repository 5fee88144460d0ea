// The least a Qt program can spend on a one-second tick: one shown window
// and a timer that does nothing. The benchmark measures it the way it
// measures Pauzio's countdown, so both figures come from the same machine
// in the same run.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("timer floor"));
    window.resize(200, 100);
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(1000);
    return QApplication::exec();
}
