// Brivelo: fills in a bank check and a matching envelope and prints them.
#include "platform/Application.h"
#include "resources/Resources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initBriveloResources();
    platform::setApplicationTitle(QStringLiteral("Brivelo"));
    return 0;
}
