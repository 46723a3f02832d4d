#include "profile/ProfileLocation.h"

#include <cstdlib>

#include <pwd.h>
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
