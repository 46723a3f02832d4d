#include "commandline/PrintRun.h"

#include "commandline/TerminalLogin.h"
#include "printing/CalibrationSheet.h"
#include "printing/Document.h"
#include "printing/Printer.h"
#include "profile/AmountWordsProfile.h"
#include "profile/IniFile.h"
#include "profile/LayoutProfile.h"
#include "profile/PrinterCorrection.h"
#include "profile/PrinterDestinations.h"
#include "profile/ProfileLocation.h"

#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace commandline {
namespace {

using printing::DocumentKind;

// A progress line is worth it from this many documents on.
constexpr qsizetype ProgressFrom = 5;

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// What the profile holds: both layouts' places, the printer correction, each document's
// printer and how amounts are spelt out. Read once per run.
struct Profile {
    printing::Layout check = printing::defaultLayout(DocumentKind::Check);
    printing::Layout envelope = printing::defaultLayout(DocumentKind::Envelope);
    profile::PrinterCorrection correction;
    profile::PrinterDestinations printers;
    printing::AmountWords words;
};

Profile readProfile(const Destination& destination)
{
    Profile profile;
    const profile::IniFile file(briveloProfilePath());
    profile::readLayouts(file, profile.check, profile.envelope);
    profile.correction = profile::readPrinterCorrection(file);
    profile.printers = profile::readPrinterDestinations(file);
    profile.words = profile::readAmountWords(file);
    if (!destination.printer.isEmpty())
        profile.printers = {destination.printer, destination.printer};
    return profile;
}

// Runs the printing; a printer error ends it with status 1.
template <class Work>
int reportingErrors(Work&& work)
{
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + cups::errorReportText(error));
    }
    return 1;
}

// A text printed in true size whose box leaves the printable area: printed as far as the
// printer can, and said.
void warnCutOff(const QString& document, const QStringList& texts)
{
    for (const QString& text : texts)
        printLine(stderr, QStringLiteral("brivelo: warning: %1: \"%2\" leaves the printable "
                                         "area and is printed only in part.")
                              .arg(document, text));
}

