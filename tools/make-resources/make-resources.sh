#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick and writes them to resources/:
#   app.ico    the application icon (72, 64, 48, 32, 24, 16 pixels, 32-bit)
#              from the drawing icon.mvg beside this script;
#   panel.bmp  the main window's panel picture, 284 x 96, black with a thin
#              bevelled grey frame.
#
#   tools/make-resources/make-resources.sh [output-folder]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/resources}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -background none -density 72 "MVG:$here/icon.mvg" -resize 256x256 "PNG32:$work/icon-256.png"
sizes=(72 64 48 32 24 16)
layers=()
for size in "${sizes[@]}"; do
  convert "$work/icon-256.png" -filter Lanczos -resize "${size}x${size}" \
    -define png:color-type=6 "PNG32:$work/icon-$size.png"
  layers+=("$work/icon-$size.png")
done
# BMP-style entries with an alpha channel (not PNG-compressed), which every
# Windows version reads.
convert "${layers[@]}" -define icon:format=bmp "$out/app.ico"

# Panel: black, a light edge top-left and a dark edge bottom-right, doubled.
convert -size 284x96 xc:black \
  -fill none \
  -stroke '#C0C0C0' -draw 'line 0,0 283,0' -draw 'line 0,0 0,95' \
  -stroke '#404040' -draw 'line 0,95 283,95' -draw 'line 283,0 283,95' \
  -stroke '#404040' -draw 'line 1,1 282,1' -draw 'line 1,1 1,94' \
  -stroke '#A0A0A0' -draw 'line 1,94 282,94' -draw 'line 282,1 282,94' \
  -type TrueColor "BMP3:$out/panel.bmp"

echo "wrote $out/app.ico and $out/panel.bmp"
