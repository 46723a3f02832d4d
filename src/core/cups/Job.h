#pragma once
// Handing a finished document to the spooler as one job.

#include "cups/Spooler.h"

namespace platform {

// Hands the PDF to the scheduler that named the destination and returns the job's id once
// the spooler has accepted the whole document; nothing waits on the job afterwards. A
// paused printer gets no job. Every step's answer counts: a refused or broken job, or one
// already stopped when the spooler accepts the document, raises with the spooler's reason.
// `title` names the job in the queue; empty: no name.
int submit(const SpoolerSession& spooler, const cups_dest_t& dest, const QString& name,
           const QByteArray& pdf, const QString& title = {});

}  // namespace platform
