#include "profile/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.first(slash);
}

QByteArray baseNameOf(const QByteArray& path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray absolute(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    char* here = ::getcwd(nullptr, 0);
    const QByteArray result = QByteArray(here ? here : "") + '/' + path;
    std::free(here);
    return result;
}

// The folder and the ones above it, as far as they are missing.
bool makeFolders(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.first(slash);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

struct FileContent {
    enum Status { Missing, Read, Unreadable } status = Unreadable;
    QByteArray bytes;
    struct stat info {};
};

// Reads a regular file of at most MaxFileSize. The open never waits (a FIFO would wait
// for a writer forever) and anything but a regular file is refused before a byte is read.
FileContent readRegularFile(const QByteArray& path, int extraFlags)
{
    FileContent file;
    const int fd =
        ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | extraFlags);
    if (fd < 0) {
        file.status = errno == ENOENT ? FileContent::Missing : FileContent::Unreadable;
        return file;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &file.info) != 0 || !S_ISREG(file.info.st_mode) ||
        file.info.st_size > ini::MaxFileSize)
        return file;

    // The size may change while reading; read to the end, but never past the limit.
    QByteArray bytes(qsizetype(file.info.st_size) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > ini::MaxFileSize)
                return file;
            bytes.resize(std::min<qsizetype>(2 * total, ini::MaxFileSize + 1));
        }
        const ssize_t got =
            ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return file;
        if (got == 0)
            break;
        total += got;
    }
    bytes.truncate(total);
    file.bytes = std::move(bytes);
    file.status = FileContent::Read;
    return file;
}

// The file a write changes: the end of the chain of links, so that a profile kept
// elsewhere (a dotfiles folder) and linked here is updated there and every link stays a
// link. Nothing when the chain cannot be followed (a loop, a folder that cannot be read).
struct Target {
    QByteArray path;
    bool exists = false;
    bool throughLink = false;
};

std::optional<Target> writeTarget(const QByteArray& path)
{
    Target target{path};
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(target.path.constData(), &status) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.exists = true;
            return target;
        }
        QByteArray link(qsizetype(std::max<off_t>(status.st_size, 255)) + 1, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(target.path.constData(), link.data(), size_t(link.size()));
        if (length <= 0 || length >= link.size())
            return std::nullopt;
        link.truncate(length);
        target.path = link.startsWith('/') ? link : folderOf(target.path) + '/' + link;
        target.throughLink = true;
    }
    return std::nullopt;
}

// Temporary files of this file's saves: "." + name + "." + six letters or digits.
bool isTemporaryOf(QByteArrayView entry, const QByteArray& prefix)
{
    if (entry.size() != prefix.size() + 6 || !entry.startsWith(prefix))
        return false;
    return std::all_of(entry.end() - 6, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes what saves killed part way left behind. A running save holds a lock on its
// temporary file for as long as it exists, so a file that can be locked belongs to no one.
// An empty one made a moment ago may be a save that has not locked it yet.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& name)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    const QByteArray prefix = '.' + name + '.';
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(QByteArrayView(entry->d_name), prefix))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        const int fd =
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                           (held.st_size > 0 || held.st_mtime < std::time(nullptr) - 10) &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0
                           // still the file that was locked, not a new save's under the same name
                           && ::lstat(path.constData(), &named) == 0 &&
                           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
        if (stale)
            ::unlink(path.constData());
        ::close(fd);
    }
}

