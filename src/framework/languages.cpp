#include "framework/languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kesterly::languages {

namespace {

// The translations are built into the program, one "kesterly_<code>.qm" per language.
const QString kOwnFolder = QStringLiteral(":/i18n");

QString& chosen() {
    static QString language = QStringLiteral("en");
    return language;
}

// "de-DE" and "de_DE.UTF-8" are asked for as "de_DE", then "de".
QStringList candidates(const QString& uiLanguage) {
    QString name = uiLanguage.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names;
    if (!name.isEmpty())
        names << name;
    const QString bare = name.section(QLatin1Char('_'), 0, 0);
    if (!bare.isEmpty() && bare != name)
        names << bare;
    return names;
}

} // namespace

QStringList translated() {
    QStringList codes;
    const QStringList files = QDir(kOwnFolder).entryList({QStringLiteral("kesterly_*.qm")});
    for (const QString& file : files)
        codes << file.mid(9, file.size() - 9 - 3);
    return codes;
}

QString install(QCoreApplication& app, const QStringList& uiLanguages) {
    QString language = QStringLiteral("en");
    auto* own = new QTranslator(&app);
    for (const QString& wanted : uiLanguages) {
        bool found = false;
        for (const QString& name : candidates(wanted)) {
            if (name == QLatin1String("en") || name.startsWith(QLatin1String("en_")) ||
                name == QLatin1String("C") || name == QLatin1String("POSIX")) {
                found = true;
                break;
            }
            // "kesterly_de_AT" finds "kesterly_de.qm": the language is the file's own.
            if (own->load(QStringLiteral("kesterly_") + name, kOwnFolder)) {
                language = own->language().isEmpty() ? name : own->language();
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    if (language == QLatin1String("en")) {
        delete own;
    } else {
        QCoreApplication::installTranslator(own);
        // Qt's own dialogs and buttons; without Qt's translations installed they stay
        // English, which the package's recommendation avoids.
        auto* qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    chosen() = language;
    return language;
}

QString current() {
    return chosen();
}

} // namespace kesterly::languages
