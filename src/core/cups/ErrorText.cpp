#include "cups/ErrorText.h"

#include <cups/cups.h>

namespace cups {

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

QString errorReportText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what()).trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

}  // namespace cups
