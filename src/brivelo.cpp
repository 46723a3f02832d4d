// Brivelo: fills in a bank check and a matching envelope and prints them on the default
// printer. The three windows are created once, here, and live until the program ends;
// the program ends when the wizard closes.
#include "desktop/Application.h"
#include "desktop/CommandLine.h"
#include "desktop/SingleInstance.h"
#include "profile/ProfileLocation.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto status = platform::answerCommandLine(argc, argv))
        return *status;
    if (!platform::displayGiven(argc, argv)) {
        std::fputs(platform::NoDisplayMessage, stderr);
        return 1;
    }
    QApplication app(argc, argv);
    platform::setUpApplication();

    // A second start brings the running copy to the front and ends, writing nothing.
    platform::SingleInstance instance(QFile::decodeName(briveloProfilePath()));
    if (instance.handedOverToRunningCopy())
        return 0;

    const ProgramWindows windows;
    instance.raiseOnRequest(BriveloForm);
    BriveloForm->show();
    return app.exec();
}
