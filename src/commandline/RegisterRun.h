#pragma once
// The register from the command line: brivelo --register (the list, or positive pay),
// --next-check, --void and --reprint. Each returns the program's exit status: 0 done,
// 1 a register or spooler error (its text on standard error), 2 a check the register
// does not have.

#include "commandline/PrintRun.h"

#include <QString>

namespace commandline {

// Every row, oldest first, each state that is not final asked afresh of the spooler: the
// fields of a document's line, then its check number, state and time; as CSV with a
// header row when `csv`.
int listRegister(bool csv);

// The checks issued and voided from `from` to `to` (YYYY-MM-DD, both included), as the
// CSV a bank takes for positive pay: CheckNumber, IssueDate, Amount, Payee, Void.
int writePositivePay(const QString& from, const QString& to);

int setNextCheck(qint64 number);
int voidCheck(qint64 number, const QString& reason);

// Prints check `number`'s payment again on the next number, then voids `number` with the
// reason "reprinted as M".
int reprintCheck(qint64 number, const Destination& destination);

}  // namespace commandline
