/*
 * Builds a fixed tool window that takes a name and an opening balance and creates an account
 * folder from them. Clicking Enter runs createAccount. It checks the name, creates the account,
 * shows the new folder and its reminders folder in the two path labels, informs the user and
 * closes the window.
 */
#include "accounts/newaccountwindow.h"

#include "core/accountcreation.h"
#include "framework/controls.h"
#include "framework/fonts.h"
#include "framework/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kesterly {

NewAccountWindow::NewAccountWindow(Windows& windows)
    : ChildWindow(windows, kName, QString(47, QLatin1Char(' ')) + title(), 5460, 4572,
                  Frame::FixedTool) {
    place<QLabel>("Label1", 240, 1920, 1452, 252)->setText(tr("Opening Balance :"));
    balanceBox_ = place<QLineEdit>("Text1", 960, 2520, 3012, 492);
    balanceBox_->setAlignment(Qt::AlignCenter);
    balanceBox_->setFont(fonts::arial(18));
    enterButton_ = place<QPushButton>("Command1", 1800, 3600, 1572, 492);
    //: The button that creates the new account.
    enterButton_->setText(tr("Enter"));
    place<QLabel>("Label2", 240, 600, 972, 252)->setText(tr("Your Name :"));
    nameBox_ = place<QLineEdit>("Text2", 1200, 570, 2652, 288);
    folderLabel_ = place<PathLabel>("Label3", 1200, 960, 2652, 252);
    remindersLabel_ = place<PathLabel>("Label4", 1200, 1200, 2652, 252);
    folderLabel_->setAccessibleDescription(tr("Account folder"));
    remindersLabel_->setAccessibleDescription(tr("Reminders folder"));

    // Tab runs from the balance to Enter to the name, and focus given to the window lands in the
    // balance box.
    setTabOrder(balanceBox_, enterButton_);
    setTabOrder(enterButton_, nameBox_);
    setFocusProxy(balanceBox_);

    connect(enterButton_, &QPushButton::clicked, this, &NewAccountWindow::createAccount);
}

QString NewAccountWindow::title() {
    return tr("New Account");
}

void NewAccountWindow::createAccount() {
    const QString name = nameBox_->text();
    // A non-empty refusal stops here, before any creation is tried.
    if (const QString refusal = account::nameRefusal(name); !refusal.isEmpty()) {
        windows().inform(refusal, title(), MessageIcon::Exclamation);
        return;
    }
    // The folder appears under its name only once all its files are on the disk.
    account::AccountCreation creation(windows().accountsRoot(), name);
    if (auto created = creation.create(balanceBox_->text()); !created) {
        // A taken name is shown as a warning; any other failure is shown as critical.
        windows().inform(created.message(), title(),
                         creation.nameTaken() ? MessageIcon::Exclamation : MessageIcon::Critical);
        return;
    }
    const QString folder = account::newAccountFolder(windows().accountsRoot(), name);
    folderLabel_->showPath(folder);
    remindersLabel_->showPath(account::newRemindersFolder(folder));
    windows().inform(tr("New Account was Successfully Created"), title(), MessageIcon::Exclamation);
    windows().inform(tr("Are you want open your new project (click : open Account)"), QString(),
                     MessageIcon::None);
    // Reached only after success, so after a refusal or failure the window stays open with what
    // was typed.
    closeWindow();
}

} // namespace kesterly
