// Runs the bench programs and prints the table: each figure of Brivelo against its floor
// measured in the same run, runs interleaved, medians taken.
//
//   bench_driver BUILD_DIR [--quick]
//
// Expects the environment bench/run.sh sets up: DISPLAY (a private Xvfb), CUPS_SERVER (a
// private scheduler whose default queue takes the print jobs), HOME and XDG_CONFIG_HOME
// (a private folder holding the profile).

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// posix_spawn hands this environment to the children, so the setenv and unsetenv calls a row makes
// first decide their Qt platform and print queue.
extern char** environ;

namespace {

// Set once in main, before the first row runs; bin() and the callgrind output path depend on it.
std::string buildDir;

// Monotonic, so a change of the wall clock during a run cannot distort the difference of two
// readings.
long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Ends the whole benchmark with status 1. The table is printed only after the last row, so the
// rows gathered so far are not shown.
[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

struct Run {
    std::vector<std::string> lines;
    long long readyNs = -1;  // from just before the spawn to the "ready" line
    long long endNs = -1;  // from just before the spawn to its end
    // Linux reports ru_maxrss in KiB, hence the division by 1024 wherever a row shows MiB.
    long maxRssKb = 0;
    // The exit code, or 128 plus the signal number: a child killed by signal 11 gives 139.
    int status = 0;
};

// Runs a program with its standard output on a pipe; the clock starts just before the
// spawn and stops when a line beginning with "ready" arrives. A refusal the bench expects
// is not shown (`quiet`: standard error to /dev/null).
Run run(const std::vector<std::string>& args, bool quiet = false)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Run result;
    const long long start = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        fail("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);

    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const long long at = nowNs();
        pending.append(buffer, size_t(n));
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (result.readyNs < 0 && line.rfind("ready", 0) == 0)
                result.readyNs = at - start;
            result.lines.push_back(line);
        }
    }
    close(fds[0]);
    rusage usage{};
    int status = 0;
    if (wait4(pid, &status, 0, &usage) < 0)
        fail("wait4");
    result.endNs = nowNs() - start;
    result.maxRssKb = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Any status but 0 ends the benchmark, with the child's output in the message.
// callgrindInstructions calls run() directly because it accepts one other status.
Run runChecked(const std::vector<std::string>& args)
{
    Run r = run(args);
    if (r.status != 0) {
        std::string out;
        for (const auto& l : r.lines)
            out += "\n  " + l;
        fail(args[0] + " ended with status " + std::to_string(r.status) + out);
    }
    return r;
}

// Collects the values in the order printed. The space that ends the prefix makes the name match as
// a whole: "job" does not pick up a sample named "jobs". The result is empty if nothing matches,
// and median() then fails.
std::vector<long long> samples(const Run& r, const std::string& name)
{
    std::vector<long long> values;
    const std::string prefix = "sample " + name + " ";
    for (const auto& l : r.lines)
        if (l.rfind(prefix, 0) == 0)
            values.push_back(std::stoll(l.substr(prefix.size())));
    return values;
}

// Gives the first match with its prefix still on it; callers cut that off themselves.
std::optional<std::string> lineStarting(const Run& r, const std::string& prefix)
{
    for (const auto& l : r.lines)
        if (l.rfind(prefix, 0) == 0)
            return l;
    return std::nullopt;
}

// Works on its own copy, so sorting leaves the caller's samples in order. For 4, 1, 3, 2 it sorts
// to 1, 2, 3, 4 and returns (2 + 3) / 2 = 2.5.
double median(std::vector<long long> v)
{
    if (v.empty())
        fail("no samples");
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2.0;
}

std::string bin(const std::string& name)
{
    return buildDir + "/bench/" + name;
}

// Sets the Qt platform plugin for the children started from now on. It holds until the next call,
// so each row function sets its own before its first run.
void platform(const char* name)
{
    setenv("QT_QPA_PLATFORM", name, 1);
}

// One line of the table. The first test that applies decides the result: a negative goal asks for
// a count of zero, a positive limit caps the Brivelo figure, otherwise the ratio must not exceed
// the goal.
struct Row {
    std::string measure;
    std::string unit;
    double brivelo;
    double floor;
    double goal;  // highest ratio allowed
    // Describes the floor and is listed under the table. In a row with a negative goal it is the
    // text shown as Brivelo's figure instead.
    std::string note;
    double limit = 0;  // if set, the goal is this much of the unit instead of a ratio
};

// Filled by the row functions as they run and printed in that order by printTable().
std::vector<Row> rows;
std::vector<std::string> notes;

std::string fmt(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Times six programs to their first frame. Only the first two make table rows; the others go into
// the notes, so their indices must match the numbers used with t and rss below.
void startup(int rounds)
{
    platform("xcb");
    // 0 the fair floor, 1 Brivelo; the bare window and its two one-sided additions only
    // decompose the difference (notes).
    constexpr int Programs = 6;
    std::vector<long long> t[Programs], rss[Programs];
    std::string size[Programs];
    const std::string program[Programs] = {bin("startup_floor_fair"), bin("startup_brivelo"),
                                           bin("startup_floor"),      bin("startup_floor_text"),
                                           bin("startup_floor_cups"), bin("startup_floor_guard")};
    // The first two rounds run but are not recorded, so the files are already cached by the system
    // when the counting starts.
    const int warmUp = 2;
    for (int round = 0; round < warmUp + rounds; ++round) {
        for (int k = 0; k < Programs; ++k) {
            // Round 0 runs 0 to 5, round 1 runs 1 to 5 and then 0, so a drift in the machine's
            // speed does not always hit the same program.
            const int which = (round + k) % Programs;  // rotate which one goes first
            const Run r = runChecked({program[which]});
            // A program can exit with status 0 without showing a window; its -1 would otherwise
            // enter the median as a time.
            if (r.readyNs < 0)
                fail(program[which] + " never reported its first frame");
            // Drops the six characters of "ready " and leaves the size, such as 491x328.
            size[which] = lineStarting(r, "ready ")->substr(6);
            if (round >= warmUp) {
                t[which].push_back(r.readyNs);
                rss[which].push_back(r.maxRssKb);
            }
        }
    }
    // Windows of different sizes paint different numbers of pixels, so the ratio would no longer
    // compare like with like.
    if (size[0] != size[1])
        fail("the floor window (" + size[0] + ") and the wizard (" + size[1] + ") differ in size");
    // Index 1 is Brivelo and index 0 the floor, in nanoseconds turned into milliseconds. With the
    // goal of 1.20, a floor of 50 ms allows up to 60 ms.
    rows.push_back({"Start-up to the wizard shown and synchronised (median of " +
                        std::to_string(rounds) + ", interleaved)",
                    "ms", median(t[1]) / 1e6, median(t[0]) / 1e6, 1.20,
                    "floor: QApplication + one " + size[0] +
                        " window with one text label in the wizard's font (Arial 8 pt), "
                        "linked with libcups"});
    rows.push_back({"Peak resident memory of those runs (median)", "MiB", median(rss[1]) / 1024.0,
                    median(rss[0]) / 1024.0, 1.15, ""});
    // The bare window is the base of the "x bare" multiples that share() writes.
    const double bareT = median(t[2]), bareM = median(rss[2]);
    notes.push_back("Start-up decomposition, bare window (QApplication + one empty " + size[2] +
                    " window): " + fmt(bareT / 1e6, 2) + " ms, " + fmt(bareM / 1024.0, 2) + " MiB");
    const auto share = [&](int which, const std::string& what) {
        notes.push_back("Start-up decomposition, " + what + ": " + fmt(median(t[which]) / 1e6, 2) +
                        " ms (" + fmt(median(t[which]) / bareT, 2) + " x bare), " +
                        fmt(median(rss[which]) / 1024.0, 2) + " MiB (" +
                        fmt(median(rss[which]) / bareM, 2) + " x bare)");
    };
    share(3, "bare window + one text label (default font)");
    share(4, "bare window linked with libcups");
    share(0, "the floor (both, the text in Arial 8 pt)");
    share(1, "Brivelo");
    // Set against the floor rather than the bare window, and for memory as a difference, so it
    // shows what the guard alone adds.
    notes.push_back("Start-up decomposition, the floor with Brivelo's one-copy guard (QLockFile + "
                    "QLocalServer, QtNetwork): " +
                    fmt(median(t[5]) / 1e6, 2) + " ms (" + fmt(median(t[5]) / median(t[0]), 2) +
                    " x the floor), " + fmt(median(rss[5]) / 1024.0, 2) + " MiB (+" +
                    fmt((median(rss[5]) - median(rss[0])) / 1024.0, 2) + " MiB)");
}

// Uses only the peak memory, which is read after the process has ended and so covers printing and
// closing too.
void wholeRun(int rounds)
{
    platform("xcb");
    std::vector<long long> rss[2];
    const std::string program[2] = {bin("run_floor"), bin("run_brivelo")};
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            // Alternates which of the two programs goes first from round to round.
            const int which = (round + k) % 2;
            rss[which].push_back(runChecked({program[which]}).maxRssKb);
        }
    }
    rows.push_back({"Peak resident memory of a whole run: start, fill the check, print it, close "
                    "(median of " +
                        std::to_string(rounds) + ", interleaved)",
                    "MiB", median(rss[1]) / 1024.0, median(rss[0]) / 1024.0, 1.20,
                    "floor: the start-up floor, then one text printed with QPdfWriter + "
                    "libcups on the same queue, then closed"});
}

