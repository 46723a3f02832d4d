#pragma once
// The layout profile's keys: the positions of both layouts' items, kept between runs.
// Only Left and Top of each item are kept, in the sections "Check Designer" and
// "Envelop Designer", as the items' rows name them (printing/Layout.h); fonts and texts
// are never stored.

#include "printing/Layout.h"

#include <vector>

namespace ini {
struct IniValue;
}

namespace profile {

class IniFile;

// Moves the layouts' items as the file says. The file is read and searched once for all
// the keys; each position is its own default, so a key that is missing or no number
// leaves its item where it is.
void readLayouts(const IniFile& file, printing::Layout& check, printing::Layout& envelope);

// The values, two an item, in the file's order, as the layouts' items stand.
std::vector<ini::IniValue> layoutValues(const printing::Layout& check,
                                        const printing::Layout& envelope);

}  // namespace profile
