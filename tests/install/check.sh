#!/usr/bin/env bash
# Checks of the installed program, as a desktop, a software centre, man and dpkg see it.
# Each check is one function; CTest runs them by name (see CMakeLists.txt here):
#
#   check.sh tree         BUILD TREE         install the build into TREE (DESTDIR)
#   check.sh desktop      TREE
#   check.sh metainfo     TREE SOURCE VERSION
#   check.sh icons        TREE
#   check.sh manpage      TREE VERSION
#   check.sh command_line TREE VERSION
#   check.sh changelog    TREE VERSION
#   check.sh hardening    TREE
#   check.sh deb          SOURCE BUILD OUT VERSION
set -euo pipefail

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

tree() {
    local build=$1 tree=$2
    rm -rf "$tree"
    DESTDIR=$tree cmake --install "$build" --prefix /usr
}

desktop() {
    local entry=$1/usr/share/applications/brivelo.desktop
    desktop-file-validate "$entry" && pass "desktop-file-validate" || fail "desktop-file-validate $entry"
    grep -q '^Keywords=..*;$' "$entry" && pass "Keywords" || fail "no Keywords= list in $entry"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$1/usr/bin/$exec" ] && pass "Exec=$exec installed" || fail "Exec=$exec is not in usr/bin"
    [ -f "$1/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] && pass "Icon=$icon installed" \
        || fail "Icon=$icon has no scalable icon"
}

metainfo() {
    local tree=$1 source=$2 version=$3 files file
    files=("$tree"/usr/share/metainfo/*.metainfo.xml)
    [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || { fail "want one metainfo file, found: ${files[*]}"; return; }
    file=${files[0]}
    appstreamcli validate --no-net "$file" && pass "appstreamcli validate" || fail "appstreamcli validate $file"
    # The tree as a whole: the metainfo together with the desktop entry it launches.
    appstreamcli validate-tree --no-net "$tree" && pass "appstreamcli validate-tree" \
        || fail "appstreamcli validate-tree $tree"
    [ "$(basename "$file")" = "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$file").metainfo.xml" ] \
        && pass "file named after its id" || fail "$(basename "$file") is not named after its <id>"
    local launchable
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$file")
    [ -f "$tree/usr/share/applications/$launchable" ] && pass "launchable $launchable installed" \
        || fail "launchable '$launchable' is not an installed desktop entry"
    local newest
    newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$file" | head -n 1)
    [ "$newest" = "$version" ] && pass "newest release $newest" \
        || fail "newest release entry is '$newest', the program is $version"
    # The screenshot is the repository's own picture, published under the project's home.
    local shot
    shot=$(sed -n 's:.*<image>.*/\(docs/[^<]*\)</image>.*:\1:p' "$file")
    [ -n "$shot" ] && [ -f "$source/$shot" ] && pass "screenshot $shot" \
        || fail "the screenshot URL names no picture of the repository ('$shot')"
}

icons() {
    local tree=$1 dir=$1/usr/share/icons/hicolor
    # folder  file          width x height
    local table='32x32    brivelo.png 32x32
128x128  brivelo.png 128x128'
    while read -r folder file size; do
        local path=$dir/$folder/apps/$file got
        got=$(identify -format '%wx%h' "$path" 2>/dev/null) || got=missing
        [ "$got" = "$size" ] && pass "$folder/apps/$file is $size" || fail "$path: $got, want $size"
    done <<<"$table"
    # The scalable icon must be an SVG that renders at any size.
    local svg=$dir/scalable/apps/brivelo.svg got
    got=$(rsvg-convert --width=256 --height=256 "$svg" 2>/dev/null | identify -format '%wx%h' - 2>/dev/null) || got=unrenderable
    [ "$got" = 256x256 ] && pass "scalable/apps/brivelo.svg renders at 256x256" || fail "$svg: $got"
}

manpage() {
    local tree=$1 version=$2 page=$1/usr/share/man/man1/brivelo.1.gz warnings
    [ -f "$page" ] || { fail "no $page"; return; }
    # man passes -ww to groff; groff alone also reports escapes man lets pass.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)$(
               zcat "$page" | groff -ww -man -z 2>&1)
    [ -z "$warnings" ] && pass "man -l and groff -ww: no warnings" || fail "manual page warnings: $warnings"
    local text
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
    grep -q "Brivelo $version" <<<"$text" && pass "names version $version" \
        || fail "the manual page does not name Brivelo $version"
    # What a user looks the program up for: where its file is, what steers the printer.
    for word in briveloprofile.ini XDG_CONFIG_HOME HOME CUPS_SERVER LPDEST PRINTER \
                "lpoptions -d" --version --help --print --calibration-sheet --profile \
                "Printer Correction"; do
        grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
    done
}

command_line() {
    local tree=$1 version=$2 program=$1/usr/bin/brivelo
    # No display at all: anything that made a window would fail here. A runtime folder of
    # its own, so a start never meets a copy of Brivelo the user is running.
    local runtime
    runtime=$(mktemp -d)
    trap "rm -rf '$runtime'" EXIT
    local bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime")
    local run=("${bare[@]}" QT_QPA_PLATFORM=xcb "$program")
    ulimit -c 0
    local usage='Usage: brivelo [--profile FILE]'
    # arguments              | status | first line of standard output
    local table="--version               |0|Brivelo $version
--help                  |0|$usage
-h                      |0|$usage
--frobnicate --version  |2|
--print                 |2|
-style fusion --help    |0|$usage"
    while IFS='|' read -r args want_status want; do
        local argv out status=0
        read -ra argv <<<"$args"
        out=$("${run[@]}" "${argv[@]}" 2>/dev/null) || status=$?
        out=$(head -n 1 <<<"$out")
        [ "$status" = "$want_status" ] && [ "$out" = "$want" ] && pass "brivelo ${argv[*]}" \
            || fail "brivelo ${argv[*]}: status $status, printed '$out'; want $want_status, '$want'"
    done <<<"$table"
    # Any other argument is refused with the usage, before a window is tried.
    local err status=0
    err=$("${run[@]}" --frobnicate 2>&1 >/dev/null) || status=$?
    [ "$status" = 2 ] && grep -q '^Usage: brivelo' <<<"$err" \
        && ! grep -q 'display' <<<"$err" \
        && pass "brivelo --frobnicate: usage, status 2" \
        || fail "brivelo --frobnicate: status $status, $err"
    # Without a display the wizard cannot start, whether a platform is named or not, nor
    # with a display that nobody serves (an X server that has exited, one left over in su):
    # the program says in one line what it tried and fails, never aborts. A platform that
    # fails in Qt itself ends the same way, with Qt's reason.
    local said='brivelo: no display to open the window on'
    # how the wizard is started            | what it tried, in the brackets (a pattern)
    local displays='QT_QPA_PLATFORM=xcb                    |QT_QPA_PLATFORM=xcb: DISPLAY is not set
QT_QPA_PLATFORM=wayland                |QT_QPA_PLATFORM=wayland: WAYLAND_DISPLAY is not set
QT_QPA_PLATFORM=                       |DISPLAY and WAYLAND_DISPLAY are not set
-platform xcb                          |-platform xcb: DISPLAY is not set
DISPLAY=:59                            |cannot connect to the X display :59
-display :59                           |cannot connect to the X display :59
QT_QPA_PLATFORM=xcb DISPLAY=:59        |QT_QPA_PLATFORM=xcb: cannot connect to the X display :59
QT_QPA_PLATFORM=wayland DISPLAY=:59    |QT_QPA_PLATFORM=wayland: WAYLAND_DISPLAY is not set
QT_QPA_PLATFORM=brivelo-no-such-platform|Could not find the Qt platform plugin "brivelo-no-such-platform"*'
    local how want
    while IFS='|' read -r how want; do
        local words err status=0 start
        read -ra words <<<"$how"
        case $how in
        -*) start=("${bare[@]}" "$program" "${words[@]}") ;;
        *) start=("${bare[@]}" "${words[@]}" "$program") ;;
        esac
        err=$("${start[@]}" 2>&1 >/dev/null) || status=$?
        # shellcheck disable=SC2053  # the wanted text is a pattern
        [ "$status" = 1 ] && [[ $err == "$said ("$want")" ]] \
            && pass "no display (${words[*]}): one line, status 1" \
            || fail "no display (${words[*]}): status $status, said '$err'"
    done <<<"$displays"
    # With no runtime folder (cron, ssh, su): the same one line, libwayland's complaint
    # about the missing folder and Qt's stand-in folder in the shared temporary folder
    # (TMPDIR/runtime-USER) both gone, as the guard's own folder serves.
    local shared="$runtime/shared"
    mkdir "$shared"
    for how in QT_QPA_PLATFORM=wayland QT_QPA_PLATFORM=xcb; do
        status=0
        err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
            TMPDIR="$shared" "$how" "$program" 2>&1 >/dev/null) || status=$?
        [ "$status" = 1 ] && [ "$(wc -l <<<"$err")" = 1 ] && [[ $err == "$said ("* ]] \
            && [ -z "$(ls -A "$shared")" ] \
            && pass "no runtime folder ($how): one line, nothing in TMPDIR" \
            || fail "no runtime folder ($how): status $status, said '$err', TMPDIR holds: $(ls -A "$shared")"
    done
    # Wayland's platform plugin (qt6-wayland, which scripts/deps.sh test installs) speaks
    # before Brivelo's line where it is there; the rows above try it only then.
    if compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null \
        || [ -n "${QT_PLUGIN_PATH:-}" ]; then
        pass "the Wayland platform plugin is there: its start was tried"
    else
        echo "note: no Wayland platform plugin (qt6-wayland): its start was tried without it"
    fi
    # An answer that cannot be written is a failure, not silent success.
    status=0
    "${run[@]}" --version >/dev/full 2>/dev/null || status=$?
    [ "$status" = 1 ] && pass "brivelo --version >/dev/full fails" \
        || fail "brivelo --version >/dev/full: status $status, want 1"
}

