#include "wizard/ProgramWindows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "platform/Accessibility.h"
#include "platform/Theme.h"
#include "wizard/uBrivelo.h"

ProgramWindows::ProgramWindows()
{
    platform::announceWindowsAsWindows();
    wizard_ = std::make_unique<TBriveloForm>();
    BriveloForm = wizard_.get();
    checkDesigner_ = std::make_unique<TCheck_Form>();
    Check_Form = checkDesigner_.get();
    envelopeDesigner_ = std::make_unique<TEnv_Form>();
    Env_Form = envelopeDesigner_.get();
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
    wizard_.reset();
    BriveloForm = nullptr;
}
