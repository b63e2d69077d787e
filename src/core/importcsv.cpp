/*
 * Splits delimited text into records and guesses which columns hold the date, the amount (or a
 * debit and credit pair) and the description. csvRecords breaks the text into records of fields,
 * remembering the line each record starts on. guessColumns looks for a header by matching
 * normalised field names against English and German word lists, falling back to the first record
 * of the common width that holds a date. It then checks and fills in the choices from how the
 * fields read over at most 2000 rows. setDelimiter reparses Source.text with a new delimiter,
 * reruns the guess and copies it into the active choices, keeping only the list choice.
 */
#include "core/importcsv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace kesterly::entryimport {

namespace {

// --- CSV columns ------------------------------------------------------------------------

enum class Role { None, Date, Description, Amount, Debit, Credit };

// The name is lowercased, stripped of leading non-alphanumerics and of trailing ones other than
// ')', and has its umlauts folded. For example, "  Betrag (EUR):" becomes "betrag (eur)".
QString normalisedName(const QString& field) {
    QString name = field.trimmed().toLower();
    while (!name.isEmpty() && !name.front().isLetterOrNumber())
        name.remove(0, 1);
    while (!name.isEmpty() && !name.back().isLetterOrNumber() && name.back() != QLatin1Char(')'))
        name.chop(1);
    // Folding runs after lowercasing, so only the lowercase umlauts need replacing.
    name.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    name.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    name.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    name.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return name.simplified();
}

struct RoleMatch {
    Role role = Role::None;
    int strength = 0; // 2: the name is a known one; 1: it holds one
};

// Every list is first tried for an exact match, which beats any containing match. "umsatzart" thus
// matches exactly in the None list, even though it contains the Amount word "umsatz".
RoleMatch roleOf(const QString& field) {
    const QString name = normalisedName(field);
    if (name.isEmpty())
        return {};
    struct Words {
        Role role;
        QStringList words;
    };
    // Balances and currencies are never the amount; each list is looked at in turn.
    static const QList<Words> kWords = {
        {Role::None,
         {QStringLiteral("balance"), QStringLiteral("saldo"), QStringLiteral("kontostand"),
          QStringLiteral("currency"), QStringLiteral("waehrung"), QStringLiteral("umsatzart"),
          QStringLiteral("running bal")}},
        {Role::Debit,
         {QStringLiteral("debit"), QStringLiteral("soll"), QStringLiteral("withdrawal"),
          QStringLiteral("withdrawals"), QStringLiteral("money out"), QStringLiteral("paid out"),
          QStringLiteral("ausgang"), QStringLiteral("belastung")}},
        {Role::Credit,
         {QStringLiteral("credit"), QStringLiteral("haben"), QStringLiteral("deposit"),
          QStringLiteral("deposits"), QStringLiteral("money in"), QStringLiteral("paid in"),
          QStringLiteral("eingang"), QStringLiteral("gutschrift")}},
        {Role::Amount,
         {QStringLiteral("amount"), QStringLiteral("betrag"), QStringLiteral("umsatz")}},
        {Role::Date,
         {QStringLiteral("date"), QStringLiteral("datum"), QStringLiteral("buchungstag"),
          QStringLiteral("valuta"), QStringLiteral("wertstellung"), QStringLiteral("valutadatum"),
          QStringLiteral("buchungsdatum")}},
        {Role::Description,
         {QStringLiteral("description"), QStringLiteral("payee"), QStringLiteral("memo"),
          QStringLiteral("text"), QStringLiteral("verwendungszweck"), QStringLiteral("empfaenger"),
          QStringLiteral("auftraggeber"), QStringLiteral("name"), QStringLiteral("details"),
          QStringLiteral("beschreibung"), QStringLiteral("buchungstext"),
          QStringLiteral("narrative"), QStringLiteral("beguenstigter"),
          QStringLiteral("zahlungspflichtiger")}},
    };
    // An exact name returns strength 2 from the first list that holds it.
    for (const Words& words : kWords) {
        if (words.words.contains(name))
            return {words.role, 2};
    }
    // Containing matches are tried in list order, so "debit amount" is a Debit column and "running
    // balance" gets role None.
    for (const Words& words : kWords) {
        for (const QString& word : words.words) {
            if (name.contains(word))
                return {words.role, 1};
        }
    }
    return {};
}

} // namespace

