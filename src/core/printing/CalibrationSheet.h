#pragma once
// The calibration sheet: one page that shows where a layout's texts print, to be laid
// over the stock against the light. For every item, at the place its text would print, a
// thin outline of the item's box and a small cross at its top-left corner, labelled; rulers
// along the top and left edges of the printable area (a mark every millimetre, figures
// every 10 mm) and in inches along the bottom and right; and one line that says the
// printer, its resolution, the scale and the correction in force; notes name the items
// whose box leaves the printable area or the document. In true size the rulers count from the
// paper's edge and the document's corner is marked where the correction places it.

#include "printing/Page.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <span>

namespace printing {

// An item of the layout: what it is, and its box in designer pixels.
struct SheetItem {
    QString label;
    QRect box;
};

// Prints the sheet on the program's printer, placed as `page` places its rows (its
// orientation, factors and correction; its rows are not printed). On stock of several
// documents a sheet (`slotCornersMm`, millimetres from the paper's corner as the document
// reads, in slot order; none: one document at the corner) the items are drawn in every
// slot, each slot's document corner marked.
void printCalibrationSheet(const PrintPage& page, std::span<const SheetItem> items,
                           std::span<const QPointF> slotCornersMm = {});

// The notes the sheet prints when item boxes leave the printable area, or lie in it but
// leave the document (the stock in true size, the designer's panel at the printer's scale).
QString cutOffNote(const QStringList& labels);
QString beyondDocumentNote(const QStringList& labels);

// The line that says what is in force, as the sheet prints it.
QString calibrationSummary(const QString& printer, QSizeF dotsPerInch, const PrintPage& page);

}  // namespace printing
