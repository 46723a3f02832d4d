#include "commandline/PrintRun.h"

#include "commandline/TerminalLogin.h"
#include "printing/CalibrationSheet.h"
#include "printing/Document.h"
#include "printing/Printer.h"
#include "profile/IniFile.h"
#include "profile/LayoutProfile.h"
#include "profile/PrinterCorrection.h"
#include "profile/ProfileLocation.h"

#include <cstdio>

namespace commandline {
namespace {

using printing::DocumentKind;

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// What the profile holds: both layouts' places and the printer correction.
struct Profile {
    printing::Layout check = printing::defaultLayout(DocumentKind::Check);
    printing::Layout envelope = printing::defaultLayout(DocumentKind::Envelope);
    profile::PrinterCorrection correction;
};

Profile readProfile()
{
    Profile profile;
    const platform::IniFile file(briveloProfilePath());
    profile::readLayouts(file, profile.check, profile.envelope);
    profile.correction = profile::readPrinterCorrection(file);
    return profile;
}

// The job is the spooler's now; a paused printer holds it, which is said, not an error.
void handedOver(const char* document)
{
    printLine(stdout, QStringLiteral("%1 handed over to the printer as job %2.")
                          .arg(QLatin1String(document))
                          .arg(platform::printer().lastJobId()));
    if (const auto held = platform::printer().lastJobHeld())
        printLine(stderr, QStringLiteral("brivelo: ") +
                              platform::heldJobNotice(*held, QLatin1String(document)));
}

// Runs the printing; a printer error ends it with status 1.
template <class Work>
int reportingErrors(Work&& work)
{
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + platform::errorReportText(error));
    }
    return 1;
}

// A text printed in true size whose box leaves the printable area: printed as far as the
// printer can, and said.
void warnCutOff(const char* document, const QStringList& texts)
{
    for (const QString& text : texts)
        printLine(stderr, QStringLiteral("brivelo: warning: %1: \"%2\" leaves the printable "
                                         "area and is printed only in part.")
                              .arg(QLatin1String(document), text));
}

}  // namespace

std::optional<printing::PrintData> readDataFile(const QString& path)
{
    try {
        return printing::readPrintDataFile(path);
    } catch (const printing::DataFileError& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

int printData(const printing::PrintData& data)
{
    return reportingErrors([&] {
        const Profile profile = readProfile();
        // In the order of Finish, with no question asked.
        if (data.check) {
            warnCutOff("Check",
                       printing::printPage(printing::pageOf(
                           profile.check, printing::documentOf(DocumentKind::Check, *data.check),
                           profile.correction.check)));
            handedOver("Check");
        }
        if (data.envelope) {
            warnCutOff("Envelope", printing::printPage(printing::pageOf(
                                       profile.envelope,
                                       printing::documentOf(DocumentKind::Envelope, *data.envelope),
                                       profile.correction.envelope)));
            handedOver("Envelope");
        }
    });
}

int printCalibrationSheet(bool envelope, bool horizontally)
{
    return reportingErrors([&] {
        const Profile profile = readProfile();
        const printing::PrintPage page =
            printing::pageOf(printing::OrientationChoice{!horizontally, horizontally}, {},
                             envelope ? profile.correction.envelope : profile.correction.check);
        printing::printCalibrationSheet(
            page, printing::sheetItemsOf(envelope ? profile.envelope : profile.check));
        handedOver("Calibration sheet");
    });
}

void askLoginsOnTerminal()
{
    platform::setLoginPrompt(askOnTerminal, platform::LoginClock::Running);
}

}  // namespace commandline
