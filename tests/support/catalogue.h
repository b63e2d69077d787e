#pragma once

#include <QString>

namespace kesterly::test {

// Whether a text the program showed came from a translated text: it must match the
// English of an entry of translations/kesterly_de.ts (its %1 standing for anything) that
// has a German translation of its own, whole or line by line. Returns why not, or an
// empty string.
QString whyNotTranslated(const QString& shown);

} // namespace kesterly::test
