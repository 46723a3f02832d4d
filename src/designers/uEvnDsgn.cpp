#include "designers/uEvnDsgn.h"

#include "wizard/uBrivelo.h"

TEnv_Form* Env_Form = nullptr;

TEnv_Form::TEnv_Form(QWidget* parent) : TDesignerForm(parent)
{
    setupUi(this);
    // The window opens with the focus on OK.
    wireLayoutItems(printing::DocumentKind::Envelope, OK_Button);
}

void TEnv_Form::printDocument()
{
    BriveloForm->PrintTheEnvelop(true);
}
