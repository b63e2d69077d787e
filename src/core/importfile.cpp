/*
 * Reads a bank or card statement file and turns it into dated rows for the Income and Expense
 * lists. readSource opens the file and passes its bytes to recognise, which refuses empty or
 * binary content, decodes the text and tells a QIF file from a CSV file. For QIF it parses
 * transactions at once; for CSV it picks a delimiter, splits records and guesses the columns. Both
 * paths store the guesses in Source::guessed and copy them to Source::choices, which readRows
 * later uses to turn each transaction or record into a Row or an Unreadable entry.
 */
#include "core/importfile.h"
#include "core/importcsv.h"

#include "core/listfile.h"
#include "core/listtext.h"
#include "core/numbertext.h"
#include "core/textrules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

namespace kesterly::entryimport {

namespace {

// --- decoding ---------------------------------------------------------------------------

struct Decoded {
    QString text;
    QString encoding;
};

// Byte order marks are checked before the UTF-8 validity test, so a marked file never falls
// through to Windows-1252; the mark itself is dropped from the decoded text.
Decoded decode(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    if (view.startsWith(listfile::listtext::kByteOrderMark))
        return {QString::fromUtf8(view.sliced(3)), QStringLiteral("UTF-8")};
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        // The first two bytes pick the byte order; the encoding reported is "UTF-16" either way.
        QStringDecoder utf16(view.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                         : QStringDecoder::Utf16BE);
        return {utf16.decode(view.sliced(2)), QStringLiteral("UTF-16")};
    }
    if (view.isValidUtf8())
        return {QString::fromUtf8(view), QStringLiteral("UTF-8")};
    // Any byte sequence that is not valid UTF-8 and has no mark is read as Windows-1252, so
    // decoding never fails.
    return {listfile::windows1252Text(view), QStringLiteral("Windows-1252")};
}

// Text files hold no NUL byte and hardly any other control character; pictures, archives
// and other programs' own files do.
bool looksLikeText(const QByteArray& bytes) {
    // UTF-16 text is full of NUL bytes, so a marked file is taken as text before the NUL test
    // could refuse it.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    qsizetype controls = 0;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b == 0)
            return false;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A)
            ++controls;
    }
    // At most one control byte per hundred is allowed: a 1000-byte file passes with 10 of them and
    // fails with 11.
    return controls * 100 <= bytes.size();
}

// --- QIF --------------------------------------------------------------------------------

bool isQif(const QString& text) {
    // Only the first non-blank line decides; it returns on that line whether or not it is a QIF
    // header.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Eight characters are enough to hold the longest prefix tested, "!account".
        const QString start = line.left(8).toString().toLower();
        return start.startsWith(QLatin1String("!type:")) ||
               start.startsWith(QLatin1String("!account")) ||
               start.startsWith(QLatin1String("!option")) ||
               start.startsWith(QLatin1String("!clear"));
    }
    return false;
}

// A small state machine walks the lines: a "!Type:" header opens a section, and only sections of
// the kinds in kKinds yield transactions. An "!Account" block is skipped up to its "^". Fields of
// one transaction gather in current until "^", the next header or the end of the text closes it,
// so a transaction missing its "^" is still kept.
QList<QifTransaction> qifTransactions(const QString& text) {
    QList<QifTransaction> transactions;
    static const QStringList kKinds = {QStringLiteral("bank"), QStringLiteral("ccard"),
                                       QStringLiteral("cash"), QStringLiteral("oth a"),
                                       QStringLiteral("oth l")};
    bool inSection = false;
    bool inAccount = false;
    QifTransaction current;
    bool started = false;
    int lineNumber = 0;
    // Only a transaction that received at least one field is appended, so consecutive "^" lines
    // add no empty entries.
    const auto close = [&] {
        if (started)
            transactions << current;
        current = {};
        started = false;
    };
    // Lines are split on "\n" alone; a trailing "\r" is chopped so files with CRLF endings read
    // the same.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // A header closes any open transaction before switching state, so fields never carry over
        // into a section of another kind.
        if (trimmed.front() == QLatin1Char('!')) {
            close();
            const QString header = trimmed.toString().toLower();
            if (header.startsWith(QLatin1String("!type:"))) {
                const QString kind = header.mid(6).simplified();
                // Investment, category and other section kinds leave inSection false and their
                // lines are ignored.
                inSection = kKinds.contains(kind);
                inAccount = false;
            } else if (header.startsWith(QLatin1String("!account"))) {
                // An account's name and kind follow, up to its "^".
                inSection = false;
                inAccount = true;
            } else {
                // !Option, !Clear: settings of the program that wrote the file.
                inSection = false;
            }
            continue;
        }
        if (inAccount) {
            if (trimmed.front() == QLatin1Char('^'))
                inAccount = false;
            continue;
        }
        if (!inSection)
            continue;
        const QChar letter = trimmed.front();
        const QString value = trimmed.sliced(1).trimmed().toString();
        if (letter == QLatin1Char('^')) {
            close();
            continue;
        }
        if (!started) {
            // The line recorded is the 1-based number of the transaction's first field, used later
            // in unreadable-row messages.
            current.line = lineNumber;
            started = true;
        }
        switch (letter.unicode()) {
        case 'D':
            current.date = value;
            break;
        case 'T':
            current.amount = value;
            break;
        // U is used only when no T came first; a T that follows a U still overwrites it.
        case 'U':
            if (current.amount.isEmpty())
                current.amount = value;
            break;
        case 'P':
            current.payee = value;
            break;
        case 'M':
            current.memo = value;
            break;
        default:
            // C (cleared), N (number), L (category), A (address), S, E and $ (splits).
            break;
        }
    }
    close();
    return transactions;
}

} // namespace

