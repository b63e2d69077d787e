/*
 * Drives the program's windows through an AppFixture that init creates fresh for each test and
 * cleanup destroys, after which cleanup deletes any top-level widget left behind and requires that
 * none remain. Tests reach the main frame through main(), reach child windows through the
 * fixture's windows registry (find, get, show) and reach controls by object name. They then click
 * and press keys with QTest to check the splash, the menus and shortcuts, focus, the status
 * panel's clock, the closing order and how unusual account names are shown. The fixture's clock is
 * set and advanced by hand, so the clock tests do not depend on real time. Its message recorder
 * collects every message shown and can run a hook while one is open.
 */
#include "accounts/folderlists.h"
#include "accounts/newaccountwindow.h"
#include "accounts/openaccountwindow.h"
#include "core/numbertext.h"
#include "framework/pictures.h"
#include "interest/interestwindow.h"
#include "ledger/entryform.h"
#include "ledger/expensewindow.h"
#include "ledger/incomewindow.h"
#include "reminders/reminderwindow.h"
#include "shell/contentswindow.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startchooser.h"
#include "shell/statuspanel.h"
#include "support/appfixture.h"
#include "support/focus.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

using namespace kesterly;
using namespace kesterly::test;

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void programIconComesAtEverySize();
    void splashClickOnLabelDoesNothing();
    void splashClickOpensTheMainWindow();
    void splashOutlineIsAThinRoundedLine_data();
    void splashOutlineIsAThinRoundedLine();
    void splashFocusRepaintsOnlyTheEdge();
    void menuCommandsAndShortcuts_data();
    void menuCommandsAndShortcuts();
    void viewShortcutsDoNothingWhileTheMenuIsDisabled();
    void chooserButtonsOpenTheirWindowAndClose_data();
    void chooserButtonsOpenTheirWindowAndClose();
    void chooserFocusStartsOnNewAccount();
    void ctrlTabReachesEveryChildWindow();
    void commandOfAnOpenWindowBringsItToTheFront();
    void statusPanelLayout();
    void switchCaptionFlips();
    void clockFollowsEverySecondBoundary_data();
    void clockFollowsEverySecondBoundary();
    void dateTurnsOverAtMidnightAndWithTheSettings();
    void closingTheMainWindowClosesChildrenPanelLast();
    void menuKeysActFromEveryControl_data();
    void menuKeysActFromEveryControl();
    void boxKeepsItsKeysWhileTheViewMenuIsDisabled();
    void windowBroughtBackHasItsFocusBack_data();
    void windowBroughtBackHasItsFocusBack();
    void closeKeyClosesTheWindowInFrontButNotThePanel();
    void oddNamesShowAsTheyAre_data();
    void oddNamesShowAsTheyAre();

private:
    MainFrame& main() { return fixture_->windows->mainWindow(); }
    void showActiveMainWindow();
    ChildWindow& showWindow(const QString& name);
    // Object name of the widget in the active subwindow, the form names such as "Form9" that the
    // tests compare; it needs a subwindow to be active.
    QString activeWindowName() {
        return main().mdiArea()->activeSubWindow()->widget()->objectName();
    }
    // Owned here; reset in cleanup so each test starts with its own fixture.
    std::unique_ptr<AppFixture> fixture_;
};

void ShellTest::init() {
    fixture_ = std::make_unique<AppFixture>();
}

