#pragma once
// The command line's own lines: each written whole and flushed, so that a line on standard
// error never mixes with one on standard output, and a run's failure said in one line.

#include "cups/ErrorText.h"

#include <QString>

#include <cstdio>
#include <exception>

namespace commandline {

inline void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// Runs `work`, which returns the run's status; an exception it throws is said on standard
// error, and the status is 1.
template <class Work>
int reporting(Work&& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + cups::errorReportText(error));
    }
    return 1;
}

}  // namespace commandline
