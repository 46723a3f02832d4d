#include "cups/SpoolerThread.h"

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

QThreadPool& spoolerThread()
{
    static SpoolerPool pool;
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
