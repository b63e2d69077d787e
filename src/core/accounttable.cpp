/*
 * Reads, saves and appends rows to a table whose columns are each kept in a separate list file,
 * either in the account folder or in a subfolder of it. Each operation first resolves the table's
 * folder through tableFolder and turns down, or quietly skips, a subfolder that is a symbolic
 * link. readTable returns the columns padded to equal length, together with a TableState holding
 * one stamp and charset per file, the row count and whether the files were even. saveTable and
 * appendRow hand those stamps to the listfile layer as the expected ones and then refresh the
 * state from what was written, so the state from a read should be passed to the writes that follow
 * it.
 */
#include "core/accounttable.h"

#include "core/accountfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace kesterly::account {

namespace {

// An empty subfolder means the table's files sit directly in the account folder.
QString tableFolder(const QString& accountFolder, const Table& table) {
    return table.subfolder.isEmpty() ? accountFolder : filePath(accountFolder, table.subfolder);
}

// A subfolder that is a link leads out of the account.
QString subfolderProblem(const QString& accountFolder, const Table& table) {
    if (table.subfolder.isEmpty())
        return {};
    const QString folder = tableFolder(accountFolder, table);
    // Only the subfolder path itself is checked for being a link; the account folder is not.
    if (QFileInfo(folder).isSymLink())
        return QCoreApplication::translate(
                   "ListFile", "\"%1\" is a link to a folder elsewhere, and Kesterly reads and "
                               "writes only the account's own files.")
            .arg(folder);
    return {};
}

} // namespace

listfile::Outcome finishPendingSave(const QString& accountFolder, const Table& table) {
    // A linked subfolder is left untouched and still reported as success, so the link is named
    // only when readTable or saveTable meets it.
    if (!subfolderProblem(accountFolder, table).isEmpty())
        return listfile::Outcome::success();
    return listfile::finishPendingSave(tableFolder(accountFolder, table));
}

qint64 tableSize(const QString& accountFolder, const Table& table) {
    qint64 bytes = 0;
    for (const QString& name : table.files)
        bytes += listfile::stampOf(filePath(tableFolder(accountFolder, table), name)).size;
    return bytes;
}

// finishPending first completes an interrupted save in the table's folder, so the files read are
// the finished ones.
TableRead readTable(const QString& accountFolder, const Table& table, bool finishPending) {
    TableRead read;
    // Sized before the early return, so even a refused table yields one empty column per file.
    read.columns.resize(table.files.size());
    if (QString problem = subfolderProblem(accountFolder, table); !problem.isEmpty()) {
        read.problems << problem;
        return read;
    }
    const QString folder = tableFolder(accountFolder, table);
    // A failed finish is recorded as a problem, while a successful one that carries a message only
    // becomes a note.
    if (listfile::Outcome pending =
            finishPending ? listfile::finishPendingSave(folder) : listfile::Outcome::success();
        !pending)
        read.problems << pending.message();
    else if (!pending.message().isEmpty())
        read.notes << pending.message();
    for (qsizetype column = 0; column < table.files.size(); ++column) {
        const QString path = filePath(folder, table.files[column]);
        listfile::Read<listfile::ListContent> file = listfile::readListContent(path, kMaxRows);
        if (file.ok()) {
            // Lines past the most rows a table holds are none of the program's: the rows
            // before them are shown, and the table is never written, as for a file that
            // could not be read.
            if (file.value->cut)
                read.problems << QCoreApplication::translate(
                                     "ListFile", "Could not read \"%1\" whole: it holds more "
                                                 "than %2 lines, the most rows a list can hold, "
                                                 "so only its first %2 are read.")
                                     .arg(path)
                                     .arg(kMaxRows);
            read.columns[column] = std::move(file.value->texts);
            read.state.stamps << file.value->stamp;
            read.state.charsets << file.value->charset;
        } else {
            read.problems << file.error;
            // An unreadable file still adds a stamp and a charset, which keeps state.stamps and
            // state.charsets index-aligned with table.files; saveTable's count check and
            // appendRow's indexing both depend on that alignment.
            read.state.stamps << listfile::stampOf(filePath(folder, table.files[column]));
            read.state.charsets << listfile::Charset::Ascii;
        }
    }
    // For columns of 3, 3 and 2 lines, rows becomes 3, even turns false, and the third column is
    // padded with one empty string.
    qsizetype longest = 0;
    for (const QStringList& column : std::as_const(read.columns))
        longest = std::max(longest, column.size());
    for (const QStringList& column : std::as_const(read.columns))
        read.state.even = read.state.even && column.size() == longest;
    read.state.rows = longest;
    for (QStringList& column : read.columns) {
        column.reserve(longest);
        while (column.size() < longest)
            column << QString();
    }
    return read;
}

