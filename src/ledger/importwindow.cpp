/*
 * Previews the rows of one or more statement files against the account and records them into the
 * Income and Expense lists. begin loads the sources and account; the controls edit the current
 * source's Choices through takeChoices, and rework reads every source's rows and builds a plan,
 * inline for few records or on a pool thread through aside_. take installs each result, and
 * showRows redraws the table, the unreadable rows and the counts. filling_ silences change signals
 * while controls are refilled, and working_ with again_ keeps one job running at a time.
 */
#include "ledger/importwindow.h"

#include "core/numbertext.h"
#include "framework/controls.h"
#include "framework/windows.h"
#include "ledger/balancewindow.h"
#include "ledger/entryform.h"
#include "ledger/expensewindow.h"
#include "ledger/incomewindow.h"
#include "ledger/ledgerchanges.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>

namespace kesterly {

using namespace entryimport;

const QString ImportWindow::kTitle = QStringLiteral("Import Entries");

// The rows of the plan as the table shows them.
class ImportRowsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Rows are replaced all at once with a model reset, so the view drops its selection and asks
    // for every cell again; there is no update of a single row.
    void setRows(const QList<Planned>& rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: only the invisible root has children, so no row is treated as a parent.
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }

    QVariant data(const QModelIndex& index, int role) const override {
        // Only the display and tooltip roles carry data; alignment, fonts and the rest fall back
        // to the view's defaults.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const Planned& planned = rows_[index.row()];
        switch (index.column()) {
        case 0:
            return planned.row.income ? ImportWindow::tr("Income") : ImportWindow::tr("Expense");
        case 1:
            return planned.date;
        case 2:
            // Every cell's tooltip repeats its text; only the description goes through
            // plainToolTip first.
            return role == Qt::ToolTipRole ? plainToolTip(planned.row.description)
                                           : planned.row.description;
        case 3:
            return planned.row.amountText;
        case 4:
            return planned.balance;
        case 5:
            // The note is empty for a row that is not a duplicate; for a duplicate,
            // planned.recorded tells whether the plan imports it.
            if (!planned.duplicate)
                return QString();
            return planned.recorded ? ImportWindow::tr("duplicate, imported")
                                    : ImportWindow::tr("duplicate, left out");
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        // The names are built on each call, so they follow the current translation; a section past
        // the sixth gets an empty string from value().
        const QStringList kNames = {ImportWindow::tr("List"),        ImportWindow::tr("Date"),
                                    ImportWindow::tr("Description"), ImportWindow::tr("Amount"),
                                    ImportWindow::tr("Balance"),     ImportWindow::tr("Note")};
        return kNames.value(section);
    }

private:
    QList<Planned> rows_;
};

namespace {

// Appended to the option the reader detected, so the user can see the guess while choosing
// something else.
QString guessedMark(bool guessed) {
    return guessed ? ImportWindow::tr(" (guessed)") : QString();
}

// The order matches the delimiter box's items, so an index into one is an index into the other.
const QList<QChar> kDelimiters = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};

// Any character other than a semicolon or a tab is named Comma.
QString delimiterName(QChar delimiter) {
    if (delimiter == QLatin1Char(';'))
        return ImportWindow::tr("Semicolon");
    if (delimiter == QLatin1Char('\t'))
        return ImportWindow::tr("Tab");
    return ImportWindow::tr("Comma");
}

QString sourceName(const Source& source) {
    return QStringLiteral("%1 (%2, %3)")
        .arg(QFileInfo(source.path).fileName(), formatName(source.format), source.encoding);
}

// A QIF source counts its transactions and any other source its records; rework compares the sum
// with kAsideRecords to decide where the plan is worked out.
int recordCount(const QList<Source>& sources) {
    int count = 0;
    for (const Source& source : sources)
        count += int(source.format == Format::Qif ? source.transactions.size()
                                                  : source.records.size());
    return count;
}

} // namespace

