#include "desktop/Application.h"

#include "desktop/Dialogs.h"
#include "desktop/Image.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool variableSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether Qt's platform `name` (with its options, "xcb:..." say) finds what it needs.
// Those other than X and Wayland (offscreen, vnc, eglfs) need no display variable.
bool platformUsable(std::string_view name)
{
    name = name.substr(0, name.find(':'));
    if (name == "xcb")
        return variableSet("DISPLAY");
    if (name.starts_with("wayland"))
        return variableSet("WAYLAND_DISPLAY");
    return !name.empty();
}

}  // namespace

const char* const NoDisplayMessage =
    "brivelo: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n";

bool displayGiven(int argc, const char* const argv[])
{
    std::string_view platforms;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "-platform")
            platforms = argv[i + 1];
    if (platforms.empty() && variableSet("QT_QPA_PLATFORM"))
        platforms = std::getenv("QT_QPA_PLATFORM");
    // Not named: Qt takes X or Wayland as the session has them.
    if (platforms.empty())
        return variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY");
    // Named: Qt tries each of a list until one starts.
    for (std::size_t start = 0; start <= platforms.size();) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        if (platformUsable(platforms.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

void setUpApplication()
{
    initBriveloResources();
    setApplicationTitle(QStringLiteral("Brivelo"));
    QApplication::setWindowIcon(QIcon(resourcePicture(QStringLiteral(":/icons/brivelo.png"))));
    QApplication::setDesktopFileName(QStringLiteral("brivelo"));
    // The spooler's login is asked in a window, never on the terminal.
    setLoginPrompt(&askLogin);
}

void setApplicationTitle(const QString& title)
{
    QCoreApplication::setApplicationName(title);
}

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

namespace {

class Centring : public QObject {
public:
    explicit Centring(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                place(lastFrame());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // The window manager has framed the window, or moved it: once its own frame
            // is known and differs from the one it was placed with, place it again.
            if (window_.isVisible() && frame() != placedWith_)
                place(frame());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMargins frame() const
    {
        return window_.windowHandle() ? window_.windowHandle()->frameMargins() : QMargins();
    }

    static QMargins& lastFrame()
    {
        static QMargins seen;
        return seen;
    }

    void place(const QMargins& frame)
    {
        placedWith_ = frame;
        if (!frame.isNull())
            lastFrame() = frame;
        const QRect area = window_.screen()->availableGeometry();
        const QSize outer = window_.size().grownBy(frame);
        // A window larger than the area (a designer on a small or highly scaled screen)
        // keeps its top-left corner, title bar and frame buttons within it.
        const QPoint corner(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                            area.y() + std::max(0, (area.height() - outer.height()) / 2));
        window_.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window_.size()));
    }

    QWidget& window_;
    QMargins placedWith_;
};

}  // namespace

void centreWhenShown(QWidget& window)
{
    window.installEventFilter(new Centring(window));
}

void showException(const std::exception& error)
{
    showMessage({applicationTitle(), errorReportText(error), MessageKind::Error, QMessageBox::Ok});
}

}  // namespace platform
