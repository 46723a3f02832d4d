#include "desktop/PlatformStart.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

// Why the program words this itself: Qt's own end for a display it cannot reach is an
// abort (SIGABRT, a core dump) after several lines about platform plugins that end in
// "Reinstalling the application may fix this problem", naming neither the variable that
// was missing nor the display that did not answer. Here the cause is said in one line. A
// platform that fails for another reason, where Qt's first message is the reason, ends
// with that message in the brackets: there Qt's words are kept.

namespace desktop {

namespace {

// A text of the diagnosis, in the user's language where the translation is loaded (it is
// not yet while the platform starts: then English).
std::string said(const char* text)
{
    return QCoreApplication::translate("desktop", text).toStdString();
}

// The same with `value` in the place of its %1.
std::string said(const char* text, std::string_view value)
{
    return QCoreApplication::translate("desktop", text)
        .arg(QString::fromLocal8Bit(value.data(), qsizetype(value.size())))
        .toStdString();
}

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Whether the X server of `display` (as DISPLAY gives it: ":0", "host:0.1") takes a
// connection from us, its authorisation included, as Qt's X platform will ask it.
bool xServerAnswers(const char* display)
{
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Whether a Wayland compositor listens on `display` (as WAYLAND_DISPLAY gives it: a
// socket's name in XDG_RUNTIME_DIR, or its path), where libwayland will look for it.
bool compositorAnswers(std::string_view display)
{
    std::string path(display);
    if (!display.starts_with('/')) {
        const char* runtime = variable("XDG_RUNTIME_DIR");
        if (!runtime)
            return false;
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return answers;
}

// Why Qt's platform `name` ("xcb", "wayland", "xcb:option", ...) would find no display,
// or nothing when it finds one. Platforms other than X and Wayland (offscreen, vnc,
// eglfs) need none; whether they start is Qt's to find out.
std::optional<std::string> whyNoDisplay(std::string_view name, const char* xDisplay)
{
    name = name.substr(0, name.find(':'));
    if (name == "xcb") {
        if (!xDisplay)
            return said(QT_TRANSLATE_NOOP("desktop", "DISPLAY is not set"));
        if (xServerAnswers(xDisplay))
            return std::nullopt;
        return said(QT_TRANSLATE_NOOP("desktop", "cannot connect to the X display %1"), xDisplay);
    }
    if (name.starts_with("wayland")) {
        if (variable("WAYLAND_SOCKET"))
            return std::nullopt;  // a connection handed down by the compositor itself
        const char* display = variable("WAYLAND_DISPLAY");
        // Unset, libwayland looks for the compositor's usual name.
        if (compositorAnswers(display ? display : "wayland-0"))
            return std::nullopt;
        if (!display)
            return said(QT_TRANSLATE_NOOP("desktop", "WAYLAND_DISPLAY is not set"));
        return said(QT_TRANSLATE_NOOP("desktop", "cannot connect to the Wayland display %1"),
                    display);
    }
    return std::nullopt;
}

std::vector<std::string_view> split(std::string_view list)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string joined(const std::vector<std::string>& reasons)
{
    std::string text;
    for (const std::string& reason : reasons)
        text += (text.empty() ? "" : "; ") + reason;
    return text;
}

// Nothing when the program has a display to open its windows on; else what was tried and
// why it failed, for people to read.
std::optional<std::string> displayProblem(int argc, const char* const argv[])
{
    std::string named;  // how the platforms were chosen, as the user wrote it
    std::string_view platforms;
    const char* xDisplay = variable("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view option(argv[i]);
        if (option.starts_with("--"))
            option.remove_prefix(1);  // Qt takes its options with one dash or two
        if (option == "-platform") {
            platforms = argv[i + 1];
            named = "-platform " + std::string(platforms);
        } else if (option == "-display") {
            xDisplay = argv[i + 1];
        }
    }
    if (platforms.empty() && variable("QT_QPA_PLATFORM")) {
        platforms = variable("QT_QPA_PLATFORM");
        named = "QT_QPA_PLATFORM=" + std::string(platforms);
    }
    std::vector<std::string> reasons;
    const std::vector<std::string_view> tried = split(platforms);
    if (tried.empty()) {
        // Not named: Qt takes X or Wayland as the session has them.
        const char* wayland = variable("WAYLAND_DISPLAY");
        if (!xDisplay && !wayland)
            return said(QT_TRANSLATE_NOOP("desktop", "DISPLAY and WAYLAND_DISPLAY are not set"));
        for (const auto& [platform, given] :
             {std::pair{"xcb", xDisplay != nullptr}, std::pair{"wayland", wayland != nullptr}}) {
            if (!given)
                continue;
            const auto reason = whyNoDisplay(platform, xDisplay);
            if (!reason)
                return std::nullopt;
            reasons.push_back(*reason);
        }
        return joined(reasons);
    }
    // Named: Qt tries each of a list until one starts.
    for (std::string_view platform : tried) {
        const auto reason = whyNoDisplay(platform, xDisplay);
        if (!reason)
            return std::nullopt;
        reasons.push_back(*reason);
    }
    return named + ": " + joined(reasons);
}

void sayNoDisplay(const std::string& why)
{
    const QString line =
        QCoreApplication::translate("desktop", "brivelo: no display to open the window on (%1)")
            .arg(QString::fromStdString(why));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// From watchPlatformStart() until endPlatformWatch(), while the QApplication starts its
// platform, its messages are held back, and a platform that does not start ends
// the program with one line and status 1 instead of Qt's abort. Only then is the display
// asked why: a connection of our own before Qt's would cost every start one more (and a
// bare X server, with no other client, resets itself when that one closes, which Qt's own
// connection then waits out).
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct StartWatch {
    std::mutex mutex;
    bool on = false;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    // The command line as given: the QApplication takes its own options out of argv.
    std::vector<std::string> arguments;
};

std::optional<std::string> displayProblem(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return displayProblem(int(argv.size()), argv.data());
}

StartWatch startWatch;

void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::string_view category = context.category ? context.category : "";
    std::unique_lock lock(startWatch.mutex);
    if (type == QtFatalMsg) {
        if (const auto problem = displayProblem(startWatch.arguments)) {
            sayNoDisplay(*problem);
            std::_Exit(1);
        }
        // A platform that needs no display server, or one that answers now: Qt's last
        // word is the same for every failure; the platform's first says why.
        QString why = text;
        for (const HeldMessage& message : startWatch.held)
            if (message.type != QtDebugMsg) {
                why = message.text;
                break;
            }
        sayNoDisplay(why.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString());
        std::_Exit(1);
    }
    // Every message, not only Qt's own platform category: a platform plugin may speak in
    // the default one (Wayland's "Failed to create wl_display"), and a start that fails
    // says one line, Brivelo's.
    startWatch.held.push_back({type, QByteArray(category.data(), category.size()), text});
}

}  // namespace

void watchPlatformStart(int argc, const char* const argv[])
{
    const std::lock_guard lock(startWatch.mutex);
    startWatch.arguments.assign(argv, argv + argc);
    startWatch.previous = qInstallMessageHandler(whileStarting);
    startWatch.on = true;
}

void endPlatformWatch()
{
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(startWatch.mutex);
        if (!std::exchange(startWatch.on, false))
            return;
        previous = startWatch.previous;
        qInstallMessageHandler(previous);
        held.swap(startWatch.held);
    }
    for (const HeldMessage& message : held)
        previous(message.type,
                 QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                 message.text);
}

}  // namespace desktop
