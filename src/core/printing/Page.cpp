#include "printing/Page.h"

#include <QCoreApplication>

namespace printing {
namespace {

constexpr int XFactor = 4;
constexpr int LandscapeYFactor = 3;
constexpr int PortraitYFactor = 4;
constexpr double DesignDpi = 96.0;
constexpr double MmPerInch = 25.4;

// Device units per designer pixel, across and down.
QSizeF factors(const PrintPage& page, QSizeF dotsPerInch)
{
    if (page.correction.scale == Scale::TrueSize)
        return dotsPerInch / DesignDpi;
    return {double(XFactor), double(page.yFactor)};
}

}  // namespace

// The fixed factors are applied to designer pixels as they are, whatever the printer's
// resolution; true size and the offsets need the resolution, so they wait for the job.
PrintPage pageOf(OrientationChoice orientation, std::span<const PageItem> items,
                 const Correction& correction)
{
    PrintPage page;
    page.yFactor = PortraitYFactor;
    if (orientation.vertically) {
        page.orientation = printing::PrinterOrientation::Landscape;
        page.yFactor = LandscapeYFactor;
    }
    if (orientation.horizontally) {
        page.orientation = printing::PrinterOrientation::Portrait;
        page.yFactor = PortraitYFactor;
    }
    page.correction = correction;
    for (const PageItem& item : items)
        page.rows.append({item.text, item.font, item.color, item.left, item.top});
    return page;
}

QPointF devicePoint(const PrintPage& page, QPointF designer, QSizeF dotsPerInch,
                    QPointF printableOrigin)
{
    const QSizeF f = factors(page, dotsPerInch);
    const QPointF offset = page.correction.offsetMm;
    const QPointF origin = page.correction.scale == Scale::TrueSize ? printableOrigin : QPointF();
    return {designer.x() * f.width() + offset.x() * dotsPerInch.width() / MmPerInch - origin.x(),
            designer.y() * f.height() + offset.y() * dotsPerInch.height() / MmPerInch - origin.y()};
}

QSizeF deviceSize(const PrintPage& page, QSizeF designer, QSizeF dotsPerInch)
{
    const QSizeF f = factors(page, dotsPerInch);
    return {designer.width() * f.width(), designer.height() * f.height()};
}

QRectF designerArea(const PrintPage& page, QSizeF printable, QSizeF dotsPerInch,
                    QPointF printableOrigin)
{
    // devicePoint turned round: the designer points whose device point is 0 and `printable`.
    const QSizeF f = factors(page, dotsPerInch);
    const QPointF zero = devicePoint(page, {}, dotsPerInch, printableOrigin);
    return {QPointF(-zero.x() / f.width(), -zero.y() / f.height()),
            QSizeF(printable.width() / f.width(), printable.height() / f.height())};
}

namespace {

// The rows of one document, on the page begun.
void drawRows(const PrintPage& page, PrinterCanvas& canvas, LeavingTexts& leaving)
{
    const QSizeF dpi = canvas.dotsPerInch();
    // The document as the designer shows it: each text's box at its font's size on paper,
    // in designer pixels (1/96 inch), from its designer place. In true size that is the
    // paper itself; at the printer's scale the designer's panel. Half a pixel of slack: a
    // text that ends on the edge is on it.
    const QRectF document = QRectF(QPointF(0, 0), page.document).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const PrintRow& row : page.rows) {
        canvas.setFont(row.font, row.color);
        const QPointF at =
            devicePoint(page, QPointF(row.left, row.top), dpi, canvas.printableOrigin());
        const QSizeF size = canvas.textBox(at, row.text).size();
        const QRectF designed(QPointF(row.left, row.top),
                              QSizeF(size.width() * DesignDpi / dpi.width(),
                                     size.height() * DesignDpi / dpi.height()));
        if (!canvas.textOut(at, row.text))
            leaving.printableArea << row.text;
        else if (!row.text.isEmpty() && !page.document.isEmpty() && !document.contains(designed))
            leaving.document << row.text;
    }
}

}  // namespace

LeavingTexts printPage(const PrintPage& page)
{
    return printSheet(std::span(&page, 1));
}

PrintPage inSlot(PrintPage page, QPointF slotCornerMm)
{
    page.correction.offsetMm += slotCornerMm;
    return page;
}

LeavingTexts printSheet(std::span<const PrintPage> pages)
{
    LeavingTexts leaving;
    if (pages.empty())
        return leaving;
    printing::Printer& printer = printing::printer();
    // Set before the document begins, and only here; it stays set for later jobs.
    if (pages.front().orientation)
        printer.setOrientation(*pages.front().orientation);
    printer.beginDoc();
    for (const PrintPage& page : pages)
        drawRows(page, printer.canvas(), leaving);
    printer.endDoc();
    return leaving;
}

QStringList cutOffWarnings(const QString& document, const LeavingTexts& texts)
{
    const bool check = document == QLatin1String("Check");
    const QString name = check ? QCoreApplication::translate("printing", "Check")
                               : QCoreApplication::translate("printing", "Envelope");
    QStringList lines;
    for (const QString& text : texts.printableArea)
        lines << QCoreApplication::translate(
                     "printing",
                     "%1: \"%2\" leaves the printable area and is printed only in part.")
                     .arg(name, text);
    for (const QString& text : texts.document)
        lines << (check
                      ? QCoreApplication::translate(
                            "printing", "%1: \"%2\" leaves the check and prints past its edge.")
                      : QCoreApplication::translate(
                            "printing", "%1: \"%2\" leaves the envelope and prints past its edge."))
                     .arg(name, text);
    return lines;
}

}  // namespace printing
