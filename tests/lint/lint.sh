#!/usr/bin/env bash
# The sources as the house writes them: clang-format's layout (.clang-format) and
# clang-tidy's chosen checks (.clang-tidy), with no findings.
#
#   lint.sh format SOURCE
#   lint.sh tidy   SOURCE BUILD     (BUILD holds compile_commands.json)
set -euo pipefail

sources() { find "$1/src" "$1/tests" "$1/bench" -name '*.cpp' -o -name '*.h' | sort; }

format() {
    local source=$1
    # --dry-run -Werror: every line clang-format would change is a finding, printed.
    sources "$source" | xargs clang-format --style=file --dry-run -Werror
}

tidy() {
    local source=$1 build=$2 jobs
    jobs=$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 ))
    # The compiled sources alone (headers are checked through them); -quiet keeps the
    # output to the findings.
    run-clang-tidy -quiet -p "$build" -j "$jobs" "$source/src/" "$source/tests/" "$source/bench/"
}

"$@"