changelog() {
    local tree=$1 version=$2 newest
    newest=$(zcat "$tree/usr/share/doc/brivelo/changelog.gz" | dpkg-parsechangelog -l - -S Version)
    [ "$newest" = "$version" ] && pass "changelog's newest entry is $version" \
        || fail "changelog's newest entry is '$newest', the program is $version"
}

# The installed program as Debian's hardening flags leave it: full RELRO (the relocation
# segment read-only and every symbol bound at start), stack guards, fortified calls.
hardening() {
    # Read whole before grep: grep -q stopping early would break readelf's pipe.
    local bin=$1/usr/bin/brivelo segments dynamic symbols
    segments=$(readelf -lW "$bin") dynamic=$(readelf -dW "$bin") symbols=$(readelf -W --dyn-syms "$bin")
    grep -q GNU_RELRO <<<"$segments" && pass "RELRO" || fail "$bin has no GNU_RELRO segment"
    grep -Eq 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" && pass "bound at start" \
        || fail "$bin is not linked with -z now"
    grep -q '__stack_chk_fail' <<<"$symbols" && pass "stack protector" \
        || fail "$bin calls no __stack_chk_fail"
    grep -Eq '__[a-z]+_chk@' <<<"$symbols" && pass "fortified calls" \
        || fail "$bin has no fortified (_chk) calls"
}

