// The yardstick for the program's idle cost: the least a Qt Widgets program does to show
// a clock that changes every second. One window with one label in the status panel's
// clock font and size, its text set to the time on a timer armed for the next second's
// boundary, nothing else. bench/idle.sh measures its wake-ups and processor use beside
// the program's, in the same X server. Like the program it sends its pixels over the
// display connection rather than through shared memory.
//
// Started with --tick-only, its timer fires and the time is read and made into text as
// before, but the label is left as it is: what Qt costs to wake up once a second and do
// nothing on the screen, the part of the clock's cost that no painting can save.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[]) {
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    QApplication app(argc, argv);
    const bool tickOnly = QCoreApplication::arguments().contains(QStringLiteral("--tick-only"));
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
    QObject::connect(&tick, &QTimer::timeout, [&clock, &tick, tickOnly] {
        const QTime now = QTime::currentTime();
        const QString text = QLocale().toString(now, QLocale::LongFormat);
        if (!tickOnly || clock.text().isEmpty())
            clock.setText(text);
        tick.start(1000 - now.msec() + 2);
    });
    tick.start(0);
    window.show();
    return QApplication::exec();
}
