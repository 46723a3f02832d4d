#include "cups/JobDestination.h"

#include "cups/Destination.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <sys/stat.h>

#include <mutex>
#include <optional>

namespace cups {

struct KnownDestination {
    QByteArray key;  // what named it (whereFrom)
    DestPtr dest;
    QString name;
    bool forwards = false;
    std::optional<PaperSetup> paper;  // once asked; never kept for a queue that forwards
    qint64 configTime = 0;  // the queue's printer-config-change-time when it was looked up
    qint64 lookedUpAt = 0;  // when the look-up began, in seconds since the epoch
    // Looked up as the default, which the scheduler's own default decided (lpadmin -d
    // changes it without changing the queue).
    bool schedulersDefault = false;
};

namespace {

// The printer's state and when its configuration last changed, as one check finds them.
struct Check {
    ipp_status_t status = IPP_STATUS_ERROR_INTERNAL;  // the request's; "not found": gone
    PrinterState state;
    qint64 configTime = 0;
    bool schedulersDefault = false;  // the queue is the scheduler's default now
};

// What a stat of a file says of its content changing, or that it is not there.
QByteArray fileStamp(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return "-";
    return QByteArray::number(qint64(info.st_ino)) + ':' +
           QByteArray::number(qint64(info.st_size)) + ':' +
           QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

// Everything on this machine that decides which destination libcups gives for `name` and
// with which options: the spooler, LPDEST and PRINTER, the lpoptions files (the user's,
// the system's).
QByteArray whereFrom(const SpoolerSession& spooler, const QString& name)
{
    const QString home = qEnvironmentVariable("HOME");
    const QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
    return QStringList{spooler.serverName(), name,
                       qEnvironmentVariableIsSet("LPDEST") ? qEnvironmentVariable("LPDEST")
                                                           : QStringLiteral("\x01"),
                       qEnvironmentVariableIsSet("PRINTER") ? qEnvironmentVariable("PRINTER")
                                                            : QStringLiteral("\x01"),
                       home}
               .join(QLatin1Char('\n'))
               .toUtf8() +
           '\n' + fileStamp(home + QStringLiteral("/.cups/lpoptions")) + '\n' +
           fileStamp(serverRoot + QStringLiteral("/lpoptions"));
}

// The destinations looked up so far. Only the spooler's thread uses it (every talk with
// the spooler runs there); the lock is for safety's sake.
std::mutex knownMutex;
QHash<QByteArray, std::shared_ptr<KnownDestination>>& knownDestinations()
{
    static QHash<QByteArray, std::shared_ptr<KnownDestination>> known;
    return known;
}

// The state reasons that say something, joined; "none" and "paused" left out.
QString sayingReasons(const QStringList& all)
{
    QStringList reasons;
    for (const QString& reason : all)
        if (reason != QLatin1String("none") && reason != QLatin1String("paused"))
            reasons << reason;
    return reasons.join(QStringLiteral(", "));
}

QString stateReasons(ipp_t* answer)
{
    QStringList all;
    ipp_attribute_t* attr = ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(attr); ++i)
        all << QString::fromUtf8(ippGetString(attr, i, nullptr));
    return sayingReasons(all);
}

// One small request: the printer's state, and whether its queue changed or went.
// Nothing for a destination that is no queue of the spooler's yet (it has no address).
std::optional<Check> check(SpoolerSession& spooler, const cups_dest_t& dest)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (!uri)
        return std::nullopt;
    static const char* const wanted[] = {"printer-state", "printer-state-message",
                                         "printer-state-reasons", "printer-config-change-time",
                                         "printer-type"};
    const IppPtr answer = printerAttributes(spooler, uri, wanted);
    if (!answer)
        spooler.throwFailure();
    Check found;
    found.status = answer ? ippGetStatusCode(answer.get()) : IPP_STATUS_ERROR_INTERNAL;
    if (found.status > IPP_STATUS_OK_CONFLICTING)
        return found;
    ipp_t* a = answer.get();
    found.state.stopped =
        ippGetInteger(ippFindAttribute(a, "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED;
    found.state.message = QString::fromUtf8(
        ippGetString(ippFindAttribute(a, "printer-state-message", IPP_TAG_TEXT), 0, nullptr));
    found.state.reasons = stateReasons(a);
    found.configTime =
        ippGetInteger(ippFindAttribute(a, "printer-config-change-time", IPP_TAG_INTEGER), 0);
    found.schedulersDefault =
        ippGetInteger(ippFindAttribute(a, "printer-type", IPP_TAG_ENUM), 0) & CUPS_PRINTER_DEFAULT;
    return found;
}

// Whether a destination looked up before still holds, as its check says. The change
// time counts in whole seconds: a look-up that began in the second of the queue's last
// change may have missed part of it, and is not kept. A default that was the scheduler's
// holds while it still is.
bool stillHolds(const KnownDestination& known, const std::optional<Check>& now)
{
    return now && now->status <= IPP_STATUS_OK_CONFLICTING && now->configTime != 0 &&
           now->configTime == known.configTime && known.lookedUpAt > known.configTime &&
           (!known.schedulersDefault || now->schedulersDefault);
}

// The state as the destination itself listed it, where no check could be made.
PrinterState listedState(const cups_dest_t& dest)
{
    PrinterState state;
    const char* printerState = cupsGetOption("printer-state", dest.num_options, dest.options);
    state.stopped = printerState && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
    state.reasons = sayingReasons(
        QString::fromUtf8(cupsGetOption("printer-state-reasons", dest.num_options, dest.options))
            .split(QLatin1Char(','), Qt::SkipEmptyParts));
    return state;
}

// Looks the destination up afresh, with its check; kept for later jobs where the check
// says what a later one compares.
JobDestination lookUp(SpoolerSession& spooler, const QString& name, const QByteArray& key)
{
    auto known = std::make_shared<KnownDestination>();
    known->key = key;
    known->lookedUpAt = QDateTime::currentSecsSinceEpoch();
    known->dest = name.isEmpty() ? defaultDestination(spooler) : namedDestination(spooler, name);
    known->name = displayName(*known->dest);
    known->forwards = forwardsJobs(*known->dest);
    const std::optional<Check> now = check(spooler, *known->dest);
    const bool answered = now && now->status <= IPP_STATUS_OK_CONFLICTING;
    if (answered) {
        known->configTime = now->configTime;
        known->schedulersDefault = name.isEmpty() && now->schedulersDefault;
    }
    const std::lock_guard lock(knownMutex);
    if (answered && stillHolds(*known, now))
        knownDestinations().insert(key, known);
    else
        knownDestinations().remove(key);
    // Gone since the look-up a moment ago, or not yet a queue: its job will say so.
    return {known, answered ? now->state : listedState(*known->dest)};
}

}  // namespace

const cups_dest_t& JobDestination::dest() const
{
    return *known->dest;
}

QString JobDestination::name() const
{
    return known->name;
}

JobDestination destinationForJob(SpoolerSession& spooler, const QString& name,
                                 const JobDestination* checked)
{
    const QByteArray key = whereFrom(spooler, name);
    if (checked && checked->known && checked->known->key == key)
        return *checked;
    std::shared_ptr<KnownDestination> known;
    {
        const std::lock_guard lock(knownMutex);
        known = knownDestinations().value(key);
    }
    if (known) {
        const std::optional<Check> now = check(spooler, *known->dest);
        if (stillHolds(*known, now))
            return {known, now->state};
    }
    return lookUp(spooler, name, key);
}

PaperSetup paperFor(const JobDestination& destination, SpoolerSession& spooler)
{
    KnownDestination& known = *destination.known;
    {
        const std::lock_guard lock(knownMutex);
        if (known.paper)
            return *known.paper;
    }
    PaperSetup paper = paperSetupOf(*known.dest, spooler);
    if (!known.forwards && paper.complete && !spooler.expired()) {
        const std::lock_guard lock(knownMutex);
        known.paper = paper;
    }
    return paper;
}

}  // namespace cups
