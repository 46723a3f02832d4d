#include "stock/ProfileStock.h"

#include "profile/IniFile.h"
#include "stock/StockFormat.h"

#include <QCoreApplication>

namespace stock {
namespace {

using printing::DocumentKind;

[[noreturn]] void refuse(const QString& fileName, int line, const QString& key,
                         const QString& value, const QString& why)
{
    throw StockFormatError(QCoreApplication::translate("stock", "%1:%2: [Stock] %3=%4: %5")
                               .arg(fileName, QString::number(line), key, value, why)
                               .toStdString());
}

DocumentStock documentStock(const profile::StockChoice& choice, DocumentKind kind,
                            QSizeF defaultSize, const QString& fileName)
{
    const QString prefix =
        kind == DocumentKind::Check ? QStringLiteral("Check_") : QStringLiteral("Envelop_");
    DocumentStock stock;
    stock.slot = choice.slot;
    if (choice.format.isEmpty()) {
        stock.format.kind = kind;
        stock.format.documentMm = defaultSize;
        stock.format.slotCornersMm = {QPointF(0, 0)};
    } else {
        try {
            stock.format = findStockFormat(choice.format);
        } catch (const StockFormatError& error) {
            refuse(fileName, choice.formatLine, prefix + QStringLiteral("Format"), choice.format,
                   QString::fromUtf8(error.what()));
        }
        if (stock.format.kind != kind)
            refuse(fileName, choice.formatLine, prefix + QStringLiteral("Format"), choice.format,
                   kind == DocumentKind::Check
                       ? QCoreApplication::translate("stock", "it is a format of envelopes")
                       : QCoreApplication::translate("stock", "it is a format of checks"));
        stock.named = true;
    }
    if (choice.width)
        stock.format.documentMm.setWidth(*choice.width);
    if (choice.height)
        stock.format.documentMm.setHeight(*choice.height);
    const int slotCount = int(stock.format.slotCornersMm.size());
    if (stock.slot > slotCount)
        refuse(
            fileName, choice.slotLine, prefix + QStringLiteral("Slot"), QString::number(stock.slot),
            stock.named
                ? QCoreApplication::translate("stock", "the format %1 has %2 slot(s)")
                      .arg(stock.format.name, QString::number(slotCount))
                : QCoreApplication::translate("stock", "without a format the sheet has one slot"));
    return stock;
}

}  // namespace

ProfileStock profileStock(const profile::IniFile& file)
{
    const profile::StockChoices choices = profile::readStockChoices(file);
    const profile::StockSize sizes = profile::readStock(file);
    return {
        documentStock(choices.check, DocumentKind::Check, sizes.check, choices.fileName),
        documentStock(choices.envelope, DocumentKind::Envelope, sizes.envelope, choices.fileName)};
}

}  // namespace stock
