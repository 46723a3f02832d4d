// Brivelo: fills in a bank check and a matching envelope and prints them on the default
// printer. The three windows are created once, here, and live until the program ends;
// the program ends when the wizard closes. From the command line it prints a data file
// or a calibration sheet instead, with the windows never shown.
#include "commandline/CommandLine.h"
#include "commandline/PrintRun.h"
#include "commandline/RegisterRun.h"
#include "desktop/Application.h"
#include "desktop/PlatformStart.h"
#include "desktop/SingleInstance.h"
#include "desktop/Translations.h"
#include "ledger/Reconcile.h"
#include "ledger/Register.h"
#include "profile/ProfileLocation.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

// A profile the run cannot use ends it before anything else happens. The wizard starts
// without one and creates it on save; a print needs the layout the file holds, so a file
// named on the command line must be there.
bool profileUsable(const commandline::CommandLine& request)
{
    const bool mayBeMissing =
        request.mode == commandline::CommandLine::Mode::Wizard || request.profile.isEmpty();
    const auto problem = profileProblem(briveloProfilePath(), mayBeMissing);
    if (problem)
        std::fprintf(stderr, "brivelo: %s\n", qPrintable(*problem));
    return !problem;
}

// The run's first lines (a refused option, the help, a profile it cannot use) come before
// it has the application it needs, the windows' needing a display: one of Qt Core alone
// carries the locale's translations until then. The status to end with, if any.
std::optional<int> answerFirst(int& argc, char* argv[], commandline::CommandLine& request)
{
    QCoreApplication first(argc, argv);
    desktop::installTranslations(first);
    if (const auto status = commandline::answerCommandLine(argc, argv, request))
        return status;
    if (!request.profile.isEmpty())
        useBriveloProfile(request.profile);
    if (!request.registerFile.isEmpty())
        ledger::useRegister(QFile::decodeName(request.registerFile));
    if (!profileUsable(request))
        return 2;
    return std::nullopt;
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
// fonts, which a QGuiApplication on the offscreen platform gives without a display. It
// is made first, so that the translations follow the locale in every message.
int runWithoutWindow(int argc, char* argv[], const commandline::CommandLine& request)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(quietAboutRuntimeFolder);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    desktop::installTranslations(app);
    using Mode = commandline::CommandLine::Mode;
    // Checked before the first job; the wizard checks it before each of its jobs.
    if (request.mode != Mode::StockFormats && !commandline::profileSectionsChecked())
        return 2;
    const bool printData = request.mode == Mode::Print;
    std::optional<printing::PaymentTable> payments;
    printing::TableOptions table;
    table.separator = printing::separatorNamed(QString::fromLatin1(request.csvSeparator));
    for (const QByteArray& column : request.ignoredColumns)
        table.ignoredColumns.append(QString::fromLocal8Bit(column));
    if (printData && !(payments = commandline::readPayments(QFile::decodeName(request.dataFile),
                                                            request.table, table)))
        return 2;
    commandline::askLoginsOnTerminal();
    const commandline::Destination destination{QString::fromLocal8Bit(request.printer),
                                               QFile::decodeName(request.output)};
    if (request.nextCheck)
        if (const int status = commandline::setNextCheck(*request.nextCheck);
            status != 0 || request.mode == Mode::NextCheck)
            return status;
    switch (request.mode) {
    case Mode::Print:
        return commandline::printPayments(*payments, destination,
                                          {QFile::decodeName(request.dataFile),
                                           request.table,
                                           {},
                                           request.again,
                                           commandline::restCommand(request),
                                           request.firstSlot});
    case Mode::StockFormats:
        return commandline::listStockFormats();
    case Mode::Register:
        if (!request.positivePay.isEmpty())
            return commandline::writePositivePay(
                request.positivePay.section(QLatin1String(".."), 0, 0),
                request.positivePay.section(QLatin1String(".."), 1));
        return commandline::listRegister(request.table);
    case Mode::Void:
        return commandline::voidCheck(request.check, request.reason);
    case Mode::Reprint:
        return commandline::reprintCheck(request.check, destination);
    default:
        return commandline::printCalibrationSheet(request.envelope, request.horizontally,
                                                  destination);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    commandline::CommandLine request;
    if (const auto status = answerFirst(argc, argv, request))
        return *status;
    desktop::useGuardFolderAsRuntimeFolder();
    if (request.mode != commandline::CommandLine::Mode::Wizard)
        return runWithoutWindow(argc, argv, request);
    desktop::watchPlatformStart(argc, argv);

    QApplication app(argc, argv);
    desktop::setUpApplication();

    // A second start with the same profile brings the running copy to the front and
    // ends, writing nothing.
    desktop::SingleInstance instance(QFile::decodeName(briveloProfilePath()));
    if (instance.handedOverToRunningCopy())
        return 0;

    // Rows a killed run left "sending" are settled as the wizard opens, away from the GUI
    // thread: the spooler may take its time to answer. Where it cannot, they wait for the
    // next start.
    const std::jthread settling([] {
        try {
            ledger::Register book(ledger::registerPath());
            ledger::settleSending(book);
        } catch (const std::exception&) {
        }
    });

    const ProgramWindows windows;
    instance.raiseOnRequest(BriveloForm);
    BriveloForm->show();
    return app.exec();
}
