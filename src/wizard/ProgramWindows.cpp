#include "wizard/ProgramWindows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "wizard/uBrivelo.h"

ProgramWindows::ProgramWindows()
{
    wizard_ = std::make_unique<TBriveloForm>();
    BriveloForm = wizard_.get();
    checkDesigner_ = std::make_unique<TCheck_Form>();
    Check_Form = checkDesigner_.get();
    envelopeDesigner_ = std::make_unique<TEnv_Form>();
    Env_Form = envelopeDesigner_.get();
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
