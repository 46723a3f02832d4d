#include "profile/ReplacingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {

namespace {

// Linux's fs.protected_symlinks, made ours and binding root too: a link another user made,
// or one in a folder another user owns, names a file that user chose.
bool mayFollow(LinkRule rule, const struct stat& link, const struct stat& folder)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (rule == LinkRule::OwnInSharedFolders && !shared)
        return true;
    const uid_t user = ::geteuid();
    return link.st_uid == user && folder.st_uid == user;
}

// What the link opened as fd says, read from that very link: one put in its place after
// its owner was checked is not the one read.
std::optional<QByteArray> linkText(int fd)
{
    char text[PATH_MAX];
    const ssize_t size = ::readlinkat(fd, "", text, sizeof text);
    if (size < 0 || size == ssize_t(sizeof text))
        return std::nullopt;
    return QByteArray(text, size);
}

QString suffix()
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < 6; ++i)
        text += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return text;
}

}  // namespace

WriteTarget writeTarget(const QString& path, LinkRule rule)
{
    QString current = QFileInfo(path).absoluteFilePath();
    bool isLink = false;
    for (int hops = 0; hops < 40; ++hops) {
        const int fd =
            ::open(QFile::encodeName(current).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat link {};
        // Missing or out of reach: the write itself says why, if it fails.
        if (fd < 0 || ::fstat(fd, &link) != 0 || !S_ISLNK(link.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            return {current, {}, isLink};
        }
        const QString folder = QFileInfo(current).path();
        struct stat folderStatus {};
        const bool followed = ::stat(QFile::encodeName(folder).constData(), &folderStatus) == 0 &&
                              mayFollow(rule, link, folderStatus);
        const std::optional<QByteArray> text = followed ? linkText(fd) : std::nullopt;
        ::close(fd);
        if (!followed)
            return {{},
                    QCoreApplication::translate("profile",
                                                "the link %1 or its folder belongs to another user")
                        .arg(current),
                    isLink};
        if (!text)
            return {
                {},
                QCoreApplication::translate("profile", "the link %1 cannot be read").arg(current),
                isLink};
        current = QDir(folder).absoluteFilePath(QFile::decodeName(*text));
        isLink = true;
    }
    return {{}, QCoreApplication::translate("profile", "the links never reach a file"), isLink};
}

ReplacingFile::ReplacingFile(const QString& target) : target_(target)
{
}

ReplacingFile::~ReplacingFile()
{
    cancel();
    if (folder_ >= 0)
        ::close(folder_);
}

bool ReplacingFile::fail(int error)
{
    return refuse(qt_error_string(error));
}

bool ReplacingFile::refuse(const QString& reason)
{
    error_ = reason;
    cancel();
    return false;
}

bool ReplacingFile::open()
{
    const QByteArray native = QFile::encodeName(target_);
    const qsizetype slash = native.lastIndexOf('/');
    name_ = native.sliced(slash + 1);
    folder_ =
        ::open(slash > 0 ? native.first(slash).constData() : "/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return fail(errno);
    // The name as it is now. A link put there since the target was found is refused; had
    // it come later still, the rename would replace the link itself.
    struct stat old {};
    const bool exists = ::fstatat(folder_, name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(old.st_mode))
        return refuse(
            QCoreApplication::translate("profile", "a link was put at its name meanwhile"));
    if (exists && !S_ISREG(old.st_mode))
        return refuse(QCoreApplication::translate("profile", "not a regular file"));
    // Without a name until commit (O_TMPFILE), so that a kill leaves nothing; where the
    // file system has no such files, a new name that no link can stand in for (O_EXCL).
    int fd = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EEXIST && errno != ENOENT)
            return fail(errno);
        temporary_ = name_ + '.' + suffix().toLatin1();
        fd = ::openat(folder_, temporary_.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            temporary_.clear();
    }
    if (fd < 0)
        return fail(errno);
    // The old file's mode, also where root saves a read-only one.
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    return true;
}

bool ReplacingFile::commit()
{
    const int fd = file_.handle();
    if (fd < 0 || ::fsync(fd) != 0)
        return fail(fd < 0 ? EBADF : errno);
    if (temporary_.isEmpty()) {
        // The nameless file gets a name of its own beside the target first; linkat never
        // follows a link at the new name.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int tries = 0; temporary_.isEmpty() && tries < 100; ++tries) {
            const QByteArray name = name_ + '.' + suffix().toLatin1();
            if (::linkat(AT_FDCWD, self.constData(), folder_, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                temporary_ = name;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (temporary_.isEmpty())
            return fail(EEXIST);
    }
    file_.close();
    if (::renameat(folder_, temporary_.constData(), folder_, name_.constData()) != 0)
        return fail(errno);
    temporary_.clear();
    return true;
}

void ReplacingFile::cancel()
{
    file_.close();
    if (!temporary_.isEmpty() && folder_ >= 0)
        ::unlinkat(folder_, temporary_.constData(), 0);
    temporary_.clear();
}

}  // namespace profile
