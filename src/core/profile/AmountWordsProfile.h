#pragma once
// How the check spells its amount out when nobody typed the words, kept in the profile:
//
//   [Amount In Words]
//   Language=en                      a locale name; ICU's rule-based spell-out speaks it
//   Pattern={words} and {cents}/100  the words' first letter is capitalised
//
// An absent or empty key keeps its default (printing/AmountInWords). The program only
// reads the section.

#include "printing/AmountInWords.h"

namespace platform {
class IniFile;
}

namespace profile {

printing::AmountWords readAmountWords(const platform::IniFile& file);

}  // namespace profile
