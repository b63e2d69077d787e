/*
 * Opens each of the program's windows by name through the fixture's Windows. The splash is built
 * and owned here, and the main window comes straight from Windows. Every other window is shown
 * with Windows::show through a name-to-opener table. The import preview is first fed a small bank
 * statement, and the chart window first gets a chart view factory. insideChildWindow lets a caller
 * skip the parts of the main window that belong to a child window.
 */
#include "support/everywindow.h"

#include "accounts/newaccountwindow.h"
#include "accounts/openaccountwindow.h"
#include "framework/chartview.h"
#include "help/aboutwindow.h"
#include "help/homepagewindow.h"
#include "help/updatewindow.h"
#include "interest/interestwindow.h"
#include "ledger/balancewindow.h"
#include "ledger/chartwindow.h"
#include "ledger/entryform.h"
#include "ledger/entryimport.h"
#include "ledger/expensewindow.h"
#include "ledger/importwindow.h"
#include "ledger/incomewindow.h"
#include "reminders/reminderwindow.h"
#include "reminders/todaysreminderwindow.h"
#include "shell/contentswindow.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startchooser.h"
#include "shell/statuspanel.h"

#include <QMdiSubWindow>
#include <functional>
#include <map>

namespace kesterly::test {

// The walk starts at the widget's parent, so a widget that is itself a QMdiSubWindow is not
// counted; it stops before window, or at the top if window is not an ancestor.
bool insideChildWindow(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(up))
            return true;
    }
    return false;
}

EveryWindow::~EveryWindow() = default;

QWidget& EveryWindow::open(const QString& name) {
    Windows& windows = *fixture_.windows;
    if (name == QLatin1String("Form1")) {
        // Opening the splash again replaces and destroys the previous one; the last one lives
        // until this object is destroyed.
        splash_ = std::make_unique<SplashWindow>(windows);
        splash_->show();
        return *splash_;
    }
    // The main window is returned as Windows holds it, without being shown here.
    if (name == QLatin1String("MDIForm1"))
        return windows.mainWindow();
    // The table is rebuilt on each call; the lambdas capture windows and this by reference, and
    // only the chosen one runs.
    const std::map<QString, std::function<QWidget&()>> openers = {
        {"Form10", [&]() -> QWidget& { return windows.show<NewAccountWindow>(); }},
        {"Form12", [&]() -> QWidget& { return windows.show<OpenAccountWindow>(); }},
        {"Form13", [&]() -> QWidget& { return windows.show<StartChooser>(); }},
        {"Form3", [&]() -> QWidget& { return windows.show<StatusPanel>(); }},
        {"Form2", [&]() -> QWidget& { return windows.show<ContentsWindow>(); }},
        {"Form17", [&]() -> QWidget& { return windows.show<AboutWindow>(); }},
        {"Form7", [&]() -> QWidget& { return windows.show<UpdateWindow>(); }},
        {"Form18", [&]() -> QWidget& { return windows.show<HomePageWindow>(); }},
        {"Form9", [&]() -> QWidget& { return windows.show<EntryForm>(); }},
        {"Form5", [&]() -> QWidget& { return windows.show<IncomeWindow>(); }},
        {"Form6", [&]() -> QWidget& { return windows.show<ExpenseWindow>(); }},
        {"Form8", [&]() -> QWidget& { return windows.show<BalanceWindow>(); }},
        {"Form4", [&]() -> QWidget& { return windows.show<ReminderWindow>(); }},
        {"Form14", [&]() -> QWidget& { return windows.show<TodaysReminderWindow>(); }},
        {"Form16", [&]() -> QWidget& { return windows.show<InterestWindow>(); }},
        {"FormImport",
         [&]() -> QWidget& {
             // The preview of a bank's statement with a money-out and a money-in column.
             ImportWindow& window = windows.show<ImportWindow>();
             // With the US English locale the dates are read month first; the statement has one
             // withdrawal row and one deposit row.
             const auto source = entryimport::recognise(
                 QStringLiteral("statement.csv"),
                 "Date,Description,Withdrawals,Deposits\n11/03/2026,Coffee,3.50,\n"
                 "11/15/2026,Payroll,,2500\n",
                 QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 12, 1));
             // The preview starts in the fixture's temporary folder with the single recognised
             // source.
             window.begin(fixture_.root(), {*source.value}, {});
             return window;
         }},
        {"Form19",
         [&]() -> QWidget& {
             // The charts as the program draws them, with Qt Charts from the build.
             if (chartFactory)
                 windows.setChartViewFactory(chartFactory);
             else
                 windows.setChartViewFactory([](QWidget* parent) {
                     return createChartView(parent, {KESTERLY_CHARTS_PLUGIN});
                 });
             return windows.show<ChartWindow>();
         }},
    };
    // An unknown name throws std::out_of_range from at.
    return openers.at(name)();
}

QStringList EveryWindow::names() {
    // Lists the table's 17 keys plus Form1 and MDIForm1; a window added to the table must also be
    // added here.
    return {"Form1",  "MDIForm1", "Form13", "Form3",  "Form2",  "Form17",     "Form7",  "Form18",
            "Form10", "Form12",   "Form9",  "Form5",  "Form6",  "Form8",      "Form4",  "Form14",
            "Form16", "FormImport", "Form19"};
}

} // namespace kesterly::test