void ShellTest::cleanup() {
    fixture_.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
        delete widget; // a splash window left open by a test
    // Nothing may outlive a test, so the next test's windows start from an empty screen.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// A click on the caption label must neither close the splash nor create the main window, since
// findMainWindow still returns null.
void ShellTest::splashClickOnLabelDoesNothing() {
    auto* splash = new SplashWindow(*fixture_->windows);
    splash->show();
    QCOMPARE(splash->findChild<QLabel*>("Label2")->text(),
             QStringLiteral("Click on the image to load"));
    QTest::mouseClick(splash->findChild<QLabel*>("Label2"), Qt::LeftButton);
    QVERIFY(splash->isVisible());
    QVERIFY(!fixture_->windows->findMainWindow());
    // The outline lies over the picture too, but lets clicks through to it.
    QVERIFY(splash->findChild<QWidget*>("Shape1")->testAttribute(Qt::WA_TransparentForMouseEvents));
    delete splash;
}

void ShellTest::splashClickOpensTheMainWindow() {
    // QPointer turns null once the splash is deleted; QTRY_VERIFY waits for that, because the
    // deletion may happen after the click returns.
    QPointer<SplashWindow> splash = new SplashWindow(*fixture_->windows);
    splash->show();
    QCOMPARE(splash->size(), QSize(720, 394));
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A click on the picture itself, here at (600, 100), is what opens the main window.
    QTest::mouseClick(splash->findChild<QLabel*>("Image1"), Qt::LeftButton, {}, QPoint(600, 100));
    QTRY_VERIFY(!splash);

    MainFrame& window = main();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Kesterly"));
    QCOMPARE(window.mdiArea()->size(), QSize(1010, 586));
    auto* chooser = fixture_->windows->find<StartChooser>();
    QVERIFY(chooser);
    QCOMPARE(chooser->subWindow()->pos(), QPoint(0, 0));
    // The chooser's caption is exactly 36 spaces followed by the program name.
    QCOMPARE(chooser->windowTitle(), QString(36, ' ') + "Kesterly");
    auto* panel = fixture_->windows->find<StatusPanel>();
    QVERIFY(panel);
    QCOMPARE(panel->subWindow()->x(), 767);
    // After the splash the status panel, placed at x 767, is the active child window.
    QCOMPARE(window.mdiArea()->activeSubWindow(), panel->subWindow());
    // With no account open, only New and Open are usable and the View menu is off.
    QVERIFY(!window.viewMenuEnabled());
    QVERIFY(window.command("cmdnew")->isEnabled());
    QVERIFY(window.command("cmdopen")->isEnabled());
    QVERIFY(!window.command("cmdexport")->isEnabled());
    QVERIFY(!window.command("cmdimport")->isEnabled());
    QVERIFY(panel->accountFolder().isEmpty());
    QVERIFY(panel->accountName().isEmpty());
}

void ShellTest::splashOutlineIsAThinRoundedLine_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("alpha");
    // The outline alone, on a transparent ground: 2 pixels of white at alpha 200 along
    // each edge, nothing inside, and the corners rounded off.
    QTest::newRow("left edge, outer pixel") << QPoint(0, 188) << 200;
    QTest::newRow("left edge, inner pixel") << QPoint(1, 188) << 200;
    QTest::newRow("inside the line") << QPoint(2, 188) << 0;
    QTest::newRow("top edge") << QPoint(350, 0) << 200;
    // The outline is 705 by 377, so x 704 and y 376 are its last column and last row.
    QTest::newRow("right edge") << QPoint(704, 188) << 200;
    QTest::newRow("bottom edge") << QPoint(350, 376) << 200;
    QTest::newRow("middle") << QPoint(350, 188) << 0;
    QTest::newRow("corner, cut off") << QPoint(0, 0) << 0;
}

