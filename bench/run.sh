#!/usr/bin/env bash
# Builds the program and the bench programs in release mode (build-bench/, or
# BENCH_BUILD_DIR) and prints the bench table: each figure against its floor, measured in
# the same run. Runs everything privately: its own Xvfb display, its own CUPS scheduler,
# its own HOME and profile.
#
#   bash bench/run.sh [--quick] [--results]
#
# --quick    fewer runs (a smoke test of the bench itself; the figures are rough)
# --results  also writes the table, with the machine it ran on, to bench/RESULTS.md
#
# Exits 1 when a goal of the table fails (after printing it, and writing it with
# --results), 0 when all hold.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$top/build-bench}
quick=
results=
for arg in "$@"; do
  case $arg in
    --quick) quick=--quick ;;
    --results) results=1 ;;
    *) echo "usage: $0 [--quick] [--results]" >&2; exit 2 ;;
  esac
done

bash "$top/scripts/deps.sh" bench
BUILD_DIR=$build BUILD_TYPE=Release bash "$top/scripts/build.sh" \
  -DBRIVELO_TESTS=OFF -DBRIVELO_BENCH=ON

work=$build/bench-run
cups=$work/cups
rm -rf "$work"
mkdir -p "$work/home/config"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LPDEST PRINTER QT_QPA_PLATFORM

xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  "$top/tests/support/cups/private-cupsd" stop "$cups" || true
}
trap cleanup EXIT

"$top/tests/support/cups/private-cupsd" start "$cups"
export CUPS_SERVER=$cups/cups.sock

# A private display; Xvfb picks a free number and writes it to the given descriptor.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "bench: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

machine() {
  local qt
  qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
  echo "- Processors: $(nproc), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
  echo "- Memory: $(free -h | awk '/^Mem:/ {print $2}')"
  echo "- Debian $(cat /etc/debian_version), kernel $(uname -r), Qt $qt (qt6-base-dev)"
  echo "- File system of the profile: $(df -T "$work" | awk 'NR==2 {print $2}')"
  echo "- Build: Release ($(cmake -LA -N "$build" 2>/dev/null | sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:STRING=//p')), $(g++ --version | head -n1)"
  echo "- Shared machine: other builds and tests may have been running; all figures are ratios to floors of the same run."
}

table=$("$build/bench/bench_driver" "$build" $quick)
echo
echo "## Machine"
machine
echo
echo "## Table ($(date -u '+%Y-%m-%d %H:%M UTC'))"
echo "$table"

if [ -n "$results" ]; then
  {
    echo "# Bench results"
    echo
    echo "The table of the last run of \`bash bench/run.sh --results\`."
    echo
    echo "## Machine"
    machine
    echo
    echo "## Table ($(date -u '+%Y-%m-%d %H:%M UTC'))"
    echo
    echo "$table"
  } >"$top/bench/RESULTS.md.new"
  mv "$top/bench/RESULTS.md.new" "$top/bench/RESULTS.md"
fi

# The table's own verdict decides the status.
if ! grep -qx "All goals hold: yes" <<<"$table"; then
  echo "bench: a goal failed (the rows marked FAIL)" >&2
  exit 1
fi
