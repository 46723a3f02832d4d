#include "printing/InputFile.h"

#include "ini/IniDocument.h"
#include "printing/PrintData.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace printing {
namespace {

[[noreturn]] void cannotRead(const QString& name, int error)
{
    throw DataFileError(QCoreApplication::translate("printing", "%1: cannot be read: %2")
                            .arg(name, QString::fromLocal8Bit(std::strerror(error)))
                            .toStdString());
}

// Everything up to the end of the file: a pipe delivers in pieces, and a piece that has
// come is not the end. More than a profile may hold is refused at once.
QByteArray readToEnd(int fd, const QString& name)
{
    QByteArray bytes;
    char piece[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            cannotRead(name, errno);
        }
        bytes.append(piece, got);
        if (bytes.size() > ini::MaxFileSize)
            throw DataFileError(
                QCoreApplication::translate("printing", "%1: the file is larger than 64 MiB")
                    .arg(name)
                    .toStdString());
    }
}

}  // namespace

bool isStandardInput(const QString& path)
{
    return path == QLatin1String("-");
}

QString inputName(const QString& path)
{
    return isStandardInput(path) ? QCoreApplication::translate("printing", "standard input") : path;
}

QByteArray readInputFile(const QString& path)
{
    if (isStandardInput(path))
        return readToEnd(STDIN_FILENO, inputName(path));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        cannotRead(path, errno);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    return readToEnd(fd, path);
}

}  // namespace printing
