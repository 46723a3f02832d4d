#pragma once
// The stock each document of the profile prints on: the format [Stock] names, resolved,
// with the profile's size keys over the format's document size, and the slot the windows
// print into. Where [Stock] names no format the document is alone on its sheet at the
// paper's corner, on whatever paper the printer has: the page as it always was.

#include "printing/Sheet.h"
#include "profile/Stock.h"

namespace profile {
class IniFile;
}

namespace stock {

struct DocumentStock {
    printing::SheetFormat format;  // one slot at the corner where none is named
    bool named = false;  // [Stock] names the format: its paper and orientation count
    int slot = 1;
};

struct ProfileStock {
    DocumentStock check;
    DocumentStock envelope;
    const DocumentStock& of(printing::DocumentKind kind) const
    {
        return kind == printing::DocumentKind::Check ? check : envelope;
    }
};

// Throws StockFormatError ("PATH:LINE: [Stock] Check_Format=NAME: why") for a format that
// is not there, cannot be read, is wrong or is of the other document, and for a slot the
// format does not have; profile::ProfileError for a slot that is no number.
ProfileStock profileStock(const profile::IniFile& file);

}  // namespace stock