ImportWindow::ImportWindow(Windows& windows)
    : ChildWindow(windows, kName, QString(60, QLatin1Char(' ')) + title(), 11280, 8160,
                  Frame::Fixed) {
    // Each label sits 40 units lower than its box and is right-aligned, so its text ends just
    // before the box (120 + 1500 = 1620, with the box at 1680).
    const auto label = [this](const char* name, const QString& text, int left, int top,
                              int width) {
        auto* created = place<QLabel>(name, left, top + 40, width, 252);
        created->setText(text);
        created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return created;
    };
    const auto box = [this](const char* name, int left, int top, int width) {
        return place<QComboBox>(name, left, top, width, 348);
    };
    // Left: the file and how its text is read; right: the columns and where the rows go.
    label("Label1", ImportWindow::tr("File :"), 120, 120, 1500);
    fileBox_ = box("FileBox", 1680, 120, 3840);
    label("Label2", ImportWindow::tr("Delimiter :"), 120, 540, 1500);
    delimiterBox_ = box("DelimiterBox", 1680, 540, 3840);
    label("Label3", ImportWindow::tr("Date column :"), 120, 960, 1500);
    dateColumnBox_ = box("DateColumnBox", 1680, 960, 3840);
    label("Label4", ImportWindow::tr("Date order :"), 120, 1380, 1500);
    dateOrderBox_ = box("DateOrderBox", 1680, 1380, 3840);
    label("Label5", ImportWindow::tr("Decimal separator :"), 120, 1800, 1500);
    decimalBox_ = box("DecimalBox", 1680, 1800, 3840);
    label("Label6", ImportWindow::tr("Rows go to :"), 5640, 120, 1620);
    listBox_ = box("ListBox", 7320, 120, 3840);
    label("Label7", ImportWindow::tr("Amount column :"), 5640, 540, 1620);
    amountColumnBox_ = box("AmountColumnBox", 7320, 540, 3840);
    label("Label8", ImportWindow::tr("Money out column :"), 5640, 960, 1620);
    debitColumnBox_ = box("DebitColumnBox", 7320, 960, 3840);
    label("Label9", ImportWindow::tr("Money in column :"), 5640, 1380, 1620);
    creditColumnBox_ = box("CreditColumnBox", 7320, 1380, 3840);
    label("Label10", ImportWindow::tr("Description :"), 5640, 1800, 1620);
    descriptionList_ = place<QListWidget>("DescriptionList", 7320, 1800, 3840, 780);
    descriptionList_->setAccessibleName(ImportWindow::tr("Description columns"));
    duplicatesCheck_ = place<QCheckBox>("DuplicatesCheck", 1680, 2280, 3840, 312);
    duplicatesCheck_->setText(ImportWindow::tr("Import duplicates too"));
    rowsView_ = place<QTableView>("RowsView", 120, 2700, 11040, 3300);
    rowsView_->setAccessibleName(ImportWindow::tr("Rows to import"));
    // The model is parented to the view, so it is destroyed along with the view.
    model_ = new ImportRowsModel(rowsView_);
    rowsView_->setModel(model_);
    rowsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    rowsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowsView_->setTabKeyNavigation(false);
    rowsView_->setWordWrap(false);
    rowsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With word wrap off and a fixed height of one text line plus 4 pixels, every row is the same
    // height.
    rowsView_->verticalHeader()->setDefaultSectionSize(rowsView_->fontMetrics().height() + 4);
    rowsView_->verticalHeader()->hide();
    rowsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Widths are given in twips and converted; the sixth column, Note, has no width here because
    // it stretches to fill what is left.
    for (const auto& [column, width] : {std::pair{0, 900}, std::pair{1, 1260}, std::pair{2, 4200},
                                        std::pair{3, 1380}, std::pair{4, 1380}})
        rowsView_->setColumnWidth(column, twips(width));
    rowsView_->horizontalHeader()->setStretchLastSection(true);
    rowsView_->horizontalHeader()->setAccessibleName(ImportWindow::tr("Columns of the rows"));
    shortenLongRows(rowsView_);
    auto* unreadableLabel = place<QLabel>("Label11", 120, 6060, 6000, 252);
    unreadableLabel->setText(ImportWindow::tr("Rows that cannot be read :"));
    unreadableList_ = place<QListWidget>("UnreadableList", 120, 6320, 11040, 900);
    unreadableList_->setAccessibleName(ImportWindow::tr("Rows that cannot be read"));
    unreadableList_->setUniformItemSizes(true);
    countsLabel_ = place<QLabel>("CountsLabel", 120, 7280, 7800, 780);
    countsLabel_->setWordWrap(true);
    countsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    importButton_ = place<QPushButton>("ImportButton", 8040, 7400, 1500, 492);
    importButton_->setText(ImportWindow::tr("Import"));
    importButton_->setDefault(true);
    importButton_->setAutoDefault(true);
    cancelButton_ = place<QPushButton>("CancelButton", 9660, 7400, 1500, 492);
    cancelButton_->setText(ImportWindow::tr("Cancel"));
    cancelButton_->setAutoDefault(true);

    // This list sets the Tab chain and lets every control take focus by click or Tab; the focus
    // proxy then gives the window's focus to Import.
    const QList<QWidget*> order = {fileBox_,        delimiterBox_,   dateColumnBox_,
                                   dateOrderBox_,   decimalBox_,     listBox_,
                                   amountColumnBox_, debitColumnBox_, creditColumnBox_,
                                   descriptionList_, duplicatesCheck_, rowsView_,
                                   unreadableList_, importButton_,   cancelButton_};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* control : order)
        control->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(importButton_);

    // Item order matters: takeChoices and showChoices read these indices directly as DateOrder and
    // ListChoice values, and as '.' or ',' for the decimal box.
    dateOrderBox_->addItems({ImportWindow::tr("Day-month-year"), ImportWindow::tr("Month-day-year"),
                             ImportWindow::tr("Year-month-day")});
    listBox_->addItems({ImportWindow::tr("Income or Expense by the sign"),
                        ImportWindow::tr("All to Income"), ImportWindow::tr("All to Expense")});
    decimalBox_->addItems(
        {ImportWindow::tr("Point (1,234.56)"), ImportWindow::tr("Comma (1.234,56)")});
    for (const QChar delimiter : kDelimiters)
        delimiterBox_->addItem(delimiterName(delimiter));

    // Every handler checks filling_, because begin and showChoices change these boxes themselves
    // and must not write half-filled choices back or start a rework.
    connect(fileBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        // Choosing another file only displays that file's choices; the plan already covers all
        // sources, so nothing is reworked.
        current_ = index;
        showChoices();
    });
    // A new delimiter changes the columns themselves, so it goes to rework instead of takeChoices,
    // and the job splits the current source again.
    connect(delimiterBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && index >= 0)
            rework(kDelimiters.value(index));
    });
    for (QComboBox* choice : {listBox_, dateColumnBox_, dateOrderBox_, decimalBox_,
                              amountColumnBox_, debitColumnBox_, creditColumnBox_}) {
        // Any other choice is copied into the current source's Choices, and then the plan is
        // worked out again.
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            if (filling_)
                return;
            takeChoices();
            rework();
        });
    }
    connect(descriptionList_, &QListWidget::itemChanged, this, [this] {
        if (filling_)
            return;
        takeChoices();
        rework();
    });
    // The duplicates box is not part of any source's choices; rework reads it when it builds the
    // job, and since nothing refills it, no filling_ check is needed.
    connect(duplicatesCheck_, &QCheckBox::toggled, this, [this] { rework(); });
    connect(importButton_, &QPushButton::clicked, this, &ImportWindow::importRows);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
    // One watcher serves both previews and recordings; worked.recording tells which kind of job
    // has finished.
    connect(&aside_, &QFutureWatcher<Worked>::finished, this, [this] {
        const Worked worked = aside_.result();
        setWorking(false);
        if (worked.recording)
            recorded(worked);
        else
            take(worked);
    });
    // Ctrl+C copies what the preview says, the unreadable rows with it.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    // With this context the shortcut fires wherever the focus is inside this window.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &ImportWindow::copyCounts);
}

