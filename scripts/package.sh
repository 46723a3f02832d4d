#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) from a build tree and checks it with lintian;
# fails on any lintian error or warning. Needs dpkg-dev (dpkg-shlibdeps) and lintian,
# which "scripts/deps.sh test" installs.
#
# Usage: scripts/package.sh [build dir [output dir]]
#        (defaults: $BUILD_DIR or build/, and package/ inside the build dir)
# Then, as root: apt-get install ./build/package/brivelo_<version>_<arch>.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-${BUILD_DIR:-$top/build}}")
out=$(realpath -m "${2:-$build/package}")

[ -f "$build/CPackConfig.cmake" ] || BUILD_DIR=$build bash "$top/scripts/build.sh"
# A fresh output folder: the package found afterwards is the one made now.
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" \
    || { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
deb=$(find "$out" -maxdepth 1 -name 'brivelo_*.deb')
[ -n "$deb" ] || { echo "package: cpack made no .deb" >&2; exit 1; }

echo "$deb"
# lintian leaves a temporary file of its own behind (mldbm-elf-*): in a folder of ours.
scratch=$(mktemp -d "$out/lintian.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch lintian --display-info --fail-on error,warning "$deb"
