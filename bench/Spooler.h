#pragma once
// Waits, outside any measured span, until the scheduler has no job left to process, so
// the filters of one job never run while the next one is measured. On a slow queue
// (bench::busy) the jobs are left to pile up, as behind a real printer, and canceled at
// the end.
#include <cstring>
#include <cups/cups.h>
#include <unistd.h>

namespace bench {

inline void waitForIdleSpooler()
{
    for (int i = 0; i < 600; ++i) {
        cups_job_t* jobs = nullptr;
        const int active =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active > 0 ? active : 0, jobs);
        if (active <= 0)
            return;
        usleep(20000);
    }
}

// "busy" as the second argument of a print program: the default queue is a slow printer,
// whose jobs are not waited for.
inline bool busy(int argc, char* argv[])
{
    return argc > 2 && std::strcmp(argv[2], "busy") == 0;
}

// Cancels every job of the default queue (a slow queue's pile), outside any measured span.
inline void cancelAllJobs()
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return;
    cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, CUPS_JOBID_ALL, 0);
    cupsFreeDests(1, dest);
}

}  // namespace bench
