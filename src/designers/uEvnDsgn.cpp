#include "designers/uEvnDsgn.h"

#include "wizard/uBrivelo.h"

TEnv_Form* Env_Form = nullptr;

TEnv_Form::TEnv_Form(QWidget* parent) : TDesignerForm(parent)
{
    setupUi(this);
    wireLayoutItems(Env_Panel);
}

void TEnv_Form::printDocument()
{
    BriveloForm->PrintTheEnvelop();
}
