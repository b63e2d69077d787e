/*
 * Imports statement files into the open account in two halves. start runs on the GUI thread: it
 * picks the files, finishes any save a crash cut short, and hands the reading to a pool thread
 * through aside_. read runs when that watcher finishes: it reports any refusals or opens the
 * Import window with the sources and the account that were read. running_ keeps a second start
 * from overlapping one in progress, and setRunning pushes and pops the single busy cursor in
 * pairs.
 */
#include "ledger/entryimport.h"

#include "core/numbertext.h"
#include "framework/windows.h"
#include "ledger/importwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace kesterly {

EntryImport::EntryImport(Windows& windows) : windows_(windows) {
    connect(&aside_, &QFutureWatcher<Result>::finished, this, &EntryImport::read);
}

EntryImport::~EntryImport() {
    // The watcher is disconnected before the wait, so a job that finishes now cannot call read on
    // an object being destroyed.
    aside_.disconnect(this);
    aside_.waitForFinished();
    // Restores the busy cursor if a read was still running, keeping the override cursor stack
    // balanced.
    setRunning(false);
}

void EntryImport::start() {
    // A second request while files are being read is ignored, not queued.
    if (running_)
        return;
    // An open preview is only brought forward: its sources and account are not replaced by a new
    // choice of files.
    if (ImportWindow* open = windows_.find<ImportWindow>()) {
        windows_.bringToFront(open);
        return;
    }
    account_ = windows_.account().folder();
    if (account_.isEmpty()) {
        windows_.inform(tr("No account is open. Open an account with Account, Open "
                           "Account, then import entries into it."),
                        ImportWindow::title(), MessageIcon::Exclamation);
        return;
    }
    const QStringList paths = windows_.chooseOpenFiles(
        {tr("Import Entries"), lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_,
         tr("Statements and lists (*.csv *.CSV *.qif *.QIF *.txt *.TXT *.tsv);;"
            "All files (*)")});
    if (paths.isEmpty())
        return;
    // The next file dialog opens in the folder of the first file chosen now.
    lastFolder_ = QFileInfo(paths.front()).absolutePath();
    // A save a crash cut short is finished here, so that the other thread only reads.
    const listfile::Outcome pending = listfile::finishPendingSave(account_);
    if (!pending.message().isEmpty())
        windows_.inform(pending.message(), ImportWindow::title(), MessageIcon::Exclamation);
    setRunning(true);
    aside_.setFuture(QtConcurrent::run([paths, folder = account_, locale = userLocale(),
                                        today = windows_.clock().now().date()] {
        Result result;
        for (const QString& path : paths) {
            listfile::Read<entryimport::Source> source =
                entryimport::readSource(path, locale, today);
            if (source.ok())
                result.sources << std::move(*source.value);
            else
                result.refusals << source.error;
        }
        // The account is read only when every file was read, because a single refusal means
        // nothing is imported.
        if (result.refusals.isEmpty())
            result.account = entryimport::readAccount(folder, false);
        return result;
    }));
}

void EntryImport::read() {
    // The cursor is restored first, so each of the early returns below leaves it restored.
    setRunning(false);
    const Result result = aside_.result();
    if (!result.refusals.isEmpty()) {
        windows_.inform(result.refusals.join(QLatin1Char('\n')) + tr("\nNothing was imported."),
                        ImportWindow::title(), MessageIcon::Exclamation);
        return;
    }
    // The account may have changed meanwhile (another was opened): the preview is of the
    // one the files were chosen for, or none.
    if (windows_.account().folder() != account_)
        return;
    windows_.show<ImportWindow>().begin(account_, result.sources, result.account);
}

void EntryImport::setRunning(bool running) {
    if (running_ == running)
        return;
    running_ = running;
    if (running_)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace kesterly
