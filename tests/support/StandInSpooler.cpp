#include "support/StandInSpooler.h"

#include "support/PrivateCups.h"

#include <QFile>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <list>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void sendAll(int fd, const QByteArray& data)
{
    for (qsizetype sent = 0; sent < data.size();) {
        const ssize_t n =
            ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

// The value of a header (`name` in lower case) in a header block, as sent; empty when it
// is missing.
QByteArray headerValue(const QByteArray& header, const QByteArray& name)
{
    const qsizetype at = header.toLower().indexOf("\r\n" + name + ':');
    if (at < 0)
        return {};
    const qsizetype start = at + 3 + name.size();
    return header.mid(start, header.indexOf('\r', start) - start).trimmed();
}

// Enough of an IPP request's start to hold its operation and first attributes.
constexpr qsizetype IppHead = 4096;

// The operation of an IPP request and its requesting-user-name, read from the request's
// start (version, operation, request id, then tag, name, value: lengths in two bytes).
StandInSpooler::IppRequest readIppRequest(const QByteArray& body)
{
    const auto number = [&body](qsizetype at) {
        return (int(uchar(body[at])) << 8) | int(uchar(body[at + 1]));
    };
    StandInSpooler::IppRequest request{number(2), {}};
    QByteArray name;
    for (qsizetype at = 8; at < body.size();) {
        const int tag = uchar(body[at]);
        if (tag == 0x03)  // end of the attributes
            break;
        if (tag < 0x10) {  // a group begins
            ++at;
            continue;
        }
        if (at + 3 > body.size())
            break;
        const int nameLength = number(at + 1);
        if (nameLength > 0)  // else another value of the same attribute
            name = body.mid(at + 3, nameLength);
        const qsizetype valueAt = at + 3 + nameLength;
        if (valueAt + 2 > body.size())
            break;
        const int valueLength = number(valueAt);
        if (name == "requesting-user-name") {
            request.user = body.mid(valueAt + 2, valueLength);
            break;
        }
        at = valueAt + 2 + valueLength;
    }
    return request;
}

}  // namespace

int unixSocket(const QByteArray& path, bool listening)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto* raw = reinterpret_cast<const sockaddr*>(&address);
    const bool ok = listening ? ::bind(fd, raw, sizeof address) == 0 && ::listen(fd, 8) == 0
                              : ::connect(fd, raw, sizeof address) == 0;
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct StandInSpooler::Connection {
    int client = -1;
    int upstream = -1;
    QByteArray received;  // the request so far
    bool continued = false;  // NotFound: "100 Continue" sent for this request
    bool handOver = false;  // Relay: the document is on its way
    // Relay: what is left of the current request's body to pass on (or drop, when it was
    // answered 401): a byte count, or a chunked body.
    qsizetype bodyLeft = 0;
    bool chunked = false;
    bool dropBody = false;
    QByteArray body;  // Relay: the start of the current request's body
    bool bodyNoted = false;
    std::deque<std::pair<Clock::time_point, QByteArray>> answers;
    QByteArray heldBack;  // hidePrinterUri: an answer's end that may begin the name
};

StandInSpooler::StandInSpooler(const QString& dir, Behaviour behaviour)
    : socket_(QFile::encodeName(dir + QStringLiteral("/stand-in.sock"))), behaviour_(behaviour),
      listener_(unixSocket(socket_, true)), thread_([this] { run(); })
{
}

StandInSpooler::~StandInSpooler()
{
    shutDown();
}

QByteArrayList StandInSpooler::loginsReceived() const
{
    const std::lock_guard lock(mutex_);
    return logins_;
}

QList<StandInSpooler::IppRequest> StandInSpooler::ippRequests() const
{
    const std::lock_guard lock(mutex_);
    return ippRequests_;
}

void StandInSpooler::shutDown()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ::unlink(socket_.constData());
}

