#pragma once
// The two layouts as values: for every printed text of the check and of the envelope,
// what it is, where it stands in designer pixels, and its font and colour. The windows
// make one from their designers' items; the command line starts from the defaults below,
// which are the designers' own design-time values, and moves them as the profile says.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <span>

namespace printing {

enum class DocumentKind { Check, Envelope };

// The wizard's section options; an item of no section is printed with its document.
enum class Section { None, PayOrderOf, PayAmount, Memo, PayerName, PayerAddress };

// One printed text: everything the program knows of it, in one row. The profile's keys,
// the data file's keys, the table's columns, the designers' items, the wizard's edit
// boxes and section options and the help's key list are all read from the rows; a new
// text is a new row here and its label in the designer's window definition.
struct ItemDefinition {
    const char* dataKey;  // its key in a data file and its column in a table ("Payee")
    // What it is, as a screen reader and the calibration sheet say: English, marked for
    // translation in the context "printing::Layout" (itemName()).
    const char* itemName;
    const char* labelName;  // the object name of its designer's label
    const char* editName;  // the object name of the wizard's edit box that fills it
    Section section;
    const char* sectionOption;  // the object name of the wizard's option, or none
    const char* profileKey;  // its keys in the designer's profile section: "<key>_Top", "_Left"
    int profileOrder;  // where its keys stand among its document's in the profile file
    bool givesDocument;  // a text of it alone makes a table's row print the document
    int addressLine;  // 1 to 3 for a line of an address block, else 0
    QPoint position;  // design-time place, designer pixels
    QSize size;  // design-time box
    const char* family;
    int points;
};

// The items of the document, in the order they are printed.
std::span<const ItemDefinition> itemDefinitions(DocumentKind kind);

// The item's name for people, in the program's language.
QString itemName(const ItemDefinition& item);

// The designer's panel the items stand on at the printer's scale, designer pixels: the
// document as the layout was made for it.
QSize designPanel(DocumentKind kind);

// One item of a layout: where it stands and how it is written.
struct LayoutItem {
    QPoint position;
    QFont font;
    QColor color;

    friend bool operator==(const LayoutItem&, const LayoutItem&) = default;
};

struct Layout {
    DocumentKind kind = DocumentKind::Check;
    QList<LayoutItem> items;  // in print order, one per item definition

    friend bool operator==(const Layout&, const Layout&) = default;
};

// The layout as the designers define it before anything is moved: bold navy texts at
// their design-time places.
Layout defaultLayout(DocumentKind kind);

}  // namespace printing
