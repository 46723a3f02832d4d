#pragma once
// The fair floor's window: one window of the wizard's size with one text label in the
// wizard's window font (Arial, 8 pt, navy).
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace bench {

inline void setUpFloorWindow(QWidget& window)
{
    window.resize(491, 328);  // the wizard's size (the driver checks that they match)
    window.setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    window.setPalette(palette);
    auto* label = new QLabel(QStringLiteral("Print Check"), &window);
    label->move(26, 42);
}

}  // namespace bench
