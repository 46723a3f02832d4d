#include "wizard/ProgramWindows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Accessibility.h"
#include "desktop/Dialogs.h"
#include "desktop/Image.h"
#include "desktop/Theme.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <utility>

namespace {

// The wizard's window font (uBrivelo.ui), which all its controls inherit.
QFont wizardFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

}  // namespace

ProgramWindows::ProgramWindows()
{
    platform::announceWindowsAsWindows();
    // The wizard's pages are built apart from the window and put in it afterwards. Built
    // in the application's font, every edit box on them would load that font, which no
    // window shows, and lay itself out twice; so they are built in the wizard's own.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(wizardFont());
    wizard_ = std::make_unique<TBriveloForm>();
    QApplication::setFont(applicationFont);
    BriveloForm = wizard_.get();
    // A dialog no other window owns belongs to the wizard.
    platform::setMainWindow(BriveloForm);
    checkDesigner_ = std::make_unique<TCheck_Form>();
    Check_Form = checkDesigner_.get();
    envelopeDesigner_ = std::make_unique<TEnv_Form>();
    Env_Form = envelopeDesigner_.get();
    // Each window's icon, decoded in its own format (guessing it would load and ask every
    // image-format plugin installed); the wizard's is the program's.
    const std::pair<QWidget*, QString> icons[] = {
        {BriveloForm, QStringLiteral(":/icons/brivelo.png")},
        {Check_Form, QStringLiteral(":/icons/designer.png")},
        {Env_Form, QStringLiteral(":/icons/designer.png")},
    };
    for (const auto& [window, icon] : icons)
        window->setWindowIcon(QIcon(platform::resourcePicture(icon)));
    // Designed as navy on a light face, whatever the desktop's colour scheme.
    for (QWidget* window : std::initializer_list<QWidget*>{BriveloForm, Check_Form, Env_Form})
        platform::pinLightPalette(window);
}

ProgramWindows::~ProgramWindows()
{
    envelopeDesigner_.reset();
    Env_Form = nullptr;
    checkDesigner_.reset();
    Check_Form = nullptr;
    platform::setMainWindow(nullptr);
    wizard_.reset();
    BriveloForm = nullptr;
}
