#include "profile/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray absolute(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    return QFile::encodeName(QDir::current().absolutePath()) + '/' + path;
}

struct FileContent {
    enum Status { Missing, Read, Unreadable } status = Unreadable;
    QByteArray bytes;
    QString error;  // why it could not be read
};

// Reads a regular file of at most MaxFileSize. Anything but a regular file is refused
// before it is opened (opening a FIFO would wait for a writer forever).
FileContent readRegularFile(const QString& path)
{
    FileContent file;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        file.status = FileContent::Missing;
        return file;
    }
    if (!info.isFile() || info.size() > ini::MaxFileSize) {
        file.error =
            QStringLiteral("not a regular file of at most %1 MiB").arg(ini::MaxFileSize >> 20);
        return file;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        file.error = in.errorString();
        return file;
    }
    // The size may change while reading; never read past the limit.
    file.bytes = in.read(ini::MaxFileSize + 1);
    if (in.error() != QFileDevice::NoError || file.bytes.size() > ini::MaxFileSize) {
        file.error = in.errorString();
        return file;
    }
    file.status = FileContent::Read;
    return file;
}

// The file a write changes: the end of the chain of links, so that a profile kept
// elsewhere (a dotfiles folder) and linked here is updated there and every link stays a
// link. Nothing when the chain does not end (a loop).
std::optional<QString> writeTarget(const QString& path)
{
    QFileInfo target(path);
    for (int hops = 0; hops < 40; ++hops) {
        if (!target.isSymLink())
            return target.absoluteFilePath();
        target.setFile(target.symLinkTarget());
    }
    return std::nullopt;
}

// The folders on the way, as far as they are missing, named byte for byte.
bool makeFolders(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.first(slash);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            return true;
    }
}

// The new file takes the old one's mode, whoever saves it (root too). A file that is new
// has the mode the user's umask leaves of 0666.
void keepMode(const QByteArray& target, int fd)
{
    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
}

// A name beside the target, for the new file's last step.
QByteArray temporaryName(const QByteArray& target)
{
    return target + ".new-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// The new content in a new file in the target's folder, synced. Unnamed (O_TMPFILE) where
// the file system allows: a save that ends before the file is put in place leaves
// nothing behind. Elsewhere it has a temporary name from the start, which a kill during
// the write leaves behind.
struct NewFile {
    int fd = -1;
    QByteArray name;  // empty while unnamed
    int error = 0;
};

NewFile writeNewFile(const QByteArray& target, const QByteArray& content)
{
    NewFile file;
    const QByteArray folder = target.first(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    // The unnamed file is put in place through its name under /proc.
    const bool unnamed = ::access("/proc/self/fd", F_OK) == 0;
    if (unnamed)
        file.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (!unnamed || (file.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR))) {
        file.name = temporaryName(target);
        file.fd = ::open(file.name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    }
    if (file.fd < 0) {
        file.error = errno;
        return file;
    }
    keepMode(target, file.fd);
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t written =
            ::write(file.fd, content.constData() + done, std::size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            file.error = written < 0 ? errno : EIO;
            return file;
        }
        done += written;
    }
    if (::fdatasync(file.fd) != 0)
        file.error = errno;
    return file;
}

// Puts the new file in the target's place: an unnamed one is first linked under a
// temporary name beside it, then renamed over the target. These last steps run in a
// child process of a session of its own, which a kill of this process (or of its group)
// does not reach: once begun they end together, and no temporary name is left by a kill
// between them. Returns the errno of a failure, 0 on success.
int putInPlace(const NewFile& file, const QByteArray& target)
{
    constexpr int TemporaryNameTaken = 255;  // no errno: try another name
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray source = "/proc/self/fd/" + QByteArray::number(file.fd);
        const QByteArray temporary = file.name.isEmpty() ? temporaryName(target) : file.name;
        const pid_t child = ::fork();
        if (child < 0)
            return errno;
        if (child == 0) {
            // Only system calls here: the child of a program with threads.
            ::setsid();
            if (file.name.isEmpty() && ::linkat(AT_FDCWD, source.constData(), AT_FDCWD,
                                                temporary.constData(), AT_SYMLINK_FOLLOW) != 0)
                ::_exit(errno == EEXIST ? TemporaryNameTaken : errno);
            if (::rename(temporary.constData(), target.constData()) == 0)
                ::_exit(0);
            const int error = errno;
            ::unlink(temporary.constData());
            ::_exit(error);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0)
            if (errno != EINTR)
                return errno;
        const int error = WIFEXITED(status) ? WEXITSTATUS(status) : EIO;
        if (error != TemporaryNameTaken)
            return error;
    }
    return EEXIST;
}

}  // namespace

