#pragma once
// The check and envelope pages as the wizard's options and the designers' items make them
// now (TBriveloForm::PrintTheCheck and PrintTheEnvelop print them).

#include "printing/Page.h"

namespace printing {

PrintPage checkPage();
PrintPage envelopePage();

}  // namespace printing