// The result is the most frequent field count among records with at least two fields, paired with
// how many records have it. Ties go to the wider count, and {0, 0} is returned when no record has
// two fields.
std::pair<int, int> commonWidth(const QList<Record>& records) {
    QHash<int, int> widths;
    for (const Record& record : records) {
        if (record.fields.size() >= 2)
            ++widths[int(record.fields.size())];
    }
    int best = 0, count = 0;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.value() > count || (it.value() == count && it.key() > best)) {
            best = it.key();
            count = it.value();
        }
    }
    return {best, count};
}

bool blankRecord(const Record& record) {
    // A record with no fields at all also counts as blank.
    return std::all_of(record.fields.cbegin(), record.fields.cend(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

namespace {

// A field counts as a date if any of the three orders can read it.
bool readsAsDate(const QString& text, const QDate& today) {
    for (const DateOrder order :
         {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
        if (readDate(text, order, today))
            return true;
    }
    return false;
}

// A field counts as an amount if it reads with either a point or a comma as the decimal mark.
bool readsAsAmount(const QString& text) {
    return readAmount(text, QLatin1Char('.')) || readAmount(text, QLatin1Char(','));
}

// How a column's fields read, over the table's rows.
struct ColumnLook {
    // Non-empty fields of the column in the rows looked at.
    int filled = 0;
    int dates = 0;
    int amounts = 0;
    int negatives = 0;
    // Amounts with exactly two digits after their last point or comma.
    int withCents = 0;
    qint64 textLength = 0;
    int texts = 0; // fields that are no date and no amount
};

// Only the columns below width are counted, and blank records are skipped. A field that reads as
// both a date and an amount counts only as a date, because dates are tried first.
QList<ColumnLook> lookAtColumns(const QList<Record>& records, int first, int width,
                                const QDate& today) {
    QList<ColumnLook> looks(width);
    // Enough rows to tell, but not every row of a long file.
    const int last = std::min<int>(int(records.size()), first + 2000);
    for (int i = first; i < last; ++i) {
        const Record& record = records[i];
        if (blankRecord(record))
            continue;
        for (int column = 0; column < width && column < record.fields.size(); ++column) {
            const QString field = record.fields[column].trimmed();
            if (field.isEmpty())
                continue;
            ColumnLook& look = looks[column];
            ++look.filled;
            if (readsAsDate(field, today)) {
                ++look.dates;
            } else if (readsAsAmount(field)) {
                ++look.amounts;
                bool negative = false;
                const QString body = numberBody(field, &negative);
                look.negatives += negative;
                // The separator is the later of the last point and the last comma. In "1.234,56"
                // the comma sits at index 5 of 8 characters, leaving 8 - 5 - 1 = 2 digits, so the
                // field counts as having cents.
                const qsizetype separator = std::max(body.lastIndexOf(QLatin1Char('.')),
                                                     body.lastIndexOf(QLatin1Char(',')));
                look.withCents += separator >= 0 && body.size() - separator - 1 == 2;
            } else {
                ++look.texts;
                look.textLength += field.size();
            }
        }
    }
    return looks;
}

// Unlike lookAtColumns, this runs to the last record. An unchosen column (-1) yields an empty
// list, so it adds nothing to the date-order or decimal guess.
QStringList columnTexts(const QList<Record>& records, int first, int column) {
    QStringList texts;
    if (column < 0)
        return texts;
    for (int i = first; i < records.size(); ++i) {
        const QString field = records[i].fields.value(column).trimmed();
        if (!field.isEmpty())
            texts << field;
    }
    return texts;
}

} // namespace

bool isOwnHeader(const QStringList& fields) {
    // Only a four-field record can be the export's header, and each field is normalised before it
    // is compared.
    if (fields.size() != 4)
        return false;
    // The export writes its header in the interface's language: English, or German.
    static const QList<QStringList> kHeaders = {
        {QStringLiteral("date"), QStringLiteral("description"), QStringLiteral("amount"),
         QStringLiteral("balance")},
        {QStringLiteral("datum"), QStringLiteral("beschreibung"), QStringLiteral("betrag"),
         QStringLiteral("saldo")}};
    QStringList names;
    for (const QString& field : fields)
        names << normalisedName(field);
    return kHeaders.contains(names);
}

// Returns false when no table can be found, that is when there is no start record, no date column
// or no amount column. The guessed choices are reset first, so nothing from an earlier guess
// survives.
bool guessColumns(Source& source, const QLocale& locale, const QDate& today) {
    Choices& c = source.guessed;
    c.headerRecord = -1;
    c.firstRecord = 0;
    c.dateColumn = c.amountColumn = c.debitColumn = c.creditColumn = -1;
    c.descriptionColumns.clear();
    const QList<Record>& records = source.records;
    const int width = commonWidth(records).first;

    // A header: the first record naming a date column and an amount (or a debit or
    // credit) column. Lines of text before it (account, period) are left out.
    for (int i = 0; i < records.size() && c.headerRecord < 0; ++i) {
        bool date = false, amount = false;
        for (const QString& field : records[i].fields) {
            const Role role = roleOf(field).role;
            date = date || role == Role::Date;
            amount = amount || role == Role::Amount || role == Role::Debit || role == Role::Credit;
        }
        // A header needs at least one field with a Date role and another with an Amount, Debit or
        // Credit role.
        if (date && amount && records[i].fields.size() >= 2)
            c.headerRecord = i;
    }
    if (c.headerRecord >= 0) {
        c.firstRecord = c.headerRecord + 1;
        const QStringList& names = records[c.headerRecord].fields;
        // The earliest column with the highest strength wins, so an exact name beats one that
        // merely contains a word. Of two exact names, such as "Buchungstag" and "Valuta", the
        // first is taken.
        const auto best = [&](Role role) {
            int found = -1, strength = 0;
            for (int column = 0; column < names.size(); ++column) {
                const RoleMatch match = roleOf(names[column]);
                if (match.role == role && match.strength > strength) {
                    found = column;
                    strength = match.strength;
                }
            }
            return found;
        };
        c.dateColumn = best(Role::Date);
        c.amountColumn = best(Role::Amount);
        // Debit and credit columns are looked up only when the header names no amount column.
        if (c.amountColumn < 0) {
            c.debitColumn = best(Role::Debit);
            c.creditColumn = best(Role::Credit);
        }
        // Every column named as a description is kept, in header order.
        for (int column = 0; column < names.size(); ++column) {
            if (roleOf(names[column]).role == Role::Description)
                c.descriptionColumns << column;
        }
    } else {
        // No header: the table starts at the first record of the common width with a date.
        c.firstRecord = -1;
        for (int i = 0; i < records.size() && c.firstRecord < 0; ++i) {
            if (records[i].fields.size() != width)
                continue;
            for (const QString& field : records[i].fields) {
                if (readsAsDate(field.trimmed(), today)) {
                    c.firstRecord = i;
                    break;
                }
            }
        }
        if (c.firstRecord < 0)
            return false;
    }

    // What the header did not name, or named wrongly, is guessed from the content.
    const int columns =
        std::max<int>(width, c.headerRecord >= 0 ? int(records[c.headerRecord].fields.size()) : 0);
    const QList<ColumnLook> looks = lookAtColumns(records, c.firstRecord, columns, today);
    // True for at least half: 3 dates out of 6 filled fields pass, while 2 out of 5 do not.
    const auto mostly = [](int part, int whole) { return whole > 0 && part * 2 >= whole; };
    // A named date column survives only if most of its fields read as dates. Otherwise the column
    // with the most dates, among those that are mostly dates, is taken.
    if (c.dateColumn < 0 || !mostly(looks[c.dateColumn].dates, looks[c.dateColumn].filled)) {
        c.dateColumn = -1;
        int best = 0;
        for (int column = 0; column < columns; ++column) {
            if (mostly(looks[column].dates, looks[column].filled) && looks[column].dates > best) {
                best = looks[column].dates;
                c.dateColumn = column;
            }
        }
    }
    if (c.dateColumn < 0)
        return false;
    // A column the header names needs most of its fields to be amounts (a few may be
    // unreadable rows); one found by its content nearly all.
    const auto mostlyAmounts = [&](int column, int tenths) {
        return column >= 0 && column != c.dateColumn && looks[column].amounts > 0 &&
               looks[column].amounts * 10 >= looks[column].filled * tenths;
    };
    const auto named = [&](int column) { return mostlyAmounts(column, 5); };
    const auto numeric = [&](int column) { return mostlyAmounts(column, 8); };
    // Named columns are trusted if the amount column passes, or, when no amount column is named,
    // if either the debit or the credit column passes.
    bool amountsKnown = named(c.amountColumn) ||
                        (c.amountColumn < 0 && (named(c.debitColumn) || named(c.creditColumn)));
    if (!amountsKnown) {
        c.amountColumn = c.debitColumn = c.creditColumn = -1;
        QList<int> candidates;
        for (int column = 0; column < columns; ++column) {
            if (numeric(column))
                candidates << column;
        }
        // Two columns side by side of which each row fills one: money out, money in.
        for (int i = 0; i + 1 < candidates.size() && c.debitColumn < 0; ++i) {
            const int a = candidates[i], b = candidates[i + 1];
            if (b != a + 1)
                continue;
            int rows = 0, one = 0;
            for (int r = c.firstRecord; r < records.size(); ++r) {
                if (blankRecord(records[r]))
                    continue;
                ++rows;
                const auto filled = [&](int column) {
                    const std::optional<double> value =
                        readAmount(records[r].fields.value(column), QLatin1Char('.'));
                    const std::optional<double> comma =
                        readAmount(records[r].fields.value(column), QLatin1Char(','));
                    // A field counts as filled only if it reads as a non-zero amount under either
                    // decimal mark.
                    return (value && *value != 0) || (comma && *comma != 0);
                };
                one += filled(a) != filled(b);
            }
            // Exactly one of the pair must be filled in at least nine rows out of ten: with 20
            // rows, 18 such rows pass, since 180 >= 180.
            if (rows > 0 && one * 10 >= rows * 9) {
                c.debitColumn = a;
                c.creditColumn = b;
            }
        }
        // Without a pair, the first candidate holding a negative amount is preferred, as a signed
        // amount column would; failing that, the first candidate is taken.
        if (c.debitColumn < 0) {
            for (const int column : std::as_const(candidates)) {
                if (looks[column].negatives > 0) {
                    c.amountColumn = column;
                    break;
                }
            }
            if (c.amountColumn < 0 && !candidates.isEmpty())
                c.amountColumn = candidates.front();
        }
    }
    if (c.amountColumn < 0 && c.debitColumn < 0 && c.creditColumn < 0)
        return false;
    // Otherwise the column whose non-date, non-amount fields are longest on average is taken,
    // leaving out the columns already chosen.
    if (c.descriptionColumns.isEmpty()) {
        int best = -1;
        double longest = 0;
        for (int column = 0; column < columns; ++column) {
            if (column == c.dateColumn || column == c.amountColumn || column == c.debitColumn ||
                column == c.creditColumn || looks[column].texts == 0)
                continue;
            const double average = double(looks[column].textLength) / looks[column].texts;
            if (average > longest) {
                longest = average;
                best = column;
            }
        }
        if (best >= 0)
            c.descriptionColumns << best;
    }

    // The date order and the decimal mark are guessed from every row from the first record on, not
    // only from the rows looked at.
    c.dateOrder = guessDateOrder(columnTexts(records, c.firstRecord, c.dateColumn), locale, false);
    QStringList amounts = columnTexts(records, c.firstRecord, c.amountColumn);
    amounts << columnTexts(records, c.firstRecord, c.debitColumn)
            << columnTexts(records, c.firstRecord, c.creditColumn);
    c.decimal = guessDecimal(amounts, locale);
    return true;
}

ListChoice listFromName(const QString& path) {
    // The file name is matched case-insensitively by its start, so "Expenses.csv" gives Expense
    // and any other name gives BySign.
    const QString name = QFileInfo(path).fileName().toLower();
    if (name.startsWith(QLatin1String("income")))
        return ListChoice::Income;
    if (name.startsWith(QLatin1String("expense")))
        return ListChoice::Expense;
    return ListChoice::BySign;
}

namespace {} // namespace

QStringList Source::columnNames() const {
    QStringList names;
    // QIF sources have no columns to name.
    if (format == Format::Qif)
        return names;
    int width = commonWidth(records).first;
    // The width covers both the common record width and the header's length, measured with the
    // active choices rather than the guessed ones.
    if (choices.headerRecord >= 0)
        width = std::max<int>(width, int(records.value(choices.headerRecord).fields.size()));
    for (int column = 0; column < width; ++column) {
        QString name = choices.headerRecord >= 0
                           ? records[choices.headerRecord].fields.value(column).trimmed()
                           : QString();
        names << (name.isEmpty()
                      ? QCoreApplication::translate("ImportCsv", "Column %1").arg(column + 1)
                      : QCoreApplication::translate("ImportCsv", "%1 (column %2)")
                            .arg(name)
                            .arg(column + 1));
    }
    return names;
}

// record.line holds the line a record starts on; line breaks inside quotes still advance the
// count. Empty text yields no records, and text ending in a line break adds no empty record after
// it.
QList<Record> csvRecords(const QString& text, QChar delimiter) {
    QList<Record> records;
    const qsizetype size = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < size) {
        Record record;
        record.line = line;
        QString field;
        bool ended = false;
        while (!ended) {
            // A field: blanks before a quote are left out ("a, "b"").
            qsizetype at = i;
            while (at < size && text[at] == QLatin1Char(' '))
                ++at;
            // A doubled quote inside quotes gives one quote. An unclosed quote runs to the end of
            // the text, delimiters and line breaks included.
            if (at < size && text[at] == QLatin1Char('"')) {
                i = at + 1;
                for (;;) {
                    if (i >= size)
                        break;
                    const QChar c = text[i];
                    if (c == QLatin1Char('"')) {
                        if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A lone CR or LF counts one line, and a CR directly before LF is left for the
                    // LF to count.
                    if (c == QLatin1Char('\n') ||
                        (c == QLatin1Char('\r') &&
                         !(i + 1 < size && text[i + 1] == QLatin1Char('\n'))))
                        ++line;
                    field += c;
                    ++i;
                }
            }
            // Up to the delimiter or the line end (anything after a closing quote stays).
            bool delimited = false;
            while (i < size) {
                const QChar c = text[i];
                if (c == delimiter) {
                    ++i;
                    delimited = true;
                    break;
                }
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                    // A CRLF pair is consumed as a single line end.
                    i +=
                        (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                            ? 2
                            : 1;
                    ++line;
                    ended = true;
                    break;
                }
                field += c;
                ++i;
            }
            record.fields << field;
            field.clear();
            // The text ends without a line break here. "a,b," gives the fields "a", "b" and "",
            // while "a,b" gives just "a" and "b".
            if (!ended && i >= size) {
                // A delimiter at the very end of the text: one more, empty, field.
                if (delimited)
                    record.fields << QString();
                ended = true;
            }
        }
        records << record;
    }
    return records;
}

void setDelimiter(Source& source, QChar delimiter, const QLocale& locale, const QDate& today) {
    // The list choice is read before the choices are replaced, so it survives the new guess.
    const ListChoice list = source.choices.list;
    source.records = csvRecords(source.text, delimiter);
    const Choices before = source.guessed;
    if (!guessColumns(source, locale, today)) {
        // No table under this delimiter: the columns stay unchosen, the rest as it was.
        source.guessed.dateColumn = source.guessed.amountColumn = -1;
        source.guessed.debitColumn = source.guessed.creditColumn = -1;
        source.guessed.descriptionColumns.clear();
        source.guessed.dateOrder = before.dateOrder;
        source.guessed.decimal = before.decimal;
    }
    // All other active choices, even ones picked earlier, are replaced by the new guess, and then
    // the delimiter is set to the one just used.
    source.choices = source.guessed;
    source.choices.delimiter = delimiter;
    source.choices.list = list;
}

} // namespace kesterly::entryimport
