/*
 * Starts from default settings and overwrites a field only when its key yields text, so an
 * unreadable profile gives the defaults.
 */
#include "profile/AmountWordsProfile.h"

#include "profile/IniFile.h"

namespace profile {

printing::AmountWords readAmountWords(const IniFile& file)
{
    printing::AmountWords words;
    const QString section = QStringLiteral("Amount In Words");
    const QString language = file.readString(section, QStringLiteral("Language")).trimmed();
    const QString pattern = file.readString(section, QStringLiteral("Pattern"));
    // Trimmed above, so a Language of blanks alone also keeps the default.
    if (!language.isEmpty())
        words.language = language;
    if (!pattern.isEmpty())
        words.pattern = pattern;
    return words;
}

}  // namespace profile
