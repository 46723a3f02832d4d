#pragma once
// The program's command line, read before any window or display exists. Without options
// the program opens the wizard; --print and --calibration-sheet print and end without a
// window; --help and --version answer on standard output. Anything else (an unknown
// option, a missing or wrong argument) gets a short usage on standard error and exit
// status 2. Qt's own options (-style, -platform, -session, ...) are left to Qt.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace commandline {

// What the command line asks for when the program is to run.
struct CommandLine {
    enum class Mode {
        Wizard,
        Print,
        CalibrationSheet,
        Register,
        NextCheck,
        Void,
        Reprint,
        StockFormats
    };
    Mode mode = Mode::Wizard;
    QByteArray profile;  // --profile, as the system spells it; empty: the usual profile
    QByteArray dataFile;  // --print: the data file, "-" for standard input
    bool table = false;  // the data file is a table of payments (.csv, or --csv)
    QByteArray csvSeparator;  // --csv-separator: ",", ";" or "tab"; empty: the header's
    QList<QByteArray> ignoredColumns;  // --ignore-column, each time it is given
    QByteArray printer;  // --printer: every document's destination; empty: the profile's
    QByteArray output;  // --output: the PDF the documents become instead of jobs
    bool envelope = false;  // --calibration-sheet envelope (else check)
    bool horizontally = false;  // --orientation horizontal (else vertical)
    QByteArray registerFile;  // --register FILE; empty: the user's register
    bool again = false;  // --again: print the rows the register holds as handed over
    int firstSlot = 1;  // --first-slot N: the first sheet's first slot
    std::optional<qint64> nextCheck;  // --next-check N
    qint64 check = 0;  // --void N, --reprint N
    QString reason;  // --reason TEXT
    QString positivePay;  // --positive-pay FROM..TO, with --register
    QStringList arguments;  // as typed, for the command that prints the rest
};

// Reads the arguments into `request`. Returns the exit status when the program should
// end here (an answer given, or a command line refused), or nothing when it is to run
// as `request` says.
std::optional<int> answerCommandLine(int argc, char* argv[], CommandLine& request);

// The command that prints the rest of a run that failed midway, for the person to type.
QString restCommand(const CommandLine& request);

}  // namespace commandline
