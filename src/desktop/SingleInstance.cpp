#include "desktop/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
// How long a start waits for the running copy to take its request, and how long the
// running copy waits for a request's line. A copy that does not answer in that time
// (frozen, or not ours) cannot be reached, and this one runs.
constexpr int AnswerTimeoutMs = 3000;
// A request that runs longer than this without its line ending is not ours.
constexpr int MaxRequest = 64;

QString runtimeBase(const QString& profileFolder)
{
    // The runtime folder is the user's own (XDG_RUNTIME_DIR, mode 0700); the name stands
    // for the profile folder, so copies with different profiles never meet.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray key = QDir::cleanPath(QDir(profileFolder).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(runtime).filePath(QStringLiteral("brivelo-") + QString::fromLatin1(hash.left(16)));
}

bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return true;
}

const sockaddr* asAddress(const sockaddr_un& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}

// The other end runs as this user: nobody else may raise our windows or send a start of
// ours away.
bool peerIsThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::getuid();
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace

// One connection to the running copy: it reads the request's line, hangs up, and raises
// the wizard if the line asked for that. A peer that sends nothing is dropped after the
// answer time.
class SingleInstance::Request : public QObject {
public:
    Request(int fd, SingleInstance& guard)
        : QObject(&guard), fd_(fd), notifier_(fd, QSocketNotifier::Read), guard_(guard)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, &Request::read);
        QTimer::singleShot(AnswerTimeoutMs, this, &Request::hangUp);
    }

private:
    void read()
    {
        char chunk[MaxRequest];
        const ssize_t got = ::recv(fd_.get(), chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (got > 0) {
            line_.append(chunk, got);
            if (!line_.contains('\n') && line_.size() < MaxRequest)
                return;  // the line is not complete yet
        }
        hangUp();
        if (line_.left(line_.indexOf('\n') + 1) == RaiseRequest)
            guard_.raise();
    }

    void hangUp()
    {
        notifier_.setEnabled(false);
        ::shutdown(fd_.get(), SHUT_RDWR);
        deleteLater();
    }

    Descriptor fd_;  // declared first: closed after its notifier is gone
    QSocketNotifier notifier_;
    SingleInstance& guard_;
    QByteArray line_;
};

QString SingleInstance::lockPath() const
{
    return base_ + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    const QString path = base_ + QStringLiteral(".socket");
    if (QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return path;
    // A runtime folder too deep for a socket's address: the temporary folder, with the
    // user in the name. The socket is the user's alone; the lock stays where it was.
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("brivelo-%1-%2.socket")
                      .arg(::getuid())
                      .arg(QFileInfo(base_).fileName().mid(8)));
}

SingleInstance::SingleInstance(const QString& profileFolder)
    : base_(runtimeBase(profileFolder)), lock_(lockPath())
{
    // Only a lock whose process is gone is stale, however old it is.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server_ < 0)
        return;
    serverNotifier_.reset();
    ::close(server_);
    ::unlink(QFile::encodeName(socketPath()).constData());
}

bool SingleInstance::handedOverToRunningCopy()
{
    if (lock_.tryLock(0)) {
        listen();
        return false;
    }
    if (lock_.error() != QLockFile::LockFailedError)
        return false;  // no runtime folder to lock in: run without the guard

    sockaddr_un address;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!addressOf(QFile::encodeName(socketPath()), address) || socket.get() < 0)
        return false;
    const timeval timeout{AnswerTimeoutMs / 1000, (AnswerTimeoutMs % 1000) * 1000};
    if (::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0 ||
        ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
        ::connect(socket.get(), asAddress(address), sizeof address) != 0 ||
        !peerIsThisUser(socket.get()))
        return false;
    if (::send(socket.get(), RaiseRequest.constData(), RaiseRequest.size(), MSG_NOSIGNAL) !=
        RaiseRequest.size())
        return false;
    // The running copy hangs up once it has read the request.
    char answer;
    ssize_t got;
    do
        got = ::recv(socket.get(), &answer, 1, 0);
    while (got < 0 && errno == EINTR);
    return got == 0;
}

void SingleInstance::raiseOnRequest(QWidget* window)
{
    window_ = window;
}

// Listening starts as soon as the lock is held, so a start meanwhile finds this copy.
// Where it cannot listen, later starts run on their own; nothing else breaks.
void SingleInstance::listen()
{
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un address;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!addressOf(path, address) || socket.get() < 0)
        return;
    // A socket file left by a killed copy is ours to replace: we hold the lock.
    ::unlink(path.constData());
    if (::bind(socket.get(), asAddress(address), sizeof address) != 0)
        return;
    // Only this user may connect (the runtime folder is the user's alone too; the
    // temporary folder is not).
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::listen(socket.get(), SOMAXCONN) != 0) {
        ::unlink(path.constData());
        return;
    }
    server_ = socket.release();
    serverNotifier_ = std::make_unique<QSocketNotifier>(server_, QSocketNotifier::Read);
    connect(serverNotifier_.get(), &QSocketNotifier::activated, this, &SingleInstance::accept);
}

void SingleInstance::accept()
{
    for (;;) {
        const int connection = ::accept4(server_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            // Out of descriptors, say: the connection stays queued and the socket stays
            // readable, so stop listening rather than spin. Later starts run on their own.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                serverNotifier_->setEnabled(false);
            return;
        }
        if (peerIsThisUser(connection))
            new Request(connection, *this);
        else
            ::close(connection);
    }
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

}  // namespace platform
