/*
 * Tests how Windows creates, shows, hides and closes child windows in the main window's MDI area,
 * and how DialogPresenter shows message boxes and the save dialog. ProbeWindow writes each load
 * and close step to a static log and takes its close answers from a static queue, so a test can
 * script refusals and then read back the order of steps. OtherWindow writes its close into the
 * same log. Each test gets a fresh AppFixture from init, whose windows and messages members the
 * tests drive and inspect; cleanup destroys it and checks that no top-level widget is left. The
 * dialog tests post a zero-delay timer before the blocking call, so the timer's code runs inside
 * the dialog's own event loop and can inspect or end it.
 */
#include "framework/childwindow.h"
#include "framework/windows.h"
#include "shell/mainwindow.h"
#include "support/appfixture.h"
#include "support/catalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace kesterly;
using namespace kesterly::test;

namespace {

// Counts its steps in a log the test reads.
class ProbeWindow : public ChildWindow {
    Q_OBJECT
public:
    // The object name the window gets; the tests look up the window and its frame by it.
    static constexpr const char* kName = "Form99";
    explicit ProbeWindow(Windows& windows)
        : ChildWindow(windows, kName, QStringLiteral("   Probe"), 1500, 1500, Frame::Fixed) {
        // A text box named Text1 over the top 300 twips (20 pixels), which the paste tests type
        // into.
        box = place<QLineEdit>("Text1", 0, 0, 1500, 300);
    }
    // Runs once each time the window is made, so a second "load" in the log shows the window was
    // built anew, as happens after a close.
    void load() override {
        log << "load";
        box->setText("loaded");
    }
    // Lets a test mark the probe as holding account data, so that closeAccountWindows deals with
    // it.
    bool holdsAccountData() const override { return account; }

    // Static, so they outlive each window and can still be read after it is discarded; init clears
    // them before every test.
    static inline QStringList log;
    static inline bool account = false;
    static inline QList<bool> closeAnswers; // what the next close steps answer
    QLineEdit* box;

protected:
    // Logs the box's text, which shows the close step ran while the window's contents were still
    // there. An empty queue answers true, so only scripted answers can refuse. Each answer is used
    // once: {false} refuses one close and lets the next one through.
    bool closeStep() override {
        log << "close " + box->text();
        return closeAnswers.isEmpty() || closeAnswers.takeFirst();
    }
};

// A second window kind, without a frame, for tests that need another open window besides the
// probe. Its close step always agrees and writes to the probe's log, so the order of all closes
// shows in one list.
class OtherWindow : public ChildWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form98";
    explicit OtherWindow(Windows& windows)
        : ChildWindow(windows, kName, QStringLiteral("Other"), 1500, 1500, Frame::None) {}
    bool closeStep() override {
        ProbeWindow::log << "close other";
        return true;
    }
};

// How many frames in the main window hold a window of that name.
int framesNamed(Windows& windows, const QString& name) {
    int count = 0;
    // Frames without a widget are skipped; each match adds one to the count.
    for (QMdiSubWindow* frame : windows.mainWindow().mdiArea()->subWindowList())
        count += frame->widget() && frame->widget()->objectName() == name;
    return count;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data fills the table of rows, and its
// namesake runs once per row.
class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twipsConversion();
    void createdOnFirstReferenceAndShown();
    void existsOnceAndKeepsContents();
    void closeRunsCloseStepAndDiscards();
    void closeStepCanKeepTheWindowOpen();
    void hiddenWindowStaysOpen();
    void mainWindowClosesChildrenLastOneLast();
    void mainWindowStaysWhenAChildRefuses();
    void accountWindowsCloseBeforeAnotherAccount();
    void messageTitleDefaultsToKesterly();
    void dialogBoxAnswersAndCopiesItsText_data();
    void dialogBoxAnswersAndCopiesItsText();
    void dialogBoxShowsItsTextAsItIs();
    void dialogEndedWithoutAButtonIsCancel_data();
    void dialogEndedWithoutAButtonIsCancel();
    void saveDialogLeavesTheReplaceQuestionToTheProgram();
    void pastedLineBreaksBecomeBlanks_data();
    void pastedLineBreaksBecomeBlanks();
    void longTextIsTakenWholeOrRefused_data();
    void longTextIsTakenWholeOrRefused();

private:
    std::unique_ptr<AppFixture> fixture_;
};

