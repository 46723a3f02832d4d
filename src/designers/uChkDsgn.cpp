#include "designers/uChkDsgn.h"

#include "wizard/uBrivelo.h"

TCheck_Form* Check_Form = nullptr;

TCheck_Form::TCheck_Form(QWidget* parent) : TDesignerForm(parent)
{
    setupUi(this);
    // In the order the check job draws them; the window opens with the focus on OK.
    wireLayoutItems(
        printing::DocumentKind::Check,
        {PayOrderOfLabel, CheckDateLabel, PayAmount_A_Label, PayAmount_D_Label, Memo_Label},
        OK_Button);
}

void TCheck_Form::printDocument()
{
    BriveloForm->PrintTheCheck(true);
}
