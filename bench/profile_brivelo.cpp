// Profile load and save: with the three windows created as at start-up and a profile
// file in place, each sample is one load of the 26 values followed by one save of them,
// as the wizard's first show and its close do. Prints the profile's path first so the
// floor can work on a file of the same size.
//
//   profile_brivelo ROUNDS [MIB]
//
// With MIB, the profile first grows to that size: a section of other keys that the
// program does not use (kept by every save) before its own two sections.
#include "Common.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Application.h"
#include "profile/ProfileLocation.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <exception>
#include <memory>

// A profile of about `mebibytes` MiB: the given content after lines of another section.
static bool grow(const QString& path, int mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray own = file.readAll();
    file.close();
    QByteArray padding("[Notes]\n");
    const qsizetype size = qsizetype(mebibytes) * 1024 * 1024;
    padding.reserve(size + own.size());
    for (int i = 0; padding.size() + own.size() < size; ++i)
        padding +=
            "note" + QByteArray::number(i) + "=a note the program does not read, kept as it is\n";
    padding += own;
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(padding) == padding.size() && file.flush();
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    desktop::setUpApplication();
    const ProgramWindows windows;

    try {
        BriveloForm->CreateBriveloProfile();  // the file exists, as after any earlier run
        const QString path = QFile::decodeName(briveloProfilePath());
        if (argc > 2 && !grow(path, std::atoi(argv[2])))
            return 1;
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
