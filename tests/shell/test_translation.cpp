/*
 * Opens each window named by EveryWindow::names() in a fresh fixture and walks its widgets and
 * menus into a map. The map's keys name a place as "window/path:property" and its values hold the
 * text shown there. English maps are checked against a recorded file, or appended to a file named
 * by an environment variable. German maps must differ from English unless the text is listed as
 * alike in both. Further cases check which language the user's list chooses, translated pictures,
 * German menu keys and the help page. ChosenLanguage scopes each language switch, so anything
 * meant to be German is built inside its scope.
 */
#include "framework/chartview.h"
#include "framework/languages.h"
#include "framework/pictures.h"
#include "framework/webview.h"
#include "help/webaddresses.h"
#include "shell/mainwindow.h"
#include "support/appfixture.h"
#include "support/everywindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <map>
#include <memory>

using namespace kesterly;
using namespace kesterly::test;

namespace {

// The texts the two languages write alike, with the reason.
const std::map<QString, const char*> kSameInBoth = {
    {"Kesterly", "the program's name"},
    {"OK", "the same word in German"},
    {"Version", "the same word in German"},
    {"https://velquist.example/", "a web address"},
    {"Status", "the same word in German"},
    {"Paise", "the name of the coin"},
    {"% / Paise", "a sign and the name of the coin"},
};

// Where a window shows what the user typed or what the account holds, not a text of
// the program's own: these never change with the language.
const QStringList kDataSpots = {
    "Form3/Label1:text",        // today's date
    "Form3/Label2:text",        // the time
    "Form12/Drive1:item",       // the machine's drives
    "FormImport/FileBox:item",  // the file's name and what it is written in
};

// A chart view that keeps the texts it was asked to draw, for the walk to read.
class RecordedChart final : public ChartView {
public:
    // Hands the base class a plain child widget as its drawing; the walk reads only the recorded
    // texts, not what is painted.
    explicit RecordedChart(QWidget* parent) : ChartView(parent) {
        auto* drawing = new QWidget(this);
        setDrawing(drawing);
    }
    // Each call replaces the earlier texts, so only the last chart drawn is kept; the locale is
    // ignored.
    void showLine(const ChartLine& line, const QLocale&) override {
        texts = {line.title, line.seriesName, line.lastPointName};
    }
    // The title comes first and then one entry per set, so sets "A" and "B" become chart0 = title,
    // chart1 = "A" and chart2 = "B".
    void showBars(const ChartBars& bars, const QLocale&) override {
        texts = {bars.title};
        for (const ChartBars::Set& set : bars.sets)
            texts << set.name;
    }
    // Read by textsOf as "chartN" keys; empty entries are dropped there by note.
    QStringList texts;
};

// Where a widget sits in its window: the names (or the kinds and places) on the way down.
QString placeOf(const QWidget* widget, const QWidget* window) {
    QStringList steps;
    // Climbs from the widget to the window and prepends each step, so the path reads from the
    // window down. If the window is not an ancestor, the loop stops at the top and the path holds
    // every ancestor.
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget()) {
        // Names Qt gives its own widgets start with "qt_" and are treated as unnamed, so the place
        // falls back to class and position.
        if (!at->objectName().isEmpty() && !at->objectName().startsWith(QLatin1String("qt_"))) {
            steps.prepend(at->objectName());
            continue;
        }
        int index = 0;
        if (const QObject* parent = at->parent()) {
            for (const QObject* sibling : parent->children()) {
                if (sibling == at)
                    break;
                // Counts only earlier siblings of exactly the same class, since meta-objects are
                // compared rather than inheritance. The third unnamed QLabel child becomes
                // "QLabel#2".
                if (sibling->metaObject() == at->metaObject())
                    ++index;
            }
        }
        steps.prepend(QStringLiteral("%1#%2").arg(QString::fromLatin1(at->metaObject()->className()))
                          .arg(index));
    }
    // For example, the second unnamed QPushButton inside Frame1 of Form3 gives
    // "Form3/Frame1/QPushButton#1". The window itself gives "Form3/".
    return window->objectName() + QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

using Texts = std::map<QString, QString>;

// Empty texts make no key, so a property that was never set is neither reported as gone nor as
// new. A repeated key keeps the last text.
void note(Texts& texts, const QString& key, const QString& text) {
    if (!text.isEmpty())
        texts[key] = text;
}

// Each action is keyed by its objectName, or by its own text when it has none, below the menu's
// place; submenus recurse with that key as their prefix.
void noteMenu(Texts& texts, const QString& place, QMenu* menu) {
    note(texts, place + QStringLiteral(":title"), menu->title());
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString at = place + QLatin1Char('/') +
                           (action->objectName().isEmpty() ? action->text() : action->objectName());
        note(texts, at + QStringLiteral(":text"), action->text());
        note(texts, at + QStringLiteral(":statusTip"), action->statusTip());
        // QAction's default tool tip is its text without '&', so only tool tips set on their own
        // are recorded.
        if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
            note(texts, at + QStringLiteral(":toolTip"), action->toolTip());
        if (action->menu())
            noteMenu(texts, at, action->menu());
    }
}

