#!/usr/bin/env bash
# Installs the Debian packages Brivelo needs. "deps.sh run" covers building and running
# the program; "deps.sh test" adds what the tests use (a private CUPS scheduler, poppler,
# Xvfb and a window manager, clang's fuzzer runtime, HPLIP's and Gutenprint's PPDs); "deps.sh bench" what bench/run.sh
# uses (a private CUPS scheduler, Xvfb, valgrind).
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev libicu-dev
            fonts-liberation fonts-dejavu-core fonts-comic-neue)
# The translations: Qt's linguist tools (lupdate, lrelease; their CMake package is in
# qt6-tools-dev) and Qt's own translations of its buttons and dialogs.
build_pkgs+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# The register is a SQLite file, through Qt SQL's QSQLITE driver (qt6-base-dev has Qt SQL's
# headers; the driver is a package of its own).
build_pkgs+=(libqt6sql6-sqlite)
# A PDF's first page as the designers' picture of the stock.
build_pkgs+=(libpoppler-qt6-dev)
test_pkgs=(cups-daemon cups-client cups-filters poppler-utils xvfb xdotool openbox
           x11-utils x11-apps imagemagick clang libclang-rt-14-dev python3)
# The install and package checks (tests/install, scripts/package.sh).
test_pkgs+=(desktop-file-utils appstream lintian man-db groff-base librsvg2-bin dpkg-dev file)
# The driverless printer (ippeveprinter, on a private D-Bus so it advertises nothing) and
# the locale sources the date test builds its locales from.
test_pkgs+=(cups-ipp-utils dbus-daemon locales)
# HPLIP's hpcups and Gutenprint's PPDs, whose resolution lies in their print quality's
# settings.
test_pkgs+=(printer-driver-hpcups printer-driver-gutenprint)
# Emoji print from a font with outlines (colour emoji fonts do not reach the page).
build_pkgs+=(fonts-symbola)
# A dark desktop theme, and a screen reader's view through AT-SPI on a private bus.
test_pkgs+=(qt6ct python3-pyatspi at-spi2-core dbus)
# The sources' layout and the chosen static checks (tests/lint).
test_pkgs+=(clang-format clang-tidy)
# Wayland's platform plugin, whose own lines a start without a display must not show.
test_pkgs+=(qt6-wayland)
bench_pkgs=(cups-daemon cups-client cups-filters xvfb valgrind)

pkgs=("${build_pkgs[@]}")
[ "${1:-run}" = test ] && pkgs+=("${test_pkgs[@]}")
[ "${1:-run}" = bench ] && pkgs+=("${bench_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Brivelo needs these Debian packages. As root, run:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
$line -qq
