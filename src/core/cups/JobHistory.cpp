#include "cups/JobHistory.h"

#include "cups/ErrorText.h"
#include "cups/Spooler.h"

#include <QCoreApplication>

#include <algorithm>

namespace cups {
namespace {

// The register asks within the same bound as a job's talk with the spooler.
constexpr std::chrono::milliseconds AskTimeout{30000};

constexpr const char* Wanted[] = {"job-id", "job-name", "job-state", "number-of-documents",
                                  "time-at-creation"};

// The jobs of an answer, one per group of job attributes.
QList<KnownJob> jobsOf(ipp_t* answer)
{
    QList<KnownJob> jobs;
    KnownJob job;
    const auto flush = [&] {
        if (job.id > 0)
            jobs.append(job);
        job = {};
    };
    for (ipp_attribute_t* attr = ippFirstAttribute(answer); attr; attr = ippNextAttribute(answer)) {
        const char* name = ippGetName(attr);
        if (!name || ippGetGroupTag(attr) != IPP_TAG_JOB) {
            flush();
            continue;
        }
        const QByteArray key(name);
        if (key == "job-id")
            job.id = ippGetInteger(attr, 0);
        else if (key == "job-name")
            job.title = QString::fromUtf8(ippGetString(attr, 0, nullptr));
        else if (key == "job-state")
            job.state = ippGetInteger(attr, 0);
        else if (key == "number-of-documents")
            job.documents = ippGetInteger(attr, 0);
        else if (key == "time-at-creation")
            job.created = ippGetInteger(attr, 0);
    }
    flush();
    return jobs;
}

IppPtr ask(SpoolerSession& spooler, ipp_t* request, bool notFoundIsAnswer)
{
    IppPtr answer(cupsDoRequest(spooler.http(), request, "/"));
    if (!answer)
        spooler.throwFailure();
    const ipp_status_t status = answer ? ippGetStatusCode(answer.get()) : cupsLastError();
    if (notFoundIsAnswer && status == IPP_STATUS_ERROR_NOT_FOUND)
        return answer;
    if (!answer || status > IPP_STATUS_OK_CONFLICTING)
        throw PrinterError(
            QCoreApplication::translate("cups", "The print spooler at %1 did not list its jobs: %2")
                .arg(spooler.serverName(), lastCupsError())
                .toStdString());
    return answer;
}

std::optional<KnownJob> askJob(SpoolerSession& spooler, int id)
{
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    const IppPtr answer =
        ask(spooler, attributesRequest(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, Wanted), true);
    if (ippGetStatusCode(answer.get()) == IPP_STATUS_ERROR_NOT_FOUND)
        return std::nullopt;
    const QList<KnownJob> jobs = jobsOf(answer.get());
    if (jobs.isEmpty())
        return std::nullopt;
    return jobs.front();
}

}  // namespace

QList<KnownJob> queueJobs(const QString& queue, int after)
{
    SpoolerSession spooler(AskTimeout);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.toUtf8().constData());
    ipp_t* request = attributesRequest(IPP_OP_GET_JOBS, "printer-uri", uri, Wanted);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const IppPtr answer = ask(spooler, request, true);
    if (ippGetStatusCode(answer.get()) == IPP_STATUS_ERROR_NOT_FOUND)
        return {};  // the queue is gone, and its jobs with it
    QList<KnownJob> jobs;
    for (const KnownJob& listed : jobsOf(answer.get())) {
        if (listed.id <= after)
            continue;
        if (!listed.title.isEmpty())
            jobs.append(listed);
        else if (const std::optional<KnownJob> job = askJob(spooler, listed.id))
            jobs.append(*job);
    }
    return jobs;
}

bool historyReachesBack(qint64 time)
{
    SpoolerSession spooler(AskTimeout);
    constexpr const char* Ids[] = {"job-id"};
    ipp_t* request = attributesRequest(IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/", Ids);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const QList<KnownJob> jobs = jobsOf(ask(spooler, request, true).get());
    if (jobs.isEmpty())
        return false;
    // The list leaves a finished job's times out: the oldest is asked for on its own.
    const auto oldest = std::min_element(
        jobs.begin(), jobs.end(), [](const KnownJob& a, const KnownJob& b) { return a.id < b.id; });
    const std::optional<KnownJob> job = askJob(spooler, oldest->id);
    return job && job->created > 0 && job->created < time;
}

std::optional<KnownJob> knownJob(int id)
{
    SpoolerSession spooler(AskTimeout);
    return askJob(spooler, id);
}

void cancelEmptyJob(int id)
{
    SpoolerSession spooler(AskTimeout);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ask(spooler, request, true);
}

QString jobStateName(int state)
{
    switch (state) {
    case IPP_JSTATE_PENDING:
        return QStringLiteral("pending");
    case IPP_JSTATE_HELD:
        return QStringLiteral("held");
    case IPP_JSTATE_PROCESSING:
        return QStringLiteral("printing");
    case IPP_JSTATE_STOPPED:
        return QStringLiteral("stopped");
    case IPP_JSTATE_CANCELED:
        return QStringLiteral("canceled");
    case IPP_JSTATE_ABORTED:
        return QStringLiteral("aborted");
    case IPP_JSTATE_COMPLETED:
        return QStringLiteral("completed");
    default:
        return QStringLiteral("unknown");
    }
}

}  // namespace cups