void print(int rounds, int jobsPerProcess)
{
    // libcups prefers LPDEST to the configured default, so a value from the caller's shell would
    // send the jobs to another queue.
    unsetenv("LPDEST");
    platform("offscreen");
    std::vector<long long> first[2], warm[2];
    const std::string program[2] = {bin("print_floor"), bin("print_brivelo")};
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            const Run r = runChecked({program[which], std::to_string(jobsPerProcess)});
            // The first job of a process is kept apart from the later ones, so its one-time costs
            // do not blur the median of the warm jobs.
            for (auto v : samples(r, "first"))
                first[which].push_back(v);
            for (auto v : samples(r, "job"))
                warm[which].push_back(v);
        }
    }
    rows.push_back(
        {"Print hand-off, check job to accepted by the spooler (median of " +
             std::to_string(warm[1].size()) + " jobs)",
         "ms", median(warm[1]) / 1e6, median(warm[0]) / 1e6, 1.30,
         "floor: one text, QPdfWriter + libcups's own cupsCreateJob with the destination's "
         "options, same queue, nothing waited on after the hand-over"});
    rows.push_back({"Print hand-off, first job of a process (median of " +
                        std::to_string(first[1].size()) + ")",
                    "ms", median(first[1]) / 1e6, median(first[0]) / 1e6, 1.30, ""});
}

