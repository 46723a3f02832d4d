#include "profile/PrinterDestinations.h"

#include "profile/IniFile.h"

namespace profile {

PrinterDestinations readPrinterDestinations(const IniFile& file)
{
    const QString section = QLatin1String(PrintersSection);
    return {file.readString(section, QLatin1String(PrintersKeys[0])).trimmed(),
            file.readString(section, QLatin1String(PrintersKeys[1])).trimmed()};
}

}  // namespace profile