ImportWindow::~ImportWindow() {
    // The watcher is disconnected before the wait, so a finishing job cannot call back into a
    // window being destroyed.
    aside_.disconnect(this);
    aside_.waitForFinished();
}

bool ImportWindow::closeStep() {
    if (!working_)
        return true;
    // A recording is never cut short: it is waited for, and what it recorded is shown
    // and told; a preview being worked out is simply dropped.
    aside_.disconnect(this);
    aside_.waitForFinished();
    const Worked worked = aside_.result();
    setWorking(false);
    // A recording that failed or found the files changed is closed over without a message; only a
    // successful one is reported.
    if (worked.recording && worked.recorded.ok())
        tellRecorded(worked);
    return true;
}

void ImportWindow::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is accepted so that the keypad's Enter key counts. Return imports from
    // any control, even the table, and keys with other modifiers go to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            importRows();
            return;
        case Qt::Key_Escape:
            closeWindow();
            return;
        default:
            break;
        }
    }
    ChildWindow::keyPressEvent(event);
}

// Resets the window for a new import. filling_ is held while the file box is refilled, so its
// index change does not run showChoices early, and the box is enabled only when there is more than
// one file.
void ImportWindow::begin(const QString& folder, const QList<Source>& sources,
                         const Account& account) {
    folder_ = folder;
    sources_ = sources;
    account_ = account;
    current_ = 0;
    filling_ = true;
    fileBox_->clear();
    for (const Source& source : std::as_const(sources_))
        fileBox_->addItem(sourceName(source));
    fileBox_->setEnabled(sources_.size() > 1);
    filling_ = false;
    showChoices();
    // The first plan is worked out with the choices each source arrived with.
    rework();
    // The preview takes the keyboard: Return imports, Escape cancels, Tab goes round.
    importButton_->setFocus(Qt::ActiveWindowFocusReason);
}

