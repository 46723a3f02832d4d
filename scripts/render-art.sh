#!/bin/sh
# Render Brivelo's artwork from the SVG sources in src/resources/art/ to the
# files the program loads: 24-bit bitmaps for the wizard's pictures (src/resources/images;
# they are stored uncompressed, so the wizard opens without decoding PNGs) and 16-colour
# PNGs for the icons (src/resources/icons), plus the full-colour 128 px icon that is
# installed for docks and software centres. Developer tool only; the build uses the
# committed files.
# Needs: rsvg-convert (librsvg2-bin) and convert (imagemagick).
#
# Usage: scripts/render-art.sh [name ...]   (default: all; names as in the table below)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
art="$root/src/resources/art"
res="$root/src/resources"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "render-art: $tool not found" >&2; exit 1; }
done

# name  width  height  kind  output
table='step1    216 363 photo images/step1.png
step2    280 386 photo images/step2.png
step3    162 323 photo images/step3.png
step4    232 389 photo images/step4.png
brivelo   32  32 icon  icons/brivelo.png
designer  32  32 icon  icons/designer.png
brivelo  128 128 png   icons/brivelo-128.png'

# Keep the files byte-stable between runs: no timestamps or other metadata.
stable='-strip -define png:exclude-chunks=date,time'

render() {
    name=$1 w=$2 h=$3 kind=$4 out=$5
    rsvg-convert --width="$w" --height="$h" --format=png \
        --output="$tmp/$name.png" "$art/$name.svg"
    case $kind in
    photo)
        # truecolour PNG, no alpha channel
        convert "$tmp/$name.png" -background white -alpha remove -alpha off \
            $stable -type truecolor "PNG24:$res/$out" ;;
    icon)
        # 16-colour palette image (transparent background kept as one palette entry)
        convert "$tmp/$name.png" -dither None -colors 16 \
            $stable "PNG8:$res/$out" ;;
    png)
        # full-colour PNG with alpha, for sizes where a palette would show bands
        convert "$tmp/$name.png" $stable "PNG32:$res/$out" ;;
    esac
    echo "rendered $out ($w x $h, $kind)"
}

want=${*:-}
echo "$table" | while read -r name w h kind out; do
    if [ -z "$want" ] || echo " $want " | grep -q " $name "; then
        render "$name" "$w" "$h" "$kind" "$out"
    fi
done

