#include "designers/LayoutLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {
// True size: a designer pixel is 1/96 inch.
constexpr double PixelsPerMm = 96.0 / 25.4;
constexpr int OutlineWidth = 2;
}  // namespace

TLayoutLabel::TLayoutLabel(QWidget* parent) : QLabel(parent)
{
    // Typed texts are data: never markup, never mnemonics.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(false);  // the panel shows through
    setAttribute(Qt::WA_TranslucentBackground);
    setToolTip(QCoreApplication::translate("TLayoutLabel",
                                           "Hold left mouse button to move this label, double "
                                           "click to change the font properties."));
    setMinimumWidth(MinimumWidth);
    updateAccessibleDescription();
    fitToText();
}

void TLayoutLabel::setText(const QString& text)
{
    QLabel::setText(text);
    fitToText();
    updateAccessibleName();
}

void TLayoutLabel::setItemName(const QString& name)
{
    itemName_ = name;
    updateAccessibleName();
}

// Read out as "Payee: Harbour Street Bakery Ltd.", or just "Payee" while it is empty.
void TLayoutLabel::updateAccessibleName()
{
    if (itemName_.isEmpty())
        return;  // not named yet: the text itself is the name
    const QString current = text();
    setAccessibleName(current.isEmpty() ? itemName_ : itemName_ + QStringLiteral(": ") + current);
}

// Read out as "55, 59. F6 selects, ...": the item's place in the panel's unit (at the
// printer's scale its Left and Top, as the profile keeps them; in true size millimetres
// from the document's corner), which the screen shows only to the eye, and whether the
// text leaves the panel, which the eye sees by its outline.
void TLayoutLabel::updateAccessibleDescription()
{
    const QString place =
        trueSize_
            ? QCoreApplication::translate("TLayoutLabel", "%1 mm from the left, %2 mm from the top")
                  .arg(QString::number(Left() / PixelsPerMm, 'f', 1),
                       QString::number(Top() / PixelsPerMm, 'f', 1))
            : QStringLiteral("%1, %2").arg(Left()).arg(Top());
    const QString leaves =
        leavesPanel()
            ? (trueSize_ ? QCoreApplication::translate("TLayoutLabel", " Leaves the document.")
                         : QCoreApplication::translate("TLayoutLabel", " Leaves the panel."))
        : leavesPrintableArea() ? QCoreApplication::translate(
                                      "TLayoutLabel", " Reaches where the printer cannot print.")
                                : QString();
    const QString description =
        place + QStringLiteral(".") + leaves +
        QCoreApplication::translate("TLayoutLabel",
                                    " F6 selects, arrows move, F2 changes the font.");
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void TLayoutLabel::setTrueSize(bool trueSize)
{
    trueSize_ = trueSize;
    updateAccessibleDescription();
}

void TLayoutLabel::setPrintableArea(std::optional<QRect> area)
{
    printable_ = area;
    updateAccessibleDescription();
    update();
}

bool TLayoutLabel::leavesPrintableArea() const
{
    return printable_ && !printable_->contains(geometry());
}

bool TLayoutLabel::leavesPanel() const
{
    const QWidget* panel = parentWidget();
    return panel && !panel->rect().contains(geometry());
}

// Dark red: over 5:1 against the panel's light face, so the outline is seen at a glance.
QColor TLayoutLabel::warningColor()
{
    return QColor(0xb0, 0x00, 0x00);
}

void TLayoutLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    updateAccessibleDescription();
    update();  // the outline follows
}

void TLayoutLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateAccessibleDescription();
}

QColor TLayoutLabel::fontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TLayoutLabel::setFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

namespace {

// One axis of a drag step from `from` to `to`, stopped at `low` and `high`: a step that
// would cross a stop ends on it, and a place already past a stop is kept as it was, not
// pulled back, while the step goes further out.
int stopped(int from, int to, int low, int high)
{
    if (to > high)
        return std::max(high, std::min(from, to));
    if (to < low)
        return std::min(low, std::max(from, to));
    return to;
}

// How far right (down) an item's corner may go on a panel `room` long: to where its far
// edge meets the panel's; an item longer than the panel, to where a grip of it is still on
// the panel.
int furthest(int room, int length)
{
    return length <= room ? room - length : std::max(0, room - TLayoutLabel::MinimumWidth);
}

}  // namespace

void TLayoutLabel::dragBy(QPoint travel)
{
    QPoint to = pos() + travel;
    if (const QWidget* panel = parentWidget()) {
        to.setX(stopped(x(), to.x(), 0, furthest(panel->width(), width())));
        to.setY(stopped(y(), to.y(), 0, furthest(panel->height(), height())));
    }
    move(to);
}

void TLayoutLabel::setKeyboardSelected(bool selected)
{
    keyboardSelected_ = selected;
    update();
}

void TLayoutLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    if (leavesPanel() || leavesPrintableArea()) {
        painter.setPen(
            QPen(warningColor(), OutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const int inset = OutlineWidth / 2;
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    if (!keyboardSelected_)
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Drawn whether or not the focus last moved by keyboard: the selection is the
    // keyboard's alone.
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    frame.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void TLayoutLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void TLayoutLabel::showEvent(QShowEvent* event)
{
    updateAccessibleDescription();  // for moves made while it was hidden
    if (fitPending_)
        fitToText();
    QLabel::showEvent(event);
}

// An item is sized when it can be seen: the designers stay hidden until opened, and
// measuring their texts at start-up would load every font they use before the wizard
// could show.
void TLayoutLabel::fitToText()
{
    fitPending_ = !isVisible();
    if (fitPending_)
        return;
    const QFontMetrics metrics(font());
    const QSize hint = sizeHint();
    resize(std::max(MinimumWidth, hint.width()), std::max(metrics.height(), hint.height()));
}
