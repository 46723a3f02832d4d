#pragma once
// One job's talk with the print spooler: one connection and one deadline that all the
// job's requests share, the errors the program shows for a spooler that does not answer,
// and the small owners of libcups's objects.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <cups/cups.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace cups {

// A printer error, with the text the program shows.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using HttpPtr = std::unique_ptr<http_t, HttpClose>;
using IppPtr = std::unique_ptr<ipp_t, IppDelete>;

// What the spooler's login asks of the user, and what the user gave.
struct LoginRequest {
    QString queue;  // empty when the spooler asks before a printer is named
    QString server;  // the spooler as the user would look for it
    QString user;  // the name to offer: the login name
    QDeadlineTimer deadline;  // when the answer is no use any more (forever: no limit)
};
struct Login {
    QString user;
    QString password;
};
// Asks the user for a login, on the thread that talks to the spooler (the windows hand
// it to their GUI thread); nothing when the user declines.
using LoginPrompt = std::function<std::optional<Login>(const LoginRequest&)>;
// Whether the job's deadline waits while the user answers: a person at a dialog takes the
// time they need; a run from a script is bounded by the deadline from start to end.
enum class LoginClock { Paused, Running };
// The windows or the command line set it up once; without one, every login is declined
// (libcups's own prompt would read the terminal, which a windowed program must never do).
void setLoginPrompt(LoginPrompt prompt, LoginClock clock = LoginClock::Paused);

// One job's talk with the spooler: one connection, and one deadline that all the job's
// requests share. libcups waits a quarter of a second at a time and then asks whether to go
// on; past the deadline the request fails, whichever step it is in. A request may ask the
// user for a login, which the session keeps: requests go through a session that is not
// const.
class SpoolerSession {
public:
    // Connects at once to the spooler libcups names now (defaultServer()); throws
    // PrinterError when the spooler cannot be reached.
    explicit SpoolerSession(std::chrono::milliseconds timeout);
    // The same talk with another scheduler (host or socket, port), e.g. the one a queue
    // forwards its jobs to.
    SpoolerSession(const QByteArray& server, int port, http_encryption_t encryption,
                   std::chrono::milliseconds timeout);
    SpoolerSession(const SpoolerSession&) = delete;
    SpoolerSession& operator=(const SpoolerSession&) = delete;

    // The spooler libcups names now: CUPS_SERVER, client.conf, else the local one. Read
    // afresh at every call, so that each job goes where libcups would send it then.
    static QByteArray defaultServer();

    // The connection for the next request: a login the spooler asks for there is asked of
    // the user through the login prompt.
    http_t* http();
    const QByteArray& server() const { return server_; }
    bool expired() const { return deadline_.hasExpired(); }
    int remainingMs() const { return int(deadline_.remainingTime()); }

    // The spooler as the user would look for it: its socket, or its host and port.
    QString serverName() const;

    // Why the last request came back empty-handed when the spooler itself failed (no
    // answer in time, a broken connection, an HTTP error); nothing when it did answer, so
    // that its own IPP status is the reason.
    std::optional<QString> failure() const;

    // Throws the spooler's failure, if the last request failed because of it.
    void throwFailure() const;

    // Called before each request: once the time is up, no request starts. (libcups may
    // finish one begun just before the deadline, waiting a second or so beyond it.)
    void throwIfExpired() const;

    // Throws when the user declined the spooler's login or the spooler refused it.
    void throwIfLoginFailed() const;

private:
    SpoolerSession(const QByteArray& server, std::chrono::milliseconds timeout);

    enum class LoginState { None, Given, Declined, Refused };
    static int stillWaiting(http_t*, void* session);
    static const char* password(const char* prompt, http_t*, const char* method,
                                const char* resource, void* session);
    const char* askLogin(const char* resource);
    QString notAnswering(const QString& reason) const;
    std::string notAnsweringError(const QString& reason) const;
    QString connectFailure() const;
    QString connectionFailure() const;
    std::optional<QString> localSocketFailure() const;
    std::optional<QString> networkFailure() const;
    static int connectError(const ::addrinfo& address, int timeoutMs);

    QByteArray server_;
    int port_;
    std::chrono::milliseconds timeout_;
    QDeadlineTimer deadline_;
    HttpPtr http_;
    LoginState login_ = LoginState::None;
    QString loginQueue_;
    QByteArray password_;
};

// A request for just the named attributes of the printer or job at `uri`.
template <std::size_t N>
ipp_t* attributesRequest(ipp_op_t operation, const char* uriAttribute, const QByteArray& uri,
                         const char* const (&wanted)[N])
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriAttribute, nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(N),
                  nullptr, wanted);
    return request;
}

// The printer's named attributes, asked within the session's deadline; nothing where no
// answer came (the session's failure says why).
template <std::size_t N>
IppPtr printerAttributes(SpoolerSession& spooler, const QByteArray& uri,
                         const char* const (&wanted)[N])
{
    spooler.throwIfExpired();
    return IppPtr(cupsDoRequest(
        spooler.http(),
        attributesRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", uri, wanted), "/"));
}

}  // namespace cups
