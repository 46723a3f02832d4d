#include "cups/Destination.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace cups {
namespace {

const char* const NoDefaultPrinter = "There is no default printer currently selected";
const char* const ListPrinters = "\"lpstat -p\" lists the printers";

// Where a default destination named on this machine comes from, in libcups's order.
struct NamedDefault {
    QString name;
    QString source;  // "the environment variable LPDEST", or an lpoptions file
    bool inFile;
};

// The "Default" line of an lpoptions file, as libcups reads it.
std::optional<QString> lpoptionsDefault(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(words[1]);
    }
    return std::nullopt;
}

// The lpoptions files libcups reads, the user's first.
QStringList lpoptionsFiles()
{
    QStringList files;
    if (qEnvironmentVariableIsSet("HOME"))
        files << qEnvironmentVariable("HOME") + QStringLiteral("/.cups/lpoptions");
    files << qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups")) +
                 QStringLiteral("/lpoptions");
    return files;
}

// Whether an lpoptions file defines the instance ("Dest queue/instance ..."): libcups
// hands out any instance asked for, defined or not, with the queue's own options.
bool instanceDefined(const QString& name)
{
    for (const QString& path : lpoptionsFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            if (words.size() >= 2 &&
                (words[0].compare("Dest", Qt::CaseInsensitive) == 0 ||
                 words[0].compare("Default", Qt::CaseInsensitive) == 0) &&
                name.compare(QString::fromUtf8(words[1]), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

std::optional<NamedDefault> namedDefault()
{
    if (qEnvironmentVariableIsSet("LPDEST"))
        return NamedDefault{qEnvironmentVariable("LPDEST"),
                            QStringLiteral("the environment variable LPDEST"), false};
    const QString printerVariable = qEnvironmentVariable("PRINTER");
    if (qEnvironmentVariableIsSet("PRINTER") && printerVariable != QLatin1String("lp"))
        return NamedDefault{printerVariable, QStringLiteral("the environment variable PRINTER"),
                            false};
    for (const QString& file : lpoptionsFiles())
        if (const auto name = lpoptionsDefault(file))
            return NamedDefault{*name, file, true};
    return std::nullopt;
}

// The error for a spooler that answers but has no default destination for us, with what
// the user can do about it.
PrinterError noDefaultPrinter(const SpoolerSession& spooler)
{
    QString help;
    if (const auto named = namedDefault()) {
        help = QStringLiteral("The default printer \"%1\" named by %2 is not a printer of the "
                              "print spooler at %3: ")
                   .arg(named->name, named->source, spooler.serverName());
        help += named->inFile
                    ? QStringLiteral("choose an existing one with \"lpoptions -d NAME\" (%1)")
                          .arg(QLatin1String(ListPrinters))
                    : QStringLiteral("set %1 to an existing one or unset it (%2)")
                          .arg(named->source.section(QLatin1Char(' '), -1),
                               QLatin1String(ListPrinters));
    } else {
        help = QStringLiteral("No default printer is set: choose one with \"lpoptions -d NAME\" "
                              "(for yourself) or \"lpadmin -d NAME\" (for everyone); %1")
                   .arg(QLatin1String(ListPrinters));
    }
    return PrinterError(
        (QLatin1String(NoDefaultPrinter) + QStringLiteral(".\n\n") + help).toStdString());
}

}  // namespace

// The destination libcups names as the default (LPDEST, PRINTER, lpoptions, the
// scheduler's own), asked over the job's connection.
DestPtr defaultDestination(SpoolerSession& spooler)
{
    spooler.raiseIfExpired();
    DestPtr dest(cupsGetNamedDest(spooler.http(), nullptr, nullptr));
    if (dest)
        return dest;
    // libcups says "no default destination" also when the spooler never answered.
    spooler.raiseFailure();
    throw noDefaultPrinter(spooler);
}

DestPtr namedDestination(SpoolerSession& spooler, const QString& name)
{
    spooler.raiseIfExpired();
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toUtf8();
    DestPtr dest(cupsGetNamedDest(spooler.http(), queue.constData(),
                                  instance.isEmpty() ? nullptr : instance.constData()));
    if (dest && (instance.isEmpty() || instanceDefined(name)))
        return dest;
    spooler.raiseFailure();
    throw PrinterError(QStringLiteral("The printer \"%1\" is not a printer of the print spooler at "
                                      "%2: %3")
                           .arg(name, spooler.serverName(), QLatin1String(ListPrinters))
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
