#include "profile/AmountWordsProfile.h"

#include "profile/IniFile.h"

namespace profile {

printing::AmountWords readAmountWords(const IniFile& file)
{
    printing::AmountWords words;
    const QString section = QLatin1String(AmountWordsSection);
    const QString language = file.readString(section, QLatin1String(AmountWordsKeys[0])).trimmed();
    const QString pattern = file.readString(section, QLatin1String(AmountWordsKeys[1]));
    if (!language.isEmpty())
        words.language = language;
    if (!pattern.isEmpty())
        words.pattern = pattern;
    return words;
}

}  // namespace profile
