#pragma once
// One check or one envelope as a value: its texts, the sections chosen and the
// orientation. With a layout and the printer correction it makes the page that is
// printed; the wizard fills it from its controls, the command line from a data file.

#include "printing/CalibrationSheet.h"
#include "printing/Layout.h"
#include "printing/Page.h"
#include "printing/PrintData.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace printing {

struct Document {
    DocumentKind kind = DocumentKind::Check;
    QStringList texts;  // one per item of the layout, in print order
    QList<Section> sections;  // the sections chosen; items of no section always print
    OrientationChoice orientation{true, false};

    friend bool operator==(const Document&, const Document&) = default;
};

// The document a data file's section gives: every section chosen, a text not given
// empty, except the date, which is today's.
Document documentOf(DocumentKind kind, const DocumentData& data);

// Today's date in the system's short date format (what date +%x shows), as the wizard
// fills it in.
QString todaysDate();

// The page: the document's texts whose section is chosen, each in its layout item's font
// and colour at its place, in print order; the orientation the document sets; the
// correction in force; and the document they belong on: in true size the stock
// (`stockMm`, millimetres; empty: not known), at the printer's scale the designer's panel.
PrintPage pageOf(const Layout& layout, const Document& document, const Correction& correction,
                 QSizeF stockMm = {});

// That document's size in designer pixels (PrintPage::document).
QSizeF documentSize(DocumentKind kind, const Correction& correction, QSizeF stockMm);

// Every item of the layout, printed or not, with its design-time box at its place: what
// the calibration sheet outlines.
QList<SheetItem> sheetItemsOf(const Layout& layout);

}  // namespace printing