// A fresh fixture per test and a reset of the probe's static state, so that no test sees another
// test's windows, log or queued answers.
void WindowsTest::init() {
    fixture_ = std::make_unique<AppFixture>();
    ProbeWindow::log.clear();
    ProbeWindow::account = false;
    ProbeWindow::closeAnswers.clear();
}

void WindowsTest::cleanup() {
    fixture_.reset();
    // Destroying the fixture must take every top-level widget with it; any one left over fails
    // this check.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// twips rounds to the nearest pixel at 15 twips each: 15144 / 15 = 1009.6 gives 1010, 11500 / 15 =
// 766.7 gives 767, 7 / 15 = 0.47 gives 0 and 8 / 15 = 0.53 gives 1. twipsRect converts each of its
// four numbers the same way, so 3012 and 492 become 201 and 33.
void WindowsTest::twipsConversion() {
    QCOMPARE(twips(15), 1);
    QCOMPARE(twips(15144), 1010);
    QCOMPARE(twips(11500), 767);
    QCOMPARE(twips(7), 0);
    QCOMPARE(twips(8), 1);
    QCOMPARE(twipsRect(960, 2520, 3012, 492), QRect(64, 168, 201, 33));
}

void WindowsTest::createdOnFirstReferenceAndShown() {
    Windows& windows = *fixture_->windows;
    // find only looks. get makes the window on first use, runs load, shows it in a frame and makes
    // that frame the active one.
    QVERIFY(!windows.find<ProbeWindow>());
    auto& probe = windows.get<ProbeWindow>();
    QCOMPARE(ProbeWindow::log, QStringList{"load"});
    QCOMPARE(probe.objectName(), QStringLiteral("Form99"));
    QVERIFY(probe.subWindow());
    QVERIFY(probe.subWindow()->isVisibleTo(&windows.mainWindow()));
    QCOMPARE(windows.mainWindow().mdiArea()->activeSubWindow(), probe.subWindow());
    QCOMPARE(probe.size(), QSize(100, 100));
    QCOMPARE(probe.windowTitle(), QStringLiteral("   Probe"));
}

void WindowsTest::existsOnceAndKeepsContents() {
    Windows& windows = *fixture_->windows;
    auto& probe = windows.get<ProbeWindow>();
    probe.box->setText("typed");
    // Opening another window takes the activation away, so the later show has to bring the probe's
    // frame back to the front.
    windows.get<OtherWindow>();
    // show and get both hand back the existing window rather than making a new one, so the typed
    // text survives, load ran only once and there is still just one frame.
    QCOMPARE(&windows.show<ProbeWindow>(), &probe);
    QCOMPARE(&windows.get<ProbeWindow>(), &probe);
    QCOMPARE(probe.box->text(), QStringLiteral("typed"));
    QCOMPARE(ProbeWindow::log, QStringList{"load"});
    QCOMPARE(framesNamed(windows, "Form99"), 1);
    QCOMPARE(windows.mainWindow().mdiArea()->activeSubWindow(), probe.subWindow());
}

void WindowsTest::closeRunsCloseStepAndDiscards() {
    Windows& windows = *fixture_->windows;
    windows.get<ProbeWindow>().box->setText("typed");
    // closeWindow returns true once the close step agreed. The window then drops out of find, and
    // the next get builds a new one whose box holds "loaded" again.
    QVERIFY(windows.get<ProbeWindow>().closeWindow());
    QVERIFY(!windows.find<ProbeWindow>());
    auto& again = windows.get<ProbeWindow>();
    QCOMPARE(again.box->text(), QStringLiteral("loaded"));
    QCOMPARE(ProbeWindow::log, (QStringList{"load", "close typed", "load"}));
    // QTRY_COMPARE processes events and retries, because the discarded frame may still be listed
    // right after the close.
    QTRY_COMPARE(framesNamed(windows, "Form99"), 1);
}

void WindowsTest::closeStepCanKeepTheWindowOpen() {
    Windows& windows = *fixture_->windows;
    auto& probe = windows.get<ProbeWindow>();
    // One scripted refusal: the first close fails and leaves the window open and visible; the
    // second finds the queue empty and succeeds.
    ProbeWindow::closeAnswers = {false};
    QVERIFY(!probe.closeWindow());
    QCOMPARE(windows.find<ProbeWindow>(), &probe);
    QVERIFY(probe.subWindow()->isVisibleTo(&windows.mainWindow()));
    QVERIFY(probe.closeWindow());
    QVERIFY(!windows.find<ProbeWindow>());
}

void WindowsTest::hiddenWindowStaysOpen() {
    Windows& windows = *fixture_->windows;
    auto& probe = windows.get<ProbeWindow>();
    // hide keeps the window and its frame and only puts them out of sight.
    windows.hide(&probe);
    QCOMPARE(windows.find<ProbeWindow>(), &probe);
    QVERIFY(!probe.subWindow()->isVisibleTo(&windows.mainWindow()));
    // get on a hidden window neither shows it nor loads it again; only show makes it visible.
    windows.get<ProbeWindow>();
    QVERIFY(!probe.subWindow()->isVisibleTo(&windows.mainWindow()));
    windows.show<ProbeWindow>();
    QVERIFY(probe.subWindow()->isVisibleTo(&windows.mainWindow()));
    QCOMPARE(ProbeWindow::log, QStringList{"load"});
}

void WindowsTest::mainWindowClosesChildrenLastOneLast() {
    Windows& windows = *fixture_->windows;
    auto& other = windows.get<OtherWindow>();
    // The probe is made second and then hidden, yet it still runs its close step during closeAll.
    windows.get<ProbeWindow>().box->setText("typed");
    windows.hide(&windows.get<ProbeWindow>());
    // The window passed in is closed last: the log shows the probe's close before the other's,
    // even though the other was opened first.
    QVERIFY(windows.closeAll(&other));
    QCOMPARE(ProbeWindow::log, (QStringList{"load", "close typed", "close other"}));
    QVERIFY(!windows.find<ProbeWindow>());
    QVERIFY(!windows.find<OtherWindow>());
}

void WindowsTest::mainWindowStaysWhenAChildRefuses() {
    Windows& windows = *fixture_->windows;
    windows.get<ProbeWindow>();
    // A child's refusal makes the main window's close return false and leaves the main window
    // visible.
    windows.mainWindow().show();
    ProbeWindow::closeAnswers = {false};
    QVERIFY(!windows.mainWindow().close());
    QVERIFY(windows.mainWindow().isVisible());
    QVERIFY(windows.find<ProbeWindow>());
    // The queue is empty now, so the child agrees, and the main window closes and discards it.
    QVERIFY(windows.mainWindow().close());
    QVERIFY(!windows.find<ProbeWindow>());
}

void WindowsTest::accountWindowsCloseBeforeAnotherAccount() {
    Windows& windows = *fixture_->windows;
    // Only the probe says it holds account data; the other window stays open through both calls.
    ProbeWindow::account = true;
    windows.get<ProbeWindow>();
    windows.get<OtherWindow>();
    ProbeWindow::closeAnswers = {false};
    // One refusal by an account window fails the whole call. On the second try only the account
    // window is discarded.
    QVERIFY(!windows.closeAccountWindows());
    QVERIFY(windows.find<ProbeWindow>());
    QVERIFY(windows.closeAccountWindows());
    QVERIFY(!windows.find<ProbeWindow>());
    QVERIFY(windows.find<OtherWindow>());
}

void WindowsTest::messageTitleDefaultsToKesterly() {
    // An empty title falls back to "Kesterly"; a given title is kept.
    fixture_->windows->inform("Hello", "", MessageIcon::None);
    fixture_->windows->inform("Hi", "Patient", MessageIcon::Information);
    QCOMPARE(fixture_->messages.shown,
             (QList<Message>{{"Hello", "Kesterly", MessageIcon::None},
                             {"Hi", "Patient", MessageIcon::Information}}));
    // The test's own texts have no translation.
    fixture_->messages.untranslated.clear();
}

void WindowsTest::dialogBoxAnswersAndCopiesItsText_data() {
    QTest::addColumn<int>("pressed"); // index into the choices
    QTest::addColumn<Choice>("answer");
    QTest::newRow("first button") << 0 << Choice::Retry;
    QTest::newRow("second button") << 1 << Choice::Discard;
}

// pressed picks a button by its index in the box's buttons(). The rows expect index 0 to answer
// Retry and index 1 to answer Discard, the order in which the choices are passed.
void WindowsTest::dialogBoxAnswersAndCopiesItsText() {
    QFETCH(int, pressed);
    QFETCH(Choice, answer);
    // Cleared so that text left over from an earlier run cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    DialogPresenter presenter;
    QString copied;
    // The zero-delay timer fires inside the box's own event loop, once ask has shown the box and
    // is waiting.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Ctrl+C is sent only if the box becomes active; otherwise copied stays empty and the
        // comparison fails. The button is clicked either way, so ask returns.
        if (QTest::qWaitForWindowActive(box)) {
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
        }
        box->buttons().at(pressed)->click();
    });
    QCOMPARE(presenter.ask({"Could not write Time.txt", "Reminder", MessageIcon::Exclamation},
                           {Choice::Retry, Choice::Discard}),
             answer);
    // The copied form holds the title, the text and the button captions, each section between
    // dashed rules, with three blanks between the captions.
    const QString rule = "---------------------------\n";
    QCOMPARE(copied, rule + "Reminder\n" + rule + "Could not write Time.txt\n" + rule +
                         "Retry   Discard\n" + rule);
}