void StandInSpooler::run()
{
    std::list<Connection> connections;
    const auto close = [](Connection& c) {
        ::close(c.client);
        if (c.upstream >= 0)
            ::close(c.upstream);
    };
    while (!stop_ && listener_ >= 0) {
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        for (const Connection& c : connections) {
            fds.push_back({c.client, POLLIN, 0});
            fds.push_back({c.upstream, POLLIN, 0});  // -1 is ignored by poll
        }
        ::poll(fds.data(), nfds_t(fds.size()), 10);
        std::size_t i = 1;
        for (auto c = connections.begin(); c != connections.end(); i += 2) {
            const bool open = (!(fds[i].revents & (POLLIN | POLLHUP)) || fromClient(*c)) &&
                              (!(fds[i + 1].revents & (POLLIN | POLLHUP)) || fromUpstream(*c));
            while (open && !c->answers.empty() && c->answers.front().first <= Clock::now()) {
                sendAll(c->client, c->answers.front().second);
                c->answers.pop_front();
            }
            if (open) {
                ++c;
            } else {
                close(*c);
                c = connections.erase(c);
            }
        }
        if (fds[0].revents & POLLIN)  // after the others: fds has no entries for it yet
            connections.push_back(accepted());
    }
    for (Connection& c : connections)
        close(c);
    ::close(listener_);
}

StandInSpooler::Connection StandInSpooler::accepted()
{
    Connection c;
    c.client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (behaviour_.mode == Mode::Relay)
        c.upstream = unixSocket(PrivateCups::schedulerSocket(), false);
    return c;
}

// Answers each whole request with IPP's client-error-not-found.
static void answerNotFound(int client, QByteArray& received, bool& continued)
{
    for (;;) {
        const qsizetype headerEnd = received.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray header = received.left(headerEnd).toLower();
        if (header.contains("expect: 100-continue") && !continued) {
            sendAll(client, "HTTP/1.1 100 Continue\r\n\r\n");
            continued = true;
        }
        const qsizetype length = headerValue(header, "content-length").toLongLong();
        const qsizetype end = headerEnd + 4 + length;
        if (received.size() < end || length < 8)
            return;
        QByteArray ipp = QByteArray::fromHex("02000406") + received.mid(headerEnd + 4 + 4, 4);
        ipp += QByteArray::fromHex("01") + QByteArray::fromHex("470012") + "attributes-charset" +
               QByteArray::fromHex("0005") + "utf-8" + QByteArray::fromHex("48001b") +
               "attributes-natural-language" + QByteArray::fromHex("0002") + "en" +
               QByteArray::fromHex("03");
        sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                            QByteArray::number(ipp.size()) + "\r\n\r\n" + ipp);
        received.remove(0, end);
        continued = false;
    }
}

