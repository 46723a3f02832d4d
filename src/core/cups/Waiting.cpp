#include "cups/Waiting.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include <exception>
#include <memory>

namespace platform {
namespace {

// How many questions to the user are open on the GUI thread: their input must pass.
int openQuestions = 0;

// Drops the user's input to every window while the spooler is being talked to: a click
// or key press could start a second job, and held back until afterwards it still would.
class InputShield : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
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
        case QEvent::Close:
            // The window manager's close box; the program's own closes pass.
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

bool onGuiThreadNow()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

bool hasCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

void waitOffGuiThread(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    // A thread of its own for every talk: libcups keeps its settings (the spooler's
    // address, the user, the login prompt) per thread and reads them afresh on a new one.
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    InputShield shield;
    app->installEventFilter(&shield);
    if (hasCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    thread->start();
    loop.exec();
    thread->wait();
    if (hasCursor())
        QGuiApplication::restoreOverrideCursor();
    app->removeEventFilter(&shield);
    if (failure)
        std::rethrow_exception(failure);
}

void onGuiThread(const std::function<void()>& ask)
{
    // Raised on the thread that asked, never across the GUI thread's event loop.
    std::exception_ptr failure;
    const auto asking = [&] {
        ++openQuestions;
        if (hasCursor())
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        try {
            ask();
        } catch (...) {
            failure = std::current_exception();
        }
        if (hasCursor())
            QGuiApplication::restoreOverrideCursor();
        --openQuestions;
    };
    if (onGuiThreadNow())
        asking();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), asking,
                                  Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace platform
