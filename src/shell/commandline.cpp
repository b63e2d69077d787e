/*
 * Reads the program's arguments before any window exists and decides whether the start ends at
 * once. A parse error or a positional argument writes to err and answers 2, while --help or
 * --version writes to out and answers 0. Any other start gets an answer without an exit code, and
 * the program goes on. Qt's own options are registered but hidden, so the parser accepts them.
 * argumentList turns argv into the strings the parser reads.
 */
#include "shell/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace kesterly {

namespace {

// The options every Qt program takes (QGuiApplication's, QApplication's and those of the
// X11 platform), taken here only so that they are not unknown; Qt reads them itself when
// the application is made.
QList<QCommandLineOption> qtOptions() {
    // These take a value, so "-platform offscreen" consumes "offscreen" instead of leaving it as a
    // positional argument, which the check at the end would reject.
    const QStringList withValue = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("session"),       QStringLiteral("display"),
        QStringLiteral("geometry"),      QStringLiteral("style"),
        QStringLiteral("stylesheet"),    QStringLiteral("name"),
        QStringLiteral("title"),
    };
    // Options that stand alone and take no value.
    const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                               QStringLiteral("sync")};
    QList<QCommandLineOption> options;
    for (const QString& name : withValue) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        // Hidden, so the help text lists only the program's own two options.
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    for (const QString& name : flags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}

QString programName(const QStringList& arguments) {
    // For "/usr/bin/kesterly", lastIndexOf gives 8 and mid(9) gives "kesterly". Without a slash it
    // gives -1, and mid(0) keeps the whole name. An empty list or an empty first argument falls
    // back to "kesterly".
    const QString name = arguments.isEmpty() ? QString() : arguments.first();
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return name.isEmpty() ? QStringLiteral("kesterly") : name.mid(slash + 1);
}

} // namespace

CommandLineAnswer answerCommandLine(const QStringList& arguments, QTextStream& out,
                                    QTextStream& err) {
    QCommandLineParser parser;
    // Qt's own options are written with one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Kesterly keeps a personal accounts book: income and expense entries "
                       "against a running balance, reminders and interest."));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Show this help and end."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Show the program's version and end."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOptions(qtOptions());

    const QString program = programName(arguments);
    // Fails on an unknown option or on a value-taking option given without its value, and
    // errorText names which.
    if (!parser.parse(arguments)) {
        err << program << ": " << parser.errorText() << '\n'
            << QCoreApplication::translate("CommandLine", "Try \"%1 --help\".").arg(program)
            << '\n';
        err.flush();
        return {2};
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot name the program in its usage
        // line; it is named as it was started.
        QString text = parser.helpText();
        // Only the first line, the usage line, is replaced, up to but not including its newline;
        // the option list below it stays as the parser wrote it.
        const qsizetype usageEnd = text.indexOf(QLatin1Char('\n'));
        text.replace(
            0, usageEnd,
            QCoreApplication::translate("CommandLine", "Usage: %1 [options]").arg(program));
        out << text;
        out.flush();
        return {0};
    }
    // Checked after help, so with both options given only the help is written.
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << '\n';
        out.flush();
        return {0};
    }
    // Only the first positional argument is named in the message, however many were given.
    if (!parser.positionalArguments().isEmpty()) {
        err << program << ": "
            << QCoreApplication::translate("CommandLine",
                                           "Unexpected argument \"%1\": Kesterly takes no "
                                           "file names; open an account from its Account menu.")
                   .arg(parser.positionalArguments().first())
            << '\n'
            << QCoreApplication::translate("CommandLine", "Try \"%1 --help\".").arg(program)
            << '\n';
        err.flush();
        return {2};
    }
    return {};
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

} // namespace kesterly
