#!/usr/bin/env bash
# Renders the README's screenshots into docs/: the four wizard steps with sample texts,
# the check and envelope designers, and a printed check page. The program runs under a
# private X server, window manager and print scheduler (the end-to-end test machinery),
# so nothing reaches the real display, printers or home.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bash "$top/scripts/deps.sh" test
bash "$top/scripts/build.sh"
HOME="$build/screenshots/runner-home" exec /usr/bin/python3 -B "$top/tests/e2e/screenshots.py" \
  --binary "$build/brivelo" --source "$top" --work "$build/screenshots" --out "$top/docs"
