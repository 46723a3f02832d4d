// Profile floor: reading one file of the profile's size and replacing it atomically with
// the same guarantee the profile gives (temporary file in the same folder, synced,
// renamed over the old one, folder synced). Plain POSIX, no parsing.
#include "Common.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>

// The vector is emptied only once the open has succeeded, so a failed open leaves its old content,
// while a read error leaves the part read so far.
static bool readAll(const std::string& path, std::vector<char>& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    ::close(fd);
    // The last read gave 0 at the end of the file or -1 on an error, so an empty file counts as
    // read.
    return n == 0;
}

static bool replaceAtomically(const std::string& folder, const std::string& path,
                              const std::vector<char>& bytes)
{
    // rename cannot cross file systems, hence the target's own folder; mkostemp writes the name it
    // picked over the X's, and rename and unlink use that.
    std::string temporary = folder + "/.floor.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok =
        ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    // close is tested first so that the descriptor is released even after a failed write; rename
    // comes after the sync so that the name does not reach unsynced data.
    if (::close(fd) != 0 || !ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: profile_floor SAME_SIZE_FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
    std::vector<char> bytes;
    if (!readAll(argv[1], bytes))
        return 1;
    // dirname may alter the string it is given, so it gets a copy.
    std::string copy = argv[1];
    const std::string folder = ::dirname(copy.data());
    const std::string path = folder + "/floor.ini";
    // Puts floor.ini in place before the clock starts, as the first round begins by reading it.
    if (!replaceAtomically(folder, path, bytes))
        return 1;
    std::printf("size %zu\n", bytes.size());
    for (int i = 0; i < rounds; ++i) {
        const auto start = bench::nowNs();
        const bool read = readAll(path, bytes);
        const auto middle = bench::nowNs();
        const bool ok = read && replaceAtomically(folder, path, bytes);
        const auto end = bench::nowNs();
        if (!ok)
            return 1;
        bench::sample("profile", end - start);
        bench::sample("load", middle - start);
        bench::sample("save", end - middle);
    }
    return 0;
}
