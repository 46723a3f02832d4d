#pragma once
// The printer correction kept in the profile's own section, apart from the layout:
//
//   [Printer Correction]
//   Check_Offset_X=1.5      millimetres across the page as it reads, may be negative
//   Check_Offset_Y=-0.75    and down
//   Envelop_Offset_X=0
//   Envelop_Offset_Y=0
//   Scale=printer           or true-size
//
// A value that cannot be read counts as absent: no offset, the printer's scale. Where
// there is no profile file at all the scale is true size, and the profile a first save
// creates records it (newProfileCorrection), so that a new user's page prints as the
// designer shows it on any printer; a file that is there, with or without the key, keeps
// the printer's scale it always had. Apart from that first save the program only reads
// the section; a save of the layout leaves it as the user wrote it.

#include "printing/Page.h"

#include "ini/IniDocument.h"

#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace profile {

class IniFile;

// The sections' keys, in the order of the enums that read them (PrinterCorrection.cpp).
inline constexpr const char* CorrectionSection = "Printer Correction";
inline constexpr const char* CorrectionKeys[] = {"Check_Offset_X", "Check_Offset_Y",
                                                 "Envelop_Offset_X", "Envelop_Offset_Y", "Scale"};
inline constexpr const char* StockSection = "Stock";
inline constexpr const char* StockKeys[] = {"Check_Width",    "Check_Height", "Envelop_Width",
                                            "Envelop_Height", "Check_Format", "Envelop_Format",
                                            "Check_Slot",     "Envelop_Slot"};

struct PrinterCorrection {
    printing::Correction check;
    printing::Correction envelope;
};

PrinterCorrection readPrinterCorrection(const IniFile& file);

// What the profile a first save creates records of the section, after the layouts' keys:
// "Scale=true-size".
std::vector<ini::IniValue> newProfileCorrection();

// The stock the documents are printed on, from the profile's own section, millimetres:
//
//   [Stock]
//   Check_Width=152.4       a US personal check, 6 x 2.75 in
//   Check_Height=69.85
//   Envelop_Width=241.3     a #10 envelope, 9.5 x 4.125 in
//   Envelop_Height=104.8
//
// A value that cannot be read, or is not above nought, counts as absent: its default. In
// true size the designers' panels are the stock at its size.
struct StockSize {
    QSizeF check{152.4, 69.85};
    QSizeF envelope{241.3, 104.8};

    friend bool operator==(const StockSize&, const StockSize&) = default;
};

StockSize readStock(const IniFile& file);

// The stock format each document prints on, as [Stock] names it (stock/StockFormat.h),
// and the slot of its sheet that the windows print into:
//
//   [Stock]
//   Check_Format=business-checks-3-letter
//   Check_Slot=2            from 1; the wizard's Finish and the designers' test pages
//   Envelop_Format=envelope-10
//
// The size keys above, where given, still say the document's size over the format's.
struct StockChoice {
    QString format;  // empty: none named, the document alone at the paper's corner
    int formatLine = 0;  // the line that names it, for messages
    int slot = 1;
    int slotLine = 0;
    std::optional<double> width;  // the size keys as given (above nought), else nothing
    std::optional<double> height;
};
struct StockChoices {
    QString fileName;
    StockChoice check;
    StockChoice envelope;
};

// Raises ProfileError ("PATH:LINE: [Stock] Check_Slot=x: ...") for a slot that is not a
// whole number from 1.
StockChoices readStockChoices(const IniFile& file);

// "12", "-2.5", "+0.25", ".5": decimal with a point; nothing for anything else.
std::optional<double> millimetresOf(const QString& text);

}  // namespace profile
