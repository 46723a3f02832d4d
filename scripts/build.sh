#!/usr/bin/env bash
# Configures and builds into build/ (BUILD_DIR overrides it). A new build is
# RelWithDebInfo (BUILD_TYPE chooses another); an existing one keeps its own type.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" ${BUILD_TYPE:+"-DCMAKE_BUILD_TYPE=$BUILD_TYPE"} "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
