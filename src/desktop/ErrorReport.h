#pragma once
// The one default error report that every failing event handler goes through.

#include <QCoreApplication>
#include <exception>
#include <stdexcept>

namespace desktop {

// Shows an error in a message box with an error icon, the application title as caption
// and the error's text as errorReportText (cups/ErrorText.h) gives it, which the command
// line prints too. The program carries on afterwards.
void showException(const std::exception& error);

// Runs one event handler's work. An exception it throws ends that handler there and is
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
        showException(std::runtime_error(
            QCoreApplication::translate("desktop", "Unknown error").toStdString()));
    }
    return false;
}

}  // namespace desktop
