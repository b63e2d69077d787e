/*
 * Shows a small fixed tool window with two buttons. Each one opens its own window through the
 * shared Windows object, either a new account or an existing one, and then closes the chooser.
 */
#include "shell/startchooser.h"

#include "accounts/newaccountwindow.h"
#include "accounts/openaccountwindow.h"
#include "framework/windows.h"

#include <QPushButton>

namespace kesterly {

StartChooser::StartChooser(Windows& windows)
    : ChildWindow(windows, kName, QString(36, QLatin1Char(' ')) + QStringLiteral("Kesterly"), 4776,
                  3624, Frame::FixedTool) {
    auto* newAccount = place<QPushButton>("Command1", 720, 360, 3012, 1092);
    newAccount->setText(tr("New Account"));
    auto* openAccount = place<QPushButton>("Command2", 720, 1800, 3012, 1092);
    openAccount->setText(tr("Open Account"));
    setTabOrder(newAccount, openAccount);
    // Focus given to the chooser passes to New Account, which is also first in the tab order.
    setFocusProxy(newAccount);

    connect(newAccount, &QPushButton::clicked, this, [this] {
        this->windows().show<NewAccountWindow>();
        closeWindow();
    });
    connect(openAccount, &QPushButton::clicked, this, [this] {
        this->windows().show<OpenAccountWindow>();
        closeWindow();
    });
}

} // namespace kesterly
