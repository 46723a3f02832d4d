#include "desktop/CommandLine.h"

#include "desktop/Version.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr std::string_view usage =
    "Usage: brivelo [-h | --help | --version]\n"
    "\n"
    "Fills in a bank check and a matching envelope and prints them on the\n"
    "default printer. Without options it opens the wizard.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "The layout is kept in $XDG_CONFIG_HOME/brivelo/briveloprofile.ini\n"
    "(~/.config/brivelo/ by default). See brivelo(1).\n";

// The text that answers the command line, or nothing when the program should start.
std::optional<std::string> commandLineAnswer(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version")
            return std::string("Brivelo " BRIVELO_VERSION "\n");
        if (argument == "--help" || argument == "-h")
            return std::string(usage);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    const auto answer = commandLineAnswer(argc, argv);
    if (!answer)
        return std::nullopt;
    // A lost answer (closed or full standard output) must not look like success.
    const bool written = std::fputs(answer->c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

}  // namespace platform
