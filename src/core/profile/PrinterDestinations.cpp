/*
 * Reads both documents' printer names, trimming surrounding blanks so that a value of blanks alone
 * comes back empty.
 */
#include "profile/PrinterDestinations.h"

#include "profile/IniFile.h"

namespace profile {

PrinterDestinations readPrinterDestinations(const IniFile& file)
{
    const QString section = QStringLiteral("Printers");
    return {file.readString(section, QStringLiteral("Check")).trimmed(),
            file.readString(section, QStringLiteral("Envelop")).trimmed()};
}

}  // namespace profile