// On a printer whose jobs take 20 s (brivelo-slow, its jobs left to pile up): the time
// from the user's Yes to the next question is the check job's call; its floor is the
// plain libcups program's hand-over of one text to the same queue.
void slowPrinter(int rounds, int jobsPerProcess)
{
    platform("offscreen");
    // Both programs ask libcups for the default destination, so this sends them to the slow queue
    // without an argument of their own.
    setenv("LPDEST", "brivelo-slow", 1);
    std::vector<long long> jobs[2];
    const std::string program[2] = {bin("print_floor"), bin("print_brivelo")};
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            // With "busy" as second argument the programs do not wait for the queue to empty
            // between jobs.
            const Run r = runChecked({program[which], std::to_string(jobsPerProcess), "busy"});
            // Unlike print(), this puts first and later jobs in one list, so the median covers
            // them all.
            for (const char* name : {"first", "job"})
                for (auto v : samples(r, name))
                    jobs[which].push_back(v);
        }
    }
    // Removed again so that programs started later do not print to the slow queue.
    unsetenv("LPDEST");
    rows.push_back({"Yes to the next question on a printer whose jobs take 20 s: the check job's "
                    "call (median of " +
                        std::to_string(jobs[1].size()) + " jobs)",
                    "ms", median(jobs[1]) / 1e6, median(jobs[0]) / 1e6, 1.20,
                    "floor: the hand-over alone (print_floor's one text) to the same slow queue"});
}