void WindowsTest::dialogBoxShowsItsTextAsItIs() {
    // A message names what the user typed: an account called "<b>bold" is not bold.
    DialogPresenter presenter;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The box's text label, found by the object name QMessageBox gives it.
        auto* text = box->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(text);
        QTextDocument document;
        // Renders the label's text as the label would: as HTML when it is rich text, whether set
        // so or guessed, and as plain text otherwise. Shown as plain text, "<b>bold" reads back
        // unchanged; taken as HTML, the tag would vanish and the comparison would fail.
        if (text->textFormat() == Qt::RichText ||
            (text->textFormat() == Qt::AutoText && Qt::mightBeRichText(text->text())))
            document.setHtml(text->text());
        else
            document.setPlainText(text->text());
        shown = document.toPlainText();
        box->buttons().at(0)->click();
    });
    presenter.show(
        {"An account named \"<b>bold\" already exists.", "New Account", MessageIcon::Exclamation});
    QCOMPARE(shown, QStringLiteral("An account named \"<b>bold\" already exists."));
}

void WindowsTest::dialogEndedWithoutAButtonIsCancel_data() {
    QTest::addColumn<QList<Choice>>("choices"); // none: the file dialog
    QTest::addColumn<bool>("programEnds");      // or the box is closed without a button
    QTest::newRow("question, the program asked to end")
        << QList<Choice>{Choice::Cancel, Choice::Ok} << true;
    QTest::newRow("question without Cancel, the program asked to end")
        << QList<Choice>{Choice::Retry, Choice::Discard} << true;
    QTest::newRow("question closed without a button")
        << QList<Choice>{Choice::Cancel, Choice::Ok} << false;
    QTest::newRow("save dialog, the program asked to end") << QList<Choice>{} << true;
}

