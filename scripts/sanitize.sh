#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (BUILD_DIR overrides it) and runs the whole suite there. A sanitizer's
# report ends the process it happened in with an error, so it fails that test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-asan}
bash "$top/scripts/deps.sh" test
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
BUILD_DIR=$build BUILD_TYPE=Debug bash "$top/scripts/build.sh" -DBRIVELO_TESTS=ON \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags"
# The program and the tests started by CTest, the end-to-end runner and the tests' child
# processes all inherit these.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=86:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=87
# print_suppressions=0: the list of suppressions used would end standard error, which
# tests read.
export LSAN_OPTIONS=suppressions=$top/tests/support/lsan.supp:print_suppressions=0
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
