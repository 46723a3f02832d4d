#pragma once
// The jobs the command line runs without a window (brivelo --print, --calibration-sheet).
// They build the three windows hidden, load the layout from the profile (never writing
// it) and print through the same jobs as Finish. Each returns the program's exit status:
// 0 when every document was handed over, 1 for a printer error (its text on standard
// error, in the words of the error box), 2 for a data file that cannot be read.

#include "printing/PrintData.h"

#include <QString>
#include <optional>

namespace commandline {

// The data file at `path` ("-": standard input); nothing, with the reason on standard
// error, when it cannot be used. Needs no application object: a file that cannot be
// used stops the program before anything of Qt's starts.
std::optional<printing::PrintData> readDataFile(const QString& path);

// Prints the documents of the data file.
int printData(const printing::PrintData& data);

// Prints the calibration sheet of the check or the envelope layout.
int printCalibrationSheet(bool envelope, bool horizontally);

}  // namespace commandline
