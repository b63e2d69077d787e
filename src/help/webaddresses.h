#pragma once

#include "framework/languages.h"
#include "framework/pictures.h"

#include <QFile>
#include <QString>

// The two addresses of the maker's pages.
namespace kesterly::web {

// The maker's home page, as the Update window's link shows it. The page shown for it is
// the help book that ships inside the program (homePage()), so "For Help Visit" always
// has something to show, with or without a network. It is in the interface's language
// where the program has the book in it ("index_de.html"), else in English.
inline QString homePageAddress() {
    return QStringLiteral("https://velquist.example/");
}
inline QString homePage() {
    pictures::ensureLoaded(); // the help books are among the program's own files
    const QString translated = QStringLiteral("/help/index_%1.html").arg(languages::current());
    if (QFile::exists(QLatin1Char(':') + translated))
        return QStringLiteral("qrc:") + translated;
    return QStringLiteral("qrc:/help/index.html");
}

// The picture the Update window shows: the maker puts a picture of the latest version's
// news at this address.
inline QString updateAddress() {
    return QStringLiteral("https://updates.velquist.example/kesterly/latest.jpg");
}

} // namespace kesterly::web
