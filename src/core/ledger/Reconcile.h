#pragma once
// Settling the register with the spooler: what became of the jobs the register wrote
// ahead of, and of those it handed over.

#include "ledger/Register.h"

namespace ledger {

// Each row left "sending" (its run was killed, or the spooler's answer was lost) is
// looked for among its destination's jobs, finished ones included, by its title: found,
// it takes the job's id and state; a job that was created but never given its document
// is cancelled and, like a job not found, the row is "not printed". Throws
// cups::PrinterError when the spooler cannot be asked; the rows then stay "sending".
void settleSending(Register& book);

// Each row that is not final takes its job's state from the spooler; a job the spooler
// no longer knows (its history was lost) is "unknown to the spooler", never printed.
// Throws cups::PrinterError when the spooler cannot be asked.
void refreshStates(Register& book);

}  // namespace ledger
