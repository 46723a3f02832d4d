#pragma once
// The stock the documents are printed on, as the profile's own [Stock] section gives it:
// each document's size, and the stock format and slot it prints into.

#include <QSizeF>
#include <QString>
#include <optional>

namespace profile {

class IniFile;

// The section's keys, in the order of the enum that reads them (Stock.cpp).
inline constexpr const char* StockSection = "Stock";
inline constexpr const char* StockKeys[] = {"Check_Width",    "Check_Height", "Envelop_Width",
                                            "Envelop_Height", "Check_Format", "Envelop_Format",
                                            "Check_Slot",     "Envelop_Slot"};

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

// Throws ProfileError ("PATH:LINE: [Stock] Check_Slot=x: ...") for a slot that is not a
// whole number from 1.
StockChoices readStockChoices(const IniFile& file);

}  // namespace profile
