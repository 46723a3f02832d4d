#pragma once
// The program's texts in the person's language: Brivelo's own translations and Qt's (the
// buttons of message boxes and the font dialog, the command line's --help), chosen by the
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). English is the source: where a language
// has no translation, or a text is not translated, the English text is shown.

#include <QLocale>

class QCoreApplication;

namespace desktop {

// Installs both translations for the locale on the application, right after it is made,
// in place of those an earlier call installed. Windows made afterwards show them. The
// register's lines and the table's formats are data, never translated.
void installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

}  // namespace desktop
