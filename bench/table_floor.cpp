// Table floor: what any reader of a table pays at least: the whole file read into memory
// and its lines counted. Plain POSIX, no parsing.
//
//   table_floor FILE
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    std::vector<char> bytes;
    char piece[64 * 1024];
    ssize_t n;
    while ((n = ::read(fd, piece, sizeof piece)) > 0)
        bytes.insert(bytes.end(), piece, piece + n);
    ::close(fd);
    long lines = 0;
    for (const char* at = bytes.data(); at && at < bytes.data() + bytes.size(); ++lines) {
        at = static_cast<const char*>(std::memchr(at, '\n', bytes.data() + bytes.size() - at));
        if (at)
            ++at;
    }
    std::printf("lines %ld\n", lines);
    return n == 0 ? 0 : 1;
}
