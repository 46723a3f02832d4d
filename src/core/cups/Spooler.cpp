#include "cups/Spooler.h"

#include "cups/ErrorText.h"

#include <QCoreApplication>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace cups {
namespace {

// libcups waits this long at a time for the spooler, then asks whether to go on waiting.
constexpr double SpoolerWaitSeconds = 0.25;

LoginPrompt& loginPrompt()
{
    static LoginPrompt prompt;
    return prompt;
}

LoginClock loginClock = LoginClock::Paused;

// The login given once in a run, for that spooler: the run's later jobs use it without
// asking again. Kept in this process's memory only, never written anywhere; forgotten as
// soon as the spooler refuses it.
struct RememberedLogin {
    std::mutex mutex;
    QByteArray server;
    QString user;
    QByteArray password;
};

RememberedLogin& rememberedLogin()
{
    static RememberedLogin login;
    return login;
}

// The queue a request's resource names ("/printers/Q", "/printers/Q.ppd"), if any.
QString queueOf(const char* resource)
{
    const QString path = QString::fromUtf8(resource ? resource : "");
    if (!path.startsWith(QLatin1String("/printers/")))
        return {};
    QString queue = path.mid(10).section(QLatin1Char('/'), 0, 0);
    if (queue.endsWith(QLatin1String(".ppd")))
        queue.chop(4);
    return queue;
}

}  // namespace

void setLoginPrompt(LoginPrompt prompt, LoginClock clock)
{
    loginPrompt() = std::move(prompt);
    loginClock = clock;
}

SpoolerSession::SpoolerSession(std::chrono::milliseconds timeout)
    : SpoolerSession(defaultServer(), timeout)
{
}

// Its port and encryption are read once the server is: "host:port" sets the port.
SpoolerSession::SpoolerSession(const QByteArray& server, std::chrono::milliseconds timeout)
    : SpoolerSession(server, ippPort(), cupsEncryption(), timeout)
{
}

// libcups reads the spooler's address once per thread and keeps it, and the spooler's
// thread lasts the whole run: forgotten first, it is read as a new thread would.
QByteArray SpoolerSession::defaultServer()
{
    cupsSetServer(nullptr);
    return cupsServer();
}

SpoolerSession::SpoolerSession(const QByteArray& server, int port, http_encryption_t encryption,
                               std::chrono::milliseconds timeout)
    : server_(server), port_(port), timeout_(timeout), deadline_(timeout)
{
    http_.reset(httpConnect2(server_.constData(), port_, nullptr, AF_UNSPEC, encryption, 1,
                             std::max<int>(1, remainingMs()), nullptr));
    if (!http_)
        throw PrinterError(notAnsweringError(connectFailure()));
    httpSetTimeout(http_.get(), SpoolerWaitSeconds, &SpoolerSession::stillWaiting, this);
}

http_t* SpoolerSession::http()
{
    // libcups keeps one prompt per thread, for whichever session asks next: set for every
    // request, so that the login is this session's and none falls back to the terminal.
    cupsSetPasswordCB2(&SpoolerSession::password, this);
    return http_.get();
}

QString SpoolerSession::serverName() const
{
    const QString server = QString::fromLocal8Bit(server_);
    return server.startsWith(QLatin1Char('/')) ? server
                                               : QStringLiteral("%1:%2").arg(server).arg(port_);
}

std::optional<QString> SpoolerSession::failure() const
{
    if (expired())
        return notAnswering(QCoreApplication::translate("cups", "no answer within %1 seconds")
                                .arg(std::chrono::duration<double>(timeout_).count()));
    const http_status_t status = httpGetStatus(http_.get());
    if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_NONE)
        return notAnswering(connectionFailure());
    if (status >= HTTP_STATUS_BAD_REQUEST)
        return QCoreApplication::translate("cups",
                                           "the print spooler at %1 answered with an error (%2)")
            .arg(serverName(), QString::fromUtf8(httpStatus(status)));
    return std::nullopt;
}

void SpoolerSession::throwFailure() const
{
    throwIfLoginFailed();
    if (const auto why = failure())
        throw PrinterError(capitalized(*why).toStdString());
}

void SpoolerSession::throwIfExpired() const
{
    if (expired())
        throwFailure();
}

void SpoolerSession::throwIfLoginFailed() const
{
    if (login_ != LoginState::Declined && login_ != LoginState::Refused)
        return;
    const bool declined = login_ == LoginState::Declined;
    const QString text =
        loginQueue_.isEmpty()
            ? (declined
                   ? QCoreApplication::translate("cups", "The print spooler at %1 asks for a user "
                                                         "name and password, and none was given")
                   : QCoreApplication::translate(
                         "cups", "The print spooler at %1 refused the user name and password"))
                  .arg(serverName())
            : (declined ? QCoreApplication::translate(
                              "cups", "The print spooler at %1 asks for a user name and password "
                                      "for the printer \"%2\", and none was given")
                        : QCoreApplication::translate("cups",
                                                      "The print spooler at %1 refused the user "
                                                      "name and password for the printer \"%2\""))
                  .arg(serverName(), loginQueue_);
    throw PrinterError(text.toStdString());
}