QString formatName(Format format) {
    switch (format) {
    case Format::Csv:
        return QStringLiteral("CSV");
    case Format::OwnExport:
        return QCoreApplication::translate("ImportFile", "CSV exported by Kesterly");
    case Format::Qif:
        return QStringLiteral("QIF");
    }
    return {};
}

// Returns either a Source ready for readRows or no value with a translated reason naming the file;
// the checks run cheapest first, so a binary file is never decoded.
listfile::Read<Source> recognise(const QString& path, const QByteArray& bytes,
                                 const QLocale& locale, const QDate& today) {
    const QString& shown = path;
    if (bytes.trimmed().isEmpty())
        return {std::nullopt,
                QCoreApplication::translate(
                    "ImportFile", "\"%1\" is empty, so there is nothing to import from it.")
                    .arg(shown)};
    if (!looksLikeText(bytes))
        return {std::nullopt,
                QCoreApplication::translate(
                    "ImportFile", "\"%1\" holds no text (it may be a picture or another program's "
                                  "own file), so nothing can be imported from it. Kesterly imports "
                                  "CSV files as banks write them and QIF files.")
                    .arg(shown)};
    Source source;
    source.path = path;
    Decoded decoded = decode(bytes);
    source.encoding = decoded.encoding;
    source.text = std::move(decoded.text);

    // For QIF the parsed transactions replace the text, which is cleared as readRows no longer
    // needs it.
    if (isQif(source.text)) {
        source.format = Format::Qif;
        source.transactions = qifTransactions(source.text);
        source.text.clear();
        if (source.transactions.isEmpty())
            return {std::nullopt,
                    QCoreApplication::translate(
                        "ImportFile",
                        "\"%1\" is a QIF file, but it holds no transactions of a bank, "
                        "card, cash or asset account, so there is nothing to import "
                        "from it.")
                        .arg(shown)};
        // Dates and amounts of all transactions are pooled so the date order and decimal separator
        // are guessed once for the whole file.
        QStringList dates, amounts;
        for (const QifTransaction& transaction : std::as_const(source.transactions)) {
            dates << transaction.date;
            amounts << transaction.amount;
        }
        source.guessed.dateOrder = guessDateOrder(dates, locale, true);
        source.guessed.decimal = guessDecimal(amounts, locale);
        // QIF carries one signed amount, so the sign decides the list.
        source.guessed.list = ListChoice::BySign;
        source.choices = source.guessed;
        return {std::move(source), {}};
    }

    // The delimiter that splits the most records into as many fields, two or more.
    QChar best;
    std::pair<int, int> bestWidth{0, 0};
    // The three candidates are tried in this order and only a strictly better width replaces the
    // best, so on a full tie ';' wins over tab and tab over ','.
    for (const QChar delimiter : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')}) {
        const std::pair<int, int> width = commonWidth(csvRecords(source.text, delimiter));
        // The second member of the width is compared first; the first member only breaks a tie.
        if (width.second > bestWidth.second ||
            (width.second == bestWidth.second && width.first > bestWidth.first)) {
            best = delimiter;
            bestWidth = width;
        }
    }
    const QString refusal =
        QCoreApplication::translate(
            "ImportFile", "\"%1\" is neither a CSV file with a column of dates and one of amounts "
                          "nor a QIF file, so nothing can be imported from it.")
            .arg(shown);
    if (best.isNull() || bestWidth.second == 0)
        return {std::nullopt, refusal};
    // The records are split again with the chosen delimiter and kept for column guessing and for
    // readRows.
    source.records = csvRecords(source.text, best);
    source.guessed.delimiter = best;
    if (!guessColumns(source, locale, today))
        return {std::nullopt, refusal};
    // A header row that matches this program's own export marks the file as such, and the list is
    // then taken from the file's name.
    if (source.guessed.headerRecord >= 0 &&
        isOwnHeader(source.records[source.guessed.headerRecord].fields)) {
        source.format = Format::OwnExport;
        source.guessed.list = listFromName(path);
    }
    source.choices = source.guessed;
    return {std::move(source), {}};
}

