#pragma once
// The default destination as libcups names it (LPDEST, PRINTER, lpoptions, the
// scheduler's own), and the error that says there is none with what to do about it.

#include "cups/Spooler.h"

namespace cups {

// Throws PrinterError when there is no such destination or the spooler fails.
DestPtr defaultDestination(SpoolerSession& spooler);

// The destination "queue" or "queue/instance", as the user names it; throws PrinterError
// naming it when the spooler has no such destination.
DestPtr namedDestination(SpoolerSession& spooler, const QString& name);

// "Queue" or "Queue/instance", as the user names it.
QString displayName(const cups_dest_t& dest);

}  // namespace cups
