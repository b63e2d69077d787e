// The yardstick for the program's idle cost: the least a Qt Widgets program does to show
// a clock that changes every second. One window with one label in the status panel's
// clock font and size, its text set to the time on a timer armed for the next second's
// boundary, nothing else. bench/idle.sh measures its wake-ups and processor use beside
// the program's, in the same X server. Like the program it sends its pixels over the
// display connection rather than through shared memory.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[]) {
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt clock"));
    window.resize(640, 400);
    QLabel clock(&window);
    QFont font;
    font.setFamilies({QStringLiteral("Agency FB"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSizeF(19.8);
    clock.setFont(font);
    clock.setAlignment(Qt::AlignCenter);
    clock.setAutoFillBackground(true);
    clock.setGeometry(16, 52, 209, 41);
    clock.setFixedSize(clock.size());

    QTimer tick;
    tick.setSingleShot(true);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&clock, &tick] {
        const QTime now = QTime::currentTime();
        clock.setText(QLocale().toString(now, QLocale::LongFormat));
        tick.start(1000 - now.msec() + 2);
    });
    tick.start(0);
    window.show();
    return QApplication::exec();
}
