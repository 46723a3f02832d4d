// Profile load and save: with the three windows created as at start-up and a profile
// file in place, each sample is one load of the 26 values followed by one save of them,
// as the wizard's first show and its close do. Prints the profile's path first so the
// floor can work on a file of the same size.
//
//   profile_brivelo ROUNDS
#include "Common.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Application.h"
#include "profile/ProfileLocation.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    desktop::setUpApplication();
    const ProgramWindows windows;

    try {
        BriveloForm->CreateBriveloProfile();  // the file exists, as after any earlier run
        std::printf("file %s\n", briveloProfilePath().constData());
        for (int i = 0; i < rounds; ++i) {
            const auto start = bench::nowNs();
            BriveloForm->LoadBriveloProfile();
            const auto loaded = bench::nowNs();
            BriveloForm->CreateBriveloProfile();
            const auto end = bench::nowNs();
            bench::sample("profile", end - start);
            bench::sample("load", loaded - start);
            bench::sample("save", end - loaded);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "profile_brivelo: %s\n", error.what());
        return 1;
    }
    std::fflush(stdout);
    std::_Exit(0);
}
