#include "cups/KillPoint.h"

#include <QByteArray>
#include <QList>

#include <csignal>

namespace cups {

namespace {

// Whether this passage of `point` is the one `wanted` ("point" or "point:N") names.
bool named(const QByteArray& wanted, const char* point, int& passages)
{
    if (wanted.isEmpty())
        return false;
    const QList<QByteArray> parts = wanted.split(':');
    if (parts.front() != point)
        return false;
    const int at = parts.size() > 1 ? parts[1].toInt() : 1;
    return ++passages == at;
}

}  // namespace

void killPoint(const char* point)
{
    static const QByteArray kill = qgetenv("BRIVELO_TEST_KILL_AT");
    static const QByteArray stop = qgetenv("BRIVELO_TEST_STOP_AT");
    static int killPassages = 0;
    static int stopPassages = 0;
    if (named(kill, point, killPassages))
        std::raise(SIGKILL);
    if (named(stop, point, stopPassages))
        std::raise(SIGSTOP);
}

}  // namespace cups
