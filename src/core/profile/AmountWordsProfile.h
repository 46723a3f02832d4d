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

namespace profile {

inline constexpr const char* AmountWordsSection = "Amount In Words";
inline constexpr const char* AmountWordsKeys[] = {"Language", "Pattern"};

class IniFile;

printing::AmountWords readAmountWords(const IniFile& file);

}  // namespace profile