// Every text of a window a user sees or hears: captions, control texts, tool tips,
// accessible names and descriptions, column headings, menus, the charts' titles and
// legends.
Texts textsOf(QWidget* window) {
    Texts texts;
    // The trailing '/' makes the window's own keys, such as "Form3/:windowTitle", match placeOf's
    // form for the window itself.
    const QString self = window->objectName() + QStringLiteral("/");
    note(texts, self + QStringLiteral(":windowTitle"), window->windowTitle());
    note(texts, self + QStringLiteral(":accessibleName"), window->accessibleName());
    note(texts, self + QStringLiteral(":accessibleDescription"), window->accessibleDescription());
    note(texts, self + QStringLiteral(":toolTip"), window->toolTip());
    // Menus are read from the menu bar because QMenu widgets are skipped in the widget loop below.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (QAction* action : main->menuBar()->actions()) {
            if (action->menu())
                noteMenu(texts, self + action->menu()->objectName(), action->menu());
        }
    }
    // findChildren searches all depths. Hidden widgets, widgets that insideChildWindow reports as
    // lying in a child window, and menus are passed over.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || insideChildWindow(widget, window) ||
            qobject_cast<QMenu*>(widget))
            continue;
        const QString at = placeOf(widget, window) + QLatin1Char(':');
        note(texts, at + QStringLiteral("toolTip"), widget->toolTip());
        note(texts, at + QStringLiteral("statusTip"), widget->statusTip());
        note(texts, at + QStringLiteral("whatsThis"), widget->whatsThis());
        note(texts, at + QStringLiteral("accessibleName"), widget->accessibleName());
        note(texts, at + QStringLiteral("accessibleDescription"), widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget))
            note(texts, at + QStringLiteral("text"), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            note(texts, at + QStringLiteral("text"), button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            note(texts, at + QStringLiteral("title"), group->title());
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            note(texts, at + QStringLiteral("placeholder"), box->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                note(texts, at + QStringLiteral("item%1").arg(i), combo->itemText(i));
        }
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                note(texts, at + QStringLiteral("tab%1").arg(i), tabs->tabText(i));
        }
        // Only horizontal header texts are read, one key per column.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int column = 0; column < model->columnCount(); ++column)
                note(texts, at + QStringLiteral("heading%1").arg(column),
                     model->headerData(column, Qt::Horizontal).toString());
        }
        // dynamic_cast is used because RecordedChart has no Q_OBJECT macro, which qobject_cast
        // needs.
        if (auto* chart = dynamic_cast<RecordedChart*>(widget)) {
            for (qsizetype i = 0; i < chart->texts.size(); ++i)
                note(texts, at + QStringLiteral("chart%1").arg(i), chart->texts[i]);
        }
    }
    // What only shows the account's or the file's own contents is left out.
    for (auto it = texts.begin(); it != texts.end();) {
        // Prefix match, so "Form12/Drive1:item" removes item0, item1 and every further item of
        // that list.
        const bool data = std::any_of(kDataSpots.begin(), kDataSpots.end(),
                                      [&](const QString& spot) { return it->first.startsWith(spot); });
        // erase returns the following iterator, which keeps the loop valid while removing.
        it = data ? texts.erase(it) : std::next(it);
    }
    return texts;
}

