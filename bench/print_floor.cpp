// Print hand-off floor: one text printed on the default queue by the same path as Brivelo
// (PrintOneText.h). Each sample is one job.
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
    for (int i = 0; i < jobs; ++i) {
        bench::waitForIdleSpooler();
        const auto start = bench::nowNs();
        if (!bench::printOneText()) {
            std::fprintf(stderr, "print_floor: %s\n", cupsLastErrorString());
            return 1;
        }
        const auto end = bench::nowNs();
        bench::sample(i == 0 ? "first" : "job", end - start);
    }
    bench::waitForIdleSpooler();
    return 0;
}
