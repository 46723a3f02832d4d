#pragma once
// An error's words as the program shows them: libcups's last error, and the text of an
// error in the one error report (a box) or on standard error (a line).

#include <QString>
#include <exception>

namespace cups {

// libcups's text for the last request of this thread that failed.
QString lastCupsError();

// An error's text as the program shows it, in a box or on standard error: ending in a
// full stop.
QString errorReportText(const std::exception& error);

// The text with its first letter a capital, for a reason that begins a sentence.
QString capitalized(QString text);

}  // namespace cups
