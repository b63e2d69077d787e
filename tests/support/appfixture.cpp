#include "support/appfixture.h"

#include "framework/focusmarks.h"
#include "framework/fonts.h"
#include "framework/languages.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace kesterly::test {

AppFixture::AppFixture() : clock(QDateTime(QDate(2026, 12, 9), QTime(23, 21, 50, 100))) {
    // KESTERLY_TEST_LANGUAGE=de runs a window test in German, as the program speaks it.
    static const bool translated = [] {
        const QString language = qEnvironmentVariable("KESTERLY_TEST_LANGUAGE");
        return !language.isEmpty() &&
               languages::install(*QCoreApplication::instance(), {language}) == language;
    }();
    Q_UNUSED(translated);
    QApplication::setFont(fonts::controls());
    installFocusMarks();
    windows = std::make_unique<Windows>(
        Windows::Services{messages, clock, QDir::toNativeSeparators(dir_.path() + QLatin1Char('/')),
                          &MainWindow::make});
}

AppFixture::~AppFixture() {
    // Discard the windows without running their close steps a second time.
    windows.reset();
    // Every message shown has its German.
    if (!messages.untranslated.isEmpty())
        QTest::qFail(qPrintable(messages.untranslated.join(QLatin1Char('\n'))), __FILE__, __LINE__);
}

QString AppFixture::root() const {
    return QDir::toNativeSeparators(dir_.path() + QLatin1Char('/'));
}

QString AppFixture::path(const QString& relative) const {
    return root() + relative;
}

} // namespace kesterly::test
