#include "printing/CalibrationSheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QStringList>

#include <algorithm>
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

// A ruler along one edge of the printable area. `across`: the edge runs across (top,
// bottom) or down (left, right); `atFar`: on the far edge (bottom, right), its marks
// pointing back into the page. It counts from `startMm` before the area's edge: the
// paper's edge in true size, the area's own (0) at the printer's scale.
void drawRuler(printing::PrinterCanvas& canvas, const RulerScale& scale, bool across, bool atFar,
               const QString& unit, double startMm)
{
    const QSizeF area = canvas.printableSize();
    const Millimetre mm{canvas.dotsPerInch().width() / MmPerInch,
                        canvas.dotsPerInch().height() / MmPerInch};
    const double endMm = startMm + (across ? area.width() / mm.across : area.height() / mm.down);
    const double stepMm = scale.unitMm / scale.stepsPerUnit;
    const int first = int(std::ceil(startMm / stepMm - 1e-9));
    // A point `a` mm along the ruler and `b` mm in from the area's edge.
    const auto at = [&](double a, double b) {
        const double in = atFar ? -b : b;
        const double along = a - startMm;
        if (across)
            return QPointF(along * mm.across, (atFar ? area.height() : 0) + in * mm.down);
        return QPointF((atFar ? area.width() : 0) + in * mm.across, along * mm.down);
    };
    canvas.setFont(sheetFont(), RulerColor);
    for (int mark = std::max(1, first); mark * stepMm <= endMm; ++mark) {
        if (mark % scale.figureEvery == 0) {
            // Beside its mark, clear of the marks between.
            const QPointF figure = at(mark * stepMm + 0.4, atFar ? 6.0 : 3.3);
            canvas.textOut(figure, QString::number(mark / scale.stepsPerUnit));
        }
    }
    // Once a pair: empty on the second.
    canvas.textOut(at(startMm + 0.6, atFar ? 6.0 : 3.3), unit);
    for (int mark = first; mark * stepMm <= endMm; ++mark)
        canvas.line(at(mark * stepMm, 0), at(mark * stepMm, markLength(mark, scale)));
}

// Where the rulers start, millimetres before the printable area's corner: true size
// counts from the paper's corner.
QPointF rulerStartMm(const printing::PrinterCanvas& canvas, const PrintPage& page)
{
    if (page.correction.scale != Scale::TrueSize)
        return {};
    const QSizeF dpi = canvas.dotsPerInch();
    const QPointF origin = canvas.printableOrigin();
    return {origin.x() * MmPerInch / dpi.width(), origin.y() * MmPerInch / dpi.height()};
}

// A designer point as the page places it on this canvas.
QPointF placed(const printing::PrinterCanvas& canvas, const PrintPage& page, QPointF designer)
{
    return devicePoint(page, designer, canvas.dotsPerInch(), canvas.printableOrigin());
}

// A line from `from` to `to` with an arrowhead at `to`.
void arrow(printing::PrinterCanvas& canvas, QPointF from, QPointF to, Millimetre mm)
{
    canvas.line(from, to);
    const QPointF along = to - from;
    const double length = std::hypot(along.x() / mm.across, along.y() / mm.down);
    if (length <= 0)
        return;
    // Unit vectors in millimetres along the arrow and across it, drawn 1.5 mm back.
    const QPointF back(-along.x() / length, -along.y() / length);
    const QPointF side(-back.y() * mm.across / mm.down, back.x() * mm.down / mm.across);
    canvas.line(to, to + 1.5 * back + 0.8 * side);
    canvas.line(to, to + 1.5 * back - 0.8 * side);
}

