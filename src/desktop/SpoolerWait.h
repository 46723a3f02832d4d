#pragma once
// The windows' wait for the spooler (cups/SpoolerThread.h). The GUI thread must never
// block for a talk with the spooler, which may last a job's whole deadline: while it
// waits, it goes on serving its event loop. It paints, answers the window manager and a
// second start of the program, shows the wait cursor and drops the user's input, and the
// windows are held (setWindowHold), so that nothing can start a second job. To its caller
// the talk stays one call that returns once the talk has ended: a quit asked meanwhile
// takes effect afterwards, and a window closed meanwhile closes afterwards.

#include <functional>

namespace desktop {

// Makes every wait of the GUI thread for the spooler the one above, and asks the
// spooler's logins in the login dialog (desktop/Dialogs.h) on the GUI thread, which
// serves it while it waits: meanwhile the user's input goes to the dialog, and no wait
// cursor hides it. Once, as the application is set up.
void waitForSpoolerInWindows();

// What the windows do while the GUI thread waits for the spooler: `hold` as the wait
// begins (so that neither a click, a key, a timer's click nor a screen reader's action can
// start anything), `release` once it has ended. Set once by the windows; without it only
// the user's input is dropped.
struct WindowHold {
    std::function<void()> hold;
    std::function<void()> release;
};
void setWindowHold(WindowHold hold);

}  // namespace desktop
