#include "profile/Stock.h"

#include "profile/IniFile.h"
#include "profile/ProfileCheck.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace profile {
namespace {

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

StockSize readStock(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(StockIniKeys);
    const StockSize defaults;
    return {QSizeF(lengthOf(texts[CheckWidth], defaults.check.width()),
                   lengthOf(texts[CheckHeight], defaults.check.height())),
            QSizeF(lengthOf(texts[EnvelopeWidth], defaults.envelope.width()),
                   lengthOf(texts[EnvelopeHeight], defaults.envelope.height()))};
}

StockChoices readStockChoices(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(StockIniKeys);
    return {file.fileName(), choiceOf(file, texts, CheckFormat, CheckSlot, CheckWidth, CheckHeight),
            choiceOf(file, texts, EnvelopeFormat, EnvelopeSlot, EnvelopeWidth, EnvelopeHeight)};
}

}  // namespace profile