// Backslashes are doubled first so that those added by the later replacements stay single. A tab
// in "a<tab>b" becomes the two characters '\' and 't'. This keeps each text on one line of the
// record.
QString escaped(QString text) {
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

// The English texts as they were before the program was translated, one
// "place:property<TAB>text" per line.
Texts englishOnRecord() {
    // Read from the source tree. A file that fails to open yields an empty map, which
    // englishIsAsItWas reports as missing.
    QFile file(QStringLiteral(KESTERLY_SOURCE_DIR "/tests/shell/english-texts.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Texts texts;
    // Splits at the first tab. Lines with no tab or an empty key (tab at 0), such as a trailing
    // blank line, are skipped. Texts stay escaped, as they were written.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            texts[QString::fromUtf8(line.left(tab))] = QString::fromUtf8(line.mid(tab + 1));
    }
    return texts;
}

// The program's choice of language for the time a test needs it, undone at the end: the
// translators it installed are removed and English is chosen again.
class ChosenLanguage {
public:
    // before_ is declared before chosen_ and so is filled first: the snapshot of translators is
    // taken before install adds any.
    explicit ChosenLanguage(const QStringList& uiLanguages)
        : before_(QCoreApplication::instance()->findChildren<QTranslator*>()),
          chosen_(languages::install(*QCoreApplication::instance(), uiLanguages)) {}
    // Removes and deletes only the translators added since construction. Installing with an empty
    // list then returns to English, as the "nothing asked" row expects.
    ~ChosenLanguage() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            if (!before_.contains(translator)) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        }
        languages::install(*QCoreApplication::instance(), {});
    }
    // Copies are forbidden so that two objects never remove and delete the same translators.
    ChosenLanguage(const ChosenLanguage&) = delete;
    ChosenLanguage& operator=(const ChosenLanguage&) = delete;
    QString chosen() const { return chosen_; }

private:
    QList<QTranslator*> before_;
    QString chosen_;
};

// One window opened in a program of its own, its texts read.
Texts walk(const QString& name) {
    // A new fixture per walk means the windows are built under whatever translators are installed
    // at that moment.
    AppFixture fixture;
    fixture.windows->setWebViewFactory(
        [](QWidget* parent) { return createWebView(parent, QStringList{}); });
    EveryWindow every(fixture);
    // Charts are made as RecordedChart so their titles and legends can be read.
    every.chartFactory = [](QWidget* parent) { return new RecordedChart(parent); };
    QWidget& window = every.open(name);
    // Lets queued events run before reading, so texts they set are in place.
    QApplication::processEvents();
    return textsOf(&window);
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void englishIsAsItWas_data();
    void englishIsAsItWas();
    void everyTextIsGerman_data();
    void everyTextIsGerman();
    void languageFollowsTheUsersChoice_data();
    void languageFollowsTheUsersChoice();
    void picturesWithWordsAreInTheLanguage_data();
    void picturesWithWordsAreInTheLanguage();
    void germanMenusHaveTheirOwnKeys();
    void helpPageIsInTheLanguage();
};

void TranslationTest::englishIsAsItWas_data() {
    QTest::addColumn<QString>("window");
    // One row per window; everyTextIsGerman reuses these rows.
    for (const QString& name : EveryWindow::names())
        QTest::newRow(qPrintable(name)) << name;
}

