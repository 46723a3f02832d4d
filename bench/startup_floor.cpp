// Start-up floor: a bare Qt Widgets program that shows one empty window of the wizard's
// size. Built with the same flags as the program; StartupProbe.cpp stops the clock.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(491, 328);  // the wizard's size (the driver checks that they match)
    window.show();
    return app.exec();
}
