#pragma once
// The check and envelope as the wizard's options and the designers' items make them now
// (TBriveloForm::PrintTheCheck and PrintTheEnvelop print them).

#include "printing/Document.h"
#include "printing/Page.h"

namespace profile {
struct PrinterCorrection;
}

namespace printing {

// The document as the wizard's options choose it, with the designer items' texts as last
// synchronised (not the entered fields).
Document checkDocument();
Document envelopeDocument();

PrintPage checkPage(const Correction& correction = {});
PrintPage envelopePage(const Correction& correction = {});

// The correction the profile holds now: read at every job, so a value written while the
// program runs counts at the next test page.
profile::PrinterCorrection profileCorrection();

}  // namespace printing
