#include "designers/uChkDsgn.h"

#include "wizard/uBrivelo.h"

TCheck_Form* Check_Form = nullptr;

TCheck_Form::TCheck_Form(QWidget* parent) : TDesignerForm(parent)
{
    setupUi(this);
    // The window opens with the focus on OK.
    wireLayoutItems(printing::DocumentKind::Check, OK_Button);
}

void TCheck_Form::printDocument()
{
    BriveloForm->PrintTheCheck(true);
}
