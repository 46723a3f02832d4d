#pragma once
// The jobs the command line runs, with no window and no widget (brivelo --print,
// --calibration-sheet): the layouts are read from the profile (never written), the
// documents from the data file, and both printed by the engine the wizard prints with.
// Each returns the program's exit status: 0 when every document was handed over, 1 for a
// printer error (its text on standard error, in the words of the error box), 2 for a data
// file that cannot be read.

#include "printing/PrintData.h"

#include <QString>
#include <optional>

namespace commandline {

// The data file at `path` ("-": standard input), read to its end; nothing, with the
// reason on standard error, when it cannot be used. Needs no application object.
std::optional<printing::PrintData> readDataFile(const QString& path);

// Prints the documents of the data file, the check first.
int printData(const printing::PrintData& data);

// Prints the calibration sheet of the check or the envelope layout.
int printCalibrationSheet(bool envelope, bool horizontally);

// Logins are asked on the terminal, within the job's deadline (commandline/TerminalLogin).
void askLoginsOnTerminal();

}  // namespace commandline