bool StandInSpooler::fromClient(Connection& c)
{
    char buffer[65536];
    const ssize_t n = ::read(c.client, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    const QByteArray data(buffer, n);
    switch (behaviour_.mode) {
    case Mode::Silent:
        break;
    case Mode::Relay:
        c.received += data;
        passRequests(c);
        break;
    case Mode::NotFound:
        c.received += data;
        answerNotFound(c.client, c.received, c.continued);
        break;
    }
    return true;
}

bool StandInSpooler::fromUpstream(Connection& c)
{
    char buffer[65536];
    const ssize_t n = ::read(c.upstream, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    QByteArray answer(buffer, n);
    if (behaviour_.hidePrinterUri)
        answer = withoutPrinterUri(c, answer);
    if (!(c.handOver && behaviour_.withholdHandOver))
        c.answers.emplace_back(Clock::now() + behaviour_.answerDelay, answer);
    return true;
}

// Renames the attribute to one of the same length that libcups does not know, so that no
// length in the answer changes; a name split between two reads is renamed too. Only the
// first one: after it, answers pass unchanged.
QByteArray StandInSpooler::withoutPrinterUri(Connection& c, QByteArray answer)
{
    static const QByteArray name = QByteArrayLiteral("printer-uri-supported");
    static const QByteArray hidden = QByteArrayLiteral("printer-uri-concealed");
    static_assert(sizeof "printer-uri-supported" == sizeof "printer-uri-concealed");
    answer.prepend(std::exchange(c.heldBack, {}));
    if (urisHidden_ > 0)
        return answer;
    if (const qsizetype at = answer.indexOf(name); at >= 0) {
        answer.replace(at, hidden.size(), hidden);
        ++urisHidden_;
        return answer;
    }
    for (qsizetype keep = std::min(answer.size(), name.size() - 1); keep > 0; --keep) {
        if (name.startsWith(answer.right(keep))) {
            c.heldBack = answer.right(keep);
            answer.chop(keep);
            break;
        }
    }
    return answer;
}

// Whether a request (its header block) to a printer lacks the right login; records the
// login it carries.
bool StandInSpooler::loginNeeded(const QByteArray& header)
{
    const QByteArray authorization = headerValue(header, "authorization");
    const QByteArray given = authorization.left(6).toLower() == "basic "
                                 ? QByteArray::fromBase64(authorization.mid(6))
                                 : QByteArray();
    if (!given.isEmpty()) {
        const std::lock_guard lock(mutex_);
        logins_ << given;
    }
    const QByteArray request = header.left(header.indexOf(' ', 5) + 1).toLower();
    const bool toPrinter =
        request.startsWith("post /printers/") || request.startsWith("get /printers/");
    return !behaviour_.basicLogin.isEmpty() && toPrinter && given != behaviour_.basicLogin;
}

// Passes whole requests on, noting each IPP request, without their Authorization line (the
// private scheduler asks for no login and must not try to check one). With a login, a
// request to a printer without the right one is answered 401 and its body dropped. The
// document goes in chunks, the requests before it with their length.
void StandInSpooler::passRequests(Connection& c)
{
    for (;;) {
        if (c.bodyLeft > 0 && !c.chunked) {
            const QByteArray part = c.received.left(c.bodyLeft);
            if (!c.dropBody)
                sendAll(c.upstream, part);
            c.bodyLeft -= part.size();
            c.received.remove(0, part.size());
            noteBody(c, part, c.bodyLeft == 0);
            if (c.bodyLeft > 0)
                return;
            continue;
        }
        if (c.chunked) {
            // Pass chunk by chunk: a size line, its data and CRLF; size 0 ends the body.
            const qsizetype lineEnd = c.received.indexOf("\r\n");
            if (lineEnd < 0)
                return;
            const qsizetype size = c.received.left(lineEnd).trimmed().toLongLong(nullptr, 16);
            const qsizetype whole = lineEnd + 2 + size + 2;
            if (c.received.size() < whole)
                return;
            if (!c.dropBody)
                sendAll(c.upstream, c.received.left(whole));
            noteBody(c, c.received.mid(lineEnd + 2, size), size == 0);
            c.received.remove(0, whole);
            c.chunked = size > 0;
            continue;
        }
        const qsizetype headerEnd = c.received.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        QByteArray header = c.received.left(headerEnd + 4);
        c.received.remove(0, headerEnd + 4);
        c.bodyLeft = headerValue(header, "content-length").toLongLong();
        c.chunked = headerValue(header, "transfer-encoding").toLower() == "chunked";
        c.handOver = c.handOver || c.chunked;
        c.body.clear();
        c.bodyNoted = false;
        c.dropBody = loginNeeded(header);
        if (c.dropBody) {
            sendAll(c.client, "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic "
                              "realm=\"CUPS\"\r\nContent-Length: 0\r\n\r\n");
            continue;
        }
        const qsizetype at = header.toLower().indexOf("\r\nauthorization:");
        if (at >= 0)
            header.remove(at, header.indexOf("\r\n", at + 2) - at);
        sendAll(c.upstream, header);
    }
}

// Notes an IPP request once its start is in (or its body has ended): the document that
// may follow in the same body is not read.
void StandInSpooler::noteBody(Connection& c, const QByteArray& part, bool ended)
{
    if (c.bodyNoted)
        return;
    c.body += part.left(IppHead - c.body.size());
    if (!ended && c.body.size() < IppHead)
        return;
    c.bodyNoted = true;
    if (c.body.size() < 8)  // no IPP request: a PPD fetched, say
        return;
    const std::lock_guard lock(mutex_);
    ippRequests_ << readIppRequest(c.body);
}
