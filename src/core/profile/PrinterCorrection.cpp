#include "profile/PrinterCorrection.h"

#include "profile/IniFile.h"
#include "profile/ProfileCheck.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cmath>

#include <sys/stat.h>

namespace profile {
namespace {

// The section's keys as one read; the offsets in this order.
enum Key { CheckX, CheckY, EnvelopeX, EnvelopeY, ScaleKey, KeyCount };
static_assert(std::size(CorrectionKeys) == KeyCount);

template <std::size_t N>
std::array<ini::IniKey, N> keysOf(const char* section, const char* const (&names)[N])
{
    std::array<ini::IniKey, N> keys;
    for (std::size_t i = 0; i < N; ++i)
        keys[i] = {QLatin1String(section), QLatin1String(names[i])};
    return keys;
}

const std::array<ini::IniKey, KeyCount> Keys = keysOf(CorrectionSection, CorrectionKeys);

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

enum StockKey {
    CheckWidth,
    CheckHeight,
    EnvelopeWidth,
    EnvelopeHeight,
    CheckFormat,
    EnvelopeFormat,
    CheckSlot,
    EnvelopeSlot,
    StockKeyCount
};
static_assert(std::size(StockKeys) == StockKeyCount);
const std::array<ini::IniKey, StockKeyCount> StockIniKeys = keysOf(StockSection, StockKeys);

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
    return {{Keys[ScaleKey].section, Keys[ScaleKey].key, 0, TrueSize}};
}

}  // namespace profile

namespace profile {

StockSize readStock(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(StockIniKeys);
    const StockSize defaults;
    return {QSizeF(lengthOf(texts[CheckWidth], defaults.check.width()),
                   lengthOf(texts[CheckHeight], defaults.check.height())),
            QSizeF(lengthOf(texts[EnvelopeWidth], defaults.envelope.width()),
                   lengthOf(texts[EnvelopeHeight], defaults.envelope.height()))};
}

}  // namespace profile

namespace profile {
namespace {

// The first line of the [Stock] section that gives `key`, as a read finds it.
int lineOf(const IniFile& file, const char* key)
{
    bool inStock = false;
    for (const ini::Entry& entry : ini::entries(file.content())) {
        const QString name = QString::fromUtf8(entry.name);
        if (entry.kind == ini::Entry::Section)
            inStock = name.compare(QLatin1String(StockSection), Qt::CaseInsensitive) == 0;
        else if (inStock && entry.kind == ini::Entry::Key &&
                 name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return entry.number;
    }
    return 0;
}

std::optional<double> sizeGiven(const QString& text)
{
    const std::optional<double> mm = millimetresOf(text);
    return mm && *mm > 0 ? mm : std::nullopt;
}

StockChoice choiceOf(const IniFile& file, const std::vector<QString>& texts, StockKey format,
                     StockKey slot, StockKey width, StockKey height)
{
    StockChoice choice;
    choice.format = texts[format].trimmed();
    if (!choice.format.isEmpty())
        choice.formatLine = lineOf(file, StockKeys[format]);
    choice.width = sizeGiven(texts[width]);
    choice.height = sizeGiven(texts[height]);
    const QString slotText = texts[slot].trimmed();
    if (slotText.isEmpty())
        return choice;
    choice.slotLine = lineOf(file, StockKeys[slot]);
    static const QRegularExpression Whole(QStringLiteral("^[0-9]{1,4}$"));
    if (!Whole.match(slotText).hasMatch() || slotText.toInt() < 1)
        throw ProfileError(
            QCoreApplication::translate("profile",
                                        "%1:%2: [%3] %4=%5: a slot is a whole number from 1")
                .arg(file.fileName(), QString::number(choice.slotLine), QLatin1String(StockSection),
                     QLatin1String(StockKeys[slot]), slotText)
                .toStdString());
    choice.slot = slotText.toInt();
    return choice;
}

}  // namespace

StockChoices readStockChoices(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(StockIniKeys);
    return {file.fileName(), choiceOf(file, texts, CheckFormat, CheckSlot, CheckWidth, CheckHeight),
            choiceOf(file, texts, EnvelopeFormat, EnvelopeSlot, EnvelopeWidth, EnvelopeHeight)};
}

}  // namespace profile