// While the spooler hangs (a socket that takes the connection and never answers), the
// longest gap between ticks of a 10 ms timer on the GUI thread, for as long as the check
// job runs until it gives up (its deadline shortened to 3 s). Floor: the same timer on
// the floor's idle event loop for the same time.
void stall(int rounds)
{
    platform("xcb");
    std::vector<long long> gap[2], span[2];
    const std::string program[2] = {bin("stall_floor"), bin("stall_brivelo")};
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            const Run r = runChecked({program[which]});
            for (auto v : samples(r, "stall"))
                gap[which].push_back(v);
            for (auto v : samples(r, "span"))
                span[which].push_back(v);
        }
    }
    // The worst gap of all rounds counts, not the median, because a single long freeze is what a
    // user would notice.
    const long long worst = *std::max_element(gap[1].begin(), gap[1].end());
    // The limit of 250 ms decides here and the goal of 0 is not consulted: 180 ms passes whatever
    // the floor is. The ratio is still printed.
    rows.push_back(
        {"Longest event-loop stall while the spooler hangs, the check job until it "
         "gives up (worst of " +
             std::to_string(gap[1].size()) + ")",
         "ms", double(worst) / 1e6, double(*std::max_element(gap[0].begin(), gap[0].end())) / 1e6,
         0, "floor: the same 10 ms timer on the floor window's idle event loop, as long", 250.0});
    notes.push_back("Stall: the check job gave up after " + fmt(median(span[1]) / 1e6, 0) +
                    " ms (median; deadline shortened to 3000 ms); median of its longest gaps " +
                    fmt(median(gap[1]) / 1e6, 1) + " ms, floor " + fmt(median(gap[0]) / 1e6, 1) +
                    " ms");
}

// Counts the instructions executed inside bench_measured_moves. Collection starts switched off and
// toggles on entering and leaving that function, so start-up, warm-up and the repaint check stay
// out of the count. The two strings return the child's own report lines for the notes.
long long callgrindInstructions(const std::string& name, int moves, std::string& paintLine,
                                std::string& labelLine)
{
    platform("offscreen");
    const std::string out = buildDir + "/bench/callgrind." + name + ".out";
    const Run r = run({"/usr/bin/valgrind", "--tool=callgrind", "--collect-atstart=no",
                       "--toggle-collect=bench_measured_moves", "--callgrind-out-file=" + out,
                       "--log-file=" + out + ".log", bin(name), std::to_string(moves)});
    // A missing report gets a text that drag() reads as a failure, so the table is still printed.
    paintLine = lineStarting(r, "paint ").value_or("paint FAIL: no report");
    labelLine = lineStarting(r, "label ").value_or("");
    // Status 3 means that the repaint check failed after the measured moves. The count is still
    // valid, and the paint line carries the failure into the table.
    if (r.status != 0 && r.status != 3)
        fail(name + " under callgrind ended with status " + std::to_string(r.status));
    std::ifstream file(out);
    std::string line;
    // stoll skips the blank after the colon and stops at the first character that is not a digit,
    // so it takes the first event's total.
    while (std::getline(file, line))
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            return std::stoll(line.substr(line.find(':') + 1));
    fail("no totals in " + out);
}

// Runs each program once, since the figure is an instruction count and not a time. A total of
// 5,000,000 over 200 moves gives 25,000 per move.
void drag(int moves)
{
    std::string paint[2], label[2];
    const long long floor = callgrindInstructions("drag_floor", moves, paint[0], label[0]);
    const long long brivelo = callgrindInstructions("drag_brivelo", moves, paint[1], label[1]);
    rows.push_back(
        {"Dragging, instructions per mouse move (callgrind, " + std::to_string(moves) + " moves)",
         "Ir", double(brivelo) / moves, double(floor) / moves, 1.50,
         "floor: QLabel::move() of a bare label + its repaint"});
    notes.push_back("Dragging repaint, Brivelo: " + paint[1] + " (" + label[1] + ")");
    notes.push_back("Dragging repaint, floor:   " + paint[0] + " (" + label[0] + ")");
    // Only Brivelo's repaint check is judged; the floor's result appears in the notes.
    const bool ok = paint[1].rfind("paint ok", 0) == 0;
    // The goal of -1 marks a count that must be zero. The value is 1 for any failure, not the
    // number of events outside, which stands in the note.
    rows.push_back({"Dragging, repaint beyond the label's old and new area", "events",
                    ok ? 0.0 : 1.0, 0.0, -1.0, ok ? "none" : "see notes"});
}

