#include "desktop/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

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

QString runtimeBase(const QString& profile)
{
    // The runtime folder is the user's own (XDG_RUNTIME_DIR, mode 0700); the name stands
    // for the profile, so copies with different profiles never meet.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray key = QDir::cleanPath(QFileInfo(profile).absoluteFilePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(runtime).filePath(QStringLiteral("brivelo-") + QString::fromLatin1(hash.left(16)));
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

SingleInstance::SingleInstance(const QString& profile)
    : base_(runtimeBase(profile)), lock_(lockPath())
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
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    for (;;) {
        if (lock_.tryLock(0)) {
            listen();
            return false;
        }
        if (lock_.error() != QLockFile::LockFailedError)
            return false;  // no runtime folder to lock in: run without the guard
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

}  // namespace platform
