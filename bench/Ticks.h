#pragma once
// The event loop's longest stall over a span: a 10 ms timer ticks on the GUI thread, and
// the largest gap between two ticks (or between the span's start or end and the nearest
// tick) is how long the loop served nothing else either.
#include "Common.h"

#include <QTimer>

#include <algorithm>
#include <cstdint>

namespace bench {

class Ticks {
public:
    Ticks()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        start_ = last_ = nowNs();
        longest_ = 0;
        timer_.start();
    }

    // Ends the span and reports it and its longest gap, in nanoseconds.
    void stop()
    {
        tick();
        timer_.stop();
        sample("stall", longest_);
        sample("span", last_ - start_);
    }

private:
    void tick()
    {
        const std::int64_t now = nowNs();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QTimer timer_;
    std::int64_t start_ = 0, last_ = 0, longest_ = 0;
};

}  // namespace bench
