#include "profile/ProfileLocation.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The XDG base directory rules: a configuration folder that is not an absolute path is
// to be ignored, and the home folder comes from the password database when HOME is not set.

namespace {

QByteArray userHome()
{
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray("/");
}

QByteArray& chosenProfile()
{
    static QByteArray path;
    return path;
}

QByteArray configFolder()
{
    QByteArray folder = qgetenv("XDG_CONFIG_HOME");
    if (!folder.startsWith('/'))
        folder = userHome() + "/.config";
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

}  // namespace

QByteArray briveloProfilePath()
{
    if (!chosenProfile().isEmpty())
        return chosenProfile();
    const QByteArray folder = configFolder();
    return (folder == "/" ? QByteArray() : folder) + "/brivelo/briveloprofile.ini";
}

void useBriveloProfile(const QByteArray& nativePath)
{
    QByteArray path = nativePath;
    if (!path.isEmpty() && !path.startsWith('/')) {
        char* here = ::getcwd(nullptr, 0);
        path = QByteArray(here ? here : "") + '/' + path;
        std::free(here);
    }
    chosenProfile() = path;
}

std::optional<QString> profileProblem(const QByteArray& nativePath, bool mayBeMissing)
{
    const QString name = QString::fromLocal8Bit(nativePath);
    const auto problem = [&](const QString& why) {
        return QCoreApplication::translate("profile", "the profile %1 cannot be used: %2")
            .arg(name, why);
    };
    // Opened without waiting, so that a FIFO cannot hold the program up.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && mayBeMissing)
            return std::nullopt;
        return problem(QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    if (!regular)
        return problem(S_ISDIR(status.st_mode)
                           ? QCoreApplication::translate("profile", "it is a folder")
                           : QCoreApplication::translate("profile", "it is not a regular file"));
    return std::nullopt;
}