void ShellTest::splashOutlineIsAThinRoundedLine() {
    QFETCH(QPoint, at);
    QFETCH(int, alpha);
    SplashWindow splash(*fixture_->windows);
    auto* outline = splash.findChild<QWidget*>("Shape1");
    QCOMPARE(outline->size(), QSize(705, 377));
    // The outline is rendered alone into a transparent ARGB image, so any alpha found comes only
    // from the outline's own drawing.
    QImage drawn(outline->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    outline->render(&drawn, {}, {}, QWidget::DrawChildren);
    const QColor pixel = drawn.pixelColor(at);
    // Allows the alpha to be up to 8 away from the expected value either way; the actual value is
    // printed on failure.
    QVERIFY2(qAbs(pixel.alpha() - alpha) <= 8, qPrintable(QString::number(pixel.alpha())));
    // Colour is only compared where something is drawn, since a fully transparent pixel carries no
    // meaningful colour.
    if (alpha > 0)
        QCOMPARE(pixel.rgb(), QColor(Qt::white).rgb());
}

void ShellTest::splashFocusRepaintsOnlyTheEdge() {
    // The splash window takes the focus as it is shown; the picture is not painted again
    // for it, only the strip along its edge where the focus mark is drawn.
    auto* splash = new SplashWindow(*fixture_->windows);
    // Deletes the splash on every way out, including the early return of a failed QVERIFY.
    QScopedPointer<SplashWindow> owner(splash);
    splash->show();
    splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    auto* image = splash->findChild<QLabel*>("Image1");
    QTRY_VERIFY(image->hasFocus());

    // Adds up the region of every paint event the picture receives and passes each event on
    // unchanged.
    struct PaintedRegions : QObject {
        QRegion painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return QObject::eventFilter(watched, event);
        }
    } regions;
    image->installEventFilter(&regions);
    const QPoint middle = image->rect().center();
    // A point on the left edge, where the focus mark lies, against the centre of the picture,
    // which must not be repainted.
    const QPoint edge(0, middle.y());

    // Losing focus must repaint the edge strip, so the mark disappears, but not the centre.
    image->clearFocus();
    QTRY_VERIFY(regions.painted.contains(edge));
    QVERIFY(!regions.painted.contains(middle));

    // With the focus back from the keyboard the mark is drawn along the edge, and what
    // the window shows is the picture with its mark.
    regions.painted = {};
    // Marks the window as having had a keyboard focus change, the state in which the style draws a
    // focus indicator.
    splash->setAttribute(Qt::WA_KeyboardFocusChange);
    image->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(regions.painted.contains(edge));
    QVERIFY(!regions.painted.contains(middle));
    // Gives the screen time to show the repaint before it is grabbed.
    QTest::qWait(50);
    // grabWindow reads what the screen shows, while grab() paints the whole widget afresh;
    // matching pixels at both points mean the partial repaints left neither a stale edge nor a
    // blank middle.
    const QImage shown =
        splash->windowHandle()->screen()->grabWindow(splash->winId()).toImage();
    const QImage whole = splash->grab().toImage();
    QCOMPARE(shown.pixelColor(edge), whole.pixelColor(edge));
    QCOMPARE(shown.pixelColor(middle), whole.pixelColor(middle));
}

void ShellTest::menuCommandsAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Each row gives the command's object name, caption, key and the object name of the menu that
    // holds it.
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("menu");
    QTest::newRow("new") << "cmdnew"
                         << "New Account" << QKeySequence("Ctrl+N") << "cmdaccount";
    QTest::newRow("open") << "cmdopen"
                          << "Open Account" << QKeySequence("Ctrl+O") << "cmdaccount";
    QTest::newRow("export") << "cmdexport"
                            << "Export Lists\u2026" << QKeySequence("Ctrl+Shift+S") << "cmdaccount";
    QTest::newRow("import") << "cmdimport"
                            << "Import Entries\u2026" << QKeySequence("Ctrl+Shift+I") << "cmdaccount";
    QTest::newRow("reminder") << "cmdreminder"
                              << "Reminders" << QKeySequence("Ctrl+R") << "cmdview";
    QTest::newRow("interest") << "cmdinterest"
                              << "Interest" << QKeySequence("Ctrl+I") << "cmdview";
    QTest::newRow("entry") << "cmdentry"
                           << "Entry Form" << QKeySequence("Ctrl+E") << "cmdview";
    QTest::newRow("income") << "cmdIn"
                            << "Income" << QKeySequence("Ctrl+A") << "cmdview";
    QTest::newRow("expense") << "cmdex"
                             << "Expense" << QKeySequence("Ctrl+B") << "cmdview";
    QTest::newRow("help") << "cmdfhv"
                          << "For Help Visit" << QKeySequence("F5") << "cmdhelp";
    QTest::newRow("update") << "cmdup"
                            << "Update" << QKeySequence("F6") << "cmdhelp";
    QTest::newRow("about") << "cmdabout"
                           << "About" << QKeySequence("F7") << "cmdhelp";
}

