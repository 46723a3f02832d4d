#pragma once
// A stand-in for the print spooler on a socket of the test's own, so that the private
// scheduler the other tests share is never stopped or slowed. It keeps silent, or answers
// every request that there is no such thing (so: no default printer), or passes the
// requests on to the private scheduler, with every answer late, or without the hand-over's
// answer, or only after a login, or without the queues' addresses. Relaying, it notes each
// IPP request and who it says it comes from.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

// A socket at `path`: listening, or connected to whoever listens there; -1 on failure.
int unixSocket(const QByteArray& path, bool listening);

class StandInSpooler {
public:
    enum class Mode { Silent, NotFound, Relay };
    struct Behaviour {
        Mode mode = Mode::Silent;
        std::chrono::milliseconds answerDelay{0};
        bool withholdHandOver = false;
        // Relay: "user:password" that requests to a printer ("/printers/...") must carry
        // as HTTP Basic authentication; without it, or with another, the answer is 401
        // with "WWW-Authenticate: Basic". Empty: no login.
        QByteArray basicLogin{};
        // Relay: the first answer that gives a queue's address (printer-uri-supported,
        // the destination the program looks up) leaves it out, as for a printer that is
        // no queue of the spooler's yet; libcups's own later look-ups get it.
        bool hidePrinterUri = false;
    };

    StandInSpooler(const QString& dir, Behaviour behaviour);
    ~StandInSpooler();
    StandInSpooler(const StandInSpooler&) = delete;
    StandInSpooler& operator=(const StandInSpooler&) = delete;

    bool listening() const { return listener_ >= 0; }
    const QByteArray& socket() const { return socket_; }

    // Relay with a login: every "user:password" that came with a request, in order.
    QByteArrayList loginsReceived() const;
    // Relay: every IPP request, in order, by its operation and the requesting-user-name it
    // carries (empty: none).
    struct IppRequest {
        int operation = 0;
        QByteArray user;
    };
    QList<IppRequest> ippRequests() const;
    // hidePrinterUri: how many queue addresses the answers have lost (0 or 1).
    int printerUrisHidden() const { return urisHidden_; }

    // Drops every connection and the socket: a scheduler that went away.
    void shutDown();

private:
    struct Connection;
    void run();
    Connection accepted();
    bool fromClient(Connection& c);
    bool fromUpstream(Connection& c);
    QByteArray withoutPrinterUri(Connection& c, QByteArray answer);
    void passRequests(Connection& c);
    bool loginNeeded(const QByteArray& header);
    void noteBody(Connection& c, const QByteArray& part, bool ended);

    QByteArray socket_;
    Behaviour behaviour_;
    int listener_;
    mutable std::mutex mutex_;
    QByteArrayList logins_;
    QList<IppRequest> ippRequests_;
    std::atomic<bool> stop_{false};
    std::atomic<int> urisHidden_{0};
    std::thread thread_;
};