void ImportWindow::showChoices() {
    if (sources_.isEmpty())
        return;
    filling_ = true;
    const Source& source = current();
    const Choices& guessed = source.guessed;
    const Choices& chosen = source.choices;
    // A QIF source has no delimiter or columns: the delimiter box, column boxes and description
    // list stay visible but disabled, and no guess is marked on them.
    const bool csv = source.format != Format::Qif;
    fileBox_->setCurrentIndex(current_);

    for (int i = 0; i < kDelimiters.size(); ++i)
        delimiterBox_->setItemText(i, delimiterName(kDelimiters[i]) +
                                          guessedMark(csv && guessed.delimiter == kDelimiters[i]));
    // A delimiter that is not among the three gives indexOf -1, which shows as Comma at index 0.
    delimiterBox_->setCurrentIndex(std::max(0, int(kDelimiters.indexOf(chosen.delimiter))));
    const QStringList kOrders = {ImportWindow::tr("Day-month-year"),
                                 ImportWindow::tr("Month-day-year"),
                                 ImportWindow::tr("Year-month-day")};
    for (int i = 0; i < kOrders.size(); ++i)
        dateOrderBox_->setItemText(i, kOrders[i] + guessedMark(int(guessed.dateOrder) == i));
    dateOrderBox_->setCurrentIndex(int(chosen.dateOrder));
    decimalBox_->setItemText(0, ImportWindow::tr("Point (1,234.56)") +
                                    guessedMark(guessed.decimal == QLatin1Char('.')));
    decimalBox_->setItemText(1, ImportWindow::tr("Comma (1.234,56)") +
                                    guessedMark(guessed.decimal == QLatin1Char(',')));
    decimalBox_->setCurrentIndex(chosen.decimal == QLatin1Char(',') ? 1 : 0);
    const QStringList kLists = {ImportWindow::tr("Income or Expense by the sign"),
                                ImportWindow::tr("All to Income"),
                                ImportWindow::tr("All to Expense")};
    for (int i = 0; i < kLists.size(); ++i)
        listBox_->setItemText(i, kLists[i] + guessedMark(int(guessed.list) == i));
    listBox_->setCurrentIndex(int(chosen.list));

    const QStringList names = source.columnNames();
    // Index 0 of each column box is (none), so column n sits at index n + 1 and a chosen -1
    // selects (none). For example, chosen column 2 shows at index 3, and takeChoices subtracts the
    // 1 again.
    const auto fillColumns = [&](QComboBox* box, int guessedColumn, int chosenColumn) {
        box->clear();
        box->addItem(ImportWindow::tr("(none)") + guessedMark(csv && guessedColumn < 0));
        for (int column = 0; column < names.size(); ++column)
            box->addItem(names[column] + guessedMark(column == guessedColumn));
        box->setCurrentIndex(chosenColumn + 1);
        box->setEnabled(csv);
    };
    fillColumns(dateColumnBox_, guessed.dateColumn, chosen.dateColumn);
    fillColumns(amountColumnBox_, guessed.amountColumn, chosen.amountColumn);
    fillColumns(debitColumnBox_, guessed.debitColumn, chosen.debitColumn);
    fillColumns(creditColumnBox_, guessed.creditColumn, chosen.creditColumn);
    delimiterBox_->setEnabled(csv);
    descriptionList_->clear();
    // The description list's rows line up with the columns, so takeChoices uses a row number as a
    // column number.
    for (int column = 0; column < names.size(); ++column) {
        auto* item = new QListWidgetItem(
            names[column] + guessedMark(guessed.descriptionColumns.contains(column)),
            descriptionList_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.descriptionColumns.contains(column) ? Qt::Checked
                                                                       : Qt::Unchecked);
    }
    // For QIF this single unchecked item only says where descriptions come from; takeChoices
    // returns before reading the list for QIF.
    if (!csv)
        new QListWidgetItem(ImportWindow::tr("Payee and memo"), descriptionList_);
    descriptionList_->setEnabled(csv);
    filling_ = false;
}

