// Brivelo: fills in a bank check and a matching envelope and prints them on the default
// printer. The three windows are created once, here, and live until the program ends;
// the program ends when the wizard closes. From the command line it prints a data file
// or a calibration sheet instead, with the windows never shown.
#include "commandline/PrintRun.h"
#include "desktop/Application.h"
#include "desktop/CommandLine.h"
#include "desktop/SingleInstance.h"
#include "profile/ProfileLocation.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// A profile the run cannot use ends it before anything else happens. The wizard starts
// without one and creates it on save; a print needs the layout the file holds, so a file
// named on the command line must be there.
bool profileUsable(const desktop::CommandLine& request)
{
    const bool mayBeMissing =
        request.mode == desktop::CommandLine::Mode::Wizard || request.profile.isEmpty();
    const auto problem = profileProblem(briveloProfilePath(), mayBeMissing);
    if (problem)
        std::fprintf(stderr, "brivelo: %s\n", qPrintable(*problem));
    return !problem;
}

// Qt looks for a sandbox's marker in the runtime folder as it starts, and warns where
// XDG_RUNTIME_DIR is not set (cron, ssh, su). The command line needs no such folder, and
// its standard error is for its own lines.
QtMessageHandler qtMessages = nullptr;

void quietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context,
                             const QString& message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        qtMessages(type, context, message);
}

// No window and no widget: the documents are values printed by the core. The page needs
// fonts, which a QGuiApplication on the offscreen platform gives without a display.
int runWithoutWindow(int argc, char* argv[], const desktop::CommandLine& request)
{
    const bool printData = request.mode == desktop::CommandLine::Mode::Print;
    std::optional<QList<printing::Payment>> payments;
    if (printData &&
        !(payments = commandline::readPayments(QFile::decodeName(request.dataFile), request.table)))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(quietAboutRuntimeFolder);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    commandline::askLoginsOnTerminal();
    const commandline::Destination destination{QString::fromLocal8Bit(request.printer),
                                               QFile::decodeName(request.output)};
    if (printData)
        return commandline::printPayments(*payments, destination);
    return commandline::printCalibrationSheet(request.envelope, request.horizontally, destination);
}

}  // namespace

int main(int argc, char* argv[])
{
    desktop::CommandLine request;
    if (const auto status = desktop::answerCommandLine(argc, argv, request))
        return *status;
    if (!request.profile.isEmpty())
        useBriveloProfile(request.profile);
    if (!profileUsable(request))
        return 2;
    desktop::useGuardFolderAsRuntimeFolder();
    if (request.mode != desktop::CommandLine::Mode::Wizard)
        return runWithoutWindow(argc, argv, request);
    desktop::watchPlatformStart(argc, argv);

    QApplication app(argc, argv);
    desktop::setUpApplication();

    // A second start with the same profile brings the running copy to the front and
    // ends, writing nothing.
    desktop::SingleInstance instance(QFile::decodeName(briveloProfilePath()));
    if (instance.handedOverToRunningCopy())
        return 0;

    const ProgramWindows windows;
    instance.raiseOnRequest(BriveloForm);
    BriveloForm->show();
    return app.exec();
}
