#include "cups/Destination.h"

#include "cups/ErrorText.h"

#include <QCoreApplication>

#include <optional>

namespace cups {
namespace {

QString listPrinters()
{
    return QCoreApplication::translate("cups", "\"lpstat -p\" lists the printers");
}

// Whether the instance is defined (a "Dest queue/instance" line of the user's or the
// system's lpoptions): libcups's cupsGetNamedDest hands out any instance asked for, defined
// or not, with the queue's own options; its list of destinations has only those defined.
bool instanceDefined(SpoolerSession& spooler, const QByteArray& queue, const QByteArray& instance)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(spooler.http(), &dests);
    const bool defined = cupsGetDest(queue.constData(), instance.constData(), count, dests);
    cupsFreeDests(count, dests);
    return defined;
}

// The variable that names the default destination, in the order libcups reads them (its
// lpoptions come after them); nothing when neither does.
std::optional<QString> namingVariable()
{
    if (qEnvironmentVariableIsSet("LPDEST"))
        return QStringLiteral("LPDEST");
    if (qEnvironmentVariableIsSet("PRINTER") &&
        qEnvironmentVariable("PRINTER") != QLatin1String("lp"))
        return QStringLiteral("PRINTER");
    return std::nullopt;
}

// The error for a spooler that answers but has no default destination for us: libcups's
// own reason (which names where the missing default was named: LPDEST, PRINTER, an
// lpoptions file, or nowhere), with what the user can do about it.
PrinterError noDefaultPrinter(const SpoolerSession& spooler)
{
    QString help;
    if (const auto variable = namingVariable()) {
        help = QCoreApplication::translate(
                   "cups", "The default printer \"%1\" named by the environment variable %2 "
                           "is not a printer of the print spooler at %3: set %2 to an "
                           "existing one or unset it (%4)")
                   .arg(qEnvironmentVariable(qPrintable(*variable)), *variable,
                        spooler.serverName(), listPrinters());
    } else {
        QString reason = capitalized(lastCupsError());
        if (!reason.isEmpty() && !reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        const QString choose = QCoreApplication::translate(
                                   "cups", "Choose a default printer with \"lpoptions -d NAME\" "
                                           "(for yourself) or \"lpadmin -d NAME\" (for "
                                           "everyone); %1")
                                   .arg(listPrinters());
        help = reason.isEmpty() ? choose : reason + QLatin1Char(' ') + choose;
    }
    return PrinterError(
        QCoreApplication::translate("cups", "There is no default printer currently selected.\n\n%1")
            .arg(help)
            .toStdString());
}

// What the spooler says of the queue, asked over the job's connection: answered (found or
// not) or not at all, in which case the spooler's failure is thrown.
bool queueAnswered(SpoolerSession& spooler, const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.constData());
    static const char* const wanted[] = {"printer-name"};
    const IppPtr answer = printerAttributes(spooler, uri, wanted);
    if (!answer)
        spooler.throwFailure();
    return answer && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_CONFLICTING;
}

// While it lives, this thread's own connection to the spooler, the one libcups opens by
// itself, fails at once. cupsGetNamedDest looks a name it did not find on the job's
// connection up once more over that connection, with libcups's own waits of 60 s a
// request and no deadline: a spooler that stops answering meanwhile would hold the job
// two minutes past its 30 s. That look-up is for printers that are no queue yet (seen on
// the network); a queue the spooler has just confirmed needs none.
class NoLookUpOfItsOwn {
public:
    NoLookUpOfItsOwn() { cupsSetServer("/dev/null/no-spooler"); }
    ~NoLookUpOfItsOwn() { cupsSetServer(nullptr); }
    NoLookUpOfItsOwn(const NoLookUpOfItsOwn&) = delete;
    NoLookUpOfItsOwn& operator=(const NoLookUpOfItsOwn&) = delete;
};

// cupsGetNamedDest over the job's connection, its own look-up left to where it is needed:
// a name the spooler does not have as a queue, just answered so.
DestPtr namedDest(SpoolerSession& spooler, const QByteArray& queue, const QByteArray& instance)
{
    const char* wanted = instance.isEmpty() ? nullptr : instance.constData();
    if (!queueAnswered(spooler, queue))
        return DestPtr(cupsGetNamedDest(spooler.http(), queue.constData(), wanted));
    const NoLookUpOfItsOwn bounded;
    return DestPtr(cupsGetNamedDest(spooler.http(), queue.constData(), wanted));
}

}  // namespace

// The destination libcups names as the default (LPDEST, PRINTER, lpoptions, the
// scheduler's own), asked over the job's connection.
DestPtr defaultDestination(SpoolerSession& spooler)
{
    spooler.throwIfExpired();
    DestPtr dest(cupsGetNamedDest(spooler.http(), nullptr, nullptr));
    if (dest)
        return dest;
    // libcups says "no default destination" also when the spooler never answered.
    spooler.throwFailure();
    throw noDefaultPrinter(spooler);
}

DestPtr namedDestination(SpoolerSession& spooler, const QString& name)
{
    spooler.throwIfExpired();
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toUtf8();
    DestPtr dest = namedDest(spooler, queue, instance);
    if (dest && (instance.isEmpty() || instanceDefined(spooler, queue, instance)))
        return dest;
    spooler.throwFailure();
    throw PrinterError(QCoreApplication::translate(
                           "cups", "The printer \"%1\" is not a printer of the print spooler "
                                   "at %2: %3")
                           .arg(name, spooler.serverName(), listPrinters())
                           .toStdString());
}

QString displayName(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

}  // namespace cups