// In true size, the document's top-left corner as the correction places it on the paper,
// marked where the printer can ink: its top and left edges for 40 mm, each drawn from
// where the printable area begins (an edge that lies in a margin does not print), and two
// arrows, one pointing left to the left edge, one up to the top edge (or to the area's
// edge, where the document's lies beyond it), each with the corner's distance beyond the
// area beside it. Arrows and words go where no item's box is.
void drawDocumentCorner(printing::PrinterCanvas& canvas, const PrintPage& page,
                        std::span<const SheetItem> items)
{
    if (page.correction.scale != Scale::TrueSize)
        return;
    const QSizeF dpi = canvas.dotsPerInch();
    const Millimetre mm{dpi.width() / MmPerInch, dpi.height() / MmPerInch};
    const QPointF corner = placed(canvas, page, QPointF(0, 0));
    // The corner, or the point of the printable area nearest to it.
    const QPointF start(std::max(corner.x(), 0.0), std::max(corner.y(), 0.0));
    const QPointF beyond((start.x() - corner.x()) / mm.across, (start.y() - corner.y()) / mm.down);
    canvas.setFont(sheetFont(), ItemColor);
    const double edge = 40;
    if (corner.y() >= 0)
        canvas.line({start.x(), corner.y()}, {corner.x() + edge * mm.across, corner.y()});
    if (corner.x() >= 0)
        canvas.line({corner.x(), start.y()}, {corner.x(), corner.y() + edge * mm.down});

    QList<QRectF> taken;
    for (const SheetItem& item : items)
        taken << QRectF(placed(canvas, page, item.box.topLeft()),
                        deviceSize(page, item.box.size(), dpi));
    const QRectF area(QPointF(0, 0), canvas.printableSize());
    const auto clear = [&](const QRectF& r) {
        return area.contains(r) && std::none_of(taken.begin(), taken.end(),
                                                [&](const QRectF& t) { return t.intersects(r); });
    };
    const double reach = 12;  // each arrow's length, mm
    // The corner's distance beyond the area's edge, "4.23 mm further left"; none within it.
    const auto mmText = [](double value) { return QString::number(value, 'f', 2); };

    // Pointing left, at the first height down the left edge that is clear.
    const QString across =
        beyond.x() > 0
            ? QCoreApplication::translate("printing", "Document corner %1 mm further left")
                  .arg(mmText(beyond.x()))
            : QCoreApplication::translate("printing", "Document corner");
    for (double down = 8; down <= 80; down += 4) {
        const QPointF tip(start.x(), start.y() + down * mm.down);
        const QPointF tail = tip + QPointF(reach * mm.across, 0);
        const QPointF words = tail + QPointF(1 * mm.across, -1.3 * mm.down);
        const QRectF used = QRectF(tip - QPointF(0, 1 * mm.down), tail + QPointF(0, 1 * mm.down))
                                .united(canvas.textBox(words, across));
        if (clear(used)) {
            arrow(canvas, tail, tip, mm);
            canvas.textOut(words, across);
            taken << used;
            break;
        }
    }
    // Pointing up, at the first place along the top edge that is clear.
    const QString down =
        beyond.y() > 0
            ? QCoreApplication::translate("printing", "%1 mm further up").arg(mmText(beyond.y()))
            : QString();
    for (double along = 8; along <= 120; along += 4) {
        const QPointF tip(start.x() + along * mm.across, start.y());
        const QPointF tail = tip + QPointF(0, reach * mm.down);
        const QPointF words = tail + QPointF(-1 * mm.across, 0.5 * mm.down);
        const QRectF used =
            QRectF(tip - QPointF(1 * mm.across, 0), tail + QPointF(1 * mm.across, 0))
                .united(canvas.textBox(words, down.isEmpty() ? QStringLiteral("x") : down));
        if (clear(used)) {
            arrow(canvas, tail, tip, mm);
            canvas.textOut(words, down);
            break;
        }
    }
}

// The label just inside the box's corner.
void drawLabel(printing::PrinterCanvas& canvas, const PrintPage& page, const SheetItem& item)
{
    const QSizeF dpi = canvas.dotsPerInch();
    const QPointF corner = placed(canvas, page, item.box.topLeft());
    canvas.setFont(sheetFont(), ItemColor);
    canvas.textOut(corner + QPointF(0.7 * dpi.width() / MmPerInch, 0.7 * dpi.height() / MmPerInch),
                   item.label);
}

