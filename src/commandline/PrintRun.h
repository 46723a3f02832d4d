#pragma once
// The jobs the command line runs, with no window and no widget (brivelo --print,
// --calibration-sheet): the layouts are read from the profile (never written), the
// documents from the data file or table, and both printed by the engine the wizard prints
// with. Each returns the program's exit status: 0 when every document was handed over, 1
// for a printer error (its text on standard error, in the words of the error box), 2 for a
// data file or table that cannot be read.

#include "printing/PaymentTable.h"

#include <QList>
#include <QString>
#include <optional>

namespace commandline {

// What the command line says about where the documents go.
struct Destination {
    QString printer;  // --printer: every document there; empty: the profile's [Printers]
    QString output;  // --output: the pages of one PDF instead of jobs
};

// Where the payments come from, for the register: the data file's path ("-": standard
// input), whether it is a table, whether to print a table's rows that the register holds
// as handed over (--again), and the command that runs this again, for the message of a
// failed run. A table read from a file resumes: running it again prints only the rest.
struct Source {
    QString path;
    bool table = false;
    QString label;  // the register's name for a source that is no file ("reprint of check 7")
    bool again = false;
    QString command;
    int firstSlot = 1;  // --first-slot: where the run's first sheet begins
};

// The documents of the data file at `path` ("-": standard input), read to its end and
// checked whole: an INI data file (one payment, row 1) or, with `table`, a table of
// payments read with those options, its amounts in the profile's language. Nothing, with
// the reason on standard error, when it cannot be used. Needs no application object.
std::optional<printing::PaymentTable> readPayments(const QString& path, bool table,
                                                   printing::TableOptions options = {});

// Whether the profile's sections Brivelo reads hold only keys it knows and a language it
// speaks (profile/ProfileCheck), and name stock formats that are there with the slots
// asked for (stock/ProfileStock); the first fault on standard error when not.
bool profileSectionsChecked();

// Lists the stock formats on standard output, one a line, tab-separated: name, title,
// check|envelope, paper (W x H mm), slots, horizontal|vertical; then each format file
// that is wrong on standard error. Status 0, or 2 when a file is wrong.
int listStockFormats();

// Prints the checks of the payments in row order, then their envelopes, a check's amount in
// words spelt out as it is drawn. Each sheet of the document's stock format is one job (or
// page of the output) holding consecutive documents in slot order, the first sheet from
// `source.firstSlot`; without a format each document is its own. Writes a line per document
// on standard output: row, check|envelope, destination, job id (or page), payee or
// receiver, amount, and where [Stock] names the format, "slot N"; tabs between them. Each job is
// written ahead in the register (ledger/Register.h); a file's table's rows that the register holds
// as handed over are left out (unless `source.again`).
int printPayments(const printing::PaymentTable& payments, const Destination& destination,
                  const Source& source = {});

// A field of a line on standard output: a tab, line break or NUL inside would break the
// line, so each is written as its escape (\t, \n, \r, \0) and a backslash as \\.
QString lineField(const QString& text);

// Prints the calibration sheet of the check or the envelope layout.
int printCalibrationSheet(bool envelope, bool horizontally, const Destination& destination);

// Logins are asked on the terminal, within the job's deadline (commandline/TerminalLogin).
void askLoginsOnTerminal();

}  // namespace commandline
