#include "cups/Spooler.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// libcups waits this long at a time for the spooler, then asks whether to go on waiting.
constexpr double SpoolerWaitSeconds = 0.25;

}  // namespace

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

SpoolerSession::SpoolerSession(std::chrono::milliseconds timeout)
    : SpoolerSession(cupsServer(), ippPort(), cupsEncryption(), timeout)
{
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

QString SpoolerSession::serverName() const
{
    const QString server = QString::fromLocal8Bit(server_);
    return server.startsWith(QLatin1Char('/')) ? server
                                               : QStringLiteral("%1:%2").arg(server).arg(port_);
}

std::optional<QString> SpoolerSession::failure() const
{
    if (expired())
        return notAnswering(QStringLiteral("no answer within %1 seconds")
                                .arg(std::chrono::duration<double>(timeout_).count()));
    const http_status_t status = httpGetStatus(http_.get());
    if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_NONE)
        return notAnswering(connectionFailure());
    if (status >= HTTP_STATUS_BAD_REQUEST)
        return QStringLiteral("the print spooler at %1 answered with an error (%2)")
            .arg(serverName(), QString::fromUtf8(httpStatus(status)));
    return std::nullopt;
}

void SpoolerSession::raiseFailure() const
{
    if (const auto why = failure())
        throw PrinterError(capitalized(*why).toStdString());
}

void SpoolerSession::raiseIfExpired() const
{
    if (expired())
        raiseFailure();
}

int SpoolerSession::stillWaiting(http_t*, void* session)
{
    return !static_cast<SpoolerSession*>(session)->expired();
}

QString SpoolerSession::notAnswering(const QString& reason) const
{
    return QStringLiteral("the print spooler at %1 does not answer (%2)").arg(serverName(), reason);
}

std::string SpoolerSession::notAnsweringError(const QString& reason) const
{
    return (capitalized(notAnswering(reason)) +
            QStringLiteral(". Printing needs a running CUPS scheduler (Debian package \"cups\")"))
        .toStdString();
}

QString SpoolerSession::connectFailure() const
{
    return localSocketFailure().value_or(lastCupsError());
}

QString SpoolerSession::connectionFailure() const
{
    if (const auto local = localSocketFailure())
        return *local;
    if (const int error = httpError(http_.get()))
        return QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("the connection broke off");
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

}  // namespace platform
