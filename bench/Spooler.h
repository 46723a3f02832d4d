#pragma once
// Waits, outside any measured span, until the scheduler has no job left to process, so
// the filters of one job never run while the next one is measured.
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

}  // namespace bench
