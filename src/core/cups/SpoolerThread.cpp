#include "cups/SpoolerThread.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace cups {
namespace {

thread_local bool isSpoolerThread = false;

// A pool of one thread that never expires: an expired thread would come back as a new
// one, without the settings libcups keeps per thread. It ends with the program, once the
// talks queued by then have ended.
class SpoolerPool : public QThreadPool {
public:
    SpoolerPool()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(-1);
    }
};

QThreadPool& spoolerThread();

void waitForLastTalk()
{
    spoolerThread().waitForDone();
}

QThreadPool& spoolerThread()
{
    static SpoolerPool pool;
    // The talks use what the spooler's layer keeps for the run (the destinations it found,
    // their papers), made on the thread after the pool and so gone before it at exit. The
    // application's end waits for the last talk, before any of that goes.
    static const bool waited = (qAddPostRoutine(waitForLastTalk), true);
    Q_UNUSED(waited);
    return pool;
}

SpoolerWait& spoolerWait()
{
    static SpoolerWait wait;
    return wait;
}

}  // namespace

namespace detail {

void post(std::function<void()> talk)
{
    spoolerThread().start([talk = std::move(talk)] {
        isSpoolerThread = true;
        talk();
    });
}

void waitAsSet(const QFuture<void>& talk)
{
    if (const SpoolerWait& wait = spoolerWait())
        wait(talk);
}

}  // namespace detail

bool onSpoolerThread()
{
    return isSpoolerThread;
}

void setSpoolerWait(SpoolerWait wait)
{
    spoolerWait() = std::move(wait);
}

}  // namespace cups
