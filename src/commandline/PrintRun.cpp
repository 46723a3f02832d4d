#include "commandline/PrintRun.h"

#include "commandline/Output.h"
#include "commandline/TerminalLogin.h"
#include "cups/ErrorText.h"
#include "cups/KillPoint.h"
#include "ledger/Reconcile.h"
#include "ledger/Register.h"
#include "printing/CalibrationSheet.h"
#include "printing/Document.h"
#include "printing/InputFile.h"
#include "printing/Printer.h"
#include "profile/AmountWordsProfile.h"
#include "profile/IniFile.h"
#include "profile/LayoutProfile.h"
#include "profile/PrinterCorrection.h"
#include "profile/PrinterDestinations.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileLocation.h"
#include "profile/ReplacingFile.h"
#include "profile/Stock.h"
#include "stock/ProfileStock.h"
#include "stock/StockFormat.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace commandline {
namespace {

using printing::DocumentKind;

// A progress line is worth it from this many documents on.
constexpr qsizetype ProgressFrom = 5;

// What the profile holds: both layouts' places, the printer correction, each document's
// printer and how amounts are spelt out. Read once per run.
struct Profile {
    printing::Layout check = printing::defaultLayout(DocumentKind::Check);
    printing::Layout envelope = printing::defaultLayout(DocumentKind::Envelope);
    profile::PrinterCorrection correction;
    profile::StockSize stock;
    stock::ProfileStock sheets;
    profile::PrinterDestinations printers;
    printing::AmountWords words;
};

Profile readProfile(const Destination& destination)
{
    Profile profile;
    const profile::IniFile file(briveloProfilePath());
    profile::readLayouts(file, profile.check, profile.envelope);
    profile.correction = profile::readPrinterCorrection(file);
    profile.stock = profile::readStock(file);
    profile.sheets = stock::profileStock(file);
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
    return reporting([&] {
        work();
        return 0;
    });
}

// A text whose box leaves the printable area or its document, in any scale: printed as
// far as the printer can, and said.
void warnCutOff(const QString& document, const printing::LeavingTexts& texts)
{
    for (const QString& line : printing::cutOffWarnings(document, texts))
        printLine(stderr, QStringLiteral("brivelo: warning: ") + line);
}

// The paper of each document's pages where no spooler answers: the stock's own format
// where it is one (a #10 envelope), else the locale's paper.
struct PaperWithoutSpooler {
    cups::PaperSetup check;
    cups::PaperSetup envelope;
};

QString paperSaid(const cups::PaperSetup& paper, bool stockFormat)
{
    return (stockFormat ? QCoreApplication::translate("commandline", "%1 (the stock's format)")
                        : QCoreApplication::translate("commandline", "%1 (the locale's paper)"))
        .arg(printing::paperName(paper));
}

// What each document's stock is, as paper: the sheet of the format [Stock] names, else the
// stock itself (a #10 envelope is its own sheet).
struct StockPapers {
    QSizeF check;
    QSizeF envelope;
};

QSizeF paperOf(const stock::DocumentStock& stock)
{
    return stock.named ? stock.format.paperMm : stock.format.documentMm;
}

// The paper a job asks the printer for: the named format's sheet; else the printer's own.
std::optional<QSizeF> paperAsked(const stock::DocumentStock& stock)
{
    return stock.named ? std::optional(stock.format.paperMm) : std::nullopt;
}

// Where no spooler answers, an output needs none: its pages go on the papers above, which
// is said, since they may then differ from what a printer's paper would show.
std::optional<PaperWithoutSpooler> paperWithoutSpooler(const StockPapers& stock)
{
    try {
        const cups::SpoolerSession spooler(printing::Printer::SpoolerTimeout);
        return std::nullopt;
    } catch (const cups::PrinterError& error) {
        const auto check = printing::paperOfFormat(stock.check);
        const auto envelope = printing::paperOfFormat(stock.envelope);
        const PaperWithoutSpooler paper{check.value_or(printing::localePaper()),
                                        envelope.value_or(printing::localePaper())};
        printLine(stderr,
                  QStringLiteral("brivelo: warning: ") +
                      QCoreApplication::translate(
                          "commandline", "%1 The pages are laid out without it: the check on "
                                         "%2, the envelope on %3, whole, at %4 dpi.")
                          .arg(cups::errorReportText(error), paperSaid(paper.check, bool(check)),
                               paperSaid(paper.envelope, bool(envelope)))
                          .arg(paper.check.resolution.x));
        return paper;
    }
}

// The documents go to the run's PDF from beginning to end, which replaces the file only
// when all of them are in it.
class Output {
public:
    Output(const QString& path, const stock::ProfileStock& stock)
    {
        if (path.isEmpty())
            return;
        // Another user's link (one planted in /tmp) must not choose the file written.
        const profile::WriteTarget target = profile::writeTarget(path, profile::LinkRule::OwnOnly);
        if (target.path.isEmpty())
            throw cups::PrinterError(
                QCoreApplication::translate("commandline", "Cannot write %1: %2")
                    .arg(path, target.reason)
                    .toStdString());
        file_.emplace(target.path);
        if (!file_->open())
            throw cups::PrinterError(
                QCoreApplication::translate("commandline", "Cannot write %1: %2")
                    .arg(path, file_->errorString())
                    .toStdString());
        path_ = path;
        paper_ = paperWithoutSpooler({paperOf(stock.check), paperOf(stock.envelope)});
        printing::printer().beginOutput(&file_->device(), paper_
                                                              ? std::optional(paper_->check)
                                                              : std::optional<cups::PaperSetup>());
    }

