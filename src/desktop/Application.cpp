#include "desktop/Application.h"

#include "desktop/Accessibility.h"
#include "desktop/Dialogs.h"
#include "desktop/Image.h"
#include "desktop/PlatformStart.h"
#include "desktop/Translations.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

namespace desktop {

void setUpApplication()
{
    endPlatformWatch();
    initBriveloResources();
    installTranslations(*QCoreApplication::instance());
    setApplicationTitle(QStringLiteral("Brivelo"));
    QApplication::setWindowIcon(QIcon(resourcePicture(QStringLiteral(":/icons/brivelo.png"))));
    QApplication::setDesktopFileName(QStringLiteral("brivelo"));
    // The spooler's login is asked in a window, never on the terminal.
    cups::setLoginPrompt(&askLogin);
    showFocusFromTheStart();
}

void setApplicationTitle(const QString& title)
{
    QCoreApplication::setApplicationName(title);
}

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

}  // namespace desktop
