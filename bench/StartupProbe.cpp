// Linked into both start-up programs (the real main file and the bare floor program), so
// both stop the clock at the same point: once the first frame of the first top-level
// window has been painted and handed to the window system. The wizard loads the profile
// and synchronises in its first show event, which comes before its first paint, so for
// Brivelo this point is "shown and synchronised for the first time".
//
// The probe hooks in as a start-up function of the application object: no environment
// variable, no change to the program. It writes "ready <width>x<height>" on standard
// output and ends the process at once (teardown is not part of start-up).

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class StartupProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                seen_ = true;
                size_ = widget->size();
                // Queued: runs once this paint and its flush to the window are done.
                QMetaObject::invokeMethod(this, &StartupProbe::finish, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void finish()
    {
        std::printf("ready %dx%d\n", size_.width(), size_.height());
        std::fflush(stdout);
        _exit(0);
    }

    bool seen_ = false;
    QSize size_;
};

void installStartupProbe()
{
    QCoreApplication::instance()->installEventFilter(new StartupProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installStartupProbe)
