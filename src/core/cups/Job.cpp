#include "cups/Job.h"

#include "cups/JobOptions.h"

#include <QStringList>
#include <QThread>

#include <algorithm>

namespace platform {
namespace {

// How long a job is watched after the hand-over, at most, and how often it is asked after.
constexpr int JobWatchMs = 3000;
// A job usually ends within a fraction of a second: ask soon, then less and less often.
constexpr int FirstJobPollMs = 10;
constexpr int JobPollMs = 100;

PrinterError spoolerError(const QString& printer, const QString& reason)
{
    return PrinterError(QStringLiteral("The printer \"%1\" did not accept the job: %2")
                            .arg(printer, reason)
                            .toStdString());
}

// Why a request of the hand-over failed: the spooler's own failure, else its IPP status.
QString refusal(const SpoolerSession& spooler)
{
    if (const auto why = spooler.failure())
        return *why;
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)  // failed, yet libcups kept no status
        return QStringLiteral("the print spooler at %1 gave no answer").arg(spooler.serverName());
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
int createJob(http_t* http, const cups_dest_t& dest, const QByteArray& resource)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    const JobOptions options(dest);
    if (!uri)
        return cupsCreateJob(http, dest.name, "", options.count(), options.options());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "");
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, options.count(), options.options(), group);
    const IppPtr answer(cupsDoRequest(http, request, resource.constData()));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING)
        return 0;
    return ippGetInteger(ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER), 0);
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
    QStringList reasons;
    ipp_attribute_t* attr = ippFindAttribute(job, "job-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(attr); ++i) {
        const QString reason = QString::fromUtf8(ippGetString(attr, i, nullptr));
        if (reason != QLatin1String("none") && reason != QLatin1String("processing-to-stop-point"))
            reasons << reason;
    }
    if (!reasons.isEmpty())
        return reasons.join(QStringLiteral(", "));
    return state == IPP_JSTATE_CANCELED ? QStringLiteral("the job was canceled")
                                        : QStringLiteral("the job was aborted");
}

// Watches a job just handed over, for a few seconds at most and never past the deadline:
// a job the spooler aborts or cancels in that time raises with the spooler's reason. A job

}  // namespace

// Hands the finished PDF to the scheduler that named the destination and returns the job's
// id. Every step's answer counts: a refused or broken job raises with the spooler's reason.
int submit(const SpoolerSession& spooler, const cups_dest_t& dest, const QString& name,
           const QByteArray& pdf)
{
    http_t* http = spooler.http();
    // The destination's own defaults (and the user's lpoptions) go with the job, as lp does.
    const char* queue = dest.name;
    const QByteArray resource = "/printers/" + QByteArray(queue);
    const int jobId = spooler.expired() ? 0 : createJob(http, dest, resource);
    if (jobId == 0)
        throw spoolerError(name, refusal(spooler));

    // The answer itself decides, not libcups's last status: a request that got no answer
    // at all leaves the status of the one before it (cupsFinishDocument would say "ok").
    const auto answered = [&] {
        const IppPtr answer(cupsGetResponse(http, resource.constData()));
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
        throw spoolerError(name, reason);
    }
    return jobId;
}

// still pending or printing when the time is up is the spooler's, as is one it cannot be
// asked about any more.
void watchJob(const SpoolerSession& spooler, const QString& name, int jobId)
{
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                         "job-printer-state-message"};
    const QDeadlineTimer watch(std::min(JobWatchMs, spooler.remainingMs()));
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    int pollMs = FirstJobPollMs;
    while (!spooler.expired()) {
        const IppPtr job(cupsDoRequest(
            spooler.http(), attributesRequest(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, wanted),
            "/"));
        if (!job || ippGetStatusCode(job.get()) > IPP_STATUS_OK_CONFLICTING)
            return;
        const auto state =
            ipp_jstate_t(ippGetInteger(ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM), 0));
        if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED)
            throw PrinterError(QStringLiteral("The printer \"%1\" stopped job %2: %3")
                                   .arg(name)
                                   .arg(jobId)
                                   .arg(stopReason(job.get(), state))
                                   .toStdString());
        if (state == IPP_JSTATE_COMPLETED || watch.hasExpired())
            return;
        QThread::msleep(std::min<qint64>(pollMs, watch.remainingTime()));
        pollMs = std::min(2 * pollMs, JobPollMs);
    }
}

}  // namespace platform
