/*
 * Fills the contents window with ten flat white buttons, each opening one window through Windows.
 * A table gives each button its object name, picture, text, position and opening step. One loop
 * places every entry at the same fixed size. A button with a picture shows it with the text as a
 * tool tip, and one without shows the text as its caption. Tab order follows the table's order,
 * not the buttons' positions.
 */
#include "shell/contentswindow.h"

#include "accounts/newaccountwindow.h"
#include "accounts/openaccountwindow.h"
#include "framework/pictures.h"
#include "framework/windows.h"
#include "help/aboutwindow.h"
#include "help/updatewindow.h"
#include "interest/interestwindow.h"
#include "ledger/balancewindow.h"
#include "ledger/entryform.h"
#include "ledger/expensewindow.h"
#include "ledger/incomewindow.h"
#include "reminders/reminderwindow.h"

#include <QPushButton>
#include <functional>

namespace kesterly {

ContentsWindow::ContentsWindow(Windows& windows)
    : ChildWindow(windows, kName, QString(34, QLatin1Char(' ')) + tr("Contents"), 3996, 4956,
                  Frame::Fixed) {
    // The buttons' faces are white: the picture, or the caption, on white.
    QPalette white = palette();
    white.setColor(QPalette::Button, Qt::white);

    struct Button {
        const char* name;
        const char* picture; // a resource path; empty for a captioned button
        const char* text;    // tool tip, or caption when there is no picture; translated
        // Position handed to place, with the shared size 1812 by 732.
        int left, top;
        // Each step holds only a reference to the windows registry; connect keeps its own copy, so
        // the table may end with the constructor.
        std::function<void()> open;
    };
    // Called before the loop, which asks pictures for renderings and sizes.
    pictures::ensureLoaded();
    Windows& all = this->windows();
    const Button buttons[] = {
        {"Command1", ":/pictures/entry-form.ico", QT_TR_NOOP("Entry Form"), 120, 1080,
         [&all] { all.show<EntryForm>(); }},
        {"Command2", ":/pictures/income.ico", QT_TR_NOOP("Income"), 120, 2040,
         [&all] { all.show<IncomeWindow>(); }},
        {"Command3", ":/pictures/expense.ico", QT_TR_NOOP("Expense"), 2040, 2040,
         [&all] { all.show<ExpenseWindow>(); }},
        {"Command4", ":/pictures/interest.ico", QT_TR_NOOP("Interest"), 2040, 1080,
         [&all] { all.show<InterestWindow>(); }},
        {"Command5", ":/pictures/reminders.jpg", QT_TR_NOOP("Reminders"), 120, 3000,
         [&all] { all.show<ReminderWindow>(); }},
        {"Command7", ":/pictures/balance.ico", QT_TR_NOOP("Balance"), 2040, 3000,
         [&all] { all.show<BalanceWindow>(); }},
        {"Command8", ":/pictures/new-account.jpg", QT_TR_NOOP("New Account"), 120, 120,
         [&all] { all.show<NewAccountWindow>(); }},
        {"Command9", ":/pictures/open-account.ico", QT_TR_NOOP("Open Account"), 2040, 120,
         [&all] { all.show<OpenAccountWindow>(); }},
        {"Command10", "", QT_TR_NOOP("About"), 2040, 3840, [&all] { all.show<AboutWindow>(); }},
        {"com1", "", QT_TR_NOOP("Update"), 120, 3840, [&all] { all.show<UpdateWindow>(); }},
    };
    // The last button placed; each new one is chained after it in tab order.
    QWidget* previous = nullptr;
    for (const Button& entry : buttons) {
        auto* button = place<QPushButton>(entry.name, entry.left, entry.top, 1812, 732);
        button->setFlat(true);
        button->setAutoFillBackground(true);
        button->setPalette(white);
        const QString text = tr(entry.text);
        // An empty path means a captioned button.
        if (*entry.picture) {
            const QString path = QString::fromLatin1(entry.picture);
            // An icon file holds every size; a picture has a rendering for each density.
            const bool iconFile = path.endsWith(QLatin1String(".ico"));
            button->setIcon(iconFile ? QIcon(path) : pictures::withEveryRendering(path));
            // A picture keeps its own size, cut down in each dimension: a 120×40 picture shows at
            // 98×40.
            button->setIconSize(iconFile ? QSize(32, 32)
                                         : pictures::sizeOf(path).boundedTo(QSize(98, 48)));
            button->setToolTip(text);
        } else {
            button->setText(text);
        }
        connect(button, &QPushButton::clicked, this, entry.open);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
}

} // namespace kesterly
