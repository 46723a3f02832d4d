// Brivelo: fills in a bank check and a matching envelope and prints them on the default
// printer. The three windows are created once, here, and live until the program ends;
// the program ends when the wizard closes.
#include "platform/Application.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::setUpApplication();

    const ProgramWindows windows;
    BriveloForm->show();
    return app.exec();
}
