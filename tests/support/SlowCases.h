#pragma once
// Cases that wait real time (a spooler's whole 30 s deadline, the one-copy guard's answer
// time, a loop of killed saves) run as a CTest test of their own, "<test>_slow", labelled
// slow (brivelo_add_test's SLOW in tests/CMakeLists.txt); the test's own entry leaves them
// out, so `ctest -LE slow` is a quick run and a full one still runs everything. A test
// program started by hand runs them all.

#include <QtGlobal>
#include <QtTest>

// Whether this run leaves the slow cases out (the test's own CTest entry sets it).
inline bool slowCasesLeftOut()
{
    return qEnvironmentVariableIsSet("BRIVELO_LEAVE_OUT_SLOW");
}

// First thing in a test function that waits real time; a slow row of a table is instead
// added only when !slowCasesLeftOut().
#define SLOW_CASE()                                                                                \
    do {                                                                                           \
        if (slowCasesLeftOut())                                                                    \
            QSKIP("waits real time: run by the test's _slow entry (label slow)");                  \
    } while (false)