// Resolves a chosen symbolic link, opens the target, refuses files over the size limit, reads the
// whole file and hands it to recognise; errors name the path the user picked, not the target.
listfile::Read<Source> readSource(const QString& path, const QLocale& locale, const QDate& today) {
    // A link the user picked leads to the file to read; that file is opened as every
    // account file is, never waiting on a pipe.
    const QFileInfo info(path);
    const QString target =
        info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    plainfile::Descriptor file;
    struct stat st {};
    if (QString why = plainfile::openPlainFile(target, file, st); !why.isEmpty())
        return {
            std::nullopt,
            QCoreApplication::translate("ImportFile", "Could not read \"%1\": %2.").arg(path, why)};
    // The size is checked from the opened file's status before any bytes are read, so an oversized
    // file is never loaded into memory.
    if (st.st_size > listfile::kListSizeLimit)
        return {std::nullopt,
                QCoreApplication::translate(
                    "ImportFile", "\"%1\" holds %2 bytes, more than the %3 bytes Kesterly reads "
                                  "from a file; no statement is that large, so it is not imported.")
                    .arg(path)
                    .arg(qint64(st.st_size))
                    .arg(listfile::kListSizeLimit)};
    const std::optional<QByteArray> bytes = plainfile::readAt(file.get(), 0, st.st_size);
    if (!bytes)
        return {std::nullopt,
                QCoreApplication::translate("ImportFile", "Could not read \"%1\": %2.")
                    .arg(path, plainfile::reason(errno))};
    return recognise(path, *bytes, locale, today);
}

