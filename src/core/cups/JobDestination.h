#pragma once
// The destination of a job as the process knows it. Looking a destination up (the
// destination with its options, then the paper it prints on) takes several requests, so
// it is done once and kept for the process's later jobs; each job only checks it again,
// in one small request that also gives the printer's state. The check looks the
// destination up afresh when the queue is gone (so its job fails with the usual error),
// when someone has changed the queue since (lpadmin, a new PPD), when what names it on
// this machine has changed (the spooler, LPDEST, PRINTER, an lpoptions file), and when
// the scheduler's own default it was has moved to another queue. The paper of
// a queue that forwards its jobs is asked of the final queue for every job: its changes
// show in no check of ours.

#include "cups/Job.h"
#include "cups/PaperSetup.h"
#include "cups/Spooler.h"

#include <QString>

#include <memory>

namespace cups {

struct KnownDestination;

// What one job goes with.
struct JobDestination {
    std::shared_ptr<KnownDestination> known;
    const cups_dest_t& dest() const;
    QString name() const;  // "Queue" or "Queue/instance", as the user names it
    PrinterState state;
};

// The destination `name` ("queue" or "queue/instance"; empty: CUPS's default) for the
// next job, checked. `checked`: a check made moments ago on the same session (setting the
// orientation before the job begins), used again if it was made for the same destination.
// Throws PrinterError as defaultDestination and namedDestination do.
JobDestination destinationForJob(SpoolerSession& spooler, const QString& name,
                                 const JobDestination* checked = nullptr);

// What the job's page is laid out for: as asked the first time, except for a queue that
// forwards its jobs (asked every time).
PaperSetup paperFor(const JobDestination& destination, SpoolerSession& spooler);

}  // namespace cups