listfile::Outcome saveTable(const QString& accountFolder, const Table& table,
                            const QList<QStringList>& columns,
                            const QList<listfile::FileLines>& alongWith, TableState* state) {
    if (QString problem = subfolderProblem(accountFolder, table); !problem.isEmpty())
        return listfile::Outcome::failure(problem);
    const QString folder = tableFolder(accountFolder, table);
    // Expected stamps are passed only when the state holds exactly one stamp per file; otherwise
    // the files are written with none.
    const bool known = state && state->stamps.size() == table.files.size();
    QList<listfile::FileLines> files;
    for (qsizetype column = 0; column < table.files.size(); ++column) {
        // QList::value gives an empty list for a column that was not supplied, so that file is
        // written empty.
        listfile::FileLines file{filePath(folder, table.files[column]), columns.value(column)};
        if (known)
            file.expected = state->stamps[column];
        files.append(file);
    }
    QList<listfile::SavedFile> saved;
    // The table's files come first, so saved entries 0 to n-1 belong to the columns and any
    // entries after them belong to alongWith.
    const listfile::Outcome outcome = listfile::writeFiles(files + alongWith, &saved);
    if (outcome && state) {
        state->stamps.clear();
        state->charsets.clear();
        for (qsizetype column = 0; column < table.files.size(); ++column) {
            state->stamps << saved.value(column).stamp;
            state->charsets << saved.value(column).charset;
        }
        state->alongWith.clear();
        for (qsizetype file = table.files.size(); file < saved.size(); ++file)
            state->alongWith << saved[file].stamp;
        state->even = true;
        // The row count is taken as the longest of the columns as they were given.
        state->rows = 0;
        for (const QStringList& column : columns)
            state->rows = std::max(state->rows, column.size());
    }
    return outcome;
}

listfile::Outcome appendRow(const QString& accountFolder, const Table& table,
                            const QStringList& row, TableState& state,
                            const QList<listfile::FileLines>& alongWith, bool* changedOutside) {
    if (QString problem = subfolderProblem(accountFolder, table); !problem.isEmpty())
        return listfile::Outcome::failure(problem);
    // The row needs one value per file, and the state needs one charset per file, both in
    // table.files order.
    Q_ASSERT(row.size() == table.files.size() && state.charsets.size() == table.files.size());
    const QString folder = tableFolder(accountFolder, table);
    QList<listfile::LineAppend> appends;
    for (qsizetype column = 0; column < table.files.size(); ++column) {
        listfile::LineAppend append{filePath(folder, table.files[column]), row[column],
                                    state.charsets[column]};
        // Without a full set of stamps, each line is appended with neither an expected stamp nor a
        // row count.
        if (state.stamps.size() == table.files.size()) {
            append.expected = state.stamps[column];
            // Rows stay rows only in files of equal length.
            if (state.even)
                append.values = state.rows;
        }
        appends.append(append);
    }
    QList<listfile::SavedFile> saved;
    const listfile::Outcome outcome = listfile::appendLines(appends, alongWith, &saved);
    if (outcome) {
        bool changed = false;
        for (qsizetype column = 0; column < table.files.size(); ++column) {
            state.stamps[column] = saved.value(column).stamp;
            state.charsets[column] = saved.value(column).charset;
            // The flag is raised if any column file reports that it was changed outside the
            // program.
            changed = changed || saved.value(column).changedOutside;
        }
        // Exactly one row has been added, so the count stays in step with the files without
        // reading them again.
        ++state.rows;
        state.alongWith.clear();
        for (qsizetype file = table.files.size(); file < saved.size(); ++file)
            state.alongWith << saved[file].stamp;
        if (changedOutside)
            *changedOutside = changed;
    }
    return outcome;
}

bool changedSince(const QString& accountFolder, const Table& table, const TableState& state) {
    const QString folder = tableFolder(accountFolder, table);
    for (qsizetype column = 0; column < table.files.size(); ++column) {
        // QList::value yields a default stamp for any column the state has no stamp for.
        if (listfile::stampOf(filePath(folder, table.files[column])) != state.stamps.value(column))
            return true;
    }
    return false;
}

// The account folder is finished first and the reminders folder second; a failure in the first, or
// a linked reminders folder, returns the account outcome alone.
listfile::Outcome finishPendingSaves(const QString& accountFolder) {
    const listfile::Outcome account = listfile::finishPendingSave(accountFolder);
    const Table reminders{kRemindersFolder, {}};
    if (!account || !subfolderProblem(accountFolder, reminders).isEmpty())
        return account;
    const listfile::Outcome others =
        listfile::finishPendingSave(tableFolder(accountFolder, reminders));
    if (!others || account.message().isEmpty())
        return others;
    if (others.message().isEmpty())
        return account;
    // When both finishes carry notes, they are joined into one note, one per line.
    return listfile::Outcome::successWithNote(account.message() + QLatin1Char('\n') +
                                              others.message());
}

} // namespace kesterly::account