// Turns the Source into rows under its current choices; index is the file's position among the
// files chosen and is stored in each Row and Unreadable. A transaction or record whose date or
// amount does not read is reported as unreadable and skipped, not turned into a row.
Rows readRows(const Source& source, int index, const QDate& today) {
    Rows out;
    const Choices& c = source.choices;
    const QLocale locale = userLocale();
    const auto unreadable = [&](int line, const QString& reason) {
        out.unreadable << Unreadable{index, line, reason};
    };
    // With BySign a value of -12.5 becomes an expense of 12.5 and 0 counts as income; with a fixed
    // list the value is kept as read, sign included.
    const auto place = [&](Row& row, double value, const QString& text) {
        switch (c.list) {
        case ListChoice::BySign:
            row.income = value >= 0;
            row.amount = std::fabs(value);
            break;
        case ListChoice::Income:
        case ListChoice::Expense:
            row.income = c.list == ListChoice::Income;
            row.amount = value;
            break;
        }
        row.amountText = amountText(text, row.amount, locale);
    };
    const auto dateReason = [&](const QString& text) {
        return text.trimmed().isEmpty()
                   ? QCoreApplication::translate("ImportFile", "it has no date")
                   : QCoreApplication::translate("ImportFile",
                                                 "the date \"%1\" does not read as %2")
                         .arg(text.trimmed(), dateOrderName(c.dateOrder));
    };
    const auto amountReason = [&](const QString& text) {
        return text.trimmed().isEmpty()
                   ? QCoreApplication::translate("ImportFile", "it has no amount")
                   : QCoreApplication::translate(
                         "ImportFile", "the amount \"%1\" does not read with \"%2\" as the decimal "
                                       "separator")
                         .arg(text.trimmed(), c.decimal);
    };
    // Multi-line text is joined and cut to the longest length a description may have.
    const auto description = [](QString text) {
        text = text::joinLines(text).trimmed();
        if (text.size() > text::kLongestText)
            text.truncate(text::kLongestText);
        return text;
    };

    if (source.format == Format::Qif) {
        for (const QifTransaction& t : source.transactions) {
            Row row;
            row.source = index;
            row.line = t.line;
            const std::optional<QDate> date = readDate(t.date, c.dateOrder, today);
            if (!date) {
                unreadable(t.line, dateReason(t.date));
                continue;
            }
            const std::optional<double> value = readAmount(t.amount, c.decimal);
            if (!value) {
                unreadable(t.line, amountReason(t.amount));
                continue;
            }
            row.date = *date;
            QStringList parts;
            // Payee then memo, each trimmed, with blank ones left out, form the description.
            for (const QString& part : {t.payee, t.memo}) {
                if (!part.trimmed().isEmpty())
                    parts << part.trimmed();
            }
            row.description = description(parts.join(QLatin1Char(' ')));
            place(row, *value, t.amount);
            out.rows << row;
        }
        return out;
    }

    // Without a date column and at least one amount, debit or credit column no row can be read, so
    // the result is empty rather than a list of unreadable records.
    if (c.dateColumn < 0 || (c.amountColumn < 0 && c.debitColumn < 0 && c.creditColumn < 0))
        return out;
    const bool own = source.format == Format::OwnExport;
    // Records start after the header when there is one, else at firstRecord; a negative start is
    // clamped to 0.
    const int first = c.headerRecord >= 0 ? c.headerRecord + 1 : c.firstRecord;
    for (int i = std::max(first, 0); i < source.records.size(); ++i) {
        const Record& record = source.records[i];
        if (blankRecord(record))
            continue;
        // A record shorter than the date column gives an empty text here, reported as "it has no
        // date".
        const QString dateText = record.fields.value(c.dateColumn);
        const std::optional<QDate> date = readDate(dateText, c.dateOrder, today);
        if (!date) {
            unreadable(record.line, dateReason(dateText));
            continue;
        }
        double value = 0;
        QString text;
        if (c.amountColumn >= 0) {
            text = record.fields.value(c.amountColumn);
            const std::optional<double> amount = readAmount(text, c.decimal);
            if (!amount) {
                unreadable(record.line, amountReason(text));
                continue;
            }
            value = *amount;
        } else {
            const QString paidText = record.fields.value(c.debitColumn).trimmed();
            const QString gotText = record.fields.value(c.creditColumn).trimmed();
            if (paidText.isEmpty() && gotText.isEmpty()) {
                unreadable(record.line,
                           QCoreApplication::translate("ImportFile", "it has no amount"));
                continue;
            }
            // A blank side counts as zero, so a record with only a debit or only a credit reads.
            const std::optional<double> paid =
                paidText.isEmpty() ? 0.0 : readAmount(paidText, c.decimal);
            const std::optional<double> got =
                gotText.isEmpty() ? 0.0 : readAmount(gotText, c.decimal);
            if (!paid || !got) {
                unreadable(record.line, amountReason(!paid ? paidText : gotText));
                continue;
            }
            // Both sides are taken as magnitudes: a debit of "12,50" and a blank credit give
            // -12.5.
            value = std::fabs(*got) - std::fabs(*paid);
            // The text kept is the debit's when the credit is zero and the debit is non-zero or
            // the credit is blank; in the example that is "12,50", which then becomes "-12,50".
            text = (*paid != 0 || gotText.isEmpty()) && *got == 0 ? paidText : gotText;
            // The column says which way the money went; the text is its magnitude.
            if (value < 0 && !text.trimmed().startsWith(QLatin1Char('-')))
                text = QLatin1Char('-') + text.trimmed();
        }
        Row row;
        row.source = index;
        row.line = record.line;
        row.date = *date;
        QStringList parts;
        for (const int column : c.descriptionColumns) {
            QString part = record.fields.value(column).trimmed();
            // This program's export puts an apostrophe before a text a spreadsheet would
            // take for a formula.
            if (own && part.size() > 1 && part.front() == QLatin1Char('\'') &&
                QStringLiteral("=+-@\t\r").contains(part[1]))
                part.remove(0, 1);
            if (!part.isEmpty())
                parts << part;
        }
        row.description = description(parts.join(QLatin1Char(' ')));
        // The fourth field of this program's export is kept as the balance it stated after the
        // row, used in makePlan to order rows of one day.
        if (own)
            row.statedBalance = record.fields.value(3).trimmed();
        place(row, value, text);
        out.rows << row;
    }
    return out;
}

} // namespace kesterly::entryimport
