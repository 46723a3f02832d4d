#include "ledger/Reconcile.h"

#include "cups/JobHistory.h"

#include <QDateTime>
#include <QHash>

#include <cups/ipp.h>

#include <algorithm>

namespace ledger {
namespace {

QString queueOf(const QString& destination)
{
    return destination.section(QLatin1Char('/'), 0, 0);
}

// The state a job the spooler holds gives its row. A job still waiting for the document
// its sender never sent prints nothing: it is cancelled, so that it neither waits nor
// prints an empty page. (Once a job has ended the spooler may no longer count its
// documents: its state tells.)
QString stateOf(const cups::KnownJob& job)
{
    if (job.documents == 0 && job.state < IPP_JSTATE_STOPPED) {
        cups::cancelEmptyJob(job.id);
        return State::NotPrinted;
    }
    return cups::jobStateName(job.state);
}

// The newest job of the row's title made since the row was written (other registers'
// rows may carry the same id and name).
const cups::KnownJob* jobOf(const Entry& row, const QList<cups::KnownJob>& known)
{
    const qint64 written = QDateTime::fromString(row.time, Qt::ISODate).toSecsSinceEpoch();
    const cups::KnownJob* found = nullptr;
    for (const cups::KnownJob& job : known)
        if (!row.title.isEmpty() && job.title == row.title && job.created >= written - 1 &&
            (!found || job.id > found->id))
            found = &job;
    return found;
}

// The spooler numbers its jobs in order: a row's job, if any, came after every job handed
// over before the row was written, but for its own sheet's (the rows before it on the
// sheet, of its title, may already hold it). Only those later jobs need looking at.
const Entry* lastJobBefore(const QList<Entry>& entries, const Entry& row)
{
    const Entry* last = nullptr;
    for (const Entry& entry : entries)
        if (entry.id < row.id && entry.jobId > 0 && entry.title != row.title &&
            (!last || entry.jobId > last->jobId))
            last = &entry;
    return last;
}

// Whether the spooler's jobs, finished ones included, reach back to before the row was
// written, so that a job made for it would be among them. A scheduler that keeps no
// history (PreserveJobHistory No) or has let it go (MaxJobs) forgets finished jobs,
// oldest first: one it still knows from before the row vouches for every later one.
// Without such a job a missing one may well have printed.
bool jobWouldShow(const Entry& row, const Entry* before, const QList<cups::KnownJob>& known)
{
    if (before) {
        const std::optional<cups::KnownJob> job = cups::knownJob(before->jobId);
        if (job && job->title == before->title)
            return true;
    }
    const qint64 written = QDateTime::fromString(row.time, Qt::ISODate).toSecsSinceEpoch();
    // In an earlier second than the row: one of the same second may have come after it.
    return std::any_of(known.begin(), known.end(),
                       [&](const cups::KnownJob& job) { return job.created < written; }) ||
           cups::historyReachesBack(written);
}

}  // namespace

void settleSending(Register& book)
{
    const QList<Entry> open = book.sending();
    if (open.isEmpty())
        return;
    const QList<Entry> entries = book.entries();
    const Entry* before = lastJobBefore(entries, open.front());
    const int after = before ? before->jobId : 0;
    QHash<QString, QList<cups::KnownJob>> jobs;  // by queue, asked once each
    QHash<int, QString> settled;  // a sheet's job settles each of its rows alike, once
    QHash<QString, bool> reachesBack;  // by queue, asked once each, of the first open row
    for (const Entry& row : open) {
        const QString queue = queueOf(row.destination);
        if (!jobs.contains(queue))
            jobs.insert(queue, cups::queueJobs(queue, after));
        const cups::KnownJob* found = jobOf(row, jobs[queue]);
        if (!found) {
            if (!reachesBack.contains(queue))
                reachesBack.insert(queue, jobWouldShow(open.front(), before, jobs[queue]));
            // Not printed only where its job would show; else a resume must not print it.
            book.setState(row.id, reachesBack[queue] ? State::NotPrinted : State::Unknown);
            continue;
        }
        if (!settled.contains(found->id))
            settled.insert(found->id, stateOf(*found));
        book.setState(row.id, settled.value(found->id), found->id);
    }
}

void refreshStates(Register& book)
{
    for (const Entry& row : book.unsettled()) {
        if (row.state == State::Sending || row.jobId <= 0)
            continue;
        const std::optional<cups::KnownJob> job = cups::knownJob(row.jobId);
        // Job ids start again from 1 where the spooler lost its history: the title tells.
        if (!job || job->title != row.title)
            book.setState(row.id, State::Unknown);
        else
            book.setState(row.id, cups::jobStateName(job->state));
    }
}

}  // namespace ledger
