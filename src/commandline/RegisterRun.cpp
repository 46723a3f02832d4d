#include "commandline/RegisterRun.h"

#include "commandline/Output.h"

#include "cups/ErrorText.h"
#include "cups/Spooler.h"
#include "ledger/Reconcile.h"
#include "ledger/Register.h"
#include "printing/AmountInWords.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>

namespace commandline {
namespace {

// A field of a CSV line (RFC 4180): quoted when it holds a separator, quote or line break.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString stateOf(const ledger::Entry& entry)
{
    return entry.voidReason.isEmpty() ? entry.state
                                      : QStringLiteral("void: %1").arg(entry.voidReason);
}

QString amountOf(const ledger::Entry& entry)
{
    return entry.cents ? printing::plainAmount(*entry.cents) : QString();
}

// The day the check was issued, as the person's calendar reads it.
QString issueDate(const ledger::Entry& entry)
{
    return QDateTime::fromString(entry.time, Qt::ISODate)
        .toLocalTime()
        .toString(Qt::ISODate)
        .left(10);
}

QStringList fieldsOf(const ledger::Entry& entry)
{
    const bool check = entry.kind == QLatin1String("check");
    return {QString::number(entry.row),
            entry.kind + (entry.testPage ? QStringLiteral(" test page") : QString()),
            entry.destination,
            QString::number(entry.jobId),
            check ? entry.payee : entry.receiver,
            amountOf(entry),
            entry.checkNumber ? QString::number(*entry.checkNumber) : QString(),
            stateOf(entry),
            entry.time};
}

// The spooler is asked what became of the rows that are not final; where it cannot be,
// the register is listed as it stands, and that is said.
void refresh(ledger::Register& book)
{
    try {
        ledger::settleSending(book);
        ledger::refreshStates(book);
    } catch (const cups::PrinterError& error) {
        printLine(stderr,
                  QStringLiteral("brivelo: warning: ") +
                      QCoreApplication::translate("commandline", "the states are as last known: %1")
                          .arg(cups::errorReportText(error)));
    }
}

}  // namespace

int listRegister(bool csv)
{
    return reporting([&] {
        ledger::Register book(ledger::registerPath());
        refresh(book);
        if (csv)
            printLine(stdout,
                      QStringLiteral("Row,Kind,Destination,Job,Name,Amount,CheckNumber,State,"
                                     "Time"));
        for (const ledger::Entry& entry : book.entries()) {
            QStringList fields = fieldsOf(entry);
            for (QString& field : fields)
                field = csv ? csvField(field) : lineField(field);
            printLine(stdout, fields.join(csv ? QLatin1Char(',') : QLatin1Char('\t')));
        }
        return 0;
    });
}

int writePositivePay(const QString& from, const QString& to)
{
    return reporting([&] {
        ledger::Register book(ledger::registerPath());
        refresh(book);
        printLine(stdout, QStringLiteral("CheckNumber,IssueDate,Amount,Payee,Void"));
        for (const ledger::Entry& entry : book.entries()) {
            const QString date = issueDate(entry);
            // A number that never reached the spooler was never issued; one voided was.
            const bool issued = entry.state != ledger::State::NotPrinted;
            if (!entry.checkNumber || entry.testPage || date < from || date > to ||
                (!issued && entry.voidReason.isEmpty()))
                continue;
            printLine(stdout,
                      QStringList{QString::number(*entry.checkNumber), date, amountOf(entry),
                                  csvField(entry.payee),
                                  entry.voidReason.isEmpty() ? QString() : QStringLiteral("void")}
                          .join(QLatin1Char(',')));
        }
        return 0;
    });
}

int setNextCheck(qint64 number)
{
    return reporting([&] {
        ledger::Register book(ledger::registerPath());
        if (book.check(number)) {
            printLine(stderr, QStringLiteral("brivelo: ") +
                                  QCoreApplication::translate(
                                      "commandline", "check %1 is already in the register; a "
                                                     "number is never used twice.")
                                      .arg(number));
            return 2;
        }
        book.setNextCheck(number);
        printLine(stdout, QStringLiteral("The next check is number %1.").arg(number));
        return 0;
    });
}

int voidCheck(qint64 number, const QString& reason)
{
    return reporting([&] {
        ledger::Register book(ledger::registerPath());
        const std::optional<ledger::Entry> voided = book.check(number);
        if (!voided) {
            printLine(stderr, QStringLiteral("brivelo: ") +
                                  QCoreApplication::translate(
                                      "commandline", "there is no check %1 in the register.")
                                      .arg(number));
            return 2;
        }
        if (!voided->voidReason.isEmpty()) {
            printLine(stderr, QStringLiteral("brivelo: ") +
                                  QCoreApplication::translate("commandline",
                                                              "check %1 is already void (%2).")
                                      .arg(QString::number(number), voided->voidReason));
            return 2;
        }
        book.voidCheck(number, reason);
        printLine(stdout, QStringLiteral("Check %1 is void.").arg(number));
        return 0;
    });
}

namespace {

// The same payment on the next number: one check printed from what the register holds,
// under the reprint's own source.
int reprint(const ledger::Entry& original, const QString& label, const Destination& destination)
{
    printing::DocumentData check;
    const auto give = [&](const char* key, const QString& text) {
        if (!text.isEmpty())
            check.texts.insert(QLatin1String(key), text);
    };
    give("Payee", original.payee);
    give("Date", original.date);
    give("Amount", amountOf(original));
    give("AmountInWords", original.amountInWords);
    give("Memo", original.memo);
    check.horizontally = original.horizontally;
    return printPayments(printing::PaymentTable(QList<printing::Payment>{
                             printing::Payment{original.row, 0, check, std::nullopt, {}}}),
                         destination, Source{{}, false, label, true, {}});
}

}  // namespace

int reprintCheck(qint64 number, const Destination& destination)
{
    const QString label = QStringLiteral("reprint of check %1").arg(number);
    std::optional<ledger::Entry> original;
    bool reprintedBefore = false;
    const int found = reporting([&] {
        ledger::Register book(ledger::registerPath());
        // A reprint killed between its hand-over and the void is finished, never printed
        // again: its row, settled with the spooler's jobs, says it was handed over.
        ledger::settleSending(book);
        reprintedBefore = !book.handedOverFrom(label).isEmpty();
        original = book.check(number);
        if (!original) {
            printLine(stderr, QStringLiteral("brivelo: ") +
                                  QCoreApplication::translate(
                                      "commandline", "there is no check %1 in the register.")
                                      .arg(number));
            return 2;
        }
        if (!original->voidReason.isEmpty()) {
            printLine(stderr,
                      QStringLiteral("brivelo: ") +
                          QCoreApplication::translate(
                              "commandline", "check %1 is void (%2); it is not printed again.")
                              .arg(number)
                              .arg(original->voidReason));
            return 2;
        }
        return 0;
    });
    if (found != 0)
        return found;
    if (!reprintedBefore) {
        if (const int printed = reprint(*original, label, destination); printed != 0)
            return printed;
    }
    return reporting([&] {
        ledger::Register book(ledger::registerPath());
        qint64 reprinted = 0;
        for (const ledger::Entry& entry : book.handedOverFrom(label))
            if (entry.checkNumber)
                reprinted = *entry.checkNumber;
        book.voidCheck(number, reprinted ? QStringLiteral("reprinted as %1").arg(reprinted)
                                         : QStringLiteral("reprinted"));
        return 0;
    });
}

}  // namespace commandline
