#include "desktop/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
// The running copy's answer once it has come to the front. A connection dropped without
// it (a copy that could not take the request) hands nothing over.
const QByteArray RaisedAnswer = QByteArrayLiteral("raised\n");
// How long a start waits for the running copy to take its request (or, when the lock was
// taken a moment ago, to start listening), and how long the running copy waits for a
// request's line. A copy that does not answer in that time (frozen, or not ours) cannot
// be reached, and this one runs.
constexpr int AnswerTimeoutMs = 3000;
// How often a start that found the lock held looks again for the holder's socket.
constexpr int RetryMs = 20;
// A request that runs longer than this without its line ending is not ours.
constexpr int MaxRequest = 64;

// Whether `folder` is the user's alone: a folder (not a link to one) the user owns that
// nobody else may enter or write in. Only there can no other user plant a lock or a
// socket at the names the guard uses, and so hold up or disarm a start.
bool privateFolder(const QByteArray& folder)
{
    struct stat info {};
    return ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// What stands at the name of the program's cache folder and is not the user's alone (a
// folder open to others, another user's folder, a link, a file) is made so: the user's
// own folder by chmod 0700, anything else moved out of the way for a fresh one.
bool makePrivate(const QByteArray& parent, const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    const bool own = fd >= 0 && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
    const bool done = own && ::fchmod(fd, 0700) == 0;
    if (fd >= 0)
        ::close(fd);
    if (done)
        return true;
    // ~/.cache is the user's: the name is freed there (emptied folders and links go, a
    // folder with something in it is kept aside, never read).
    if (::unlink(folder.constData()) != 0 && ::rmdir(folder.constData()) != 0) {
        const QByteArray aside = parent + "/brivelo.replaced-" + QByteArray::number(::getpid()) +
                                 '-' + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
        if (::rename(folder.constData(), aside.constData()) != 0)
            return false;
    }
    return ::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST;
}

// The program's own folder in the user's cache folder (~/.cache/brivelo), made 0700 where
// missing or open to others, in a cache folder that is the user's own. Empty when there
// is no such folder.
QByteArray cacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QByteArray parent = QFile::encodeName(cache);
    struct stat info {};
    if (::lstat(parent.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return {};
    const QByteArray folder = parent + "/brivelo";
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!privateFolder(folder) && !makePrivate(parent, folder))
        return {};
    return privateFolder(folder) ? folder : QByteArray();
}

// Where the guard's lock and socket live: the runtime folder when it is the user's own
// (XDG_RUNTIME_DIR, mode 0700), else the program's cache folder. Never the shared
// temporary folder, where Qt's own stand-in runtime folder lies, which another user may
// make first. Empty when there is no private folder: the guard is off.
QByteArray guardFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && privateFolder(runtime))
        return runtime;
    return cacheFolder();
}

// The guard's name stands for the profile, so copies with different profiles never meet.
QString guardName(const QString& profile)
{
    const QByteArray key = QDir::cleanPath(QFileInfo(profile).absoluteFilePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("brivelo-") + QString::fromLatin1(hash.left(16));
}

// A lock path that is anything but a regular file is never opened: reading a FIFO there
// would wait for a writer forever, and a link would lead elsewhere. Only the user (or
// root) can have put it in the user's private folder, so it is removed; a folder there
// cannot be, and the guard is off. Returns whether the path is free or a regular file.
bool clearLockPath(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT;
    if (S_ISREG(info.st_mode))
        return true;
    return !S_ISDIR(info.st_mode) && ::unlink(native.constData()) == 0;
}

// A lock file that names no holder (empty, cut off, not a lock's lines, or one the user
// cannot read) and that no process holds is what a copy killed while making it left, or
// something else: it goes, so that this start takes the lock at once. Qt's lock file
// itself takes over one whose holder is gone, but waits for ever on one it cannot read.
void clearDeadLock(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES)
            ::unlink(native.constData());
        return;
    }
    // A file another process holds locked (flock) is left alone. A copy that has just
    // made its lock file and not yet written its lines is given a moment to write them.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    if (held)
        return;
    QThread::msleep(RetryMs);
    if (!lock.getLockInfo(&pid, &host, &application))
        ::unlink(native.constData());
}

