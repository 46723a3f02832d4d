#pragma once
// The windows are designed as navy texts on a light button face. A dark desktop colour
// scheme would put that navy on near-black, so Brivelo's own windows keep the light
// palette they were designed for; message boxes and the font dialog follow the desktop.

class QWidget;

namespace desktop {

// Gives the window (and so every control in it) the light palette, keeping the colours
// its window definition sets itself (the navy texts).
void pinLightPalette(QWidget* window);

}  // namespace desktop
