#include "printing/Sheet.h"

#include <QCoreApplication>

namespace printing {

namespace {

// Slots that share an edge (a perforation) meet; only more than this is an overlap.
constexpr double OverlapMm = 0.01;

}  // namespace

QSizeF readingPageMm(const SheetFormat& format)
{
    return format.horizontally ? format.paperMm : format.paperMm.transposed();
}

QRectF slotRectMm(const SheetFormat& format, int slot)
{
    return {format.slotCornersMm.at(slot - 1), format.documentMm};
}

std::optional<SheetProblem> sheetProblem(const SheetFormat& format)
{
    if (format.slotCornersMm.isEmpty())
        return SheetProblem{0, QCoreApplication::translate("printing", "it has no slot")};
    if (format.paperMm.width() <= 0 || format.paperMm.height() <= 0)
        return SheetProblem{0, QCoreApplication::translate("printing", "its paper has no size")};
    if (format.documentMm.width() <= 0 || format.documentMm.height() <= 0)
        return SheetProblem{0, QCoreApplication::translate("printing", "its document has no size")};
    const QRectF page({0, 0}, readingPageMm(format));
    const int count = int(format.slotCornersMm.size());
    for (int slot = 1; slot <= count; ++slot) {
        const QRectF place = slotRectMm(format, slot);
        if (!page.adjusted(-OverlapMm, -OverlapMm, OverlapMm, OverlapMm).contains(place))
            return SheetProblem{
                slot, QCoreApplication::translate("printing", "slot %1 leaves the %2 x %3 mm page")
                          .arg(slot)
                          .arg(page.width())
                          .arg(page.height())};
        for (int other = 1; other < slot; ++other) {
            const QRectF common = place.intersected(slotRectMm(format, other));
            if (common.width() > OverlapMm && common.height() > OverlapMm)
                return SheetProblem{
                    slot, QCoreApplication::translate("printing", "slots %1 and %2 overlap")
                              .arg(other)
                              .arg(slot)};
        }
    }
    return std::nullopt;
}

QList<SlotPlace> slotPlaces(int documents, int slotsPerSheet, int firstSlot)
{
    QList<SlotPlace> places;
    int sheet = 0;
    int slot = firstSlot;
    for (int document = 0; document < documents; ++document) {
        if (slot > slotsPerSheet) {
            ++sheet;
            slot = 1;
        }
        places.append({sheet, slot++});
    }
    return places;
}

}  // namespace printing
