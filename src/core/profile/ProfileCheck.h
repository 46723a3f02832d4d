#pragma once
// The profile's sections that Brivelo reads, checked before anything prints: a key none
// of them knows (Envelope= for Envelop=) would otherwise be passed over in silence and
// send a document to the wrong printer or paper; a language without a spell-out would
// only fail at the first check.
//
//   [Printers]  [Stock]  [Printer Correction]  [Amount In Words]
//
// Other sections, and comments, stay the user's own and are not looked at.

#include <stdexcept>

namespace profile {

class IniFile;

// Thrown with "PATH:LINE: what is wrong", naming the keys the section knows.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ProfileError for the first unknown key or unknown language.
void checkProfileSections(const IniFile& file);

}  // namespace profile
