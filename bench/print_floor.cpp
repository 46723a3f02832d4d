// Print hand-off floor: one text printed on the default queue by a plain libcups program
// (PrintOneText.h). Each sample is one job. With "busy" after the number of jobs, the
// queue is a slow printer and its jobs are left to pile up (Spooler.h).
#include "Common.h"
#include "PrintOneText.h"
#include "Spooler.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 4;
    const bool busy = bench::busy(argc, argv);
    for (int i = 0; i < jobs; ++i) {
        if (!busy)
            bench::waitForIdleSpooler();
        const auto start = bench::nowNs();
        if (!bench::printOneText()) {
            std::fprintf(stderr, "print_floor: %s\n", cupsLastErrorString());
            return 1;
        }
        const auto end = bench::nowNs();
        bench::sample(i == 0 ? "first" : "job", end - start);
    }
    busy ? bench::cancelAllJobs() : bench::waitForIdleSpooler();
    return 0;
}
