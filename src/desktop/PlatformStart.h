#pragma once
// The wizard's start on a machine without a usable display: one line on standard error,
// saying what was tried, and status 1, where Qt would abort.

namespace desktop {

// Called right before the QApplication is made, which aborts when its platform does not
// start. Until endPlatformWatch(), a platform that does not start ends the program with
// status 1 and one line on standard error saying what was tried: the platform named by
// -platform or QT_QPA_PLATFORM (else X or Wayland, as DISPLAY and WAYLAND_DISPLAY say)
// and why its display server was not reached.
void watchPlatformStart(int argc, const char* const argv[]);

// The platform has started: the messages held back meanwhile are said after all.
// setUpApplication() calls it.
void endPlatformWatch();

}  // namespace desktop
