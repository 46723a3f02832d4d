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

namespace platform {

void setUpApplication()
{
    initBriveloResources();
    setApplicationTitle(QStringLiteral("Brivelo"));
    QApplication::setWindowIcon(QIcon(resourcePicture(QStringLiteral(":/icons/brivelo.png"))));
    QApplication::setDesktopFileName(QStringLiteral("brivelo"));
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
        const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                            area.y() + (area.height() - outer.height()) / 2);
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

QString errorReportText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what()).trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void showException(const std::exception& error)
{
    showMessage({applicationTitle(), errorReportText(error), MessageKind::Error, QMessageBox::Ok});
}

}  // namespace platform
