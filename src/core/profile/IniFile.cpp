#include "profile/IniFile.h"

#include "profile/ReplacingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {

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
        file.error = QCoreApplication::translate("profile", "not a regular file of at most %1 MiB")
                         .arg(ini::MaxFileSize >> 20);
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

QByteArray IniFile::content() const
{
    return document().content();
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

void IniFile::readIntegers(std::span<ini::IniValue> values) const
{
    std::vector<ini::IniKey> keys;
    keys.reserve(values.size());
    for (const ini::IniValue& v : values)
        keys.push_back({v.section, v.key});
    const std::vector<QString> texts = document().values(keys);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i].value = ini::toInteger(texts[i]).value_or(values[i].value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    const ini::IniValue one{section, key, value};
    writeIntegers({&one, 1});
}

// A new file is written beside the old one, synced and renamed over the old one: a crash, a kill or
// a full disk at any moment leaves the old file or the new one, whole. A hard-linked profile is
// therefore split from its other names by a save.
void IniFile::writeIntegers(std::span<const ini::IniValue> values,
                            std::span<const ini::IniValue> firstValues)
{
    const QtPath reachable(path_);
    // A link in a shared folder such as /tmp that another user made is not followed.
    const WriteTarget target = writeTarget(reachable.path, LinkRule::OwnInSharedFolders);
    if (target.path.isEmpty())
        throw IniWriteError(writeErrorText(target.reason));
    // A file that is there but cannot be read, is no regular file, or is too large must
    // not be replaced by one holding only these keys.
    FileContent current = readRegularFile(target.path);
    if (current.status == FileContent::Unreadable)
        throw IniWriteError(writeErrorText(current.error));
    // The values go into the bytes just read, in their own memory: a large file is held
    // once, not old and new side by side.
    ini::Document document(std::move(current.bytes));
    std::vector<ini::IniValue> all(values.begin(), values.end());
    if (current.status == FileContent::Missing)
        all.insert(all.end(), firstValues.begin(), firstValues.end());
    const bool changed = document.setValues(all);

    // A file that already says all this is left as it is: most saves change nothing, and
    // rewriting a large file costs time the user waits for.
    if (changed || current.status == FileContent::Missing)
        store(target.path, current.status == FileContent::Missing && !target.isLink,
              document.content());
    document_.emplace(std::move(document));
}

// makeFolder: the file is new and no link leads to it. Only the program's own folder is
// made when missing; a link's folder is the user's.
void IniFile::store(const QString& target, bool makeFolder, const QByteArray& content) const
{
    const QString folder = QFileInfo(target).path();
    if (makeFolder && !QDir().mkpath(folder))
        throw IniWriteError(writeErrorText(
            QCoreApplication::translate("profile", "the folder %1 cannot be made").arg(folder)));
    // A read-only profile is the user's word: it stays as it is.
    if (QFileInfo::exists(target) && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        throw IniWriteError(
            writeErrorText(QCoreApplication::translate("profile", "the file is read-only")));
    ReplacingFile file(target);
    if (!file.open())
        throw IniWriteError(writeErrorText(file.errorString()));
    if (file.device().write(content) != content.size()) {
        const QString reason = file.device().errorString();
        file.cancel();
        throw IniWriteError(writeErrorText(reason));
    }
    if (!file.commit())
        throw IniWriteError(writeErrorText(file.errorString()));
}

// The first line names the file, as the program always has; the second says why.
std::string IniFile::writeErrorText(const QString& reason) const
{
    const QString text =
        reason.isEmpty()
            ? QCoreApplication::translate("profile", "Unable to write to %1").arg(fileName())
            : QCoreApplication::translate("profile", "Unable to write to %1.\n%2")
                  .arg(fileName(), reason);
    return text.toStdString();
}

std::optional<double> millimetresOf(const QString& text)
{
    // No exponent, no comma, no blanks inside.
    static const QRegularExpression Decimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    if (!Decimal.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace profile
