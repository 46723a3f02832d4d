#include "designers/uEvnDsgn.h"

#include "wizard/uBrivelo.h"

TEnv_Form* Env_Form = nullptr;

TEnv_Form::TEnv_Form(QWidget* parent) : TDesignerForm(parent)
{
    setupUi(this);
    // In the order the envelope job draws them; the window opens with the focus on OK.
    wireLayoutItems(printing::DocumentKind::Envelope,
                    {Sender_Name_Label, Sender_Addr_Label1, Sender_Addr_Label2, Sender_Addr_Label3,
                     Reciver_Name_Label, Reciver_Addr_Label1, Reciver_Addr_Label2,
                     Reciver_Addr_Label3},
                    OK_Button);
}

void TEnv_Form::printDocument()
{
    BriveloForm->PrintTheEnvelop(true);
}
