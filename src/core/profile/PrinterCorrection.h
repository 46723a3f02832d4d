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

#include <vector>

namespace profile {

class IniFile;

// The section's keys, in the order of the enum that reads them (PrinterCorrection.cpp).
inline constexpr const char* CorrectionSection = "Printer Correction";
inline constexpr const char* CorrectionKeys[] = {"Check_Offset_X", "Check_Offset_Y",
                                                 "Envelop_Offset_X", "Envelop_Offset_Y", "Scale"};

struct PrinterCorrection {
    printing::Correction check;
    printing::Correction envelope;
};

PrinterCorrection readPrinterCorrection(const IniFile& file);

// What the profile a first save creates records of the section, after the layouts' keys:
// "Scale=true-size".
std::vector<ini::IniValue> newProfileCorrection();

}  // namespace profile
