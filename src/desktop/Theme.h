#pragma once
// The windows are designed as navy texts on a light button face. A dark desktop colour
// scheme would put that navy on near-black, so Brivelo's own windows keep the light
// palette they were designed for; message boxes and the font dialog follow the desktop.

class QColor;
class QWidget;

namespace desktop {

// Gives the window (and so every control in it) the light palette, keeping the colours
// its window definition sets itself (the navy texts).
void pinLightPalette(QWidget* window);

// The contrast ratio of two colours as WCAG 2 measures it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// Focus frames that can be seen: the platform's own style, but a focus frame drawn solid,
// at 3:1 or more against what lies behind it (Fusion's is a faint blend, 1.7:1 on a light
// face). For every window of the program; set once, before the windows are made.
void useVisibleFocusFrames();

// A selection (list rows, the selected text of a field) whose text reads at 4.5:1 or more
// against its highlight: the highlight darkened or lightened as far as it takes.
void makeSelectionLegible(QWidget* widget);

}  // namespace desktop
