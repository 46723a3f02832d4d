// Whole-run floor: the start-up floor's window (FloorWindow.h) shown; once its first frame
// is on screen, one text printed on the default queue (PrintOneText.h); then the window
// closes and the program ends. The driver takes the peak resident memory of the process.
#include "FirstFrame.h"
#include "FloorWindow.h"
#include "PrintOneText.h"
#include "Spooler.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    bench::setUpFloorWindow(window);
    bool printed = false;
    bench::afterFirstFrame([&] {
        printed = bench::printOneText();
        window.close();
    });
    window.show();
    const int ended = app.exec();
    bench::waitForIdleSpooler();
    if (!printed) {
        std::fprintf(stderr, "run_floor: %s\n", cupsLastErrorString());
        return 1;
    }
    return ended;
}
