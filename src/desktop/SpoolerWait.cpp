#include "desktop/SpoolerWait.h"

#include "desktop/Dialogs.h"

#include "cups/SpoolerThread.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QScopeGuard>
#include <QThread>
#include <QWindow>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace desktop {
namespace {

// How many questions to the user are open on the GUI thread: their input must pass.
int openQuestions = 0;

WindowHold& windowHold()
{
    static WindowHold hold;
    return hold;
}

// Drops the user's input to every window while the spooler is being talked to: a click
// or key press could start a second job, and held back until afterwards it still would.
// A window that is asked to close meanwhile (by the window manager, or by the program:
// in Qt both come to the window as from outside) closes once the talk has ended, and a
// quit (a session that ends) comes then too: it would close every window first. Windows
// that open meanwhile (questions, messages) close as usual.
class InputShield : public QObject {
public:
    InputShield() : windows_(QGuiApplication::topLevelWindows()) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            quitAsked_ = true;
            return true;
        }
        // A window of the program closed meanwhile waits for the talk's end, a question
        // open or not; the question's own input goes through.
        if (event->type() == QEvent::Close)
            return heldClose(watched, event);
        if (openQuestions > 0)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

    bool heldClose(QObject* watched, QEvent* event)
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !windows_.contains(window))
            return false;
        if (!closing_.contains(window))
            closing_.append(window);
        event->ignore();
        return true;
    }

    // Closes the windows asked to close, then quits if asked to, once the program's event
    // loop has them.
    void actAsAsked() const
    {
        for (const QPointer<QWindow>& window : closing_)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [window] {
                    if (window)
                        window->close();
                },
                Qt::QueuedConnection);
        if (quitAsked_)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
    }

private:
    const QWindowList windows_;  // those at the start
    QList<QPointer<QWindow>> closing_;
    bool quitAsked_ = false;
};

bool hasCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool onGuiThreadNow()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The GUI thread's wait: it serves its event loop until the talk has ended. Not a local
// event loop: QCoreApplication::exit() during the wait ends every running loop and keeps
// new ones from starting, and the talk must still be waited for. Another thread returns
// at once and simply waits.
void serveEventsUntilEnded(const QFuture<void>& talk)
{
    if (!hasCursor() || !onGuiThreadNow())
        return;
    const WindowHold& hold = windowHold();
    if (hold.hold)
        hold.hold();
    InputShield shield;
    QCoreApplication::instance()->installEventFilter(&shield);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The watcher's notice of the end is an event, which wakes the GUI thread whatever
    // waits there.
    QFutureWatcher<void> watcher;
    watcher.setFuture(talk);
    while (!talk.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::instance()->removeEventFilter(&shield);
    if (hold.release)
        hold.release();
    shield.actAsAsked();
}

// From another thread (the spooler's): runs `ask` (a question to the user, a modal
// dialog) on the GUI thread and waits for it; an exception it throws is thrown here. On
// the GUI thread, or without an application object, it runs at once.
void onGuiThread(const std::function<void()>& ask)
{
    const auto asking = [&ask] {
        ++openQuestions;
        if (hasCursor())
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        const auto restore = qScopeGuard([] {
            if (hasCursor())
                QGuiApplication::restoreOverrideCursor();
            --openQuestions;
        });
        ask();
    };
    if (onGuiThreadNow()) {
        asking();
        return;
    }
    // Thrown on the thread that asked, never across the GUI thread's event loop. A call
    // the GUI thread drops unrun (the program ending) ends the promise with it.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> answered = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [promise, &asking] {
            try {
                asking();
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    promise.reset();
    answered.waitForFinished();
}

}  // namespace

void waitForSpoolerInWindows()
{
    cups::setSpoolerWait(&serveEventsUntilEnded);
    cups::setLoginPrompt([](const cups::LoginRequest& request) {
        std::optional<cups::Login> login;
        onGuiThread([&] { login = askLogin(request); });
        return login;
    });
}

void setWindowHold(WindowHold hold)
{
    windowHold() = std::move(hold);
}

}  // namespace desktop