void ShellTest::menuCommandsAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, menu);
    QAction* action = main().command(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    // The command must sit in the named menu, not just exist somewhere on the window.
    QVERIFY(main().findChild<QMenu*>(menu)->actions().contains(action));
    // The help page's key table lists the command with its key.
    pictures::ensureLoaded();
    QFile help(QStringLiteral(":/help/index.html"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    // The help page writes the ellipsis as the HTML entity, so the caption is changed to match.
    const QString listed =
        QString(caption).replace(QStringLiteral("…"), QStringLiteral("&hellip;"));
    // The help commands are listed by what they show ("F5: this help page").
    const QString key =
        QStringLiteral("<tr><td>%1</td><td>").arg(shortcut.toString(QKeySequence::PortableText));
    // For Help commands only the key cell is matched, as in "<tr><td>F5</td><td>"; the others need
    // the whole row, as in "<tr><td>Ctrl+N</td><td>New Account</td></tr>", with PortableText
    // giving names like "Ctrl+Shift+S".
    const QString row = menu == QLatin1String("cmdhelp") ? key : key + listed + "</td></tr>";
    QVERIFY2(QString::fromUtf8(help.readAll()).contains(row), qPrintable(row));
}

void ShellTest::viewShortcutsDoNothingWhileTheMenuIsDisabled() {
    // Disabling the View menu must disable each of its commands, so their shortcuts cannot fire,
    // and the menu itself.
    main().setViewMenuEnabled(false);
    for (QAction* action : main().findChild<QMenu*>("cmdview")->actions())
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(!main().findChild<QMenu*>("cmdview")->isEnabled());
    // Turning it back on must read back as enabled.
    main().setViewMenuEnabled(true);
    QVERIFY(main().viewMenuEnabled());
}

void ShellTest::chooserButtonsOpenTheirWindowAndClose_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens");
    // Command1 opens New Account (Form10) and Command2 opens Open Account (Form12).
    QTest::newRow("new account") << "Command1"
                                 << "Form10";
    QTest::newRow("open account") << "Command2"
                                  << "Form12";
}

void ShellTest::chooserButtonsOpenTheirWindowAndClose() {
    QFETCH(QString, button);
    QFETCH(QString, opens);
    // Called only for its effect, before the chooser is looked up.
    main();
    auto* chooser = fixture_->windows->find<StartChooser>();
    QVERIFY(chooser);
    QTest::mouseClick(chooser->findChild<QPushButton*>(button), Qt::LeftButton);
    // The chooser is gone as soon as the click returns, and the window it opened is active at the
    // area's origin.
    QVERIFY(!fixture_->windows->find<StartChooser>());
    QMdiSubWindow* active = main().mdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget()->objectName(), opens);
    QCOMPARE(active->pos(), QPoint(0, 0));
}

void ShellTest::chooserFocusStartsOnNewAccount() {
    auto& chooser = fixture_->windows->show<StartChooser>();
    // Three steps from the start, with the third back on Command1, mean the chooser starts on New
    // Account and Tab cycles between its two buttons.
    QCOMPARE(focusOrder(*fixture_->windows, chooser, 3),
             (QStringList{"Command1", "Command2", "Command1"}));
}

