#include "cups/Waiting.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QWindow>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace cups {
namespace {

// How many questions to the user are open on the GUI thread: their input must pass.
int openQuestions = 0;

WindowHold& windowHold()
{
    static WindowHold hold;
    return hold;
}

// The one thread that talks to the spooler, for the whole run. It runs one talk at a time,
// in the order they come, and ends with the program (idle then: every caller waits for
// its talk).
class SpoolerThread {
public:
    static SpoolerThread& instance()
    {
        static SpoolerThread thread;
        return thread;
    }

    SpoolerThread(const SpoolerThread&) = delete;
    SpoolerThread& operator=(const SpoolerThread&) = delete;

    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

    void post(std::function<void()> talk)
    {
        {
            const std::lock_guard lock(mutex_);
            talks_.push_back(std::move(talk));
        }
        wake_.notify_one();
    }

private:
    SpoolerThread() : thread_([this] { run(); }) {}

    ~SpoolerThread()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void run()
    {
        for (;;) {
            std::function<void()> talk;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !talks_.empty(); });
                if (talks_.empty())
                    return;
                talk = std::move(talks_.front());
                talks_.pop_front();
            }
            talk();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> talks_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is set up
};

// One piece of work handed to another thread, and its end. `notify` runs under the lock
// once the work has ended, so a waiter that sees the end has also had the notice.
class Handover {
public:
    void run(const std::function<void()>& work, const std::function<void()>& notify)
    {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        failure_ = failure;
        done_ = true;
        notify();
        ended_.notify_all();
    }

    bool done()
    {
        const std::lock_guard lock(mutex_);
        return done_;
    }

    void waitForEnd()
    {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return done_; });
    }

    void raiseFailure() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::exception_ptr failure_;
};

bool hasCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Drops the user's input to every window while the spooler is being talked to: a click
// or key press could start a second job, and held back until afterwards it still would.
// A window that is asked to close meanwhile (by the window manager, or by the program:
// in Qt both come to the window as from outside) closes once the talk has ended, and a
// quit (a session that ends) comes then too: it would close every window first. Windows
// that open meanwhile (questions, messages) close as usual.
class InputShield : public QObject {
public:
    InputShield() : windows_(hasCursor() ? QGuiApplication::topLevelWindows() : QWindowList()) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            quitAsked_ = true;
            return true;
        }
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
        case QEvent::Close: {
            auto* window = qobject_cast<QWindow*>(watched);
            if (!window || !windows_.contains(window))
                return false;
            if (!closing_.contains(window))
                closing_.append(window);
            event->ignore();
            return true;
        }
        default:
            return false;
        }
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

bool onGuiThreadNow()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The GUI thread's wait: it serves its event loop until the talk has ended. Not a local
// event loop: QCoreApplication::exit() during the wait ends every running loop and keeps
// new ones from starting, and the talk must still be waited for.
void serveEventsUntilDone(QCoreApplication& app, const std::function<void()>& work)
{
    const WindowHold& hold = windowHold();
    if (hold.hold)
        hold.hold();
    InputShield shield;
    app.installEventFilter(&shield);
    if (hasCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Handover handover;
    // The end is posted as an event, which wakes the GUI thread whatever waits there.
    SpoolerThread::instance().post([&handover, &app, &work] {
        handover.run(work, [&app] {
            QMetaObject::invokeMethod(
                &app, [] {}, Qt::QueuedConnection);
        });
    });
    while (!handover.done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (hasCursor())
        QGuiApplication::restoreOverrideCursor();
    app.removeEventFilter(&shield);
    if (hold.release)
        hold.release();
    shield.actAsAsked();
    handover.raiseFailure();
}

}  // namespace

void setWindowHold(WindowHold hold)
{
    windowHold() = std::move(hold);
}

void talkOnSpoolerThread(const std::function<void()>& work)
{
    SpoolerThread& spooler = SpoolerThread::instance();
    if (spooler.isCurrent()) {
        work();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        serveEventsUntilDone(*app, work);
        return;
    }
    Handover handover;
    spooler.post([&handover, &work] { handover.run(work, [] {}); });
    handover.waitForEnd();
    handover.raiseFailure();
}

void askSpoolerLater(std::function<void()> work, QObject* context, std::function<void()> answered)
{
    if (!QCoreApplication::instance())
        return;
    SpoolerThread::instance().post([work = std::move(work), context = QPointer(context),
                                    answered = std::move(answered)]() mutable {
        try {
            work();
        } catch (...) {
            return;  // nothing to show
        }
        // The program may have ended meanwhile: then nobody waits for the answer.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [context, answered = std::move(answered)] {
                if (context)
                    answered();
            },
            Qt::QueuedConnection);
    });
}

void onGuiThread(const std::function<void()>& ask)
{
    // Thrown on the thread that asked, never across the GUI thread's event loop.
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
    // Handed over, not a blocking queued call: the GUI thread waits for the talk in a
    // loop of its own that serves it whatever else has ended meanwhile.
    Handover handover;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&handover, &asking] { handover.run(asking, [] {}); },
        Qt::QueuedConnection);
    handover.waitForEnd();
    handover.raiseFailure();
}

}  // namespace cups
