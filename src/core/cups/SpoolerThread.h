#pragma once
// The one thread that talks to the spooler. libcups blocks while it waits for the spooler,
// up to a job's whole deadline, and keeps its settings per thread (the user name a login
// gave, the login prompt): so every talk with the spooler runs on this one thread, the
// same for the whole run, one talk at a time in the order they come, and what one talk
// sets holds for every later one. Each talk's future gives its result, or the exception
// it threw.
//
// How a caller waits for the talk is not this layer's: the command line simply waits,
// while the windows' GUI thread goes on serving its event loop (desktop/SpoolerWait.h)
// and its windows are held meanwhile.

#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace cups {

namespace detail {
// Queues `talk` on the spooler's thread, after the talks before it.
void post(std::function<void()> talk);
// Waits for the talk as setSpoolerWait says; may return before it has ended.
void waitAsSet(const QFuture<void>& talk);
}  // namespace detail

// Whether this is the spooler's thread.
bool onSpoolerThread();

// Runs `work` on the spooler's thread after the talks before it and returns at once.
template <class Work>
auto talkOnSpoolerThread(Work work) -> QFuture<std::invoke_result_t<Work&>>
{
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    detail::post([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// How the callers of whileSpoolerTalks wait for their talk: set once by the windows; it
// may return at once where it does not serve that thread, which then simply waits.
// Without it every caller simply waits.
using SpoolerWait = std::function<void(const QFuture<void>& talk)>;
void setSpoolerWait(SpoolerWait wait);

// Runs `work` on the spooler's thread and returns its result once it has ended; an
// exception it throws is thrown here. Called on the spooler's thread itself, it runs at
// once.
template <class Work>
auto whileSpoolerTalks(Work&& work) -> decltype(work())
{
    if (onSpoolerThread())
        return work();
    auto talk = talkOnSpoolerThread(std::forward<Work>(work));
    detail::waitAsSet(QFuture<void>(talk));
    if constexpr (std::is_void_v<decltype(work())>)
        talk.waitForFinished();
    else
        return talk.takeResult();
}

}  // namespace cups
