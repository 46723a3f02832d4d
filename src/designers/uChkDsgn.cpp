#include "designers/uChkDsgn.h"

#include "wizard/uBrivelo.h"

TCheck_Form* Check_Form = nullptr;

TCheck_Form::TCheck_Form(QWidget* parent) : TDesignerForm(parent)
{
    setupUi(this);
    wireLayoutItems(Check_Panel);
}

void TCheck_Form::printDocument()
{
    BriveloForm->PrintTheCheck();
}
