#include "shell/splashwindow.h"

#include "framework/twips.h"
#include "framework/windows.h"
#include "shell/mainwindow.h"
#include "shell/statuspanel.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace kesterly {

namespace {
// The icon is set this long after the first paint, when the window has answered what
// the display and the window manager sent it meanwhile.
constexpr int kIconAfterPaintMs = 30;
} // namespace

ClickableImage::ClickableImage(QWidget* parent) : PictureLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableImage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space)
        emit clicked();
    else
        PictureLabel::keyPressEvent(event);
}

void ClickableImage::focusInEvent(QFocusEvent* event) {
    Q_UNUSED(event);
    updateFocusMark();
}

void ClickableImage::focusOutEvent(QFocusEvent* event) {
    Q_UNUSED(event);
    updateFocusMark();
}

void ClickableImage::updateFocusMark() {
    // The focus mark is a dotted line along the picture's edge. Only that strip is painted
    // again when the focus comes or goes: the splash window takes the focus as it is
    // shown, and the whole picture would otherwise be painted and sent to the display a
    // second time.
    const QRect whole = rect();
    update(QRegion(whole).subtracted(whole.adjusted(1, 1, -1, -1)));
}

Outline::Outline(QWidget* parent) : QWidget(parent) {}

void Outline::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    // A white line, 2 pixels wide and a little see-through, with rounded corners, inside
    // the widget's edge.
    constexpr qreal kWidth = 2;
    constexpr qreal kCornerRadius = 6;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 200), kWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half),
                            kCornerRadius - half, kCornerRadius - half);
}

SplashWindow::SplashWindow(Windows& windows) : QWidget(nullptr), windows_(windows) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kesterly"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(10800, 5904));

    auto* image = new ClickableImage(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twipsRect(0, 0, 10800, 6000));
    image->setPictureAhead(QStringLiteral(":/pictures/splash.jpg"));
    image->setAccessibleName(tr("Kesterly: click to load"));
    connect(image, &ClickableImage::clicked, this, &SplashWindow::splashStep);

    auto* outline = new Outline(this);
    outline->setObjectName(QStringLiteral("Shape1"));
    outline->setGeometry(twipsRect(120, 120, 10572, 5652));
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* hint = hint_ = new QLabel(tr("Click on the image to load"), this);
    hint->setObjectName(QStringLiteral("Label2"));
    hint->setGeometry(twipsRect(360, 5280, 2172, 252));
    hint->setAutoFillBackground(true);
    QPalette white = hint->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    hint->setPalette(white);
    hint->setAlignment(Qt::AlignCenter);

    image->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!painted_)
        QMetaObject::invokeMethod(this, &SplashWindow::prepareHint, Qt::QueuedConnection);
}

void SplashWindow::prepareHint() {
    // Between asking for the window to be shown and the display showing it, the program
    // waits for the window manager. The hint's text is drawn once meanwhile, off the
    // screen: its font is found and loaded and its letters drawn then, not in the
    // window's first paint.
    if (painted_)
        return; // the window was shown first
    QImage scratch(hint_->size() * devicePixelRatio(), QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio());
    hint_->render(&scratch);
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The window's icon shows only in a task bar, not in the window: it is set a little
    // after the picture has been painted and sent to the screen, so that reading and
    // converting its images holds up neither the window's first picture nor its first
    // answers.
    if (!painted_) {
        painted_ = true;
        QTimer::singleShot(kIconAfterPaintMs, this,
                           [this] { setWindowIcon(MainWindow::splashIcon()); });
    }
}

void SplashWindow::splashStep() {
    windows_.mainWindow().show();
    windows_.mainWindow().activateWindow();
    windows_.show<StatusPanel>();
    windows_.mainWindow().setViewMenuEnabled(false);
    close();
}

} // namespace kesterly
