#pragma once
// The two questions the program answers from its command line, before any window or
// display exists: --version and --help. Every other argument is left to Qt and is
// otherwise ignored.

#include <optional>

namespace platform {

// Prints that answer on standard output. Returns the exit status when the program
// should end here, or nothing when it should start as usual.
std::optional<int> answerCommandLine(int argc, char* argv[]);

}  // namespace platform
