// Start-up floor of the table: the least a program of this kind shows and links. One
// window of the wizard's size with one text label in the wizard's font (FloorWindow.h),
// linked with libcups as any program that hands its pages to the spooler must be
// (nothing of it is called at start-up). StartupProbe.cpp stops the clock.
#include "FloorWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    bench::setUpFloorWindow(window);
    window.show();
    return app.exec();
}
