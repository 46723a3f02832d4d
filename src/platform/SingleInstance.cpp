#include "platform/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
// How long a start waits for the running copy to take its request. A copy that does not
// answer in that time (frozen, or not ours) cannot be reached, and this one runs.
constexpr int AnswerTimeoutMs = 3000;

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

SingleInstance::SingleInstance(const QString& profileFolder)
    : base_(runtimeBase(profileFolder)), lock_(lockPath())
{
    // Only a lock whose process is gone is stale, however old it is.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

bool SingleInstance::handedOverToRunningCopy()
{
    if (lock_.tryLock(0)) {
        listen();
        return false;
    }
    if (lock_.error() != QLockFile::LockFailedError)
        return false;  // no runtime folder to lock in: run without the guard

    QLocalSocket socket;
    socket.connectToServer(socketPath(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(AnswerTimeoutMs))
        return false;
    socket.write(RaiseRequest);
    if (!socket.waitForBytesWritten(AnswerTimeoutMs))
        return false;
    // The running copy hangs up once it has read the request.
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(AnswerTimeoutMs);
}

void SingleInstance::raiseOnRequest(QWidget* window)
{
    window_ = window;
}

// Listening starts as soon as the lock is held, so a start meanwhile finds this copy.
void SingleInstance::listen()
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed copy is ours to replace: we hold the lock.
    QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath()))
        server_.reset();  // later starts will run on their own; nothing else breaks
    else
        connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::answer);
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const bool raise = socket->readLine() == RaiseRequest;
            socket->disconnectFromServer();
            if (!raise || !window_)
                return;  // still starting up: the wizard shows anyway
            // The wizard comes to the front; a designer open over it stays on top.
            window_->showNormal();
            window_->raise();
            window_->activateWindow();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->raise();
                modal->activateWindow();
            }
        });
    }
}

}  // namespace platform