// The other end runs as this user: nobody else may raise our windows or send a start of
// ours away.
bool peerIsThisUser(qintptr socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::getuid();
}

}  // namespace

void useGuardFolderAsRuntimeFolder()
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        if (const QByteArray folder = guardFolder(); !folder.isEmpty())
            qputenv("XDG_RUNTIME_DIR", folder);
}

SingleInstance::Folder::Folder(const QByteArray& native)
    : path(QFile::decodeName(native)),
      fd(native.isEmpty()
             ? -1
             : ::open(native.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
{
}

SingleInstance::Folder::~Folder()
{
    if (fd >= 0)
        ::close(fd);
}

QString SingleInstance::lockPath() const
{
    if (folder_.path.isEmpty())
        return {};
    return QDir(folder_.path).filePath(name_ + QStringLiteral(".lock"));
}

QString SingleInstance::socketPath() const
{
    if (folder_.path.isEmpty())
        return {};
    const QString file = name_ + QStringLiteral(".socket");
    const QString path = QDir(folder_.path).filePath(file);
    if (QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return path;
    // A folder too deep for a socket's address (a long home folder): the same socket,
    // named through this process's descriptor of its folder.
    return QStringLiteral("/proc/self/fd/%1/%2").arg(folder_.fd).arg(file);
}

SingleInstance::SingleInstance(const QString& profile)
    : folder_(guardFolder()), name_(guardName(profile)), lock_(lockPath())
{
    // Only a lock whose process is gone is stale, however old it is.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection())
            serve(peer);
    });
}

SingleInstance::~SingleInstance() = default;

// Two copies started together: the one that finds the lock taken waits, for a bounded
// time, until the holder listens, rather than run beside it.
bool SingleInstance::handedOverToRunningCopy()
{
    // No private folder, or no regular file to lock: run without the guard.
    if (folder_.fd < 0 || !clearLockPath(lockPath()))
        return false;
    clearDeadLock(lock_, lockPath());
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    for (;;) {
        if (lock_.tryLock(0)) {
            listen();
            return false;
        }
        if (lock_.error() != QLockFile::LockFailedError)
            return false;  // the lock cannot be made: run without the guard
        if (askRunningCopy(int(deadline.remainingTime())))
            return true;
        if (deadline.hasExpired())
            return false;
        // Nothing is on the screen yet: a short nap here freezes no window.
        QThread::msleep(std::min<qint64>(RetryMs, deadline.remainingTime()));
    }
}

// Sends the request and waits for the running copy to hang up, which it does once it has
// read it.
bool SingleInstance::askRunningCopy(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs) || !peerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(RaiseRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(timeoutMs);
}

void SingleInstance::raiseOnRequest(QWidget* window)
{
    window_ = window;
}

// Listening starts as soon as the lock is held, so a start meanwhile finds this copy.
// Where it cannot listen, later starts run on their own; nothing else breaks.
void SingleInstance::listen()
{
    // A socket file left by a killed copy is ours to replace: we hold the lock.
    QLocalServer::removeServer(socketPath());
    server_.listen(socketPath());
}

// One connection: the request's line is read, the peer is hung up on, and the wizard is
// raised if the line asked for that. A peer that sends nothing is dropped after the
// answer time; a line too long, or anything after another line, is not ours.
void SingleInstance::serve(QLocalSocket* peer)
{
    if (!peerIsThisUser(peer->socketDescriptor())) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    const auto hangUp = [peer] {
        peer->abort();
        peer->deleteLater();
    };
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, hangUp] {
        const QByteArray line = peer->peek(MaxRequest);
        if (!line.contains('\n') && line.size() < MaxRequest)
            return;  // the line is not complete yet
        QObject::disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
        if (line.left(line.indexOf('\n') + 1) != RaiseRequest)
            return hangUp();
        raise();
        peer->write(RaisedAnswer);
        peer->disconnectFromServer();  // after the answer is written
    });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(AnswerTimeoutMs, peer, hangUp);
}

void SingleInstance::raise()
{
    if (!window_)
        return;  // still starting up: the wizard shows anyway
    // The wizard comes to the front; a designer open over it stays on top.
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace desktop