// SIGTERM, SIGHUP or a closed terminal end every event loop, those of open boxes too
// (shell/endrequests.cpp): a box ended so has had no answer, and must not count as OK.
void WindowsTest::dialogEndedWithoutAButtonIsCancel() {
    // An empty list of choices runs the save dialog instead of a question box.
    QFETCH(QList<Choice>, choices);
    QFETCH(bool, programEnds);
    DialogPresenter presenter;
    // Event loops started after the program was asked to end would end at once, in the
    // tests that follow too: a run of the application's own loop, ended at once, resets
    // that.
    const auto resetLoops = qScopeGuard([programEnds] {
        // The guard runs however the test ends, even when a check below fails and returns early.
        if (programEnds) {
            QTimer::singleShot(0, [] { QCoreApplication::quit(); });
            QCoreApplication::exec();
        }
    });
    bool open = false;
    // Inside the dialog's loop, the timer notes whether a modal box is really showing. It then
    // ends the box either as the program's end would, by exiting the event loops, or by rejecting
    // it, as closing its window does.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        open = box && box->isVisible();
        if (programEnds)
            QCoreApplication::exit(0);
        else if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
    });
    // In neither case was a button pressed, so the result must be empty or Cancel, even for a
    // question that offers no Cancel.
    if (choices.isEmpty()) {
        QCOMPARE(presenter.chooseSaveFile({"Export the Income List", QDir::tempPath(), "Income.csv",
                                           "CSV files (*.csv)"}),
                 QString());
    } else {
        QCOMPARE(
            presenter.ask({"Replace the mark?", "Open Account", MessageIcon::Exclamation}, choices),
            Choice::Cancel);
    }
    // Fails the row if the dialog never showed, so an early return from the call cannot pass.
    QVERIFY(open);
}

