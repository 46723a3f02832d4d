#include "cups/Job.h"

#include "cups/ErrorText.h"
#include "cups/JobOptions.h"
#include "cups/KillPoint.h"

#include <QCoreApplication>
#include <QStringList>

namespace cups {
namespace {

PrinterError spoolerError(const QString& printer, const QString& reason)
{
    return PrinterError(
        QCoreApplication::translate("cups", "The printer \"%1\" did not accept the job: %2")
            .arg(printer, reason)
            .toStdString());
}

// Why a request of the hand-over failed: the spooler's own failure, else its IPP status.
QString refusal(const SpoolerSession& spooler)
{
    if (const auto why = spooler.failure())
        return *why;
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)  // failed, yet libcups kept no status
        return QCoreApplication::translate("cups", "the print spooler at %1 gave no answer")
            .arg(spooler.serverName());
    return lastCupsError();
}

// The page-keeping options (JobOptions) go over the destination's own.
// Creates the job with the destination's options (the user's lpoptions among them), as
// cupsCreateJob does, less its first step: before every job, cupsCreateJob fetches the
// queue's whole description, which libcups reads in thousands of small pieces (15 to 35 ms
// of each hand-over), only to learn the queue's address that the destination already
// gives. A destination that is not yet a queue of the spooler's (a printer only seen on
// the network) has no such address; libcups sets a queue up for it. `resource`: the
// queue's path on the spooler, where the job's requests go.
int createJob(http_t* http, const cups_dest_t& dest, const QByteArray& resource,
              const QByteArray& title)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    const JobOptions options(dest);
    if (!uri)
        return cupsCreateJob(http, dest.name, title.constData(), options.count(),
                             options.options());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, options.count(), options.options(), group);
    const IppPtr answer(cupsDoRequest(http, request, resource.constData()));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING)
        return 0;
    return ippGetInteger(ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER), 0);
}

// The keywords of a "...-state-reasons" attribute that say something, joined; "none" and
// the one that only repeats the state are left out.
QString stateReasons(ipp_t* answer, const char* attribute, QLatin1String repeatsState)
{
    QStringList reasons;
    ipp_attribute_t* attr = ippFindAttribute(answer, attribute, IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(attr); ++i) {
        const QString reason = QString::fromUtf8(ippGetString(attr, i, nullptr));
        if (reason != QLatin1String("none") && reason != repeatsState)
            reasons << reason;
    }
    return reasons.join(QStringLiteral(", "));
}

// The spooler's own words for a job it stopped: its message about the job, else what the
// printer said then (a failing backend's error), else the job's state reasons.
QString stopReason(ipp_t* job, ipp_jstate_t state)
{
    for (const char* attribute : {"job-state-message", "job-printer-state-message"}) {
        const char* text = ippGetString(ippFindAttribute(job, attribute, IPP_TAG_ZERO), 0, nullptr);
        if (text && *text)
            return QString::fromUtf8(text);
    }
    const QString reasons =
        stateReasons(job, "job-state-reasons", QLatin1String("processing-to-stop-point"));
    if (!reasons.isEmpty())
        return reasons;
    return state == IPP_JSTATE_CANCELED
               ? QCoreApplication::translate("cups", "the job was canceled")
               : QCoreApplication::translate("cups", "the job was aborted");
}

// The reason a stopped printer gives: its message (what "cupsdisable -r" said, a failing
// backend's error), else its state reasons; without its own full stop.
QString pauseReason(const QString& message, const QString& reasons)
{
    QString reason = message.isEmpty() ? reasons : message;
    if (reason.isEmpty())
        reason = QCoreApplication::translate("cups", "no reason given");
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// A stopped printer keeps the job in its queue until someone resumes it, and the user may
// have paused it on purpose (to load check stock): the job is handed over as every program
// would, and the user is told what holds it, as the job's check found the printer.
std::optional<HeldJob> heldBy(const cups_dest_t& dest, const PrinterState& state)
{
    if (!state.stopped)
        return std::nullopt;
    return HeldJob{QString::fromUtf8(dest.name), pauseReason(state.message, state.reasons)};
}

// A job the spooler has already aborted or canceled by the time it accepts the document
// throws with the spooler's reason; what becomes of it later is the spooler's business.
void throwIfStopped(ipp_t* answer, const QString& name, int jobId)
{
    const auto state =
        ipp_jstate_t(ippGetInteger(ippFindAttribute(answer, "job-state", IPP_TAG_ENUM), 0));
    if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED)
        throw PrinterError(
            QCoreApplication::translate("cups", "The printer \"%1\" stopped job %2: %3")
                .arg(name, QString::number(jobId), stopReason(answer, state))
                .toStdString());
}

}  // namespace

HandedOver submit(SpoolerSession& spooler, const cups_dest_t& dest, const QString& name,
                  const PrinterState& state, const QByteArray& pdf, const QString& title)
{
    http_t* http = spooler.http();
    // The destination's own defaults (and the user's lpoptions) go with the job, as lp does.
    const char* queue = dest.name;
    const QByteArray resource = "/printers/" + QByteArray(queue);
    const int jobId = spooler.expired() ? 0 : createJob(http, dest, resource, title.toUtf8());
    if (jobId == 0) {
        spooler.throwIfLoginFailed();
        throw spoolerError(name, refusal(spooler));
    }
    killPoint("after-create-job");

    // The answer itself decides, not libcups's last status: a request that got no answer
    // at all leaves the status of the one before it (cupsFinishDocument would say "ok").
    IppPtr answer;
    const auto answered = [&] {
        answer.reset(cupsGetResponse(http, resource.constData()));
        return answer && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_CONFLICTING;
    };
    const bool accepted =
        !spooler.expired() &&
        cupsStartDocument(http, queue, jobId, "", CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
        answered();
    if (!accepted) {
        const QString reason = refusal(spooler);
        if (!spooler.expired())
            cupsCancelJob2(http, queue, jobId, 0);  // best effort: leave no half job behind
        spooler.throwIfLoginFailed();
        throw spoolerError(name, reason);
    }
    throwIfStopped(answer.get(), name, jobId);
    return {jobId, heldBy(dest, state)};
}

QString heldJobNotice(const HeldJob& held, const QString& document)
{
    return QCoreApplication::translate(
               "cups", "The %1 waits in the queue of \"%2\", which is paused: %3. It prints "
                       "when the printer is resumed (\"cupsenable %2\").")
        .arg(document, held.queue, held.reason);
}

}  // namespace cups
