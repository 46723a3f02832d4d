#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; ends with CTest's summary and
# exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh" test
bash "$top/scripts/build.sh" -DBRIVELO_TESTS=ON
cd "${BUILD_DIR:-$top/build}"
ctest --output-on-failure -j"$(nproc)" "$@"
