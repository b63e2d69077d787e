#pragma once

#include "framework/picturelabel.h"

#include <QWidget>

class QLabel;

namespace kesterly {

class Windows;

// A picture that reports a click (or Enter/Space while it has the focus).
class ClickableImage : public PictureLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateFocusMark();
};

// The thin rounded line drawn over the splash picture, inside its edge. It paints itself:
// a style sheet would start Qt's style sheet machinery while the program starts.
class Outline : public QWidget {
    Q_OBJECT
public:
    explicit Outline(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The window the program starts with; a click on its picture opens the main window.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(Windows& windows);

    // Click on the picture.
    void splashStep();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void prepareHint();

    Windows& windows_;
    QLabel* hint_;
    // The window has had its first paint: the hint is drawn ahead only before it, and
    // the icon is asked for once, after it.
    bool painted_ = false;
};

} // namespace kesterly
