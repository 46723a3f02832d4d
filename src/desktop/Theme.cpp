#include "desktop/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The light system button-face colour the windows were designed on; Qt derives the
// shades, white edit fields and black texts from it.
const QColor ButtonFace(0xF0, 0xF0, 0xF0);

}  // namespace

void pinLightPalette(QWidget* window)
{
    QPalette pinned(ButtonFace);
    const QPalette own = window->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole && own.isBrushSet(g, r))
                pinned.setBrush(g, r, own.brush(g, r));
        }
    }
    window->setPalette(pinned);
}

}  // namespace desktop

namespace desktop {

namespace {

double luminance(const QColor& color)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// `color` made darker (on a light `behind`) or lighter (on a dark one) in small steps until
// it stands out from `behind` by `ratio`, as little changed as that allows.
QColor standingOut(QColor color, const QColor& behind, double ratio)
{
    const bool darken = luminance(behind) > 0.18;
    for (int step = 0; step < 64 && contrastRatio(color, behind) < ratio; ++step)
        color = darken ? color.darker(110) : color.lighter(110);
    if (contrastRatio(color, behind) < ratio)
        color = darken ? QColor(Qt::black) : QColor(Qt::white);
    return color;
}

constexpr double FocusFrameRatio = 3.0;
constexpr double SelectionRatio = 4.5;

class VisibleFocusFrames : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameFocusRect)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // As the platform's style: shown once the keyboard has moved the focus.
        if (!(option->state & State_KeyboardFocusChange))
            return;
        const auto* frame = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        const QColor behind = frame && frame->backgroundColor.isValid()
                                  ? frame->backgroundColor
                                  : option->palette.color(QPalette::Window);
        const QColor pen =
            standingOut(option->palette.color(QPalette::Highlight), behind, FocusFrameRatio);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(pen, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void useVisibleFocusFrames()
{
    if (dynamic_cast<VisibleFocusFrames*>(QApplication::style()))
        return;
    QApplication::setStyle(
        new VisibleFocusFrames(QStyleFactory::create(QApplication::style()->name())));
}

void makeSelectionLegible(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        palette.setColor(
            group, QPalette::Highlight,
            standingOut(palette.color(group, QPalette::Highlight), text, SelectionRatio));
    }
    widget->setPalette(palette);
}

}  // namespace desktop