    // The paper of the document's pages, where there is no spooler to give it.
    void layOutFor(DocumentKind kind) const
    {
        if (paper_)
            printing::printer().setOutputPaper(kind == DocumentKind::Check ? paper_->check
                                                                           : paper_->envelope);
    }
    ~Output()
    {
        if (active())
            printing::printer().endOutput();
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool active() const { return file_ && file_->device().isOpen(); }

    void commit()
    {
        if (!active())
            return;
        printing::printer().endOutput();
        if (!file_->commit())
            throw cups::PrinterError(
                QCoreApplication::translate("commandline", "Cannot write %1: %2")
                    .arg(path_, file_->errorString())
                    .toStdString());
    }

private:
    std::optional<profile::ReplacingFile> file_;
    QString path_;
    std::optional<PaperWithoutSpooler> paper_;
};

// One document of the run: which payment of the table, and which of its documents.
struct RunPlace {
    qsizetype payment;
    DocumentKind kind;
};

// The document being printed, its payment made from the table's row.
struct RunDocument {
    // Points into the list given to printPayments, which must outlive the document and stay
    // unchanged.
    const printing::Payment* payment;
    DocumentKind kind;
};

// Reads the optional that the kind stands for without testing it: printPayments adds a document
// only where that part of the payment is present.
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
    // The amount comes from the payment's check even when the document is its envelope, so both
    // lines of one payment show the same sum; a payment with only an envelope shows none.
    const QString amount =
        payment.check ? payment.check->texts.value(QStringLiteral("Amount")) : QString();
    return amount.isEmpty() ? QString()
                            : printing::plainAmount(printing::centsOf(amount, language));
}

class Progress {
public:
    // With 4 documents nothing is shown; with 5 the line appears, but only if standard error is a
    // terminal, so a log file gets no carriage returns.
    explicit Progress(qsizetype total)
        : total_(total), shown_(total >= ProgressFrom && ::isatty(STDERR_FILENO))
    {
    }
    // Ends the line that at() keeps rewriting. It also runs while an exception unwinds, so the
    // error message, printed after that, starts on a line of its own.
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

// The source as the register keeps it: the file's absolute path, so that a run from
// another folder finds the same rows; standard input has no name to resume by.
QString sourceKey(const Source& source)
{
    if (!source.label.isEmpty())
        return source.label;
    // The register's own key, the same in every language.
    if (source.path.isEmpty() || printing::isStandardInput(source.path))
        return QStringLiteral("standard input");
    return QFileInfo(source.path).absoluteFilePath();
}

// A table in a file: a data file holds one payment, and standard input has no name.
bool resumable(const Source& source)
{
    return source.table && !source.path.isEmpty() && !printing::isStandardInput(source.path);
}

// The row's document as the file gives it, in one figure: the same texts are the same
// payment, whatever the row's place in the file.
QString fingerprintOf(const RunDocument& document)
{
    const bool check = document.kind == DocumentKind::Check;
    const printing::DocumentData& data =
        check ? *document.payment->check : *document.payment->envelope;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(check ? "check" : "envelope");
    for (auto it = data.texts.begin(); it != data.texts.end(); ++it) {
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(it.key().toUtf8());
        hash.addData(QByteArrayView("=", 1));
        hash.addData(it.value().toUtf8());
    }
    hash.addData(data.horizontally.value_or(false) ? "\0h" : "\0v");
    return QString::fromLatin1(hash.result().toHex());
}

// The register's row of a document, as it is printed.
ledger::Entry entryOf(const RunDocument& document, const Source& source, const QString& language)
{
    const bool check = document.kind == DocumentKind::Check;
    const printing::DocumentData& data =
        check ? *document.payment->check : *document.payment->envelope;
    const auto text = [&](const char* key) { return data.texts.value(QLatin1String(key)); };
    ledger::Entry entry;
    entry.kind = check ? QStringLiteral("check") : QStringLiteral("envelope");
    entry.source = sourceKey(source);
    entry.row = document.payment->row;
    entry.reference = document.payment->reference;
    entry.fingerprint = fingerprintOf(document);
    entry.horizontally = data.horizontally.value_or(false);
    // An envelope carries its payment's amount, as its line does.
    const QString amount = document.payment->check
                               ? document.payment->check->texts.value(QStringLiteral("Amount"))
                               : QString();
    if (!amount.isEmpty())
        entry.cents = printing::centsOf(amount, language);
    if (check) {
        entry.payee = text("Payee");
        entry.date =
            data.texts.contains(QStringLiteral("Date")) ? text("Date") : printing::todaysDate();
        entry.amountInWords = text("AmountInWords");
        entry.memo = text("Memo");
        const QString number = text("CheckNumber");
        if (!number.isEmpty())
            entry.checkNumber = number.toLongLong();
    } else {
        entry.receiver = text("ReceiverName");
        entry.address = QStringList{text("ReceiverAddress1"), text("ReceiverAddress2"),
                                    text("ReceiverAddress3")}
                            .join(QLatin1Char('\n'))
                            .trimmed();
    }
    return entry;
}

// Rows as people read them: "1-10, 12".
QString rowRanges(QList<qint64> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList ranges;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        ranges << (i == j ? QString::number(rows[i])
                          : QStringLiteral("%1-%2").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

bool oneRow(QList<qint64> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows.size() == 1;
}

// "rows 2-11 of suppliers.csv were handed over on 2027-01-03 (checks 1043-1052); printing
// rows 12-26.": each part one sentence for the translator, the one before it as %1.
QString resumedLine(const QList<qint64>& doneRows, const QString& file, const QStringList& dates,
                    const QList<qint64>& checks, const QList<qint64>& leftRows)
{
    const QString when = dates.front() == dates.back()
                             ? dates.front()
                             : QCoreApplication::translate("commandline", "%1 to %2")
                                   .arg(dates.front(), dates.back());
    QString line =
        (oneRow(doneRows)
             ? QCoreApplication::translate("commandline", "row %1 of %2 was handed over on %3")
             : QCoreApplication::translate("commandline", "rows %1 of %2 were handed over on %3"))
            .arg(rowRanges(doneRows), file, when);
    if (checks.size() == 1)
        line = QCoreApplication::translate("commandline", "%1 (check %2)")
                   .arg(line, QString::number(checks.front()));
    else if (!checks.isEmpty())
        line = QCoreApplication::translate("commandline", "%1 (checks %2)")
                   .arg(line, rowRanges(checks));
    if (leftRows.isEmpty())
        return QCoreApplication::translate(
                   "commandline", "%1; nothing is left to print (--again prints them again).")
            .arg(line);
    return (oneRow(leftRows) ? QCoreApplication::translate("commandline", "%1; printing row %2.")
                             : QCoreApplication::translate("commandline", "%1; printing rows %2."))
        .arg(line, rowRanges(leftRows));
}

// The documents of the run that the register does not already hold as handed over from
// the same file; what is left out is said.
QList<RunPlace> leftToPrint(const ledger::Register& book, const printing::PaymentTable& payments,
                            const QList<RunPlace>& documents, const Source& source)
{
    if (!resumable(source) || source.again)
        return documents;
    QHash<QString, int> printed;  // kind and fingerprint: how many times
    QHash<QString, QList<ledger::Entry>> rowsOf;
    for (const ledger::Entry& entry : book.handedOverFrom(sourceKey(source))) {
        const QString key = entry.kind + QLatin1Char(' ') + entry.fingerprint;
        ++printed[key];
        rowsOf[key].append(entry);
    }
    if (printed.isEmpty())
        return documents;
    QList<RunPlace> left;
    QList<qint64> doneRows, leftRows, checks, unknownRows;
    QStringList dates;
    for (const RunPlace& place : documents) {
        // One payment at a time, made from its row: the table is never held whole.
        const printing::Payment payment = payments.at(place.payment);
        const RunDocument document{&payment, place.kind};
        const QString key = (document.kind == DocumentKind::Check ? QStringLiteral("check ")
                                                                  : QStringLiteral("envelope ")) +
                            fingerprintOf(document);
        if (printed.value(key) > 0) {
            const ledger::Entry entry = rowsOf[key].takeFirst();
            --printed[key];
            doneRows << document.payment->row;
            if (entry.state == ledger::State::Unknown)
                unknownRows << document.payment->row;
            if (entry.checkNumber)
                checks << *entry.checkNumber;
            dates << entry.time.left(10);
        } else {
            left << place;
            leftRows << document.payment->row;
        }
    }
    if (doneRows.isEmpty())
        return documents;
    std::sort(dates.begin(), dates.end());
    std::sort(checks.begin(), checks.end());
    printLine(stderr,
              QStringLiteral("brivelo: ") + resumedLine(doneRows, QFileInfo(source.path).fileName(),
                                                        dates, checks, leftRows));
    // Left out as well, lest they print twice: documents whose jobs the spooler no longer
    // knows. Whether they printed is for the person to see.
    std::sort(unknownRows.begin(), unknownRows.end());
    unknownRows.erase(std::unique(unknownRows.begin(), unknownRows.end()), unknownRows.end());
    if (!unknownRows.isEmpty())
        printLine(stderr,
                  QStringLiteral("brivelo: ") +
                      (unknownRows.size() == 1
                           ? QCoreApplication::translate(
                                 "commandline",
                                 "the spooler cannot tell whether row %1 printed: it is not "
                                 "printed again; look at what the printer gave (brivelo "
                                 "--register lists it as unknown to the spooler).")
                           : QCoreApplication::translate(
                                 "commandline",
                                 "the spooler cannot tell whether rows %1 printed: they are not "
                                 "printed again; look at what the printer gave (brivelo "
                                 "--register lists them as unknown to the spooler)."))
                          .arg(rowRanges(unknownRows)));
    return left;
}

// The run's documents laid into sheets, one kind to a sheet: consecutive documents in slot
// order, the run's first sheet from `firstSlot`.
struct RunSheet {
    qsizetype first = 0;  // the sheet's first document in the run
    QList<int> places;  // the slot of each of its documents
};

QList<RunSheet> sheetsOf(const QList<RunPlace>& documents, const stock::ProfileStock& stock,
                         int firstSlot)
{
    QList<RunSheet> sheets;
    qsizetype begin = 0;
    while (begin < documents.size()) {
        const DocumentKind kind = documents[begin].kind;
        qsizetype end = begin;
        while (end < documents.size() && documents[end].kind == kind)
            ++end;
        const int slotCount = int(stock.of(kind).format.slotCornersMm.size());
        const QList<printing::SlotPlace> places =
            printing::slotPlaces(int(end - begin), slotCount, begin == 0 ? firstSlot : 1);
        for (qsizetype i = 0; i < places.size(); ++i) {
            if (i == 0 || places[i].sheet != places[i - 1].sheet)
                sheets.append(RunSheet{begin + i, {}});
            sheets.back().places.append(places[i].slot);
        }
        begin = end;
    }
    return sheets;
}

// A failed run's summary, and for a table how to print the rest.
QString withRestCommand(const QString& summary, const Source& source)
{
    if (!resumable(source) || source.command.isEmpty())
        return summary;
    return QCoreApplication::translate("commandline", "%1 To print the rest: %2")
        .arg(summary, lineField(source.command));
}

// What a failed run says after the spooler's reason: the document that failed, how many
// of the run were handed over and how many not, and how to print the rest.
QString failureSummary(const RunDocument& failed, qsizetype handedOver, qsizetype total,
                       const Source& source)
{
    const bool check = failed.kind == DocumentKind::Check;
    const QString name = nameOf(failed);
    const QString row = QString::number(failed.payment->row);
    const QString counts[] = {QString::number(handedOver), QString::number(total),
                              QString::number(total - handedOver)};
    QString text;
    if (name.isEmpty())
        text = (check ? QCoreApplication::translate(
                            "commandline", "The check of row %1 was not printed; documents of the "
                                           "run handed over: %2 of %3, not handed over: %4.")
                      : QCoreApplication::translate(
                            "commandline", "The envelope of row %1 was not printed; documents of "
                                           "the run handed over: %2 of %3, not handed over: %4."))
                   .arg(row, counts[0], counts[1], counts[2]);
    else
        text = (check ? QCoreApplication::translate(
                            "commandline", "The check of row %1 (%2) was not printed; documents "
                                           "of the run handed over: %3 of %4, not handed over: %5.")
                      : QCoreApplication::translate("commandline",
                                                    "The envelope of row %1 (%2) was not printed; "
                                                    "documents of the run handed over: %3 of %4, "
                                                    "not handed over: %5."))
                   .arg(row, lineField(name), counts[0], counts[1], counts[2]);
    return withRestCommand(text, source);
}

// A sheet's job handed over whose record the register could not write: the run stops
// there, and says that the job is the spooler's.
struct HandedOverUnrecorded : std::runtime_error {
    HandedOverUnrecorded(const QString& why, int handedOverAs)
        : std::runtime_error(why.toStdString()), reason(why), job(handedOverAs)
    {
    }
    QString reason;
    int job;
};

// What such a run says after the register's reason: which job holds the document, that it
// is not to be printed again by hand, and the run's counts.
QString unrecordedSummary(const RunDocument& failed, int job, qsizetype handedOver, qsizetype total,
                          const Source& source)
{
    const bool check = failed.kind == DocumentKind::Check;
    const QString name = nameOf(failed);
    const QString row = QString::number(failed.payment->row);
    QString text;
    if (name.isEmpty())
        text = (check ? QCoreApplication::translate(
                            "commandline", "The check of row %1 was handed over as job %2, and "
                                           "the register could not record it: the next start of "
                                           "Brivelo finds it among the spooler's jobs.")
                      : QCoreApplication::translate(
                            "commandline", "The envelope of row %1 was handed over as job %2, "
                                           "and the register could not record it: the next start "
                                           "of Brivelo finds it among the spooler's jobs."))
                   .arg(row, QString::number(job));
    else
        text = (check ? QCoreApplication::translate(
                            "commandline", "The check of row %1 (%2) was handed over as job %3, "
                                           "and the register could not record it: the next start "
                                           "of Brivelo finds it among the spooler's jobs.")
                      : QCoreApplication::translate(
                            "commandline", "The envelope of row %1 (%2) was handed over as job "
                                           "%3, and the register could not record it: the next "
                                           "start of Brivelo finds it among the spooler's jobs."))
                   .arg(row, lineField(name), QString::number(job));
    text = QCoreApplication::translate("commandline", "%1 Documents of the run handed over: %2 "
                                                      "of %3, not handed over: %4.")
               .arg(text, QString::number(handedOver), QString::number(total),
                    QString::number(total - handedOver));
    return withRestCommand(text, source);
}

}  // namespace

std::optional<printing::PaymentTable> readPayments(const QString& path, bool table,
                                                   printing::TableOptions options)
{
    try {
        options.language =
            profile::readAmountWords(profile::IniFile(briveloProfilePath())).language;
        if (table)
            return printing::checkPaymentTableFile(path, options);
        printing::PrintData data = printing::readPrintDataFile(path);
        const QString amount =
            data.check ? data.check->texts.value(QStringLiteral("Amount")) : QString();
        if (!amount.isEmpty()) {
            try {
                printing::centsOf(amount, options.language);
            } catch (const printing::AmountError& error) {
                throw printing::DataFileError(
                    QCoreApplication::translate("commandline", "%1: [Check] Amount: %2")
                        .arg(printing::inputName(path), QString::fromUtf8(error.what()))
                        .toStdString());
            }
        }
        return printing::PaymentTable{{1, 1, data.check, data.envelope, {}}};
    } catch (const printing::DataFileError& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

bool profileSectionsChecked()
{
    try {
        const profile::IniFile file(briveloProfilePath());
        profile::checkProfileSections(file);
        stock::profileStock(file);
        return true;
    } catch (const profile::ProfileError& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + QString::fromUtf8(error.what()));
    } catch (const stock::StockFormatError& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + QString::fromUtf8(error.what()));
    }
    return false;
}

int listStockFormats()
{
    const stock::StockFormats all = stock::allStockFormats();
    for (const printing::SheetFormat& format : all.formats)
        printLine(stdout,
                  QStringList{format.name, lineField(format.title),
                              format.kind == DocumentKind::Check ? QStringLiteral("check")
                                                                 : QStringLiteral("envelope"),
                              QStringLiteral("%1 x %2 mm")
                                  .arg(format.paperMm.width())
                                  .arg(format.paperMm.height()),
                              QString::number(format.slotCornersMm.size()),
                              format.horizontally ? QStringLiteral("horizontal")
                                                  : QStringLiteral("vertical")}
                      .join(QLatin1Char('\t')));
    for (const QString& problem : all.problems)
        printLine(stderr, QStringLiteral("brivelo: ") + problem);
    return all.problems.isEmpty() ? 0 : 2;
}

int printPayments(const printing::PaymentTable& payments, const Destination& destination,
                  const Source& source)
{
    QList<RunPlace> documents;
    for (qsizetype i = 0; i < payments.size(); ++i)
        if (payments.printsCheck(i))
            documents.append({i, DocumentKind::Check});
    for (qsizetype i = 0; i < payments.size(); ++i)
        if (payments.printsEnvelope(i))
            documents.append({i, DocumentKind::Envelope});

    if (documents.isEmpty())
        return 0;
    qsizetype handedOver = 0;
    qsizetype total = documents.size();
    std::optional<RunPlace> failed;
    try {
        const Profile profile = readProfile(destination);
        // The run's first sheet must have the slot it is to begin at: nothing is printed.
        const stock::DocumentStock& firstStock = profile.sheets.of(documents.front().kind);
        const int firstSlots = int(firstStock.format.slotCornersMm.size());
        if (source.firstSlot > firstSlots) {
            printLine(stderr,
                      QStringLiteral("brivelo: ") +
                          (firstStock.named
                               ? QCoreApplication::translate(
                                     "commandline",
                                     "--first-slot %1: the stock format %2 has %3 slot(s) a sheet")
                                     .arg(QString::number(source.firstSlot), firstStock.format.name,
                                          QString::number(firstSlots))
                               : QCoreApplication::translate(
                                     "commandline", "--first-slot %1: a profile without "
                                                    "[Stock] %2_Format= has %3 slot(s) a sheet")
                                     .arg(QString::number(source.firstSlot),
                                          documents.front().kind == DocumentKind::Check
                                              ? QStringLiteral("Check")
                                              : QStringLiteral("Envelop"),
                                          QString::number(firstSlots))));
            return 2;
        }
        const QString& language = profile.words.language;
        printing::Printer& printer = printing::printer();
        Output output(destination.output, profile.sheets);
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
        // A PDF of the documents hands nothing to the spooler: nothing to record.
        std::optional<ledger::Register> book;
        if (!output.active()) {
            book.emplace(ledger::registerPath());
            ledger::settleSending(*book);
            documents = leftToPrint(*book, payments, documents, source);
            total = documents.size();
        }
        const QList<RunSheet> sheets = sheetsOf(documents, profile.sheets, source.firstSlot);
        Progress progress(documents.size());
        for (const RunSheet& sheet : sheets) {
            progress.at(handedOver + 1);
            const DocumentKind kindOfSheet = documents[sheet.first].kind;
            const bool check = kindOfSheet == DocumentKind::Check;
            const stock::DocumentStock& stock = profile.sheets.of(kindOfSheet);
            const QString kind = check ? QStringLiteral("Check") : QStringLiteral("Envelope");
            printer.setDestination(check ? profile.printers.check : profile.printers.envelope);
            printer.setPaper(paperAsked(stock));
            const auto ownPaper = qScopeGuard([&] { printer.setPaper({}); });
            output.layOutFor(kindOfSheet);
            failed = documents[sheet.first];
            // The sheet's documents: at most its slots, made from their rows here.
            std::vector<printing::Payment> onSheet;
            onSheet.reserve(std::size_t(sheet.places.size()));
            std::vector<ledger::Entry> entries;
            std::vector<printing::PrintPage> pages;
            QStringList labels;
            for (qsizetype i = 0; i < sheet.places.size(); ++i) {
                onSheet.push_back(payments.at(documents[sheet.first + i].payment));
                const RunDocument document{&onSheet.back(), kindOfSheet};
                printing::DocumentData data =
                    check ? *document.payment->check : *document.payment->envelope;
                // Unsaid by the row, the orientation is the stock format's.
                if (!data.horizontally && stock.named)
                    data.horizontally = stock.format.horizontally;
                // The words are made here, one check at a time, not for the whole table.
                if (check)
                    printing::spellOutAmount(data, profile.words);
                ledger::Entry entry = entryOf(document, source, language);
                entry.horizontally = data.horizontally.value_or(false);
                entry.slot = sheet.places[i];
                if (check)
                    entry.amountInWords = data.texts.value(QStringLiteral("AmountInWords"));
                entries.push_back(entry);
                labels << QStringLiteral("%1 %2").arg(kind).arg(document.payment->row);
                pages.push_back(printing::inSlot(
                    printing::pageOf(check ? profile.check : profile.envelope,
                                     printing::documentOf(kindOfSheet, data),
                                     check ? profile.correction.check : profile.correction.envelope,
                                     stock.format.documentMm),
                    stock.format.slotCornersMm.at(entry.slot - 1)));
            }
            const QString name = nameOf({&onSheet.front(), kindOfSheet});
            printer.setJobTitle(name.isEmpty()
                                    ? labels.front()
                                    : QStringLiteral("%1: %2").arg(labels.front(), name));
            // Every document of the sheet is written ahead before its one job exists; the
            // later ones under the first one's title, the job's.
            if (book)
                printer.setBeforeHandOver([&](const QString& printerName) {
                    QString title;
                    for (std::size_t i = 0; i < entries.size(); ++i) {
                        entries[i].destination = printerName;
                        book->addSending(entries[i], labels[qsizetype(i)], title);
                        title = entries.front().title;
                    }
                    return title;
                });
            const auto noHook = qScopeGuard([&] { printer.setBeforeHandOver({}); });
            warnCutOff(kind, printing::printSheet(pages));
            const int handle = output.active() ? printer.outputPages() : printer.lastJobId();
            // The job is the spooler's now: should its record fail (a full disk), it is
            // still handed over, in the run's lines and counts, and its "sending" rows are
            // settled with the spooler's jobs at the next start.
            std::optional<QString> unrecorded;
            if (book) {
                cups::killPoint("after-hand-over");
                try {
                    for (const ledger::Entry& entry : entries) {
                        book->setHandedOver(entry.id, handle);
                        cups::killPoint("after-record");
                    }
                } catch (const std::exception& error) {
                    unrecorded = cups::errorReportText(error);
                }
            }
            for (std::size_t i = 0; i < onSheet.size(); ++i) {
                const RunDocument document{&onSheet[i], kindOfSheet};
                ++handedOver;
                QStringList fields{QString::number(document.payment->row),
                                   kind.toLower(),
                                   lineField(printer.lastPrinterName()),
                                   QString::number(handle),
                                   lineField(nameOf(document)),
                                   amountOf(*document.payment, language)};
                if (stock.named)
                    fields << QStringLiteral("slot %1").arg(entries[i].slot);
                printLine(stdout, fields.join(QLatin1Char('\t')));
            }
            if (unrecorded)
                throw HandedOverUnrecorded(*unrecorded, handle);
            // A paused printer holds the job, which is said, not an error.
            if (const auto held = printer.lastJobHeld(); held && !output.active())
                printLine(stderr, QStringLiteral("brivelo: ") + cups::heldJobNotice(*held, kind));
        }
        failed.reset();
        output.commit();
        return 0;
    } catch (const HandedOverUnrecorded& error) {
        const printing::Payment payment = payments.at(failed->payment);
        printLine(stderr, QStringLiteral("brivelo: ") + error.reason + QLatin1Char(' ') +
                              unrecordedSummary({&payment, failed->kind}, error.job, handedOver,
                                                total, source));
    } catch (const std::exception& error) {
        QString line = QStringLiteral("brivelo: ") + cups::errorReportText(error);
        if (failed) {
            const printing::Payment payment = payments.at(failed->payment);
            line += QLatin1Char(' ') +
                    failureSummary({&payment, failed->kind}, handedOver, total, source);
        }
        printLine(stderr, line);
    }
    return 1;
}

QString lineField(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case 0:
            escaped += QLatin1String("\\0");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

int printCalibrationSheet(bool envelope, bool horizontally, const Destination& destination)
{
    return reportingErrors([&] {
        const Profile profile = readProfile(destination);
        printing::Printer& printer = printing::printer();
        printer.setDestination(envelope ? profile.printers.envelope : profile.printers.check);
        Output output(destination.output, profile.sheets);
        output.layOutFor(envelope ? DocumentKind::Envelope : DocumentKind::Check);
        const printing::Correction& correction =
            envelope ? profile.correction.envelope : profile.correction.check;
        printing::PrintPage page = printing::pageOf(
            printing::OrientationChoice{!horizontally, horizontally}, {}, correction);
        const stock::DocumentStock& stock =
            profile.sheets.of(envelope ? DocumentKind::Envelope : DocumentKind::Check);
        page.document =
            printing::documentSize(envelope ? DocumentKind::Envelope : DocumentKind::Check,
                                   correction, stock.format.documentMm);
        // The sheet is recorded like any page handed to the spooler, marked as a test page.
        std::optional<ledger::Register> book;
        ledger::Entry entry;
        entry.kind = envelope ? QStringLiteral("envelope") : QStringLiteral("check");
        entry.testPage = true;
        entry.source = QStringLiteral("calibration sheet");
        entry.horizontally = horizontally;
        if (!output.active()) {
            book.emplace(ledger::registerPath());
            ledger::settleSending(*book);
            printer.setBeforeHandOver([&](const QString& name) {
                entry.destination = name;
                book->addSending(entry, envelope ? QStringLiteral("Calibration sheet: Envelope")
                                                 : QStringLiteral("Calibration sheet: Check"));
                return entry.title;
            });
        }
        const auto noHook = qScopeGuard([&] { printer.setBeforeHandOver({}); });
        printer.setPaper(paperAsked(stock));
        const auto ownPaper = qScopeGuard([&] { printer.setPaper({}); });
        printing::printCalibrationSheet(
            page, printing::sheetItemsOf(envelope ? profile.envelope : profile.check),
            stock.format.slotCornersMm);
        if (book)
            book->setHandedOver(entry.id, printer.lastJobId());
        const bool toPrinter = !output.active();
        output.commit();
        if (!toPrinter)
            return;
        printLine(stdout, QStringLiteral("Calibration sheet handed over to the printer as job %1.")
                              .arg(printer.lastJobId()));
        if (const auto held = printer.lastJobHeld())
            printLine(stderr,
                      QStringLiteral("brivelo: ") +
                          cups::heldJobNotice(*held, QCoreApplication::translate(
                                                         "commandline", "calibration sheet")));
    });
}

// Neither print function sets a login prompt itself, so this has to run before them.
void askLoginsOnTerminal()
{
    cups::setLoginPrompt(askOnTerminal, cups::LoginClock::Running);
}

}  // namespace commandline
