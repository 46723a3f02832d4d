#include "desktop/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace desktop {

namespace {

// The locale's languages in order (fr_CA, then fr), so a regional variant falls back to
// its language's translation.
void install(QCoreApplication& app, const QLocale& locale, const QString& name,
             const QString& folder)
{
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("brivelo-translation"));
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void installTranslations(QCoreApplication& app, const QLocale& locale)
{
    for (QTranslator* earlier : app.findChildren<QTranslator*>(
             QStringLiteral("brivelo-translation"), Qt::FindDirectChildrenOnly))
        delete earlier;  // a deleted translator takes itself out of the application
    // Qt's own first: a translator installed later is asked first, so Brivelo's wins
    // where both translate a text.
    install(app, locale, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(app, locale, QStringLiteral("brivelo"), QStringLiteral(":/i18n"));
}

}  // namespace desktop
