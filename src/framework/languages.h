#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace kesterly::languages {

// The interface speaks the first of the user's languages (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, as Qt reads them) that the program has a translation for; English, its own
// language, ends the search. Qt's own dialogs get Qt's translation for the same language
// when the system has it. Numbers and dates keep following the number and date settings.
// Returns the language chosen ("de", "en").
QString install(QCoreApplication& app, const QStringList& uiLanguages);

// The language install() chose; "en" before it ran.
QString current();

// The languages the program speaks besides English, as their codes ("de").
QStringList translated();

} // namespace kesterly::languages
