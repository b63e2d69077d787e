/*
 * Offers a Check For Update button, a web view and a link label. The button navigates the view to
 * the update address and then tells the user to wait. The link label is caught by this window's
 * event filter and opens the home page window on a left click released over it, or on Return,
 * Enter or Space.
 */
#include "help/updatewindow.h"

#include "framework/fonts.h"
#include "framework/pictures.h"
#include "framework/textfit.h"
#include "framework/webview.h"
#include "framework/windows.h"
#include "help/homepagewindow.h"
#include "help/webaddresses.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace kesterly {

UpdateWindow::UpdateWindow(Windows& windows)
    : ChildWindow(windows, kName, QString(91, QLatin1Char(' ')) + tr("Update"), 9384, 7740,
                  Frame::Fixed) {
    setFont(fonts::sansSerif(8.25));
    QPalette background = palette();
    background.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
    setPalette(background);

    auto* check = place<QPushButton>("Command1", 1920, 240, 5532, 492);
    check->setText(tr("Check For Update"));

    browser_ = windows.createWebView(this);
    browser_->setObjectName(QStringLiteral("wb1"));
    browser_->setGeometry(twipsRect(120, 1200, 9132, 5652));
    browser_->setAccessibleName(tr("Update page"));

    auto* note = place<QLabel>("Label2", 1686, 7200, 3372, 372);
    //: Followed by the home page's address in the label beside it.
    note->setText(tr(" If Update is available then Visit :"));
    note->setFont(fonts::sansSerif(12));
    fitToWidth(note);

    link_ = place<QLabel>("Label1", 5046, 7200, 2652, 372);
    link_->setText(QStringLiteral(" ") + web::homePageAddress());
    link_->setFont(fonts::sansSerif(12, true));
    fitToWidth(link_);
    link_->setCursor(pictures::pointingHand());
    // The link is reached with the keyboard too and opened with Enter or Space.
    link_->setFocusPolicy(Qt::TabFocus);
    link_->setAccessibleName(tr("Home page"));
    // A QLabel has no clicked signal of its own, so the filter below turns clicks and keys on the
    // label into openHomePage().
    link_->installEventFilter(this);

    // Tab runs from the button to the web view to the link, and the window hands its focus to the
    // button.
    setTabOrder(check, browser_);
    setTabOrder(browser_, link_);
    setFocusProxy(check);

    connect(check, &QPushButton::clicked, this, &UpdateWindow::checkForUpdate);
}

void UpdateWindow::checkForUpdate() {
    browser_->navigate(web::updateAddress());
    windows().inform(tr("Please be patient While Processing"),
                     //: The title of the box that asks the user to wait.
                     tr("Patient"), MessageIcon::Information);
}

void UpdateWindow::openHomePage() {
    windows().show<HomePageWindow>();
}

bool UpdateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == link_) {
        // A click counts only when the left button is released inside the label, so pressing on it
        // and dragging off opens nothing.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            link_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            openHomePage();
            return true;
        }
        // The label takes keys only when it has the focus, which its Tab focus policy gives it.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openHomePage();
                return true;
            }
        }
    }
    // Every other event on the link, and every event on other watched objects, goes on to the base
    // class's filter.
    return ChildWindow::eventFilter(watched, event);
}

} // namespace kesterly
