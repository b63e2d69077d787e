#pragma once

#include "framework/chartview.h"
#include "support/appfixture.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace kesterly::test {

// Whether a widget of the main window belongs to one of its child windows, which are
// looked at on their own.
bool insideChildWindow(const QWidget* widget, const QWidget* window);

// Opens each of the program's windows by its name, as the program would show it: the
// splash ("Form1"), the main window ("MDIForm1") and every child window. The import
// preview shows a bank's statement, the chart window draws with `chartFactory` when
// one is given, else with Qt Charts from the build.
class EveryWindow {
public:
    explicit EveryWindow(AppFixture& fixture) : fixture_(fixture) {}
    ~EveryWindow();

    QWidget& open(const QString& name);

    // How the chart window draws; empty: with Qt Charts from the build.
    ChartViewFactory chartFactory;

    // Every window's name, the splash and the main window first.
    static QStringList names();

private:
    AppFixture& fixture_;
    std::unique_ptr<QWidget> splash_;
};

} // namespace kesterly::test