void ImportWindow::takeChoices() {
    if (sources_.isEmpty())
        return;
    Choices& chosen = current().choices;
    // A negative index from an empty box is clamped to 0 for these three choices.
    chosen.list = ListChoice(std::max(0, listBox_->currentIndex()));
    chosen.dateOrder = DateOrder(std::max(0, dateOrderBox_->currentIndex()));
    chosen.decimal = decimalBox_->currentIndex() == 1 ? QLatin1Char(',') : QLatin1Char('.');
    // For QIF only the list, date order and decimal choices are kept; the column choices stay as
    // they were read.
    if (current().format == Format::Qif)
        return;
    // The (none) item is subtracted here: index 0 becomes -1, which means no column.
    chosen.dateColumn = dateColumnBox_->currentIndex() - 1;
    chosen.amountColumn = amountColumnBox_->currentIndex() - 1;
    chosen.debitColumn = debitColumnBox_->currentIndex() - 1;
    chosen.creditColumn = creditColumnBox_->currentIndex() - 1;
    chosen.descriptionColumns.clear();
    for (int row = 0; row < descriptionList_->count(); ++row) {
        if (descriptionList_->item(row)->checkState() == Qt::Checked)
            chosen.descriptionColumns << row;
    }
}

void ImportWindow::rework(QChar delimiter) {
    if (sources_.isEmpty())
        return;
    // Only one job runs at a time. A call made meanwhile sets again_ and keeps the newest non-null
    // delimiter, and take starts that round when the job is back.
    if (working_) {
        // One more round once this one is back, with the latest choices.
        again_ = true;
        if (!delimiter.isNull())
            againDelimiter_ = delimiter;
        return;
    }
    // The job works on copies of the sources, account and settings captured here, so the thread
    // never reads the window's members. It reads under the captured locale through
    // ScopedUserLocale.
    auto work = [sources = sources_, current = current_, delimiter, account = account_,
                       include = duplicatesCheck_->isChecked(), locale = userLocale(),
                       today = windows().clock().now().date()]() mutable {
        Worked worked;
        const ScopedUserLocale pinned(locale);
        // A null delimiter keeps the current split; otherwise setDelimiter splits the current
        // source again before its rows are read.
        if (!delimiter.isNull())
            setDelimiter(sources[current], delimiter, locale, today);
        QList<Row> rows;
        // Every source is read, not only the current one, because the plan and its duplicate check
        // span all the files; the index i ties each unreadable row to its file.
        for (int i = 0; i < sources.size(); ++i) {
            Rows read = readRows(sources[i], i, today);
            rows << read.rows;
            worked.unreadable << read.unreadable;
        }
        worked.plan = makePlan(rows, account, include, locale, today);
        worked.sources = std::move(sources);
        return worked;
    };
    // Below kAsideRecords records the job runs inline and take is called at once; otherwise the
    // busy state is shown and aside_ calls take later.
    if (recordCount(sources_) < kAsideRecords) {
        take(work());
        return;
    }
    setWorking(true);
    aside_.setFuture(QtConcurrent::run(work));
}

