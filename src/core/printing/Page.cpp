#include "printing/Page.h"

namespace printing {
namespace {

constexpr int XFactor = 4;
constexpr int LandscapeYFactor = 3;
constexpr int PortraitYFactor = 4;

}  // namespace

// The factors are applied to designer pixels as they are, whatever the printer's resolution.
PrintPage pageOf(OrientationChoice orientation, std::span<const PageItem> items)
{
    PrintPage page;
    int yFactor = PortraitYFactor;
    if (orientation.vertically) {
        page.orientation = platform::PrinterOrientation::Landscape;
        yFactor = LandscapeYFactor;
    }
    if (orientation.horizontally) {
        page.orientation = platform::PrinterOrientation::Portrait;
        yFactor = PortraitYFactor;
    }
    for (const PageItem& item : items)
        page.rows.append(
            {item.text, item.font, item.color, item.left * XFactor, item.top * yFactor});
    return page;
}

void printPage(const PrintPage& page)
{
    platform::Printer& printer = platform::printer();
    // Set before the document begins, and only here; it stays set for later jobs.
    if (page.orientation)
        printer.setOrientation(*page.orientation);
    printer.beginDoc();
    for (const PrintRow& row : page.rows) {
        printer.canvas().setFont(row.font, row.color);
        printer.canvas().textOut(row.x, row.y, row.text);
    }
    printer.endDoc();
}

}  // namespace printing
