/*
 * Asks a person for a user name and a password on the controlling terminal and returns them as a
 * login. One open terminal serves both questions, and each answer is read as a whole line under
 * the request's deadline, so the second gets only the time the first left. Echo is off just around
 * the password question. A missing terminal, an ended input or a passed deadline gives no login.
 */
#include "commandline/TerminalLogin.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace commandline {
namespace {

// The controlling terminal, whatever standard input and output are (a script may pipe
// its data file in and still have a person at the terminal).
class Terminal {
public:
    Terminal() : fd_(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~Terminal()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    void write(const QByteArray& text) const
    {
        // A write may take only part of the text, so the loop goes on from what is done; on an
        // error the rest is dropped silently.
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(fd_, text.constData() + done, size_t(text.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += n;
        }
    }

    // One line as the terminal delivers it, without its end; nothing at the end of the
    // input or past the deadline.
    std::optional<QByteArray> readLine(QDeadlineTimer deadline) const
    {
        QByteArray line;
        for (;;) {
            pollfd waiting{fd_, POLLIN, 0};
            // The remaining time is worked out afresh each round, so a signal does not extend the
            // wait. A deadline that never expires gives -1, which poll takes as no limit.
            const int ready = ::poll(&waiting, 1, int(deadline.remainingTime()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return std::nullopt;
            char piece[256];
            const ssize_t n = ::read(fd_, piece, sizeof piece);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::nullopt;
            // A piece without a newline is kept and reading goes on: a line of 300 bytes with its
            // newline can arrive as 256 and then 44.
            line.append(piece, n);
            if (line.endsWith('\n')) {
                line.chop(1);
                return line;
            }
        }
    }

private:
    int fd_;
};

// Keeps what is typed off the screen while it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd), saved_(::tcgetattr(fd, &settings_) == 0)
    {
        if (!saved_)
            return;
        termios quiet = settings_;
        quiet.c_lflag &= tcflag_t(~ECHO);
        // With ECHO off, ECHONL still shows the Return, so later output starts on a new line.
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd_, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (saved_)
            ::tcsetattr(fd_, TCSAFLUSH, &settings_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    // Must stay declared before saved_: members are initialized in this order, and the braces
    // would otherwise wipe what tcgetattr stored.
    termios settings_{};
    bool saved_;
};

}  // namespace

std::optional<cups::Login> askOnTerminal(const cups::LoginRequest& request)
{
    const Terminal terminal;
    if (!terminal.open())
        return std::nullopt;
    const QByteArray printer =
        request.queue.isEmpty() ? QByteArray() : " for \"" + request.queue.toUtf8() + '"';
    terminal.write("The print spooler at " + request.server.toUtf8() +
                   " asks for a user name and password" + printer + ".\nUser name [" +
                   request.user.toUtf8() + "]: ");
    const std::optional<QByteArray> typed = terminal.readLine(request.deadline);
    if (!typed)
        return std::nullopt;
    const QString user = typed->isEmpty() ? request.user : QString::fromUtf8(*typed);
    std::optional<QByteArray> password;
    {
        // Echo goes off before the prompt appears, and the end of this block restores it while the
        // terminal is still open.
        const EchoOff echoOff(terminal.fd());
        terminal.write("Password for " + user.toUtf8() + " on " + request.server.toUtf8() + "? ");
        password = terminal.readLine(request.deadline);
    }
    if (!password)
        return std::nullopt;
    return cups::Login{user, QString::fromUtf8(*password)};
}

}  // namespace commandline