struct ProfileSamples {
    std::vector<long long> total[2], load[2], save[2];  // 0 floor, 1 Brivelo
    // Size of the profile file after the last round, quoted in the floor's description.
    long long bytes = 0;
};

// Rounds of profile_brivelo (load + save through the wizard) and profile_floor (one read +
// one atomic replacement of a file of the same size), interleaved.
ProfileSamples profileRounds(int rounds, int perProcess)
{
    platform("offscreen");
    ProfileSamples s;
    // The path Brivelo reports, handed to the floor program so that both work on the same file.
    std::string file;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            // Round 0 gives 1 and then 0, so the file exists before the floor needs it. Round 1
            // starts with the floor, which by then has the path.
            const int which = (round + k + 1) % 2;  // Brivelo first: it writes the file
            Run r;
            if (which == 1) {
                r = runChecked({bin("profile_brivelo"), std::to_string(perProcess)});
                file = lineStarting(r, "file ")->substr(5);
            } else {
                // Guards that order: if the floor ever came first, it would have no file to read.
                if (file.empty())
                    fail("no profile file yet");
                r = runChecked({bin("profile_floor"), file, std::to_string(perProcess)});
            }
            for (auto v : samples(r, "profile"))
                s.total[which].push_back(v);
            for (auto v : samples(r, "load"))
                s.load[which].push_back(v);
            for (auto v : samples(r, "save"))
                s.save[which].push_back(v);
        }
    }
    // Opened at its end, so the read position is the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    s.bytes = in.tellg();
    return s;
}

// Each process contributes several samples: 5 rounds of 10 give the median of 50 named in the row.
void profile(int rounds, int perProcess)
{
    const ProfileSamples s = profileRounds(rounds, perProcess);
    rows.push_back({"Profile, load + save of the 26 values (median of " +
                        std::to_string(s.total[1].size()) + ")",
                    "ms", median(s.total[1]) / 1e6, median(s.total[0]) / 1e6, 1.50,
                    "floor: read + atomic replace (temp, fsync, rename) of " +
                        std::to_string(s.bytes) + " bytes"});
    notes.push_back("Profile decomposition: load " + fmt(median(s.load[1]) / 1e6, 2) +
                    " ms vs one read " + fmt(median(s.load[0]) / 1e6, 3) + " ms; save " +
                    fmt(median(s.save[1]) / 1e6, 2) +
                    " ms (the 26 values in one atomic "
                    "replacement) vs one atomic replacement " +
                    fmt(median(s.save[0]) / 1e6, 3) + " ms");
}

// A table of payments of 64 MiB, its last row's amount wrong: the program reads and
// checks all of it and refuses it, printing nothing. Bounds, not a race: at most 5 s, and
// at most 3x the file in peak memory.
std::string writeBigTable()
{
    const std::string path = std::string(std::getenv("HOME")) + "/payments-64mib.csv";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Payee,Amount,Memo,ReceiverName,ReceiverAddress1,ReceiverAddress2,Reference\r\n";
    constexpr long long Size = 64LL << 20;
    const std::string last = "Last row,12x,,,,,\r\n";
    long long written = 0;
    for (long long i = 0;; ++i) {
        const std::string n = std::to_string(i);
        const std::string row = "Harbour Street Bakery Ltd " + n + ",\"" +
                                std::to_string(1 + i % 997) + "," + std::to_string(100 + i % 900) +
                                "." + std::to_string(10 + i % 90) + "\",Invoice " + n +
                                " for supplies,Harbour Street Bakery Ltd " + n +
                                ",\"12 Harbour Street\nPortsmouth\",,INV-" + n + "\r\n";
        if (written + static_cast<long long>(row.size() + last.size()) > Size - 100)
            break;
        out << row;
        written += static_cast<long long>(row.size());
    }
    out << last;
    return path;
}