// English is the program's own language: its texts are byte for byte what they were.
void TranslationTest::englishIsAsItWas() {
    QFETCH(QString, window);
    const Texts shown = walk(window);
    // Each row appends only its own window's texts, escaped, and then skips instead of comparing.
    if (qEnvironmentVariableIsSet("KESTERLY_WRITE_ENGLISH_TEXTS")) {
        QFile out(qEnvironmentVariable("KESTERLY_WRITE_ENGLISH_TEXTS"));
        QVERIFY(out.open(QIODevice::Append));
        for (const auto& [key, text] : shown)
            out.write((key + QLatin1Char('\t') + escaped(text) + QLatin1Char('\n')).toUtf8());
        QSKIP("English texts written");
    }
    const Texts recorded = englishOnRecord();
    QVERIFY2(!recorded.empty(), "tests/shell/english-texts.txt is missing");
    QStringList differences;
    for (const auto& [key, text] : recorded) {
        // The slash keeps window "Form1" from matching keys of "Form12".
        if (!key.startsWith(window + QLatin1Char('/')))
            continue;
        const auto found = shown.find(key);
        if (found == shown.end())
            differences << QStringLiteral("%1 is gone (was \"%2\")").arg(key, text);
        else if (escaped(found->second) != text)
            differences << QStringLiteral("%1: \"%2\", was \"%3\"").arg(key, escaped(found->second), text);
    }
    // Keys shown but not recorded are reported as new, so added texts fail the test until the
    // record is rewritten.
    for (const auto& [key, text] : shown) {
        if (!recorded.count(key))
            differences << QStringLiteral("%1 is new: \"%2\"").arg(key, escaped(text));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void TranslationTest::everyTextIsGerman_data() {
    englishIsAsItWas_data();
}

// Under German, no text a user sees is still the English one.
void TranslationTest::everyTextIsGerman() {
    QFETCH(QString, window);
    // The English walk runs outside the language scope. The German walk runs inside it, so its
    // windows are built after the translators are installed.
    const Texts english = walk(window);
    Texts german;
    {
        const ChosenLanguage language({QStringLiteral("de")});
        QCOMPARE(language.chosen(), QStringLiteral("de"));
        german = walk(window);
    }
    // Texts without a run of two Latin letters, such as "12,5 %", are not checked. Keys absent in
    // English and texts that changed are skipped too.
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    QStringList untranslated;
    for (const auto& [key, text] : german) {
        const auto before = english.find(key);
        if (before == english.end() || before->second != text || !text.contains(letters))
            continue;
        // Trimmed before lookup, so " OK " matches the "OK" entry.
        if (kSameInBoth.count(text.trimmed()) == 0)
            untranslated << QStringLiteral("%1: \"%2\"").arg(key, escaped(text));
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TranslationTest::languageFollowsTheUsersChoice_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");
    // Regional tags fall back to their base language: "de-DE" and "de-AT" give "de". A language
    // without a translation is passed over, and a list with nothing usable ends in English.
    QTest::newRow("German") << QStringList{"de-DE"} << "de";
    QTest::newRow("Austrian German") << QStringList{"de-AT", "de"} << "de";
    QTest::newRow("English first") << QStringList{"en", "de-DE"} << "en";
    QTest::newRow("no translation, then German") << QStringList{"fr-FR", "de"} << "de";
    QTest::newRow("no translation at all") << QStringList{"fr-FR", "it"} << "en";
    QTest::newRow("nothing asked") << QStringList{} << "en";
    QTest::newRow("the C locale") << QStringList{"C"} << "en";
}

// The first of the user's languages the program speaks is the interface's; English ends
// the search, so "en" before "de" keeps English.
void TranslationTest::languageFollowsTheUsersChoice() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    QString caption;
    {
        const ChosenLanguage language(uiLanguages);
        QCOMPARE(language.chosen(), chosen);
        QCOMPARE(languages::current(), chosen);
        // Translated inside the scope, because the destructor removes the translators.
        caption = QCoreApplication::translate("kesterly::MainWindow", "&Account");
    }
    // English must leave "&Account" unchanged; German must change it.
    QCOMPARE(caption == QLatin1String("&Account"), chosen == QLatin1String("en"));
}

void TranslationTest::picturesWithWordsAreInTheLanguage_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("german");
    // German files carry "_de" before the "@Nx" suffix, and ratio 1.0 has no suffix.
    QTest::newRow("splash") << ":/pictures/splash.jpg" << 1.0 << ":/pictures/splash_de.jpg";
    QTest::newRow("splash at 2x") << ":/pictures/splash.jpg" << 2.0 << ":/pictures/splash_de@2x.jpg";
    QTest::newRow("about") << ":/pictures/about.jpg" << 1.25 << ":/pictures/about_de@1.25x.jpg";
    QTest::newRow("new account") << ":/pictures/new-account.jpg" << 2.0
                                 << ":/pictures/new-account_de@2x.jpg";
}

// The words drawn in the splash, the About picture and the Contents window's New Account
// picture are in the interface's language.
void TranslationTest::picturesWithWordsAreInTheLanguage() {
    QFETCH(QString, picture);
    QFETCH(qreal, ratio);
    QFETCH(QString, german);
    QImage inGerman;
    // Started inside the German scope and taken after English is restored, to show that the
    // language is fixed when reading starts.
    pictures::PictureAhead germanAhead;
    {
        const ChosenLanguage language({QStringLiteral("de")});
        QCOMPARE(language.chosen(), QStringLiteral("de"));
        inGerman = pictures::forPixelRatio(picture, ratio).toImage();
        germanAhead = pictures::PictureAhead(picture, ratio);
    }
    // A picture read ahead is the one of the language it was asked for in, however late
    // its reading ends.
    QCOMPARE(germanAhead.take(ratio).toImage(), inGerman);
    // Read after the scope ends, so it comes back in English.
    const QImage inEnglish = pictures::forPixelRatio(picture, ratio).toImage();
    QVERIFY(!inGerman.isNull());
    // Converted to the same format and given the same pixel ratio as inGerman, so both sides match
    // in those before the images are compared.
    QImage expected = QImage(german).convertToFormat(inGerman.format());
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(inGerman, expected);
    QVERIFY(inEnglish != inGerman);
}

// The letter after "&" in a menu's text.
QChar accelerator(const QString& text) {
    // Only the first '&' counts, and the letter is lowercased, so "&Konto" and "&kopieren" clash.
    // A trailing '&' gives a null QChar, read as having no key.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// In German every menu and every command in it has a key (Alt+K opens "&Konto"), and no
// two in one menu, or on the menu bar, share one.
void TranslationTest::germanMenusHaveTheirOwnKeys() {
    // The language is chosen before the fixture exists, so menus are built in German. The fixture
    // is destroyed first, before the translators are removed.
    const ChosenLanguage language({QStringLiteral("de")});
    QCOMPARE(language.chosen(), QStringLiteral("de"));
    AppFixture fixture;
    auto* main = qobject_cast<QMainWindow*>(&fixture.windows->mainWindow());
    QVERIFY(main);
    QStringList problems;
    const auto checkKeys = [&problems](const QString& where, const QList<QAction*>& actions) {
        // A fresh map per call, so keys need only be unique within one list. emplace fails on a
        // repeat, and at then points to the first action holding that key.
        std::map<QChar, QString> taken;
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QChar key = accelerator(action->text());
            if (key.isNull())
                problems << QStringLiteral("%1: \"%2\" has no key").arg(where, action->text());
            else if (const auto [at, added] = taken.emplace(key, action->text()); !added)
                problems << QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                                .arg(where, at->second, action->text(), QString(key));
        }
    };
    // The menu bar and each of its direct menus are checked, each as its own list.
    checkKeys(QStringLiteral("menu bar"), main->menuBar()->actions());
    for (QAction* title : main->menuBar()->actions()) {
        if (title->menu())
            checkKeys(title->text(), title->menu()->actions());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// "For Help Visit" shows the help book in the interface's language.
void TranslationTest::helpPageIsInTheLanguage() {
    QString german;
    {
        // "de-DE" resolves to "de". "fr" has no translation, so the second scope yields the
        // English page.
        const ChosenLanguage language({QStringLiteral("de-DE")});
        QCOMPARE(language.chosen(), QStringLiteral("de"));
        german = web::homePage();
    }
    QString english;
    {
        const ChosenLanguage language({QStringLiteral("fr")});
        english = web::homePage();
    }
    QCOMPARE(german, QStringLiteral("qrc:/help/index_de.html"));
    QCOMPARE(english, QStringLiteral("qrc:/help/index.html"));
    // mid(3) removes "qrc" and leaves ":/help/index_de.html", a resource path QFile can open.
    QFile page(german.mid(3));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(page.readAll().contains("<html lang=\"de\""));
}

// Creates the QApplication and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TranslationTest)
#include "test_translation.moc"
