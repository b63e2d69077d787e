/*
 * Checks how answerCommandLine answers arguments, first in process with string streams and then by
 * starting the built program with no display at all. The in-process test puts a program path in
 * front of each row's arguments and compares the optional exit code, where absent means the
 * program goes on, and what was written to out and err. The out-of-process test runs
 * KESTERLY_PROGRAM with the display variables removed and LANGUAGE set. It checks the exit code
 * and the start of stdout, and that stderr is not empty on failure. initTestCase sets the name and
 * version that the in-process "Kesterly 4.5.6" rows expect.
 */
#include "shell/commandline.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTextStream>

using kesterly::answerCommandLine;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsAreAnswered_data();
    void argumentsAreAnswered();
    void theProgramAnswersWithoutADisplay_data();
    void theProgramAnswersWithoutADisplay();
};

void CommandLineTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Kesterly"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6"));
}

void CommandLineTest::argumentsAreAnswered_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode"); // -1: the program goes on
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Matches the value_or(-1) in argumentsAreAnswered, so "no exit code" compares equal to this.
    const int goesOn = -1;
    QTest::newRow("nothing") << QStringList{} << goesOn << ""
                             << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: kesterly [options]"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--version"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Kesterly 4.5.6\n"
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << "Kesterly 4.5.6\n"
                        << "";
    // Even with --help first, the unknown option wins: exit code 2 and nothing at all on stdout.
    QTest::newRow("help before an unknown option is still an error")
        << QStringList{"--help", "--frobnicate"} << 2 << ""
        << "Unknown option 'frobnicate'";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                    << "kesterly: Unknown option 'frobnicate'";
    QTest::newRow("a file name") << QStringList{"Household"} << 2 << ""
                                 << "Unexpected argument \"Household\"";
    // Qt's own options, with their value as a separate argument or after "=", are accepted
    // silently and the program goes on.
    QTest::newRow("Qt's platform option") << QStringList{"-platform", "offscreen"} << goesOn << ""
                                          << "";
    QTest::newRow("Qt's option with =") << QStringList{"--platform=xcb"} << goesOn << ""
                                        << "";
    QTest::newRow("Qt's style and reverse")
        << QStringList{"-style", "Fusion", "-reverse"} << goesOn << ""
        << "";
    // Without its value a Qt option is an error with exit code 2, not a silent pass.
    QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << 2 << ""
                                                   << "Missing value after '-platform'";
}

void CommandLineTest::argumentsAreAnswered() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    // The list is shaped like argv, with the program path first, so the rows only list what
    // follows it.
    const auto answer = answerCommandLine(
        QStringList{QStringLiteral("/usr/bin/kesterly")} + arguments, outStream, errStream);
    QCOMPARE(answer.exitCode.value_or(-1), exitCode);
    // An empty expectation is strict: the stream must have received no text at all, not merely
    // lack some phrase.
    if (out.isEmpty())
        QCOMPARE(outText, QString());
    else
        QVERIFY2(outText.contains(out), qPrintable(outText));
    if (err.isEmpty())
        QCOMPARE(errText, QString());
    else
        QVERIFY2(errText.contains(err), qPrintable(errText));
    // Qt's own options are taken, not offered.
    QVERIFY2(!outText.contains(QStringLiteral("platform")), qPrintable(outText));
}

void CommandLineTest::theProgramAnswersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("language");
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QByteArray("Kesterly " KESTERLY_VERSION "\n") << "en";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QByteArray("Usage: ") << "en";
    QTest::newRow("--help in German") << QStringList{"--help"} << 0 << QByteArray("Aufruf: ")
                                      << "de";
    QTest::newRow("unknown option") << QStringList{"--nope"} << 2 << QByteArray() << "en";
    QTest::newRow("Qt's option and a file name") << QStringList{"-style", "Fusion", "file.txt"}
                                                 << 2 << QByteArray() << "de";
}

// The real program, with no display to open and no platform chosen: an answer that needs
// the GUI application would abort here.
void CommandLineTest::theProgramAnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QString, language);
    // Starts from this process's environment and strips every variable that would let the program
    // reach a display or pick a platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // LANGUAGE picks the translation: the "de" rows expect "Aufruf: " on stdout and "Versuchen
    // Sie" on stderr.
    environment.insert(QStringLiteral("LANGUAGE"), language);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KESTERLY_PROGRAM), arguments);
    // Allows the program 20 seconds; if it hangs, the check fails instead of blocking the run.
    QVERIFY(program.waitForFinished(20000));
    // NormalExit separates a proper exit from an abort or crash, which would also end the process.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray stdoutText = program.readAllStandardOutput();
    if (out.isEmpty())
        QCOMPARE(stdoutText, QByteArray());
    else
        QVERIFY2(stdoutText.startsWith(out), stdoutText.constData());
    // On failure only stderr carries the answer, so it must not be empty; the German rows also
    // check its hint text.
    if (exitCode != 0) {
        const QString errText = QString::fromUtf8(program.readAllStandardError());
        QVERIFY(!errText.isEmpty());
        if (language == QLatin1String("de"))
            QVERIFY2(errText.contains(QStringLiteral("Versuchen Sie")), qPrintable(errText));
    }
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication, so the in-process answers are also checked
// without a GUI application.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
