#pragma once
// The application object's services the windows rely on: the program's set-up and title,
// the placing of its windows and the one default error report that every failing event
// handler goes through.

#include "cups/Spooler.h"

#include <QString>
#include <exception>
#include <stdexcept>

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

// Called right before the QApplication is made, which aborts when its platform does not
// start. Until setUpApplication(), a platform that does not start ends the program with
// status 1 and one line on standard error saying what was tried: the platform named by
// -platform or QT_QPA_PLATFORM (else X or Wayland, as DISPLAY and WAYLAND_DISPLAY say)
// and why its display server was not reached.
void watchPlatformStart(int argc, const char* const argv[]);

// Sets the application object up as the program runs: its pictures and icons, its title
// "Brivelo", its window icon and its desktop file name. Right after the QApplication is made;
// the program, the tests and the bench programs all go through here.
void setUpApplication();

void setApplicationTitle(const QString& title);
QString applicationTitle();

// Shows an error in a message box with an error icon, the application title as caption
// and the error text ending in a full stop. The program carries on afterwards.
void showException(const std::exception& error);
// The text that report shows is errorReportText (cups/ErrorText.h), which the command line
// prints too.

// Runs one event handler's work. An exception it raises ends that handler there and is
// shown by the default error report, so no exception ever crosses Qt's event loop.
// Returns whether the work ran to its end.
template <class Work>
bool guarded(Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showException(std::runtime_error("Unknown error"));
    }
    return false;
}

}  // namespace desktop
