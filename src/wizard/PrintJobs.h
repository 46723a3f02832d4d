#pragma once
// The check and envelope as the wizard's options and the designers' items make them now
// (TBriveloForm::PrintTheCheck and PrintTheEnvelop print them).

#include "printing/Document.h"
#include "printing/Page.h"

namespace profile {
struct PrinterCorrection;
}

namespace wizard {

// The document as the wizard's options choose it, with the designer items' texts as last
// synchronised (not the entered fields).
printing::Document checkDocument();
printing::Document envelopeDocument();

// The page with the correction and, for true size, the stock's size in millimetres.
printing::PrintPage checkPage(const printing::Correction& correction = {}, QSizeF stockMm = {});
printing::PrintPage envelopePage(const printing::Correction& correction = {}, QSizeF stockMm = {});

}  // namespace wizard
