#pragma once
// Helpers shared by the bench programs: a monotonic clock, one line per sample on
// standard output (read by the driver), and the texts the check is filled in with.

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace bench {

inline std::int64_t nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// "sample <name> <value>" lines are what the driver collects.
inline void sample(const char* name, std::int64_t value)
{
    std::printf("sample %s %lld\n", name, static_cast<long long>(value));
    std::fflush(stdout);
}

// What a user typed into the check step. The payee is also the one text of the floor
// print job and the text of the floor label that is moved.
inline constexpr const char* Payee = "Harbour Street Bakery Ltd.";
inline constexpr const char* AmountDigits = "1,234.56";
inline constexpr const char* AmountWords = "One thousand two hundred thirty-four and 56/100";
inline constexpr const char* Memo = "Invoice 2024-117, bread and rolls";

// How long the stall row lets Brivelo wait on a hung spooler before it gives up (its
// deadline shortened from 30 s), and how long its floor idles.
inline constexpr int StallMs = 3000;

}  // namespace bench