void ShellTest::ctrlTabReachesEveryChildWindow() {
    // After the splash the status panel is the active child window; a keyboard user
    // goes round every open window with Ctrl+Tab, and back with Ctrl+Shift+Tab.
    QPointer<SplashWindow> splash = new SplashWindow(*fixture_->windows);
    splash->show();
    QTest::mouseClick(splash->findChild<QLabel*>("Image1"), Qt::LeftButton, {}, QPoint(600, 100));
    QTRY_VERIFY(!splash);
    QMdiArea* area = main().mdiArea();
    main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    // Sends the key to whatever has focus, as a user's key press would, and reports the window
    // that is active afterwards.
    const auto pressAndSee = [area](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return area->activeSubWindow()->widget()->objectName();
    };
    // From the panel, Ctrl+Tab goes Form14, Form13, Form3, and Ctrl+Shift+Tab steps back to
    // Form13.
    QCOMPARE(pressAndSee(Qt::Key_Tab, Qt::ControlModifier), QStringLiteral("Form14"));
    QCOMPARE(pressAndSee(Qt::Key_Tab, Qt::ControlModifier), QStringLiteral("Form13"));
    QCOMPARE(pressAndSee(Qt::Key_Tab, Qt::ControlModifier), QStringLiteral("Form3"));
    QCOMPARE(pressAndSee(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier),
             QStringLiteral("Form13"));
    // Ctrl+F6 moves forward like Ctrl+Tab, here from Form13 to Form3.
    QCOMPARE(pressAndSee(Qt::Key_F6, Qt::ControlModifier), QStringLiteral("Form3"));
    // Focus moves with the window: the chooser's first button takes the keys.
    pressAndSee(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pressAndSee(Qt::Key_Tab, Qt::ControlModifier), QStringLiteral("Form13"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
}

void ShellTest::commandOfAnOpenWindowBringsItToTheFront() {
    // The second trigger of New Account must bring back the same window, with its typed name,
    // rather than make a new one.
    main().command("cmdnew")->trigger();
    auto* newAccount = fixture_->windows->find<NewAccountWindow>();
    newAccount->findChild<QLineEdit*>("Text2")->setText("Household");
    main().command("cmdopen")->trigger();
    // Opening another window in between puts New Account behind, so bringing it to the front is
    // really tested.
    QCOMPARE(main().mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("Form12"));
    main().command("cmdnew")->trigger();
    QCOMPARE(fixture_->windows->find<NewAccountWindow>(), newAccount);
    QCOMPARE(main().mdiArea()->activeSubWindow(), newAccount->subWindow());
    QCOMPARE(newAccount->findChild<QLineEdit*>("Text2")->text(), QStringLiteral("Household"));
}

void ShellTest::statusPanelLayout() {
    StatusPanel& panel = fixture_->windows->get<StatusPanel>();
    // The panel's fixed size, white ground, frameless subwindow and read-only fields.
    QCOMPARE(panel.size(), QSize(242, 214));
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(panel.subWindow()->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(panel.findChild<QLabel*>("Label4")->text(), QStringLiteral("  Account Folder :"));
    QVERIFY(panel.findChild<QLineEdit*>("Text1")->isReadOnly());
    QVERIFY(panel.findChild<QLineEdit*>("Text2")->isReadOnly());
    QCOMPARE(panel.findChild<QLabel*>("Label2")->alignment(), Qt::AlignCenter);
}

void ShellTest::switchCaptionFlips() {
    StatusPanel& panel = fixture_->windows->get<StatusPanel>();
    auto* button = panel.findChild<QPushButton*>("Command1");
    QCOMPARE(button->text(), QStringLiteral("Off"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("On"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Off"));
    // Only the exact caption "Off" counts as off.
    panel.setSwitchCaption("off");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Off"));
}

// Starting at several points within a second, the clock is refreshed at the moment its
// timer asks for, for five seconds running.
void ShellTest::clockFollowsEverySecondBoundary_data() {
    QTest::addColumn<int>("startMs");
    QTest::newRow("just after a boundary") << 3;
    QTest::newRow("mid-second") << 500;
    QTest::newRow("just before a boundary") << 998;
}

void ShellTest::clockFollowsEverySecondBoundary() {
    QFETCH(int, startMs);
    StatusPanel& panel = fixture_->windows->get<StatusPanel>();
    // Starts at 23:21:50 plus the row's milliseconds, in the fixture's default settings, which
    // show a 12-hour clock and a month/day/year date.
    fixture_->clock.set(QDateTime(QDate(2026, 12, 9), QTime(23, 21, 50, startMs)));
    panel.refreshClock();
    QCOMPARE(panel.clockText(), QStringLiteral("11:21:50 PM"));
    QCOMPARE(panel.dateText(), QStringLiteral("12/9/2026"));
    const QStringList expected{"11:21:51 PM", "11:21:52 PM", "11:21:53 PM", "11:21:54 PM",
                               "11:21:55 PM"};
    for (const QString& text : expected) {
        // Each step advances by the delay the panel asks for and must land less than 20 ms past a
        // whole second; for example, from 23:21:50.998 the delay must reach 51.000 to 51.019,
        // which shows as "11:21:51 PM".
        fixture_->clock.advanceMs(panel.nextClockDelayMs());
        const int late = fixture_->clock.now().time().msec();
        QVERIFY2(late < 20, qPrintable(QString::number(late)));
        panel.refreshClock();
        QCOMPARE(panel.clockText(), text);
    }
}

void ShellTest::dateTurnsOverAtMidnightAndWithTheSettings() {
    StatusPanel& panel = fixture_->windows->get<StatusPanel>();
    // Starts 2 ms after the year's last second, so one delay must cross both midnight and the new
    // year.
    fixture_->clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 2)));
    panel.refreshClock();
    QCOMPARE(panel.dateText(), QStringLiteral("12/31/2026"));
    QCOMPARE(panel.clockText(), QStringLiteral("11:59:59 PM"));
    fixture_->clock.advanceMs(panel.nextClockDelayMs());
    panel.refreshClock();
    // The date and the time are of the same moment: the new day with its first second.
    QCOMPARE(panel.dateText(), QStringLiteral("1/1/2027"));
    QCOMPARE(panel.clockText(), QStringLiteral("12:00:00 AM"));
    {
        // Other settings on the same day show the date their way at the next second.
        const ScopedUserLocale german(QLocale(QLocale::German, QLocale::Germany));
        fixture_->clock.advanceMs(panel.nextClockDelayMs());
        panel.refreshClock();
        QCOMPARE(panel.dateText(), QStringLiteral("01.01.2027"));
        // German settings show day.month.year with leading zeros and a 24-hour clock without AM or
        // PM.
        QCOMPARE(panel.clockText(), QStringLiteral("00:00:01"));
    }
    fixture_->clock.advanceMs(panel.nextClockDelayMs());
    panel.refreshClock();
    QCOMPARE(panel.dateText(), QStringLiteral("1/1/2027"));
}

void ShellTest::closingTheMainWindowClosesChildrenPanelLast() {
    main().show();
    main().command("cmdnew")->trigger();
    QPointer<StatusPanel> panel = fixture_->windows->find<StatusPanel>();
    // close() must succeed, and afterwards no New Account window, chooser or status panel can be
    // found.
    QVERIFY(main().close());
    QVERIFY(!fixture_->windows->find<NewAccountWindow>());
    QVERIFY(!fixture_->windows->find<StartChooser>());
    QVERIFY(!fixture_->windows->find<StatusPanel>());
    QVERIFY(!main().isVisible());
}

// Makes the main window shown, active and with the View menu on, so that the menu's shortcuts can
// reach it.
void ShellTest::showActiveMainWindow() {
    main().show();
    main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    main().setViewMenuEnabled(true);
}

// Maps the form names used in the rows to their window classes; any other name, such as "Form5",
// falls through to IncomeWindow.
ChildWindow& ShellTest::showWindow(const QString& name) {
    Windows& windows = *fixture_->windows;
    if (name == "Form9")
        return windows.show<EntryForm>();
    if (name == "Form10")
        return windows.show<NewAccountWindow>();
    if (name == "Form16")
        return windows.show<InterestWindow>();
    if (name == "Form4")
        return windows.show<ReminderWindow>();
    return windows.show<IncomeWindow>();
}

void ShellTest::menuKeysActFromEveryControl_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("opens");
    // A text box keeps Ctrl+A (select all) and Ctrl+E (end of line) for itself, unless
    // the menu's commands come first.
    QTest::newRow("Ctrl+A from the Entry form's Amount")
        << "Form9"
        << "Text3" << QKeySequence("Ctrl+A") << "Form5";
    QTest::newRow("Ctrl+E from New Account's name") << "Form10"
                                                    << "Text2" << QKeySequence("Ctrl+E") << "Form9";
    QTest::newRow("Ctrl+A from New Account's balance")
        << "Form10"
        << "Text1" << QKeySequence("Ctrl+A") << "Form5";
    QTest::newRow("Ctrl+E from the Interest Month") << "Form16"
                                                    << "Text1" << QKeySequence("Ctrl+E") << "Form9";
    QTest::newRow("Ctrl+A from the Interest result")
        << "Form16"
        << "Text3" << QKeySequence("Ctrl+A") << "Form5";
    QTest::newRow("Ctrl+E from the Reminder description")
        << "Form4"
        << "Text3" << QKeySequence("Ctrl+E") << "Form9";
    QTest::newRow("Ctrl+A from the Reminder times") << "Form4"
                                                    << "Time1" << QKeySequence("Ctrl+A") << "Form5";
    QTest::newRow("Ctrl+E from the Income dates") << "Form5"
                                                  << "Date1" << QKeySequence("Ctrl+E") << "Form9";
    QTest::newRow("Ctrl+B from the Entry form's date")
        << "Form9"
        << "Text1" << QKeySequence("Ctrl+B") << "Form6";
    QTest::newRow("Ctrl+I from the Entry form's date")
        << "Form9"
        << "Text1" << QKeySequence("Ctrl+I") << "Form16";
}

void ShellTest::menuKeysActFromEveryControl() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);
    QFETCH(QString, opens);
    showActiveMainWindow();
    auto* focused = showWindow(window).findChild<QWidget*>(control);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    // The key goes to the focused control itself; the window named by opens must become active,
    // showing the menu's command beat the control's own use of the key.
    QTest::keySequence(focused, key);
    QCOMPARE(activeWindowName(), opens);
}

