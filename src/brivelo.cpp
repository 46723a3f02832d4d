// Brivelo: fills in a bank check and a matching envelope and prints them on the default
// printer. The three windows are created once, here, and live until the program ends;
// the program ends when the wizard closes. From the command line it prints a data file
// or a calibration sheet instead, with the windows never shown.
#include "desktop/Application.h"
#include "desktop/CommandLine.h"
#include "desktop/SingleInstance.h"
#include "profile/ProfileLocation.h"
#include "wizard/CommandLineJobs.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {

int runWithoutWindow(int argc, char* argv[], const platform::CommandLine& request)
{
    const bool printData = request.mode == platform::CommandLine::Mode::Print;
    std::optional<printing::PrintData> data;
    if (printData && !(data = commandline::readDataFile(QFile::decodeName(request.dataFile))))
        return 2;
    // Printing needs fonts, not a display: the hidden windows live on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setUpApplication();
    if (printData)
        return commandline::printData(*data);
    return commandline::printCalibrationSheet(request.envelope, request.horizontally);
}

}  // namespace

int main(int argc, char* argv[])
{
    platform::CommandLine request;
    if (const auto status = platform::answerCommandLine(argc, argv, request))
        return *status;
    if (!request.profile.isEmpty())
        useBriveloProfile(request.profile);
    if (request.mode != platform::CommandLine::Mode::Wizard)
        return runWithoutWindow(argc, argv, request);
    if (!platform::displayReachable(argc, argv))
        return 1;

    QApplication app(argc, argv);
    platform::setUpApplication();

    // A second start with the same profile brings the running copy to the front and
    // ends, writing nothing.
    platform::SingleInstance instance(QFile::decodeName(briveloProfilePath()));
    if (instance.handedOverToRunningCopy())
        return 0;

    const ProgramWindows windows;
    instance.raiseOnRequest(BriveloForm);
    BriveloForm->show();
    return app.exec();
}