void table(int rounds)
{
    const std::string file = writeBigTable();
    std::vector<long long> t[2], rss[2];
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            const Run r = which == 1 ? run({buildDir + "/brivelo", "--print", file, "--csv"}, true)
                                     : runChecked({bin("table_floor"), file});
            if (which == 1 && r.status != 2)
                fail("brivelo --print of the 64 MiB table ended with status " +
                     std::to_string(r.status) + ", not 2");
            t[which].push_back(r.endNs);
            rss[which].push_back(r.maxRssKb);
        }
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const double mib = double(in.tellg()) / (1 << 20);
    rows.push_back({"Table of " + fmt(mib, 0) + " MiB checked, last row wrong (median of " +
                        std::to_string(rounds) + ")",
                    "ms", median(t[1]) / 1e6, median(t[0]) / 1e6, 0,
                    "one read of the file and its lines counted", 5000});
    rows.push_back({"Table of " + fmt(mib, 0) + " MiB checked, peak memory", "MiB",
                    median(rss[1]) / 1024.0, median(rss[0]) / 1024.0, 0,
                    "the file held in memory; the goal is 3x the file", 3 * mib});
}

// Prints the table, then the description of each floor, the notes and one verdict over all rows.
void printTable()
{
    std::printf("| Measure | Unit | Brivelo | Floor | Ratio | Goal | Result |\n");
    std::printf("|---|---|---:|---:|---:|---:|---|\n");
    bool all = true;
    for (const Row& r : rows) {
        // Handled before the ratio is formed, because the floor of such a row is 0.
        if (r.goal < 0) {  // a count that must be zero
            const bool pass = r.brivelo == 0;
            all = all && pass;
            std::printf("| %s | %s | %s | %s | - | none | %s |\n", r.measure.c_str(),
                        r.unit.c_str(), r.note.c_str(), "-", pass ? "pass" : "FAIL");
            continue;
        }
        const double ratio = r.brivelo / r.floor;
        // Compares the unrounded values: a ratio of 1.204 is printed as 1.20 but fails a goal of
        // 1.20.
        const bool pass = r.limit > 0 ? r.brivelo <= r.limit : ratio <= r.goal;
        all = all && pass;
        const int decimals = r.unit == "Ir" ? 0 : 2;
        const std::string goal = r.limit > 0 ? fmt(r.limit, 0) + " " + r.unit : fmt(r.goal, 2);
        std::printf("| %s | %s | %s | %s | %s | ≤ %s | %s |\n", r.measure.c_str(), r.unit.c_str(),
                    fmt(r.brivelo, decimals).c_str(), fmt(r.floor, decimals).c_str(),
                    fmt(ratio, 2).c_str(), goal.c_str(), pass ? "pass" : "FAIL");
    }
    std::printf("\nFloors:\n");
    // Rows with a negative goal are skipped because their note is a result, not a floor. The name
    // is cut at the first " (", which drops the sample count; without one, find() returns npos and
    // the whole name stays.
    for (const Row& r : rows)
        if (r.goal >= 0 && !r.note.empty())
            std::printf("- %s: %s\n", r.measure.substr(0, r.measure.find(" (")).c_str(),
                        r.note.c_str());
    for (const auto& n : notes)
        std::printf("- %s\n", n.c_str());
    std::printf("\nAll goals hold: %s\n", all ? "yes" : "no");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        fail("usage: bench_driver BUILD_DIR [--quick]");
    buildDir = argv[1];
    const bool quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
    std::fprintf(stderr, "bench: profile...\n");
    profile(quick ? 2 : 5, 10);
    std::fprintf(stderr, "bench: start-up...\n");
    startup(quick ? 3 : 15);
    std::fprintf(stderr, "bench: whole run...\n");
    wholeRun(quick ? 3 : 9);
    std::fprintf(stderr, "bench: print hand-off...\n");
    print(quick ? 2 : 5, 4);
    std::fprintf(stderr, "bench: slow printer...\n");
    slowPrinter(quick ? 2 : 5, 3);
    std::fprintf(stderr, "bench: hung spooler...\n");
    stall(quick ? 2 : 5);
    std::fprintf(stderr, "bench: a 64 MiB table...\n");
    table(quick ? 2 : 5);
    std::fprintf(stderr, "bench: dragging (callgrind)...\n");
    drag(quick ? 40 : 200);
    printTable();
    return 0;
}