deb() {
    local source=$1 build=$2 out=$3 version=$4 deb
    local report
    report=$(bash "$source/scripts/package.sh" "$build" "$out") \
        && pass "package.sh (cpack and lintian)" || { fail "package.sh: $report"; return; }
    echo "$report"
    deb=$(head -n 1 <<<"$report")
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] && pass "version $version" \
        || fail "package version $(dpkg-deb -f "$deb" Version), want $version"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libqt6widgets6 libqt6gui6 libqt6core6 libcups2 fonts-liberation fonts-comic-neue fonts-dejavu-core; do
        grep -qw -- "$p" <<<"$depends" && pass "depends on $p" || fail "Depends lacks $p: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = "cups, qt6-translations-l10n" ] \
        && pass "recommends cups and Qt's translations" \
        || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
    # The package holds what cmake --install installs.
    local listed
    listed=$(dpkg-deb -c "$deb")
    for f in usr/bin/brivelo usr/share/applications/brivelo.desktop \
             usr/share/icons/hicolor/scalable/apps/brivelo.svg usr/share/man/man1/brivelo.1.gz \
             usr/share/doc/brivelo/copyright usr/share/doc/brivelo/changelog.gz; do
        grep -q " \./$f\$" <<<"$listed" && pass "holds $f" || fail "the package lacks $f"
    done
}

check=$1
shift
"$check" "$@"
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
