#pragma once
// Where the program's windows open on the screen.

class QWidget;

namespace desktop {

// Places the window's frame, title bar included, at the centre of its screen's available
// area each time it is shown. A frame wider than the area starts at the area's left edge,
// moved left as far as its buttons and the title bar's (at the frame's right end) need to
// show, but never past its leftmost button; a frame taller than the area starts at its
// top, title bar in view. The window manager's frame is known only once it has framed the
// window, so the window is placed with the frame last seen and placed again as soon as its
// own frame is known.
void centreWhenShown(QWidget& window);

}  // namespace desktop
