#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brivelo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bash "$top/scripts/deps.sh" run
if [ -f "$build/CMakeCache.txt" ]; then
  # An existing build keeps its own settings (one made by scripts/test.sh keeps its
  # tests); only the program is brought up to date.
  cmake --build "$build" -j"$(nproc)" --target brivelo
else
  BUILD_DIR=$build bash "$top/scripts/build.sh" -DBRIVELO_TESTS=OFF
fi
# Where the build puts the program (CMakeLists.txt).
exec "$build/brivelo"
