// Start-up decomposition: the fair floor (startup_floor_fair.cpp) with Brivelo's one-copy
// guard in front of its window, as src/brivelo.cpp has it (QLockFile + QLocalServer, so
// QtNetwork is loaded). Against the fair floor it gives what the guard costs at start-up.
#include "FloorWindow.h"

#include "desktop/SingleInstance.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    desktop::SingleInstance instance(QDir::home().filePath(QStringLiteral("guard-floor.ini")));
    if (instance.handedOverToRunningCopy())
        return 1;
    QWidget window;
    bench::setUpFloorWindow(window);
    instance.raiseOnRequest(&window);
    window.show();
    return app.exec();
}
