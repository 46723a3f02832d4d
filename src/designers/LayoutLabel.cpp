#include "designers/LayoutLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

TLayoutLabel::TLayoutLabel(QWidget* parent) : QLabel(parent)
{
    // Typed texts are data: never markup, never mnemonics.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(false);  // the panel shows through
    setAttribute(Qt::WA_TranslucentBackground);
    setToolTip(QStringLiteral("Hold left mouse button to move this label, double click to "
                              "change the font properties."));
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

// Read out as "55, 59. F6 selects, ...": the item's place in the layout's own units (its
// Left and Top, as the profile keeps them), which the screen shows only to the eye.
void TLayoutLabel::updateAccessibleDescription()
{
    setAccessibleDescription(QStringLiteral("%1, %2. F6 selects, arrows move, F2 changes the font.")
                                 .arg(Left())
                                 .arg(Top()));
}

void TLayoutLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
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

void TLayoutLabel::dragBy(QPoint travel)
{
    QPoint to = pos() + travel;
    if (const QWidget* panel = parentWidget()) {
        // An item wider than its panel keeps its left edge on the panel's.
        to.setX(std::clamp(to.x(), 0, std::max(0, panel->width() - width())));
        to.setY(std::clamp(to.y(), 0, std::max(0, panel->height() - height())));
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
    if (!keyboardSelected_)
        return;
    QPainter painter(this);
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
