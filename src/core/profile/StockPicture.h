#pragma once
// A picture of the stock (a scan or photo of a check or envelope), shown behind the texts
// of a true-size designer so each can be dragged onto its line; never printed. Kept in the
// profile's [Stock] section beside the stock's size:
//
//   [Stock]
//   Check_Picture=/home/ann/check-scan.png
//   Check_Picture_Corners=118 118 1918 943    the stock's top-left and bottom-right
//   Envelop_Picture=...                       corners in the picture, in its pixels
//   Envelop_Picture_Corners=...
//
// Without corners the whole picture is the stock. The designer writes these keys (the
// picture its "Picture..." button chooses, the corners two clicks on it give), and no
// others besides the positions.

#include "printing/Layout.h"

#include <QRectF>
#include <QString>
#include <optional>

namespace profile {

class IniFile;

// The section's picture keys: the check's picture and corners, then the envelope's.
inline constexpr const char* StockPictureKeys[] = {"Check_Picture", "Check_Picture_Corners",
                                                   "Envelop_Picture", "Envelop_Picture_Corners"};

struct StockPicture {
    QString path;  // empty: none
    std::optional<QRectF> corners;  // in the picture's pixels

    friend bool operator==(const StockPicture&, const StockPicture&) = default;
};

// Corners that cannot be read (four numbers, the second corner right of and below the
// first) count as absent.
StockPicture readStockPicture(const IniFile& file, printing::DocumentKind kind);

// Writes the document's picture and its corners (absent corners: the key emptied), in one
// replacement of the file. A name with a line break, or too long for a key, cannot be
// kept: IniWriteError, and the file stays as it was.
void writeStockPicture(IniFile& file, printing::DocumentKind kind, const StockPicture& picture);

}  // namespace profile
