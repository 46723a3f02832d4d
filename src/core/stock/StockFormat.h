#pragma once
// Stock formats as files: how many documents a sheet of the stock holds and where, one
// small INI file a format. Brivelo's own come built in; a person's own, or a built-in one
// changed, go in $XDG_DATA_HOME/brivelo/stock/ (by default ~/.local/share/brivelo/stock/),
// where a file of a built-in one's name takes its place:
//
//   [Stock Format]
//   Title=Three business checks per Letter sheet
//   Document=check            check or envelope
//   Paper_Width=215.9         millimetres, the sheet as it is fed
//   Paper_Height=279.4
//   Document_Width=215.9      the document as it reads
//   Document_Height=88.9
//   Orientation=horizontal    horizontal (portrait) or vertical (landscape)
//   Slot1=0,0                 each slot's top-left corner, left,top in millimetres
//   Slot2=0,88.9              as the document reads; Slot1, Slot2, ... in order
//   Slot3=0,177.8
//
// The file is read strictly: an unknown key, a missing one, a value that cannot be read or
// a geometry that cannot print (sheetProblem) is refused with the file, the line and the
// key, since a format that is wrong spends stock.

#include "printing/Sheet.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <stdexcept>

namespace stock {

// Thrown with "FILE:LINE: what is wrong" (or "FILE: ..." for the file as a whole).
class StockFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format a file's content describes; `name` is the format's name, `fileName` names
// the file in messages.
printing::SheetFormat readStockFormat(QByteArrayView content, const QString& name,
                                      const QString& fileName);

// The folder of the person's own formats.
QString userStockFolder();

// The format of that name: the person's own file of that name, else the built-in one.
// Throws StockFormatError for a name that is not a format's (letters, digits, "-" and "_"
// only: a name never reaches outside the folders), a format that is not there, and a file
// that cannot be read or is wrong.
printing::SheetFormat findStockFormat(const QString& name);

// Every format there is, by name: the built-in ones and the person's own, a person's file
// in place of a built-in one of its name. A file that is wrong is listed in `problems`.
struct StockFormats {
    QList<printing::SheetFormat> formats;
    QStringList problems;
};
StockFormats allStockFormats();

}  // namespace stock