void ImportWindow::take(const Worked& worked) {
    // The delimiter is compared before sources_ is overwritten. If the job split the current file
    // again, its columns changed and the controls must be refilled.
    const bool delimiterChanged =
        worked.sources.value(current_).choices.delimiter != current().choices.delimiter;
    sources_ = worked.sources;
    plan_ = worked.plan;
    unreadable_ = worked.unreadable;
    if (delimiterChanged)
        showChoices();
    showRows();
    // A queued round runs now. Without a queued delimiter, the controls' current values are first
    // taken into the sources just installed, since the job copied the sources before those choices
    // were made.
    if (again_) {
        again_ = false;
        const QChar delimiter = std::exchange(againDelimiter_, QChar());
        if (delimiter.isNull())
            takeChoices();
        rework(delimiter);
    }
}

QStringList ImportWindow::unreadableTexts() const {
    QStringList texts;
    for (const Unreadable& row : unreadable_) {
        // With several files each line names its file through row.source; with a single file only
        // the line number is given.
        texts << (sources_.size() > 1
                      ? ImportWindow::tr("Line %1 of %2: %3")
                            .arg(row.line)
                            .arg(QFileInfo(sources_.value(row.source).path).fileName(), row.reason)
                      : ImportWindow::tr("Line %1: %2").arg(row.line).arg(row.reason));
    }
    return texts;
}

// Builds the one summary used by the label, its tooltip and accessible name, and the clipboard
// copy.
QString ImportWindow::countsText() const {
    QStringList sentences;
    const Source* source = sources_.isEmpty() ? nullptr : &sources_[current_];
    // For a delimited file, the user is asked first for a date column and at least one of the
    // amount, money out or money in columns; a QIF file never gets this sentence.
    if (source && source->format != Format::Qif &&
        (source->choices.dateColumn < 0 ||
         (source->choices.amountColumn < 0 && source->choices.debitColumn < 0 &&
          source->choices.creditColumn < 0)))
        sentences << ImportWindow::tr("Choose the date column and an amount column of %1.")
                         .arg(QFileInfo(source->path).fileName());
    sentences << ImportWindow::tr("%1 rows to import: %2 to Income, %3 to Expense.")
                     .arg(plan_.recorded())
                     .arg(plan_.toIncome)
                     .arg(plan_.toExpense);
    // The duplicates sentence follows the checkbox's current state.
    if (plan_.duplicates > 0)
        sentences << (duplicatesCheck_->isChecked()
                          ? ImportWindow::tr("%1 duplicates of entries the account holds are "
                                             "imported too.")
                          : ImportWindow::tr("%1 duplicates of entries the account holds are left "
                                             "out."))
                         .arg(plan_.duplicates);
    if (!unreadable_.isEmpty())
        sentences
            << ImportWindow::tr("%1 rows cannot be read and are left out.").arg(unreadable_.size());
    if (!plan_.problem.isEmpty())
        sentences << plan_.problem;
    if (!account_.problem.isEmpty())
        sentences << account_.problem;
    return sentences.join(QLatin1Char(' '));
}

void ImportWindow::showRows() {
    model_->setRows(plan_.rows);
    unreadableList_->clear();
    unreadableList_->addItems(unreadableTexts());
    const QString counts = countsText();
    countsLabel_->setText(counts);
    countsLabel_->setToolTip(plainToolTip(counts));
    countsLabel_->setAccessibleName(counts);
}

void ImportWindow::setWorking(bool working) {
    // working_ stops importRows and makes rework queue a round instead of starting one; showBusy
    // shows the state.
    working_ = working;
    showBusy(working);
}

