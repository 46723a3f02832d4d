#pragma once
// Handing a finished document to the spooler as one job, and watching it briefly.

#include "cups/Spooler.h"

namespace platform {

// Hands the PDF to the scheduler that named the destination and returns the job's id.
// Every step's answer counts: a refused or broken job raises with the spooler's reason.
int submit(const SpoolerSession& spooler, const cups_dest_t& dest, const QString& name,
           const QByteArray& pdf);

// Watches a job just handed over, for a few seconds at most: a job the spooler aborts or
// cancels in that time raises with the spooler's reason.
void watchJob(const SpoolerSession& spooler, const QString& name, int jobId);

}  // namespace platform
