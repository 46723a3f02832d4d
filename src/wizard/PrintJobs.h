#pragma once
// The check and envelope pages as the wizard's options and the designers' items make them
// now (TBriveloForm::PrintTheCheck and PrintTheEnvelop print them), and the items of each
// layout as the calibration sheet shows them.

#include "printing/CalibrationSheet.h"
#include "printing/Page.h"

#include <QList>

namespace profile {
struct PrinterCorrection;
}

namespace printing {

PrintPage checkPage(const Correction& correction = {});
PrintPage envelopePage(const Correction& correction = {});

// Every item of the layout, printed or not, with its box in designer pixels.
QList<SheetItem> checkSheetItems();
QList<SheetItem> envelopeSheetItems();

// The correction the profile holds now: read at every job, so a value written while the
// program runs counts at the next test page.
profile::PrinterCorrection profileCorrection();

}  // namespace printing