// The save dialog hands back a file that is there without asking about replacing it:
// the program looks at the file first and asks only about one it may write.
void WindowsTest::saveDialogLeavesTheReplaceQuestionToTheProgram() {
    QTemporaryDir folder;
    // A file already stands at the chosen name, so a dialog that checks before overwriting would
    // ask.
    QFile there(folder.filePath("Income.csv"));
    QVERIFY(there.open(QIODevice::WriteOnly) && there.write("mine") == 4);
    there.close();
    DialogPresenter presenter;
    bool askedItself = false;
    // If the active modal widget is not a QFileDialog, the timer does nothing.
    QTimer::singleShot(0, [&askedItself] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Should the dialog ask, its box is ended, and then the dialog.
        QTimer::singleShot(100, [&askedItself, dialog] {
            // A message box in front after 100 ms is taken as the dialog's replace question. It is
            // rejected and noted, and the dialog is rejected on a later pass of the loop, so
            // chooseSaveFile returns.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                askedItself = true;
                box->reject();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        });
        // accept is called by name through the meta-object, as if the user took the file name
        // already filled in.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = presenter.chooseSaveFile(
        {"Export the Income List", folder.path(), "Income.csv", "CSV files (*.csv)"});
    // No replace question was asked, and the path handed back is that of the existing file.
    QVERIFY(!askedItself);
    QCOMPARE(chosen, folder.filePath("Income.csv"));
}

void WindowsTest::pastedLineBreaksBecomeBlanks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // Each line break becomes one blank, and a CR LF pair counts as one break: "a", two line
    // feeds, "b", CR LF, "c" gives "a  b c".
    QTest::newRow("line feed") << "Rent\nMarch"
                               << "Rent March";
    QTest::newRow("CR LF") << "Rent\r\nMarch"
                           << "Rent March";
    QTest::newRow("CR") << "Rent\rMarch"
                        << "Rent March";
    QTest::newRow("at the end, as copied from a list") << "Rent\r\n"
                                                       << "Rent ";
    QTest::newRow("several lines") << "a\n\nb\r\nc"
                                   << "a  b c";
    QTest::newRow("no break") << "Rent"
                              << "Rent";
}

void WindowsTest::pastedLineBreaksBecomeBlanks() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    auto& probe = fixture_->windows->get<ProbeWindow>();
    // Cleared and then given an "x", so the paste must go in at the cursor after the existing text
    // and not replace it.
    probe.box->clear();
    QTest::keyClicks(probe.box, "x");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(probe.box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(probe.box->text(), "x" + kept);
    // The cursor stands after the pasted text, ready for the next key.
    QTest::keyClicks(probe.box, "!");
    QCOMPARE(probe.box->text(), "x" + kept + "!");
    // An ordinary paste brings up no message.
    QVERIFY(fixture_->messages.shown.isEmpty());
}

void WindowsTest::longTextIsTakenWholeOrRefused_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    // Beyond Qt's own limit of 32767 characters, which it cuts to without a word.
    QTest::newRow("100,000 characters") << 100000 << true;
    QTest::newRow("one more") << 100001 << false;
    QTest::newRow("ten million") << 10000000 << false;
}

void WindowsTest::longTextIsTakenWholeOrRefused() {
    QFETCH(int, length);
    QFETCH(bool, taken);
    auto& probe = fixture_->windows->get<ProbeWindow>();
    probe.box->clear();
    const QString pasted(length, 'x');
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(probe.box, Qt::Key_V, Qt::ControlModifier);
    if (taken) {
        QCOMPARE(probe.box->text(), pasted);
        QVERIFY(fixture_->messages.shown.isEmpty());
        return;
    }
    // The box was cleared before the paste, so a refused paste must leave it empty.
    QCOMPARE(probe.box->text(), QString());
    // Exactly one message: titled with the window's caption without its leading blanks, shown with
    // the exclamation icon, and naming the limit as "100,000".
    QCOMPARE(fixture_->messages.shown.size(), 1);
    const Message told = fixture_->messages.shown[0];
    QCOMPARE(told.title, QStringLiteral("Probe"));
    QCOMPARE(told.icon, MessageIcon::Exclamation);
    QVERIFY2(told.text.contains("100,000") && told.text.contains("Nothing was added"),
             qPrintable(told.text));
    // The title is the test window's own caption, which has no translation; the text has.
    QCOMPARE(whyNotTranslated(told.text), QString());
    fixture_->messages.untranslated.clear();
}

QTEST_MAIN(WindowsTest)
#include "test_windows.moc"
