#pragma once
// Talking to the spooler without freezing the windows. libcups blocks while it waits for
// the spooler, up to a job's whole deadline; the GUI thread must never block that long.
// So the talk runs on a thread of its own while the GUI thread goes on serving its event
// loop: it paints, answers the window manager and a second start of the program, shows
// the wait cursor and drops the user's input, so that nothing can start a second job
// meanwhile. To its caller the talk stays one synchronous call.

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `work` as above and returns once it has ended; an exception it raises is raised
// here. Called off the GUI thread, or without an application object, it runs at once.
void waitOffGuiThread(const std::function<void()>& work);

template <class Work>
auto whileSpoolerTalks(Work&& work) -> decltype(work())
{
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        waitOffGuiThread(std::forward<Work>(work));
    } else {
        std::optional<Result> result;
        waitOffGuiThread([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

// From such work: runs `ask` (a question to the user, a modal dialog) on the GUI thread
// and waits for it. Meanwhile the user's input goes to the question, and no wait cursor
// hides it.
void onGuiThread(const std::function<void()>& ask);

}  // namespace platform