void ImportWindow::copyCounts() {
    QStringList lines{countsText()};
    lines << unreadableTexts();
    // The copy ends with a newline after its last line.
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Checks run in this order: a job in progress (ignored silently), an account problem, a plan
// problem, and an empty plan. Each of the last three explains itself and imports nothing.
void ImportWindow::importRows() {
    if (working_ || sources_.isEmpty())
        return;
    if (!account_.problem.isEmpty()) {
        windows().inform(account_.problem + ImportWindow::tr("\nNothing was imported."), title(),
                         MessageIcon::Exclamation);
        return;
    }
    if (!plan_.problem.isEmpty()) {
        windows().inform(plan_.problem + ImportWindow::tr(" Nothing was imported."), title(),
                         MessageIcon::Exclamation);
        return;
    }
    if (plan_.recorded() == 0) {
        windows().inform(ImportWindow::tr("There is no row to import: %1 Nothing was imported.")
                             .arg(countsText()),
                         title(), MessageIcon::Information);
        return;
    }
    setWorking(true);
    // The recording runs on the pool thread with copies of the folder, plan and account. When it
    // finds the files changed, the account is read again on the same thread, so recorded can plan
    // against it.
    aside_.setFuture(QtConcurrent::run([folder = folder_, plan = plan_, account = account_] {
        Worked worked;
        worked.recording = true;
        worked.plan = plan;
        worked.recorded = record(folder, plan, account);
        // Another program's change: the rows are planned again against what it wrote.
        if (worked.recorded.changed())
            worked.reread = readAccount(folder, false);
        return worked;
    }));
}

void ImportWindow::recorded(const Worked& worked) {
    // When another program changed the files, the freshly read account (if it could be read)
    // replaces account_, and rework plans again while the window stays open.
    if (worked.recorded.changed()) {
        if (worked.reread)
            account_ = *worked.reread;
        rework();
        windows().inform(ImportWindow::tr("Another program changed the account's files after this "
                                          "preview was made, so nothing was imported. The preview "
                                          "now shows the rows against what the account holds; "
                                          "choose Import again."),
                         title(), MessageIcon::Exclamation);
        return;
    }
    if (!worked.recorded.ok()) {
        windows().inform(worked.recorded.message() + ImportWindow::tr("\nNothing was imported."),
                         title(), MessageIcon::Exclamation);
        return;
    }
    // The window closes first, and then tellRecorded refreshes and reports. closeStep finds
    // working_ false here, since the watcher handler already cleared it.
    closeWindow();
    tellRecorded(worked);
}

void ImportWindow::tellRecorded(const Worked& worked) {
    // Every open window of the account shows the rows at once.
    Windows& registry = windows();
    // Only windows that are already open are refreshed. An open Entry form follows the balance
    // file itself; only when it is closed is an open Balance window reloaded directly.
    if (auto* income = registry.find<IncomeWindow>())
        income->reread();
    if (auto* expense = registry.find<ExpenseWindow>())
        expense->reread();
    if (auto* form = registry.find<EntryForm>())
        form->followBalanceFile();
    else if (auto* balance = registry.find<BalanceWindow>())
        balance->load();
    // Other listeners are told only after the open windows have been refreshed.
    registry.shared<LedgerChanges>().changed();

    const Plan& plan = worked.plan;
    QString text = ImportWindow::tr("%1 rows were imported: %2 to the Income list and %3 to the "
                                    "Expense list.")
                       .arg(plan.recorded())
                       .arg(plan.toIncome)
                       .arg(plan.toExpense);
    // When duplicates were imported too, the left-out count reads 0. Unlike countsText, these
    // sentences always appear, even when their counts are zero.
    const int duplicatesLeft = duplicatesCheck_->isChecked() ? 0 : plan.duplicates;
    text += ImportWindow::tr(" %1 duplicates of entries the account held were left out.")
                .arg(duplicatesLeft);
    text +=
        ImportWindow::tr(" %1 rows could not be read and were left out.").arg(unreadable_.size());
    if (!worked.recorded.message().isEmpty())
        text += QLatin1Char('\n') + worked.recorded.message();
    registry.inform(text, title(), MessageIcon::Information);
}

} // namespace kesterly
