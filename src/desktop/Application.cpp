#include "desktop/Application.h"

#include "desktop/Accessibility.h"
#include "desktop/Dialogs.h"
#include "desktop/Image.h"
#include "desktop/PlatformStart.h"
#include "desktop/SpoolerWait.h"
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
    // The GUI thread serves its windows while it waits for the spooler; the spooler's
    // login is asked in a window, never on the terminal.
    waitForSpoolerInWindows();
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
