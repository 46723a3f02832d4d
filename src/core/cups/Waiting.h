#pragma once
// Talking to the spooler without freezing the windows. libcups blocks while it waits for
// the spooler, up to a job's whole deadline; the GUI thread must never block that long.
// So every talk with the spooler runs on one thread of its own, the same for the whole
// run: libcups keeps its settings per thread (the user name a login gave, the login
// prompt), so what one talk sets holds for every later one. Meanwhile the GUI thread goes
// on serving its event loop: it paints, answers the window manager and a second start of
// the program, shows the wait cursor and drops the user's input, and the windows are
// held (setWindowHold), so that nothing can start a second job. To its caller the talk
// stays one synchronous call, and it returns only once the talk has ended: a quit asked
// meanwhile takes effect afterwards, and a window closed meanwhile closes afterwards.

class QObject;

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace cups {

// Runs `work` on the spooler's thread as above and returns once it has ended; an exception
// it throws is thrown here. Called off the GUI thread, or without an application object,
// the caller simply waits; called on the spooler's thread itself, it runs at once.
void talkOnSpoolerThread(const std::function<void()>& work);

template <class Work>
auto whileSpoolerTalks(Work&& work) -> decltype(work())
{
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        talkOnSpoolerThread(std::forward<Work>(work));
    } else {
        std::optional<Result> result;
        talkOnSpoolerThread([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

// For what the windows may show once the spooler has answered, and need not wait for (a
// designer's printable area): runs `work` on the spooler's thread after the talks before
// it and returns at once; nothing is held and no wait cursor shows. `answered` then runs
// on the GUI thread, in its event loop, unless `context` has gone meanwhile. When `work`
// throws, `answered` never runs: nothing is shown.
void askSpoolerLater(std::function<void()> work, QObject* context, std::function<void()> answered);

// What the windows do while the GUI thread waits for the spooler: `hold` as the wait
// begins (so that neither a click, a key, a timer's click nor a screen reader's action can
// start anything), `release` once it has ended. Set once by the windows; without it only
// the user's input is dropped.
struct WindowHold {
    std::function<void()> hold;
    std::function<void()> release;
};
void setWindowHold(WindowHold hold);

// From such work: runs `ask` (a question to the user, a modal dialog) on the GUI thread
// and waits for it; the GUI thread, waiting for the talk, always serves it. Meanwhile the
// user's input goes to the question, and no wait cursor hides it.
void onGuiThread(const std::function<void()>& ask);

}  // namespace cups