void ShellTest::boxKeepsItsKeysWhileTheViewMenuIsDisabled() {
    showActiveMainWindow();
    auto* box = showWindow("Form10").findChild<QLineEdit*>("Text2");
    box->setText("Household");
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // With the View menu off, Ctrl+A falls back to the box's select-all and no Income window
    // appears.
    main().setViewMenuEnabled(false);
    QTest::keySequence(box, QKeySequence("Ctrl+A"));
    QCOMPARE(box->selectedText(), QStringLiteral("Household"));
    QVERIFY(!fixture_->windows->find<IncomeWindow>());
}

void ShellTest::windowBroughtBackHasItsFocusBack_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("focused");
    // The Entry form's stops: Date, Description, Amount, the options, Submit, Save to File.
    QTest::newRow("Submit, after Tab went round once") << 10 << "Command1";
    QTest::newRow("Amount, after Tab went round once") << 8 << "Text3";
    QTest::newRow("Save to File") << 5 << "Command2";
    QTest::newRow("Description") << 1 << "Text2";
}

void ShellTest::windowBroughtBackHasItsFocusBack() {
    QFETCH(int, tabs);
    QFETCH(QString, focused);
    showActiveMainWindow();
    fixture_->windows->show<EntryForm>();
    // Waits until the new form has placed focus somewhere before Tab is pressed.
    QTRY_VERIFY(QApplication::focusWidget());
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);

    // By the menu's keys, then by Ctrl+Tab.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence("Ctrl+B"));
    QCOMPARE(activeWindowName(), QStringLiteral("Form6"));
    QTest::keySequence(QApplication::focusWidget(), QKeySequence("Ctrl+E"));
    QCOMPARE(activeWindowName(), QStringLiteral("Form9"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // Each loop presses Ctrl+Tab at most 10 times, so a window that cannot be reached ends in a
    // failed comparison instead of an endless loop.
    for (int i = 0; activeWindowName() != "Form6" && i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    for (int i = 0; activeWindowName() != "Form9" && i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(activeWindowName(), QStringLiteral("Form9"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void ShellTest::closeKeyClosesTheWindowInFrontButNotThePanel() {
    // The desktop's close key: Ctrl+W, or Ctrl+F4.
    const QKeySequence close(QKeySequence::Close);
    showActiveMainWindow();
    auto* month = fixture_->windows->show<InterestWindow>().findChild<QLineEdit*>("Text1");
    month->setFocus();
    QTRY_VERIFY(month->hasFocus());
    // The close key pressed from a text box closes the Interest window it sits in.
    QTest::keySequence(month, close);
    QVERIFY(!fixture_->windows->find<InterestWindow>());
    // The panel has no close box, and the key does not close it either.
    auto& panel = fixture_->windows->show<StatusPanel>();
    auto* button = panel.findChild<QPushButton*>("Command1");
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QTest::keySequence(button, close);
    // The same panel object must still be registered and visible after the key.
    QCOMPARE(fixture_->windows->find<StatusPanel>(), &panel);
    QVERIFY(panel.isVisible());
}

namespace {

// What a user reads in a label or a tool tip: markup, where Qt would take the text for
// it, is shown rendered.
QString seen(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    // For AutoText, Qt::mightBeRichText is used, the same test a QLabel applies, so the text is
    // judged as the label would judge it.
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return text;
}

QString seen(const QLabel* label) {
    // Uses the label's own text format, so a label set to plain text counts its markup as literal
    // characters.
    return seen(label->text(), label->textFormat());
}

} // namespace

void ShellTest::oddNamesShowAsTheyAre_data() {
    QTest::addColumn<QString>("name");
    // Each name is something Qt could take as instructions: markup, the caption's modified marker,
    // a mnemonic ampersand, arg() placeholders or an entity.
    QTest::newRow("markup") << "<b>bold";
    QTest::newRow("line break markup") << "a<br>b";
    QTest::newRow("caption placeholder") << "a[*]b";
    QTest::newRow("ampersand") << "Ann & Bob";
    QTest::newRow("percent signs") << "50% %1 %2";
    QTest::newRow("entity") << "a&amp;b";
}

void ShellTest::oddNamesShowAsTheyAre() {
    QFETCH(QString, name);
    main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
    // The account's folder path built from the name; every place below must show this path
    // unchanged.
    const QString folder = fixture_->path(name);
    const QString separator = QDir::separator();

    // New Account: the folder paths in its labels and their tips, and the message of a
    // second account of the same name.
    QStringList labelsSeen;
    // Runs while each message is open and records what New Account's Label3 and its tip show at
    // that moment, two entries per message.
    fixture_->messages.whileOpen = [&](const Message&) {
        if (auto* window = fixture_->windows->find<NewAccountWindow>()) {
            auto* label = window->findChild<QLabel*>("Label3");
            labelsSeen << seen(label) << seen(label->toolTip());
        }
    };
    // The second attempt uses the same name, so it meets the existing account.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto& window = fixture_->windows->show<NewAccountWindow>();
        window.findChild<QLineEdit*>("Text2")->setText(name);
        window.findChild<QLineEdit*>("Text1")->setText("5");
        window.createAccount();
    }
    // The first message's label and tip both show the folder followed by the separator.
    QCOMPARE(labelsSeen.mid(0, 2), (QStringList{folder + separator, folder + separator}));
    QCOMPARE(fixture_->messages.shown.size(), 3);
    // The third message quotes the name in double quotes, character for character.
    QVERIFY2(fixture_->messages.shown[2].text.contains("\"" + name + "\""),
             qPrintable(fixture_->messages.shown[2].text));
    // Closes the window and drops the hook, so later messages are not recorded.
    fixture_->windows->find<NewAccountWindow>()->closeWindow();
    fixture_->messages.whileOpen = {};

    // Open Account: the chosen path, then the caption and the status panel.
    auto& open = fixture_->windows->show<OpenAccountWindow>();
    auto* folders = open.findChild<DirectoryList*>("Dir1");
    // The folder list must accept the path, then the chosen label and its tip show it exactly.
    QVERIFY(folders->setPath(folder));
    auto* chosen = open.findChild<QLabel*>("Label2");
    QCOMPARE(seen(chosen), folder);
    QCOMPARE(seen(chosen->toolTip()), folder);
    QTest::mouseClick(open.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // Reads the title the platform window receives, after QWidget has handled any "[*]" marker,
    // which is what the desktop shows.
    QCOMPARE(main().windowHandle()->title(), "Kesterly  (" + folder + ")");
    auto& panel = fixture_->windows->get<StatusPanel>();
    QCOMPARE(panel.findChild<QLineEdit*>("Text1")->text(), folder);
    QCOMPARE(panel.findChild<QLineEdit*>("Text2")->text(), name);
    // Every folder entry's tip must still show something once it is read as a label would read it.
    for (int row = 0; row < folders->count(); ++row)
        QVERIFY(!seen(folders->item(row)->toolTip()).isEmpty());
}

// Desktops ask for the window's icon at the size they show it (a window switcher at 256
// pixels): each size is drawn, none scaled up from a smaller one.
void ShellTest::programIconComesAtEverySize() {
    // Each size must be one the icon provides, and its pixmap at device ratio 1.0 must equal the
    // matching resource image converted to the same format.
    const QIcon icon = MainWindow::programIcon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
        const QImage drawn = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(drawn.size(), QSize(size, size));
        QCOMPARE(drawn, QImage(QStringLiteral(":/icons/kesterly-%1.png").arg(size))
                            .convertToFormat(drawn.format()));
    }
    // The main window and the application carry an icon with the same set of sizes.
    QCOMPARE(fixture_->windows->mainWindow().windowIcon().availableSizes(), icon.availableSizes());
    // Message boxes and file dialogs, made once the main window is there, carry it too.
    QCOMPARE(QApplication::windowIcon().availableSizes(), icon.availableSizes());

    // The splash window carries the sizes a task bar draws, the same drawings, from its
    // first picture on.
    SplashWindow splash(*fixture_->windows);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QList<QSize> taskBarSizes{{16, 16}, {32, 32}, {48, 48}};
    // QTRY_COMPARE waits because the sizes may be set after the window is first shown; both the
    // widget and its platform window must have exactly 16, 32 and 48.
    QTRY_COMPARE(splash.windowIcon().availableSizes(), taskBarSizes);
    QCOMPARE(splash.windowHandle()->icon().availableSizes(), taskBarSizes);
    const QIcon splashIcon = splash.windowIcon();
    // Each splash size is the same drawing as the program icon's at that size.
    for (const QSize& size : splashIcon.availableSizes())
        QCOMPARE(splashIcon.pixmap(size, 1.0).toImage(), icon.pixmap(size, 1.0).toImage());
}

// QTEST_MAIN builds a full QApplication, which these widget tests need.
QTEST_MAIN(ShellTest)
#include "test_shell.moc"
