#include "printing/CalibrationSheet.h"

#include <QFont>
#include <QRectF>

#include <cmath>

namespace printing {
namespace {

constexpr double MmPerInch = 25.4;
const QColor RulerColor = Qt::black;
const QColor ItemColor(192, 0, 0);  // apart from the rulers at a glance

QFont sheetFont()
{
    return QFont(QStringLiteral("Arial"), 6);
}

// Device units per millimetre, across and down.
struct Millimetre {
    double across;
    double down;
};

// One scale of a ruler: a mark every `step`, longer every `half` and `whole` steps, a figure
// at every whole one.
struct RulerScale {
    double unitMm;  // the unit its figures count: 1 mm or 1 inch
    int stepsPerUnit;  // marks per unit
    int figureEvery;  // marks between figures
    int halfEvery;  // marks between the middle-length marks
};

constexpr RulerScale Millimetres{1.0, 1, 10, 5};
constexpr RulerScale Inches{MmPerInch, 8, 8, 4};

double markLength(int mark, const RulerScale& scale)
{
    if (mark % scale.figureEvery == 0)
        return 3.0;
    return mark % scale.halfEvery == 0 ? 2.0 : 1.0;
}

// A ruler along one edge. `across`: the edge runs across (top, bottom) or down (left,
// right); `atFar`: on the far edge (bottom, right), its marks pointing back into the page.
void drawRuler(platform::PrinterCanvas& canvas, const RulerScale& scale, bool across, bool atFar,
               const QString& unit)
{
    const QSizeF area = canvas.printableSize();
    const Millimetre mm{canvas.dotsPerInch().width() / MmPerInch,
                        canvas.dotsPerInch().height() / MmPerInch};
    const double lengthMm = across ? area.width() / mm.across : area.height() / mm.down;
    const double stepMm = scale.unitMm / scale.stepsPerUnit;
    // A point `a` mm along the edge and `b` mm in from it.
    const auto at = [&](double a, double b) {
        const double in = atFar ? -b : b;
        if (across)
            return QPointF(a * mm.across, (atFar ? area.height() : 0) + in * mm.down);
        return QPointF((atFar ? area.width() : 0) + in * mm.across, a * mm.down);
    };
    canvas.setFont(sheetFont(), RulerColor);
    for (int mark = 1; mark * stepMm <= lengthMm; ++mark) {
        if (mark % scale.figureEvery == 0) {
            // Beside its mark, clear of the marks between.
            const QPointF figure = at(mark * stepMm + 0.4, atFar ? 6.0 : 3.3);
            canvas.textOut(figure, QString::number(mark / scale.stepsPerUnit));
        }
    }
    canvas.textOut(at(0.6, atFar ? 6.0 : 3.3), unit);  // once a pair: empty on the second
    for (int mark = 0; mark * stepMm <= lengthMm; ++mark)
        canvas.line(at(mark * stepMm, 0), at(mark * stepMm, markLength(mark, scale)));
}

// The label just inside the box's corner, white behind it as every printed text.
void drawLabel(platform::PrinterCanvas& canvas, const PrintPage& page, const SheetItem& item)
{
    const QSizeF dpi = canvas.dotsPerInch();
    const QPointF corner = devicePoint(page, item.box.topLeft(), dpi);
    canvas.setFont(sheetFont(), ItemColor);
    canvas.textOut(corner + QPointF(0.7 * dpi.width() / MmPerInch, 0.7 * dpi.height() / MmPerInch),
                   item.label);
}

void drawOutline(platform::PrinterCanvas& canvas, const PrintPage& page, const SheetItem& item)
{
    const QSizeF dpi = canvas.dotsPerInch();
    const Millimetre mm{dpi.width() / MmPerInch, dpi.height() / MmPerInch};
    const QPointF corner = devicePoint(page, item.box.topLeft(), dpi);
    const QRectF box(corner, deviceSize(page, item.box.size(), dpi));
    const QRectF area(QPointF(0, 0), canvas.printableSize());
    // A box far off the page has nothing to show and no place a painter is made for.
    if (!box.adjusted(-2 * mm.across, -2 * mm.down, 0, 0).intersects(area))
        return;
    canvas.setFont(sheetFont(), ItemColor);
    canvas.line(box.topLeft(), box.topRight());
    canvas.line(box.topRight(), box.bottomRight());
    canvas.line(box.bottomRight(), box.bottomLeft());
    canvas.line(box.bottomLeft(), box.topLeft());
    canvas.line(corner - QPointF(2 * mm.across, 0), corner + QPointF(2 * mm.across, 0));
    canvas.line(corner - QPointF(0, 2 * mm.down), corner + QPointF(0, 2 * mm.down));
}

QString signedMm(double value)
{
    return QStringLiteral("%1%2 mm").arg(value < 0 ? "-" : "+").arg(std::abs(value), 0, 'f', 2);
}

}  // namespace

QString calibrationSummary(const QString& printer, QSizeF dotsPerInch, const PrintPage& page)
{
    const QString scale =
        page.correction.scale == Scale::TrueSize
            ? QStringLiteral("true size (a designer pixel is 1/96 inch)")
            : QStringLiteral("printer (a designer pixel is 4 dots across, %1 down)")
                  .arg(page.yFactor);
    return QStringLiteral("Printer: %1; resolution: %2 x %3 dpi; scale: %4; correction: X %5, Y %6")
        .arg(printer)
        .arg(qRound(dotsPerInch.width()))
        .arg(qRound(dotsPerInch.height()))
        .arg(scale, signedMm(page.correction.offsetMm.x()), signedMm(page.correction.offsetMm.y()));
}

void printCalibrationSheet(const PrintPage& page, std::span<const SheetItem> items)
{
    platform::Printer& printer = platform::printer();
    if (page.orientation)
        printer.setOrientation(*page.orientation);
    printer.beginDoc();
    platform::PrinterCanvas& canvas = printer.canvas();
    drawRuler(canvas, Millimetres, true, false, QStringLiteral("mm"));
    drawRuler(canvas, Millimetres, false, false, QString());
    drawRuler(canvas, Inches, true, true, QStringLiteral("in"));
    drawRuler(canvas, Inches, false, true, QString());
    // Every label before any line: a label's white ground must not cut another's outline.
    for (const SheetItem& item : items)
        drawLabel(canvas, page, item);
    for (const SheetItem& item : items)
        drawOutline(canvas, page, item);
    const double mmDown = canvas.dotsPerInch().height() / MmPerInch;
    const double mmAcross = canvas.dotsPerInch().width() / MmPerInch;
    canvas.setFont(sheetFont(), RulerColor);
    canvas.textOut(QPointF(12 * mmAcross, canvas.printableSize().height() - 12 * mmDown),
                   calibrationSummary(canvas.printerName(), canvas.dotsPerInch(), page));
    printer.endDoc();
}

}  // namespace printing