void syncFolder(const QByteArray& folder)
{
    // Makes a rename last; the file is whole either way, so this is best effort.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Replaces the file with the given bytes so that any failure, a full disk or a crash
// included, leaves either the old file or the new one: the bytes go to a temporary file
// in the same folder, are synced to the disk, and the temporary file is renamed over the
// old one.
bool replaceFile(const QByteArray& target, mode_t mode, QByteArrayView bytes)
{
    const QByteArray folder = folderOf(target);
    QByteArray temporary = folder + "/." + baseNameOf(target) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held until the file is renamed or removed: it tells later saves this one is running.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool done = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0 &&
                      ::rename(temporary.constData(), target.constData()) == 0;
    if (!done)
        ::unlink(temporary.constData());
    ::close(fd);
    if (done)
        syncFolder(folder);
    return done;
}

// A file with several hard links cannot be replaced without splitting it from its other
// names, so it is rewritten where it is. The space is claimed first, so that a full disk
// fails before a byte of the file changes; the file is then written, cut to its new
// length and synced.
bool rewriteInPlace(const QByteArray& target, const struct stat& read, QByteArrayView bytes)
{
    const int fd =
        ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_dev != read.st_dev || status.st_ino != read.st_ino)
        return false;
    if (bytes.size() > status.st_size && ::fallocate(fd, 0, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts the bytes where the file is: a new file made afresh, a hard-linked one rewritten
// in place so its links stay one file, any other replaced whole with its mode kept.
bool store(const QByteArray& path, const FileContent& current, QByteArrayView bytes)
{
    if (current.status != FileContent::Read)
        return replaceFile(path, newFileMode(), bytes);
    if (current.info.st_nlink > 1)
        return rewriteInPlace(path, current.info, bytes);
    return replaceFile(path, current.info.st_mode & 07777, bytes);
}

}  // namespace

IniFile::IniFile(const QByteArray& nativePath) : path_(absolute(nativePath))
{
}

IniFile::IniFile(const QString& path) : IniFile(QFile::encodeName(path))
{
}

QString IniFile::fileName() const
{
    return QFile::decodeName(path_);
}

const ini::Document& IniFile::document() const
{
    if (!document_) {
        // A file that cannot be read reads as an empty one: every key missing.
        FileContent file = readRegularFile(path_, 0);
        document_.emplace(file.status == FileContent::Read ? std::move(file.bytes) : QByteArray());
    }
    return *document_;
}

QString IniFile::readString(const QString& section, const QString& key) const
{
    return document().value(section, key);
}

std::vector<QString> IniFile::readStrings(std::span<const ini::IniKey> keys) const
{
    return document().values(keys);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    return ini::toInteger(readString(section, key)).value_or(defaultValue);
}

void IniFile::readIntegers(std::span<IniValue> values) const
{
    std::vector<ini::IniKey> keys;
    keys.reserve(values.size());
    for (const IniValue& v : values)
        keys.push_back({v.section, v.key});
    const std::vector<QString> texts = document().values(keys);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i].value = ini::toInteger(texts[i]).value_or(values[i].value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    const IniValue one{section, key, value};
    writeIntegers({&one, 1});
}

void IniFile::writeIntegers(std::span<const IniValue> values)
{
    const std::optional<Target> target = writeTarget(path_);
    if (!target)
        throw IniWriteError(writeErrorText());
    // A link whose file is missing makes it, where the link says; only the program's own
    // folder is made when missing.
    if (!target->exists && !target->throughLink && !makeFolders(folderOf(target->path)))
        throw IniWriteError(writeErrorText());

    // A file that is there but cannot be read, is no regular file, or is too large must
    // not be replaced by one holding only these keys; a read-only one is left alone.
    const FileContent current = readRegularFile(target->path, O_NOFOLLOW);
    if (current.status == FileContent::Unreadable ||
        (current.status == FileContent::Read && ::access(target->path.constData(), W_OK) != 0))
        throw IniWriteError(writeErrorText());
    QByteArray content = ini::Document(current.bytes).withValues(values);

    removeStaleTemporaries(folderOf(target->path), baseNameOf(target->path));
    // A file that already says all this is left as it is: most saves change nothing, and
    // rewriting a large file costs time the user waits for.
    const bool unchanged = current.status == FileContent::Read &&
                           (content.isSharedWith(current.bytes) || content == current.bytes);
    if (!unchanged && !store(target->path, current, content))
        throw IniWriteError(writeErrorText());
    document_.emplace(std::move(content));
}

std::string IniFile::writeErrorText() const
{
    return QStringLiteral("Unable to write to %1").arg(fileName()).toStdString();
}

}  // namespace platform
