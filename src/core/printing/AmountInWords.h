#pragma once
// The amount of a check as people write it, kept in whole cents, and its words as the
// check spells them out when nobody typed them, in a language and a pattern the profile
// may set (profile/AmountWordsProfile).
//
// "**1,234.56", "$1,234.56" and "1234.56" are all 123456 cents; a negative amount, a
// third decimal or a letter is not an amount. The grouping and decimal signs and the
// groups' sizes are the language's, as ICU formats its numbers ("12,34,567.00" in en_IN,
// "1'234.56" in de_CH, "1 234,56" with any space in fr_FR); an amount refused in one
// language that another would read says which.

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace printing {

// Thrown with what is wrong with the amount, or with the profile's language.
class AmountError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AmountWords {
    QString language = QStringLiteral("en");
    QString pattern = QStringLiteral("{words} and {cents}/100");
};

// The amount in whole cents; throws AmountError saying why it cannot be read.
std::int64_t centsOf(const QString& amount, const QString& language);

// "1234.56": the cents as a plain decimal, for the run's register.
QString plainAmount(std::int64_t cents);

// The words of the amount in the pattern ("One thousand two hundred thirty-four and
// 56/100"). Throws AmountError when the amount cannot be read or ICU has no spell-out for
// the language.
QString amountInWords(const QString& amount, const AmountWords& words);

}  // namespace printing
