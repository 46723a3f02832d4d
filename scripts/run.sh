#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brivelo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh" run
bash "$top/scripts/build.sh" -DBRIVELO_TESTS=OFF
exec "${BUILD_DIR:-$top/build}/brivelo"
