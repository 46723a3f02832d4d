#pragma once
// A test seam for the register's write-ahead: the process kills itself (SIGKILL, as a
// crash or "kill -9" would) at a named point of a job's hand-over. Inert unless the
// environment variable BRIVELO_TEST_KILL_AT names the point, as "point" (its first
// passage) or "point:N" (its Nth); BRIVELO_TEST_STOP_AT stops it there instead (SIGSTOP),
// for a test to break something in the world before it goes on. The points:
// "before-sending" (the register's row written, not yet committed), "after-sending"
// (committed, before Create-Job), "after-create-job" (before Send-Document),
// "after-hand-over" (before the register says so), "after-record" (it has said so).

namespace cups {

void killPoint(const char* point);

}  // namespace cups