// Qt names files by QString, which cannot hold every name a folder may have (bytes that
// are no UTF-8). Such a folder is opened by its bytes and reached through its descriptor.
IniFile::QtPath::QtPath(const QByteArray& native)
{
    const QString decoded = QFile::decodeName(native);
    if (QFile::encodeName(decoded) == native) {
        path = decoded;
        return;
    }
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = native.first(std::max<qsizetype>(slash, 1));
    makeFolders(folder);
    folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    path = QStringLiteral("/proc/self/fd/%1/").arg(folderFd) +
           QFile::decodeName(native.sliced(slash + 1));
}

IniFile::QtPath::~QtPath()
{
    if (folderFd >= 0)
        ::close(folderFd);
}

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
        FileContent file = readRegularFile(QtPath(path_).path);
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

// A save writes a new file beside the old one, syncs it and renames it over the old one: a
// crash, a kill or a full disk at any moment leaves the old file or the new one, whole,
// and nothing beside it. A hard-linked profile is therefore split from its other names by
// a save.
void IniFile::writeIntegers(std::span<const IniValue> values)
{
    const QtPath reachable(path_);
    const std::optional<QString> target = writeTarget(reachable.path);
    if (!target)
        throw IniWriteError(writeErrorText(QStringLiteral("the links never reach a file")));
    // A file that is there but cannot be read, is no regular file, or is too large must
    // not be replaced by one holding only these keys.
    FileContent current = readRegularFile(*target);
    if (current.status == FileContent::Unreadable)
        throw IniWriteError(writeErrorText(current.error));
    // The values go into the bytes just read, in their own memory: a large file is held
    // once, not old and new side by side.
    ini::Document document(std::move(current.bytes));
    const bool changed = document.setValues(values);

    // A file that already says all this is left as it is: most saves change nothing, and
    // rewriting a large file costs time the user waits for.
    if (changed || current.status == FileContent::Missing)
        store(*target,
              current.status == FileContent::Missing && !QFileInfo(reachable.path).isSymLink(),
              document.content());
    document_.emplace(std::move(document));
}

// makeFolder: the file is new and no link leads to it. Only the program's own folder is
// made when missing; a link's folder is the user's.
void IniFile::store(const QString& target, bool makeFolder, const QByteArray& content) const
{
    const QString folder = QFileInfo(target).path();
    if (makeFolder && !QDir().mkpath(folder))
        throw IniWriteError(
            writeErrorText(QStringLiteral("the folder %1 cannot be made").arg(folder)));
    // A read-only profile is the user's word: it stays as it is.
    if (QFileInfo::exists(target) && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        throw IniWriteError(writeErrorText(QStringLiteral("the file is read-only")));
    const QByteArray native = QFile::encodeName(target);
    const NewFile file = writeNewFile(native, content);
    const int error = file.error != 0 ? file.error : putInPlace(file, native);
    if (file.fd >= 0)
        ::close(file.fd);
    if (error != 0) {
        if (!file.name.isEmpty())
            ::unlink(file.name.constData());
        throw IniWriteError(writeErrorText(qt_error_string(error)));
    }
}

// The first line names the file, as the program always has; the second says why.
std::string IniFile::writeErrorText(const QString& reason) const
{
    QString text = QStringLiteral("Unable to write to %1").arg(fileName());
    if (!reason.isEmpty())
        text += QStringLiteral(".\n") + reason;
    return text.toStdString();
}

}  // namespace platform
