#include "printing/DataText.h"

#include <QStringDecoder>

namespace printing {

std::optional<QString> utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<bool> horizontallyNamed(const QString& word)
{
    if (word.compare(QLatin1String("horizontal"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("vertical"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

}  // namespace printing
