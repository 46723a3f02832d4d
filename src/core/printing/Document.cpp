#include "printing/Document.h"

#include <QRect>

#include <clocale>
#include <ctime>

namespace printing {

Document documentOf(DocumentKind kind, const DocumentData& data)
{
    const bool horizontally = data.horizontally.value_or(false);
    Document document{kind, {}, {}, {!horizontally, horizontally}};
    for (const ItemDefinition& item : itemDefinitions(kind)) {
        const QString key = QString::fromLatin1(item.dataKey);
        const bool isDate = kind == DocumentKind::Check && key == QLatin1String("Date");
        document.texts.append(isDate && !data.texts.contains(key) ? todaysDate()
                                                                  : data.texts.value(key));
        if (item.section != Section::None && !document.sections.contains(item.section))
            document.sections.append(item.section);
    }
    return document;
}

QString todaysDate()
{
    // The C library's locale writes it, not Qt's own idea of the locale, which gives a
    // two-digit year where the system gives four.
    std::setlocale(LC_TIME, "");
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    char date[128] = {};
    // %x follows the LC_TIME locale, so setlocale() has to run first; it changes the whole
    // process.
    std::strftime(date, sizeof date, "%x", localtime_r(&now, &today));
    return QString::fromLocal8Bit(date);
}

PrintPage pageOf(const Layout& layout, const Document& document, const Correction& correction,
                 QSizeF stockMm)
{
    const std::span<const ItemDefinition> items = itemDefinitions(layout.kind);
    QList<PageItem> printed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Section section = items[i].section;
        if (section != Section::None && !document.sections.contains(section))
            continue;
        const LayoutItem& item = layout.items.at(qsizetype(i));
        printed.append({document.texts.value(qsizetype(i)), item.font, item.color,
                        item.position.x(), item.position.y()});
    }
    PrintPage page = pageOf(document.orientation, printed, correction);
    page.document = documentSize(layout.kind, correction, stockMm);
    return page;
}

QSizeF documentSize(DocumentKind kind, const Correction& correction, QSizeF stockMm)
{
    constexpr double PixelsPerMm = 96 / 25.4;
    return correction.scale == Scale::TrueSize ? stockMm * PixelsPerMm : QSizeF(designPanel(kind));
}

QList<SheetItem> sheetItemsOf(const Layout& layout)
{
    const std::span<const ItemDefinition> items = itemDefinitions(layout.kind);
    QList<SheetItem> sheet;
    for (std::size_t i = 0; i < items.size(); ++i)
        sheet.append(
            {itemName(items[i]), QRect(layout.items.at(qsizetype(i)).position, items[i].size)});
    return sheet;
}

}  // namespace printing
