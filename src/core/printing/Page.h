#pragma once
// A printed page as plain rows: each text, font and colour at its designer position scaled
// by the fixed factors into printer device units. The jobs build their page here from the
// layout items and then draw it, so what a page holds can be checked without a printer.

#include "printing/Printer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>
#include <span>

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

// The page of the given items, in their order: the orientation the options set and each
// item at (Left x 4, Top x 3 or 4) device units.
PrintPage pageOf(OrientationChoice orientation, std::span<const PageItem> items);

// Sets the orientation (when the page sets one), begins the document, draws the rows and
// ends it: one job on the program's printer.
void printPage(const PrintPage& page);

}  // namespace printing
