#pragma once
// What the spooler still knows of the jobs it was given: a queue's jobs, finished ones
// included, so that the register can settle a job it never heard the end of.

#include <QList>
#include <QString>

#include <optional>

namespace cups {

struct KnownJob {
    int id = 0;
    QString title;  // job-name
    int state = 0;  // IPP job-state: 3 pending ... 9 completed
    int documents = 0;  // number-of-documents: 0 for a job created and never sent
    qint64 created = 0;  // time-at-creation, seconds since 1970
};

// The jobs of `queue` (a destination's queue: "LJ" of "LJ/envelope") that the spooler
// keeps, completed ones included, whose id is above `after`. (The spooler's list leaves
// out what it keeps on disk only, such as a finished job's title: each such job is asked
// for on its own.) Throws PrinterError when the spooler cannot be asked.
QList<KnownJob> queueJobs(const QString& queue, int after = 0);

// Whether the spooler still lists a job of any queue made before `time` (seconds since
// 1970): its history reaches back that far. Throws PrinterError when the spooler cannot be
// asked.
bool historyReachesBack(qint64 time);

// The spooler's job `id`; nothing when it no longer knows it. Throws PrinterError when the
// spooler cannot be asked.
std::optional<KnownJob> knownJob(int id);

// Cancels a job the spooler holds with no document in it (its sender was killed between
// creating it and sending the document), so that it never prints an empty page or waits.
void cancelEmptyJob(int id);

// The state's name as the register shows it: pending, held, printing, stopped, canceled,
// aborted, completed.
QString jobStateName(int state);

}  // namespace cups
