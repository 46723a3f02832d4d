#pragma once
// The check and envelope pages as plain rows: each selected layout item's text, font and
// colour at its designer position scaled by the fixed factors into printer device units.
// The jobs (TBriveloForm::PrintTheCheck, PrintTheEnvelop) build their page here and then
// draw it, so what a page holds can be checked without a printer.

#include "platform/Printer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

namespace printing {

// One text as the job draws it: its top-left corner at (x, y) device units.
struct PrintRow {
    QString text;
    QFont font;
    QColor color;
    int x = 0;
    int y = 0;

    friend bool operator==(const PrintRow&, const PrintRow&) = default;
};

struct PrintPage {
    // What the document's orientation options set; none: the printer's stays as it is.
    std::optional<platform::PrinterOrientation> orientation;
    QList<PrintRow> rows;  // in drawing order, only the items whose section is chosen
};

// From the wizard's options and the designers' items as they are now.
PrintPage checkPage();
PrintPage envelopePage();

// Sets the orientation (when the page sets one), begins the document, draws the rows and
// ends it: one job on the program's printer.
void printPage(const PrintPage& page);

}  // namespace printing
