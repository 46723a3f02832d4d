#include "desktop/Theme.h"

#include <QPalette>
#include <QWidget>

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
