#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; ends with CTest's summary and
# exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh" test
# BRIVELO_WERROR=ON (as .ci/run sets it) makes every compiler warning an error.
bash "$top/scripts/build.sh" -DBRIVELO_TESTS=ON -DBRIVELO_WERROR="${BRIVELO_WERROR:-OFF}"
cd "${BUILD_DIR:-$top/build}"
ctest --output-on-failure -j"$(nproc)" "$@"
