/*
 * Stands in for the message boxes and file dialogs in tests. It records each request, answers from
 * queues the test fills, and checks every title, text and filter for a German translation. The
 * toString overloads let QTest print these values when a comparison fails.
 */
#include "support/recordingmessages.h"

#include "support/catalogue.h"

namespace kesterly::test {

void RecordingMessages::noteUntranslated(const QString& text) {
    if (const QString why = whyNotTranslated(text); !why.isEmpty())
        untranslated.append(why);
}

void RecordingMessages::show(const Message& message) {
    noteUntranslated(message.text);
    noteUntranslated(message.title);
    shown.append(message);
    // whileOpen runs after the message is recorded, so shown already holds it.
    if (whileOpen)
        whileOpen(message);
}

// Going through show records and checks the question as well; a queued answer is returned even if
// it is not among choices.
Choice RecordingMessages::ask(const Message& message, const QList<Choice>& choices) {
    show(message);
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no choices given, the answer is Ok.
    return choices.isEmpty() ? Choice::Ok : choices.first();
}

QString RecordingMessages::chooseSaveFile(const SaveFileRequest& request) {
    noteUntranslated(request.title);
    noteUntranslated(request.filter);
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QStringList RecordingMessages::chooseOpenFiles(const OpenFileRequest& request) {
    noteUntranslated(request.title);
    noteUntranslated(request.filter);
    openRequests.append(request);
    return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
}

} // namespace kesterly::test

namespace kesterly {

char* toString(const Message& message) {
    // Indexed by the icon's enum value; qstrdup returns a copy that QTest frees after printing.
    static const char* const icons[] = {"none", "information", "exclamation", "critical"};
    return qstrdup(
        QStringLiteral("{\"%1\", \"%2\", %3}")
            .arg(message.text, message.title, QLatin1String(icons[static_cast<int>(message.icon)]))
            .toUtf8()
            .constData());
}

char* toString(const SaveFileRequest& request) {
    return qstrdup(QStringLiteral("{\"%1\", \"%2\", \"%3\", \"%4\"}")
                       .arg(request.title, request.folder, request.suggestedName, request.filter)
                       .toUtf8()
                       .constData());
}

char* toString(const OpenFileRequest& request) {
    return qstrdup(QStringLiteral("{\"%1\", \"%2\", \"%3\"}")
                       .arg(request.title, request.folder, request.filter)
                       .toUtf8()
                       .constData());
}

} // namespace kesterly