void drawOutline(printing::PrinterCanvas& canvas, const PrintPage& page, const SheetItem& item)
{
    const QSizeF dpi = canvas.dotsPerInch();
    const Millimetre mm{dpi.width() / MmPerInch, dpi.height() / MmPerInch};
    const QPointF corner = placed(canvas, page, item.box.topLeft());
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

// Whether the item's box leaves the printable area.
bool leavesArea(const printing::PrinterCanvas& canvas, const PrintPage& page, const SheetItem& item)
{
    const QRectF box(placed(canvas, page, item.box.topLeft()),
                     deviceSize(page, item.box.size(), canvas.dotsPerInch()));
    return !QRectF(QPointF(0, 0), canvas.printableSize()).contains(box);
}

// Whether the item's box leaves the document the page says, in designer pixels.
bool leavesDocument(const PrintPage& page, const SheetItem& item)
{
    return !page.document.isEmpty() && !QRectF(QPointF(0, 0), page.document).contains(item.box);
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
            ? QCoreApplication::translate("printing", "true size (a designer pixel is 1/96 inch)")
            : QCoreApplication::translate("printing",
                                          "printer (a designer pixel is 4 dots across, %1 down)")
                  .arg(page.yFactor);
    return QCoreApplication::translate(
               "printing",
               "Printer: %1; resolution: %2 x %3 dpi; scale: %4; correction: X %5, Y %6")
        .arg(printer, QString::number(qRound(dotsPerInch.width())),
             QString::number(qRound(dotsPerInch.height())), scale,
             signedMm(page.correction.offsetMm.x()), signedMm(page.correction.offsetMm.y()));
}

QString cutOffNote(const QStringList& labels)
{
    return QCoreApplication::translate("printing",
                                       "Beyond the printable area, printed only in part: %1")
        .arg(labels.join(QStringLiteral(", ")));
}

QString beyondDocumentNote(const QStringList& labels)
{
    return QCoreApplication::translate("printing", "Beyond the document's edge: %1")
        .arg(labels.join(QStringLiteral(", ")));
}

void printCalibrationSheet(const PrintPage& page, std::span<const SheetItem> items,
                           std::span<const QPointF> slotCornersMm)
{
    const QPointF corner[] = {QPointF(0, 0)};
    if (slotCornersMm.empty())
        slotCornersMm = corner;
    printing::Printer& printer = printing::printer();
    if (page.orientation)
        printer.setOrientation(*page.orientation);
    printer.beginDoc();
    printing::PrinterCanvas& canvas = printer.canvas();
    const QPointF start = rulerStartMm(canvas, page);
    drawRuler(canvas, Millimetres, true, false, QStringLiteral("mm"), start.x());
    drawRuler(canvas, Millimetres, false, false, QString(), start.y());
    drawRuler(canvas, Inches, true, true, QStringLiteral("in"), start.x());
    drawRuler(canvas, Inches, false, true, QString(), start.y());
    for (const QPointF& slot : slotCornersMm) {
        const PrintPage inPlace = inSlot(page, slot);
        drawDocumentCorner(canvas, inPlace, items);
        for (const SheetItem& item : items)
            drawLabel(canvas, inPlace, item);
        for (const SheetItem& item : items)
            drawOutline(canvas, inPlace, item);
    }
    const double mmDown = canvas.dotsPerInch().height() / MmPerInch;
    const double mmAcross = canvas.dotsPerInch().width() / MmPerInch;
    canvas.setFont(sheetFont(), RulerColor);
    canvas.textOut(QPointF(12 * mmAcross, canvas.printableSize().height() - 12 * mmDown),
                   calibrationSummary(canvas.printerName(), canvas.dotsPerInch(), page));
    QStringList outside;
    QStringList beyond;
    for (const QPointF& slot : slotCornersMm)
        for (const SheetItem& item : items) {
            if (leavesArea(canvas, inSlot(page, slot), item))
                outside << item.label;
            else if (leavesDocument(page, item))
                beyond << item.label;
        }
    outside.removeDuplicates();
    beyond.removeDuplicates();
    double noteAt = canvas.printableSize().height() - 16 * mmDown;
    for (const QString& note : {outside.isEmpty() ? QString() : cutOffNote(outside),
                                beyond.isEmpty() ? QString() : beyondDocumentNote(beyond)}) {
        if (note.isEmpty())
            continue;
        canvas.textOut(QPointF(12 * mmAcross, noteAt), note);
        noteAt -= 4 * mmDown;
    }
    printer.endDoc();
}

}  // namespace printing