const char* SpoolerSession::password(const char*, http_t*, const char*, const char* resource,
                                     void* session)
{
    return static_cast<SpoolerSession*>(session)->askLogin(resource);
}

// libcups asks again when the spooler refused the login given: that ends the talk, as
// does a login the user declined; neither is asked twice in one job.
const char* SpoolerSession::askLogin(const char* resource)
{
    RememberedLogin& remembered = rememberedLogin();
    const std::lock_guard lock(remembered.mutex);
    if (login_ == LoginState::Given) {
        login_ = LoginState::Refused;
        remembered.server.clear();
        remembered.password.fill('\0');
        remembered.password.clear();
    }
    if (login_ != LoginState::None)
        return nullptr;
    if (!remembered.server.isEmpty() && remembered.server == server_) {
        login_ = LoginState::Given;
        cupsSetUser(remembered.user.toUtf8().constData());
        password_ = remembered.password;
        return password_.constData();
    }
    if (const QString queue = queueOf(resource); !queue.isEmpty())
        loginQueue_ = queue;
    const bool paused = loginClock == LoginClock::Paused;
    const LoginRequest request{loginQueue_, serverName(), QString::fromUtf8(cupsUser()),
                               paused ? QDeadlineTimer(QDeadlineTimer::Forever) : deadline_};
    std::optional<Login> login;
    // A person's time at the dialog is not the spooler's: the deadline waits meanwhile.
    const auto left = deadline_.remainingTimeAsDuration();
    if (const LoginPrompt& prompt = loginPrompt())
        login = prompt(request);
    if (paused)
        deadline_.setRemainingTime(left);
    if (!login) {
        login_ = LoginState::Declined;
        return nullptr;
    }
    login_ = LoginState::Given;
    cupsSetUser(login->user.toUtf8().constData());
    password_ = login->password.toUtf8();
    remembered.server = server_;
    remembered.user = login->user;
    remembered.password = password_;
    return password_.constData();
}

int SpoolerSession::stillWaiting(http_t*, void* session)
{
    return !static_cast<SpoolerSession*>(session)->expired();
}

QString SpoolerSession::notAnswering(const QString& reason) const
{
    return QCoreApplication::translate("cups", "the print spooler at %1 does not answer (%2)")
        .arg(serverName(), reason);
}

std::string SpoolerSession::notAnsweringError(const QString& reason) const
{
    return QCoreApplication::translate(
               "cups", "%1. Printing needs a running CUPS scheduler (Debian package \"cups\")")
        .arg(capitalized(notAnswering(reason)))
        .toStdString();
}

// libcups's own error for a connection that failed is "Host is down", whatever the
// reason: a missing socket (no scheduler runs), one nobody listens on, a refused port. The
// person needs the difference, so one connection attempt of our own words it.
QString SpoolerSession::connectFailure() const
{
    if (const auto local = localSocketFailure())
        return *local;
    return networkFailure().value_or(lastCupsError());
}

QString SpoolerSession::connectionFailure() const
{
    if (const auto local = localSocketFailure())
        return *local;
    if (const int error = httpError(http_.get()))
        return QString::fromLocal8Bit(std::strerror(error));
    return QCoreApplication::translate("cups", "the connection broke off");
}

// libcups reports every failure to reach a local socket as "Host is down". What a
// connection attempt of our own says is the real reason: no such file, nobody listening,
// no permission. (Without blocking: a stalled scheduler's full backlog answers "try
// again".) Nothing when it connects, or the spooler is not local.
std::optional<QString> SpoolerSession::localSocketFailure() const
{
    sockaddr_un address{};
    if (!server_.startsWith('/') || size_t(server_.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, server_.constData(), size_t(server_.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    ::close(fd);
    if (connected)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(error));
}

// libcups says "Host is down" also for a spooler's host that refused the connection. The
// reason a connection attempt of our own meets, within the time left: refused, no route,
// no such host. Nothing when it connects, or the spooler is local.
std::optional<QString> SpoolerSession::networkFailure() const
{
    if (server_.startsWith('/'))
        return std::nullopt;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray port = QByteArray::number(port_);
    if (const int error = ::getaddrinfo(server_.constData(), port.constData(), &hints, &found))
        return QString::fromLocal8Bit(::gai_strerror(error));
    int error = 0;
    for (const addrinfo* at = found; at; at = at->ai_next) {
        error = connectError(*at, std::max(0, remainingMs()));
        if (error == 0)
            break;
    }
    ::freeaddrinfo(found);
    if (error == 0)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(error));
}

// The error of one connection attempt that may take up to `timeoutMs`; 0 when it connects.
int SpoolerSession::connectError(const addrinfo& address, int timeoutMs)
{
    const int fd = ::socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    int error = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        socklen_t size = sizeof error;
        if (::poll(&wait, 1, timeoutMs) <= 0)
            error = ETIMEDOUT;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
    }
    ::close(fd);
    return error;
}

}  // namespace cups
