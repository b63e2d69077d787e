/*
 * Builds the Income window as a ledger list window over the account's income table, with a fixed
 * size and the places of its four lists and Remove button.
 */
#include "ledger/incomewindow.h"

#include <QCoreApplication>

namespace kesterly {

namespace {

// The keyboard order given here puts the date list first, so the window opens with the focus on
// it.
LedgerListLayout incomeLayout() {
    return {IncomeWindow::kName,
            QCoreApplication::translate("IncomeWindow", "Income"),
            74,
            7728,
            6828,
            {{{558, 480, 1092, 5424, 0},
              {1800, 480, 2052, 5424, 1},
              {3960, 480, 1452, 5424, 2},
              {5520, 480, 1452, 5424, 3}}},
            {2880, 6120, 1932, 492, 4},
            account::kIncomeTable};
}

} // namespace

IncomeWindow::IncomeWindow(Windows& windows) : LedgerListWindow(windows, incomeLayout()) {}

} // namespace kesterly
