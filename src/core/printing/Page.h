#pragma once
// A printed page as plain rows: each text, font and colour at its designer position, and
// how designer pixels become printer device units on that page. The jobs build their page
// here from the layout items and then draw it, so what a page holds can be checked
// without a printer.

#include "printing/Printer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace printing {

// How designer pixels become device units.
enum class Scale {
    Printer,  // the fixed factors: X 4, Y 3 or 4, whatever the printer's resolution
    TrueSize,  // a designer pixel is 1/96 inch on paper, both ways
};

// The printer correction of one document: its scale, and how far every text moves on
// paper, in millimetres across and down the page as it reads.
struct Correction {
    Scale scale = Scale::Printer;
    QPointF offsetMm;

    friend bool operator==(const Correction&, const Correction&) = default;
};

// One text as the job draws it, its top-left corner at its designer position.
struct PrintRow {
    QString text;
    QFont font;
    QColor color;
    int left = 0;
    int top = 0;

    friend bool operator==(const PrintRow&, const PrintRow&) = default;
};

struct PrintPage {
    // What the document's orientation options set; none: the printer's stays as it is.
    std::optional<printing::PrinterOrientation> orientation;
    int yFactor = 4;  // of the fixed factors: 3 vertically, else 4
    Correction correction;
    QList<PrintRow> rows;  // in drawing order, only the items whose section is chosen
    // The document the texts belong on, designer pixels from its corner (in true size the
    // stock, at the printer's scale the designer's panel); empty: not known, not checked.
    QSizeF document;
};

// One layout item that is to be printed, at its designer position.
struct PageItem {
    QString text;
    QFont font;
    QColor color;
    int left = 0;
    int top = 0;
};

// A document's orientation option pair as it stands.
struct OrientationChoice {
    bool vertically = false;
    bool horizontally = false;
};

// The page of the given items, in their order: the orientation the options set, its Y
// factor, and the correction in force.
PrintPage pageOf(OrientationChoice orientation, std::span<const PageItem> items,
                 const Correction& correction = {});

// Where a designer point (`left`, `top`) of the page lands, in device units from the
// printable area's corner, on a printer of `dotsPerInch` (across and down the page as it
// reads). At the printer's scale designer points count from the printable area's corner;
// in true size from the paper's, so the printable area's own corner (`printableOrigin`,
// device units from the paper's) is taken off: the same layout lands on the same place of
// the paper on every printer. Computed in floating point: any 32-bit position gives its
// true place, however far off the page that is.
QPointF devicePoint(const PrintPage& page, QPointF designer, QSizeF dotsPerInch,
                    QPointF printableOrigin = {});
// A designer length (across, down) in device units: the same scale, no offset.
QSizeF deviceSize(const PrintPage& page, QSizeF designer, QSizeF dotsPerInch);
// The printable area (`printable`, device units as the page reads, from its own corner) in
// designer pixels: where a text's box prints whole, at the page's scale and correction.
QRectF designerArea(const PrintPage& page, QSizeF printable, QSizeF dotsPerInch,
                    QPointF printableOrigin = {});

// The texts of a page that do not fit: those whose box leaves the printable area (printed
// as far as the printer can, cut off beyond it), and those that fit in it but leave the
// document (printed past the stock's edge).
struct LeavingTexts {
    QStringList printableArea;
    QStringList document;
};

// Sets the orientation (when the page sets one), begins the document, draws the rows and
// ends it: one job on the program's printer. Returns the texts that do not fit, in any
// scale.
LeavingTexts printPage(const PrintPage& page);

// The page of a document in its slot of a sheet: every text moved by the slot's corner,
// millimetres across and down the sheet as it reads, on top of the printer correction.
// The layout is unchanged, and so is what counts as leaving the document.
PrintPage inSlot(PrintPage page, QPointF slotCornerMm);

// One job of a sheet: its documents' pages drawn on one page of the printer, each with its
// own correction, in the orientation of the first (a sheet is fed one way). Nothing for no
// pages. Returns the texts that do not fit, of all of them.
LeavingTexts printSheet(std::span<const PrintPage> pages);

// What is said of each such text of `document` ("Check", "Envelope"), one line a text:
// `Check: "..." leaves the printable area and is printed only in part.`,
// `Check: "..." leaves the check and prints past its edge.`
QStringList cutOffWarnings(const QString& document, const LeavingTexts& texts);

}  // namespace printing
