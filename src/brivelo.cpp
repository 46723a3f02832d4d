// Brivelo: fills in a bank check and a matching envelope and prints them on the default
// printer. The three windows are created once, here, and live until the program ends;
// the program ends when the wizard closes.
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "platform/Application.h"
#include "resources/Resources.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initBriveloResources();
    platform::setApplicationTitle(QStringLiteral("Brivelo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/brivelo.png")));
    QApplication::setDesktopFileName(QStringLiteral("brivelo"));

    // The wizard first: the designers must exist before it is shown, since showing and
    // activating it reads and writes their layout items.
    auto wizard = std::make_unique<TBriveloForm>();
    BriveloForm = wizard.get();
    auto checkDesigner = std::make_unique<TCheck_Form>();
    Check_Form = checkDesigner.get();
    auto envelopeDesigner = std::make_unique<TEnv_Form>();
    Env_Form = envelopeDesigner.get();

    BriveloForm->show();
    const int result = app.exec();

    Env_Form = nullptr;
    Check_Form = nullptr;
    BriveloForm = nullptr;
    return result;
}
