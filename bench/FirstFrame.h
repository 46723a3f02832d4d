#pragma once
// Runs a piece of work once the first frame of the first top-level window has been
// painted and handed to the window system, the same point at which StartupProbe.cpp
// stops the start-up clock.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace bench {

class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> work) : work_(std::move(work)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (work_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow())
                // Queued: runs once this paint and its flush to the window are done.
                QMetaObject::invokeMethod(this, std::exchange(work_, {}), Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work_;
};

inline void afterFirstFrame(std::function<void()> work)
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame(std::move(work)));
}

}  // namespace bench
