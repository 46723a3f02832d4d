// Profile load and save: with the three windows created as at start-up and a profile
// file in place, each sample is one load of the 26 values followed by one save of them,
// as the wizard's first show and its close do. Prints the profile's path first so the
// floor can work on a file of the same size.
//
//   profile_brivelo ROUNDS [MIB]
//
// With MIB, the profile first grows to that size: a section of other keys that the
// program does not use (kept by every save) before its own two sections; and each sample
// also gives how far the load and save raised the peak of resident memory ("peak",
// bytes).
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
#include <cstring>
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

// A figure of /proc/self/status in bytes ("VmRSS:", "VmHWM:"); -1 when missing.
static long long statusBytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            std::sscanf(line + std::strlen(field), "%lld", &kib);
    std::fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

// Sets the peak of resident memory back to what is resident now (Linux 4.0 and later).
static bool resetPeak()
{
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    const bool reset = refs && std::fputs("5", refs) >= 0;
    return refs && std::fclose(refs) == 0 && reset;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    platform::setUpApplication();
    const ProgramWindows windows;

    try {
        BriveloForm->CreateBriveloProfile();  // the file exists, as after any earlier run
        const QString path = QFile::decodeName(briveloProfilePath());
        if (argc > 2 && !grow(path, std::atoi(argv[2])))
            return 1;
        std::printf("file %s\n", briveloProfilePath().constData());
        for (int i = 0; i < rounds; ++i) {
            const bool peakReset = argc > 2 && resetPeak();
            const long long resident = statusBytes("VmRSS:");
            const auto start = bench::nowNs();
            BriveloForm->LoadBriveloProfile();
            const auto loaded = bench::nowNs();
            BriveloForm->CreateBriveloProfile();
            const auto end = bench::nowNs();
            bench::sample("profile", end - start);
            bench::sample("load", loaded - start);
            bench::sample("save", end - loaded);
            if (peakReset)
                bench::sample("peak", statusBytes("VmHWM:") - resident);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "profile_brivelo: %s\n", error.what());
        return 1;
    }
    std::fflush(stdout);
    std::_Exit(0);
}
