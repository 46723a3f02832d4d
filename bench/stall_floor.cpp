// The floor of the stall row: the fair floor's window shown, then its event loop left idle
// for as long as Brivelo's shortened deadline (StallMs), measured by the same 10 ms timer
// (Ticks.h). What it reports is the timer's own lateness on this machine at this moment.
#include "Common.h"
#include "FloorWindow.h"
#include "Ticks.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    bench::setUpFloorWindow(window);
    window.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();

    bench::Ticks ticks;
    QEventLoop idle;
    QTimer::singleShot(bench::StallMs, Qt::PreciseTimer, &idle, &QEventLoop::quit);
    ticks.start();
    idle.exec();
    ticks.stop();
    return 0;
}
