/*
 * Decides whether a text the program showed comes from a translated entry of the German catalogue.
 * readCatalogue parses the catalogue file once into Entry patterns, and catalogue keeps them for
 * the whole test run. lookUp classifies a text against every entry. whyNotTranslated first tries
 * the whole text, then tries to split it at sentence ends and line breaks into pieces that are
 * each translated.
 */
#include "support/catalogue.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kesterly::test {

namespace {

// english is an anchored pattern in which each placeholder matches anything; translated is true
// only when the translation has no type attribute, is not blank and differs from the source.
struct Entry {
    QRegularExpression english;
    bool translated = false;
};

// Texts shown alike in both languages.
bool sameInBoth(const QString& text) {
    return text == QLatin1String("Kesterly");
}

// Each placeholder (%1 to %99, %L1, %n) becomes (.*) and the text around it is escaped, so "Saved
// %1 entries." matches "Saved 12 entries."; DotMatchesEverything lets a placeholder span line
// breaks.
QRegularExpression patternOf(const QString& source) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d{1,2}|n)"));
    QString pattern;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(source.mid(at, m.capturedStart() - at));
        pattern += QStringLiteral("(.*)");
        at = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(source.mid(at));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

QList<Entry> readCatalogue() {
    QList<Entry> entries;
    QFile file(QStringLiteral(KESTERLY_SOURCE_DIR "/translations/kesterly_de.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    // source outlives each element, so a translation is paired with the most recent source read
    // before it.
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // In the .ts format any type attribute, such as unfinished, marks the entry as not yet
            // translated.
            const QString kind = xml.attributes().value(QLatin1String("type")).toString();
            const QString german = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A text that is only placeholders would match anything.
            static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
            if (!source.contains(letters))
                continue;
            entries.append({patternOf(source.trimmed()),
                            kind.isEmpty() && !german.trimmed().isEmpty() && german != source});
        }
    }
    return entries;
}

const QList<Entry>& catalogue() {
    // The file is read once; if it cannot be opened the list stays empty for the rest of the run.
    static const QList<Entry> entries = readCatalogue();
    return entries;
}

// 1: a translated entry matches, 0: only untranslated ones, -1: none.
int lookUp(const QString& text) {
    // The scan continues after an untranslated match, because another entry with the same English
    // may be translated.
    int found = -1;
    for (const Entry& entry : catalogue()) {
        if (entry.english.match(text).hasMatch()) {
            if (entry.translated)
                return 1;
            found = 0;
        }
    }
    return found;
}

} // namespace

QString whyNotTranslated(const QString& shown) {
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    const QString text = shown.trimmed();
    if (!text.contains(letters) || sameInBoth(text))
        return {};
    if (catalogue().isEmpty())
        return QStringLiteral("translations/kesterly_de.ts cannot be read");
    const int whole = lookUp(text);
    if (whole == 1)
        return {};
    // A message made of several translated sentences, lines or paragraphs: it must split,
    // after a sentence's end or at a line break, into pieces that each are one.
    static const QRegularExpression joint(QStringLiteral("(?<=[.!?:])[ ]+|\\n+"));
    // Piece i runs from starts[i] to ends[i]: for "Saved. Try again." starts is {0, 7} and ends is
    // {6, 17}.
    QList<qsizetype> starts{0};
    QList<qsizetype> ends;
    for (auto it = joint.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ends << m.capturedStart();
        starts << m.capturedEnd();
    }
    ends << text.size();
    // covered[k]: the text up to the k-th joint is made of translated pieces.
    QList<bool> covered(starts.size() + 1, false);
    covered[0] = true;
    for (qsizetype from = 0; from < starts.size(); ++from) {
        if (!covered[from])
            continue;
        for (qsizetype to = from; to < ends.size(); ++to) {
            const QString piece = text.mid(starts[from], ends[to] - starts[from]).trimmed();
            // A run of pieces counts if it has no words, reads alike in both languages or matches
            // one translated entry.
            if (!piece.contains(letters) || sameInBoth(piece) || lookUp(piece) == 1)
                covered[to + 1] = true;
        }
    }
    if (covered.last())
        return {};
    // 0 means an entry matched but lacks German; -1 means no entry matched the whole text.
    return whole == 0 ? QStringLiteral("\"%1\" has no German translation").arg(shown)
                      : QStringLiteral("\"%1\" is not a translatable text").arg(shown);
}

} // namespace kesterly::test
