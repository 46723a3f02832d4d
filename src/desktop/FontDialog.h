#pragma once
// The font dialog with effects: face, size, style, underline, strike-out and colour.
// Qt's own font dialog has no colour choice, so ours puts one beside it.

#include <QColor>
#include <QFont>
#include <functional>

class QWidget;

namespace desktop {

class FontDialog {
public:
    // Initially MS Sans Serif, 8 pt, regular, in the window-text colour.
    FontDialog();

    QFont font;
    QColor color;

    // Runs the dialog modally over owner. On OK, font and color hold the choice; on
    // Cancel they keep what they held before. Returns whether OK was chosen.
    bool execute(QWidget* owner);

    // Test seam: while set, execute hands this dialog to the handler instead of showing it;
    // the handler may change font and color and returns whether it chose OK.
    using Handler = std::function<bool(FontDialog&)>;
    static Handler setHandler(Handler handler);
};

}  // namespace desktop
