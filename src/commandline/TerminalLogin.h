#pragma once
// Logins on the command line: asked on the controlling terminal, as lp asks them, never
// in a window.

#include "cups/Spooler.h"

#include <optional>

namespace commandline {

// Asks on the terminal for the login the spooler wants: the user name offered (Return
// takes it), then the password, not echoed. Nothing when there is no terminal, when the
// person ends the input, or when the request's deadline passes first.
std::optional<cups::Login> askOnTerminal(const cups::LoginRequest& request);

}  // namespace commandline
