#include "profile/PrinterCorrection.h"

#include "profile/IniFile.h"

#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cmath>

#include <sys/stat.h>

namespace profile {
namespace {

const QString Section = QStringLiteral("Printer Correction");

// The section's keys as one read; the offsets in this order.
enum Key { CheckX, CheckY, EnvelopeX, EnvelopeY, ScaleKey, KeyCount };
const std::array<ini::IniKey, KeyCount> Keys{{
    {Section, QStringLiteral("Check_Offset_X")},
    {Section, QStringLiteral("Check_Offset_Y")},
    {Section, QStringLiteral("Envelop_Offset_X")},
    {Section, QStringLiteral("Envelop_Offset_Y")},
    {Section, QStringLiteral("Scale")},
}};

const QString TrueSize = QStringLiteral("true-size");

// No file at its name, nor at the end of its links: a new user's first run.
bool noProfile(const IniFile& file)
{
    struct stat info {};
    return ::stat(file.nativePath().constData(), &info) != 0 && errno == ENOENT;
}

printing::Scale scaleOf(const QString& text)
{
    if (text.compare(TrueSize, Qt::CaseInsensitive) == 0)
        return printing::Scale::TrueSize;
    return printing::Scale::Printer;
}

double offsetOf(const QString& text)
{
    return millimetresOf(text).value_or(0.0);
}

const QString StockSection = QStringLiteral("Stock");
enum StockKey { CheckWidth, CheckHeight, EnvelopeWidth, EnvelopeHeight, StockKeyCount };
const std::array<ini::IniKey, StockKeyCount> StockKeys{{
    {StockSection, QStringLiteral("Check_Width")},
    {StockSection, QStringLiteral("Check_Height")},
    {StockSection, QStringLiteral("Envelop_Width")},
    {StockSection, QStringLiteral("Envelop_Height")},
}};

double lengthOf(const QString& text, double fallback)
{
    const std::optional<double> mm = millimetresOf(text);
    return mm && *mm > 0 ? *mm : fallback;
}

}  // namespace

std::optional<double> millimetresOf(const QString& text)
{
    // A number as people write one in an INI file; no exponent, no comma, no blanks inside.
    static const QRegularExpression Decimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    if (!Decimal.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

PrinterCorrection readPrinterCorrection(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(Keys);
    const printing::Scale scale =
        noProfile(file) ? printing::Scale::TrueSize : scaleOf(texts[ScaleKey]);
    PrinterCorrection correction;
    correction.check = {scale, QPointF(offsetOf(texts[CheckX]), offsetOf(texts[CheckY]))};
    correction.envelope = {scale, QPointF(offsetOf(texts[EnvelopeX]), offsetOf(texts[EnvelopeY]))};
    return correction;
}

std::vector<ini::IniValue> newProfileCorrection()
{
    return {{Section, Keys[ScaleKey].key, 0, TrueSize}};
}

}  // namespace profile

namespace profile {

StockSize readStock(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(StockKeys);
    const StockSize defaults;
    return {QSizeF(lengthOf(texts[CheckWidth], defaults.check.width()),
                   lengthOf(texts[CheckHeight], defaults.check.height())),
            QSizeF(lengthOf(texts[EnvelopeWidth], defaults.envelope.width()),
                   lengthOf(texts[EnvelopeHeight], defaults.envelope.height()))};
}

}  // namespace profile