// The documents go to the run's PDF from beginning to end, which replaces the file only
// when all of them are in it.
class Output {
public:
    explicit Output(const QString& path) : file_(path)
    {
        if (path.isEmpty())
            return;
        if (!file_.open(QIODevice::WriteOnly))
            throw cups::PrinterError(
                QStringLiteral("Cannot write %1: %2").arg(path, file_.errorString()).toStdString());
        printing::printer().beginOutput(&file_);
    }
    ~Output()
    {
        if (file_.isOpen())
            printing::printer().endOutput();
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool active() const { return file_.isOpen(); }

    void commit()
    {
        if (!active())
            return;
        printing::printer().endOutput();
        if (!file_.commit())
            throw cups::PrinterError(QStringLiteral("Cannot write %1: %2")
                                         .arg(file_.fileName(), file_.errorString())
                                         .toStdString());
    }

private:
    QSaveFile file_;
};

// One document of the run.
struct RunDocument {
    const printing::Payment* payment;
    DocumentKind kind;
};

// A field of the register's line: a tab or line break inside would split it.
QString field(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

QString nameOf(const RunDocument& document)
{
    if (document.kind == DocumentKind::Check)
        return document.payment->check->texts.value(QStringLiteral("Payee"));
    return document.payment->envelope->texts.value(QStringLiteral("ReceiverName"));
}

// The payment's amount as plain cents ("1234.56"), read as the profile's language writes
// it; empty when the payment gives none.
QString amountOf(const printing::Payment& payment, const QString& language)
{
    const QString amount =
        payment.check ? payment.check->texts.value(QStringLiteral("Amount")) : QString();
    return amount.isEmpty() ? QString()
                            : printing::plainAmount(printing::centsOf(amount, language));
}

class Progress {
public:
    explicit Progress(qsizetype total)
        : total_(total), shown_(total >= ProgressFrom && ::isatty(STDERR_FILENO))
    {
    }
    ~Progress()
    {
        if (shown_)
            std::fputs("\n", stderr);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void at(qsizetype done)
    {
        if (shown_)
            std::fprintf(stderr, "\rPrinting %lld of %lld...", qlonglong(done), qlonglong(total_));
        std::fflush(stderr);
    }

private:
    qsizetype total_;
    bool shown_;
};

}  // namespace

std::optional<QList<printing::Payment>> readPayments(const QString& path, bool table)
{
    try {
        const printing::AmountWords words =
            profile::readAmountWords(profile::IniFile(briveloProfilePath()));
        if (table)
            return printing::readPaymentTableFile(path, words);
        printing::PrintData data = printing::readPrintDataFile(path);
        if (data.check) {
            try {
                printing::spellOutAmount(*data.check, words);
            } catch (const printing::AmountError& error) {
                const QString name =
                    path == QLatin1String("-") ? QStringLiteral("standard input") : path;
                throw printing::DataFileError(QStringLiteral("%1: [Check] Amount: %2")
                                                  .arg(name, QString::fromUtf8(error.what()))
                                                  .toStdString());
            }
        }
        return QList<printing::Payment>{{1, 1, data.check, data.envelope}};
    } catch (const printing::DataFileError& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

int printPayments(const QList<printing::Payment>& payments, const Destination& destination)
{
    QList<RunDocument> documents;
    for (const printing::Payment& payment : payments)
        if (payment.check)
            documents.append({&payment, DocumentKind::Check});
    for (const printing::Payment& payment : payments)
        if (payment.envelope)
            documents.append({&payment, DocumentKind::Envelope});

    if (documents.isEmpty())
        return 0;
    return reportingErrors([&] {
        const Profile profile = readProfile(destination);
        const QString& language = profile.words.language;
        printing::Printer& printer = printing::printer();
        // Every destination of the run is there before the first document is printed
        // ("" is the default destination).
        QStringList used;
        if (documents.front().kind == DocumentKind::Check)
            used << profile.printers.check;
        if (documents.back().kind == DocumentKind::Envelope &&
            !used.contains(profile.printers.envelope))
            used << profile.printers.envelope;
        for (const QString& name : used) {
            printer.setDestination(name);
            printer.setOrientation(printing::PrinterOrientation::Portrait);
            // An option the queue does not offer is said before the first job.
            for (const QString& line : printer.unsupportedChoices())
                printLine(stderr, QStringLiteral("brivelo: warning: ") + line);
        }
        Output output(destination.output);
        Progress progress(documents.size());
        for (qsizetype i = 0; i < documents.size(); ++i) {
            progress.at(i + 1);
            const RunDocument& document = documents[i];
            const bool check = document.kind == DocumentKind::Check;
            const QString kind = check ? QStringLiteral("Check") : QStringLiteral("Envelope");
            const QString name = nameOf(document);
            printer.setDestination(check ? profile.printers.check : profile.printers.envelope);
            printer.setJobTitle(
                name.isEmpty()
                    ? QStringLiteral("%1 %2").arg(kind).arg(document.payment->row)
                    : QStringLiteral("%1 %2: %3").arg(kind).arg(document.payment->row).arg(name));
            const printing::DocumentData& data =
                check ? *document.payment->check : *document.payment->envelope;
            warnCutOff(kind, printing::printPage(printing::pageOf(
                                 check ? profile.check : profile.envelope,
                                 printing::documentOf(document.kind, data),
                                 check ? profile.correction.check : profile.correction.envelope)));
            const int handle = output.active() ? printer.outputPages() : printer.lastJobId();
            printLine(stdout, QStringList{QString::number(document.payment->row), kind.toLower(),
                                          field(printer.lastPrinterName()), QString::number(handle),
                                          field(name), amountOf(*document.payment, language)}
                                  .join(QLatin1Char('\t')));
            // A paused printer holds the job, which is said, not an error.
            if (const auto held = printer.lastJobHeld(); held && !output.active())
                printLine(stderr, QStringLiteral("brivelo: ") + cups::heldJobNotice(*held, kind));
        }
        output.commit();
    });
}

int printCalibrationSheet(bool envelope, bool horizontally, const Destination& destination)
{
    return reportingErrors([&] {
        const Profile profile = readProfile(destination);
        printing::Printer& printer = printing::printer();
        printer.setDestination(envelope ? profile.printers.envelope : profile.printers.check);
        Output output(destination.output);
        const printing::PrintPage page =
            printing::pageOf(printing::OrientationChoice{!horizontally, horizontally}, {},
                             envelope ? profile.correction.envelope : profile.correction.check);
        printing::printCalibrationSheet(
            page, printing::sheetItemsOf(envelope ? profile.envelope : profile.check));
        const bool toPrinter = !output.active();
        output.commit();
        if (!toPrinter)
            return;
        printLine(stdout, QStringLiteral("Calibration sheet handed over to the printer as job %1.")
                              .arg(printer.lastJobId()));
        if (const auto held = printer.lastJobHeld())
            printLine(stderr, QStringLiteral("brivelo: ") +
                                  cups::heldJobNotice(*held, QStringLiteral("calibration sheet")));
    });
}

void askLoginsOnTerminal()
{
    cups::setLoginPrompt(askOnTerminal, cups::LoginClock::Running);
}

}  // namespace commandline
