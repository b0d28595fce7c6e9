#!/usr/bin/env bash
# Start-up time and size of the shipped program. Under the project's Wine,
# starts dist/zezivavuzaD.exe and a bare Win32 program that shows one empty
# window, alternating, and times each from process start until its window is
# shown and idle. Prints the medians, their ratio and the executable's size.
#   scripts/measure-startup.sh [rounds] [program.exe]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-10}
program=$(realpath "${2:-$root/dist/zezivavuzaD.exe}")
out=$root/build/measure-startup
# A prefix of its own: no other program (another instance holding the
# single-instance mutex, a test run) shares its wineserver.
export ZEZ_WINEPREFIX=${ZEZ_WINEPREFIX:-$out/wineprefix}
source "$root/scripts/wine-env.sh"

if [ ! -f "$program" ]; then
  echo "no program at $program: run scripts/build.sh first" >&2
  exit 1
fi
mkdir -p "$out"
cxx=i686-w64-mingw32-g++-posix
flags=(-std=c++20 -O2 -municode -static -s -Wall -Wextra)
for tool in startup_meter bare_window; do
  src=$root/scripts/measure-startup/$tool.cpp
  if [ ! -f "$out/$tool.exe" ] || [ "$src" -nt "$out/$tool.exe" ]; then
    extra=()
    [ "$tool" = bare_window ] && extra=(-mwindows)
    "$cxx" "${flags[@]}" "${extra[@]}" -o "$out/$tool.exe" "$src"
  fi
done

zez_wine_up
status=0
result=$(cd "$out" && zez_wine_run ./startup_meter.exe "$rounds" "$program" "$out/bare_window.exe") ||
  status=$?
echo "$result"
[ "$status" = 0 ] || exit "$status"
program_ms=$(echo "$result" | sed -n '1s/.*median_ms=\([0-9.]*\).*/\1/p')
bare_ms=$(echo "$result" | sed -n '2s/.*median_ms=\([0-9.]*\).*/\1/p')
size=$(stat -c %s "$program")
awk -v p="$program_ms" -v b="$bare_ms" -v s="$size" 'BEGIN {
  printf "start-up: %.1f ms against %.1f ms for the bare window: %.2fx (target <= 1.3x)\n", p, b, p / b
  printf "size: %d bytes = %.2f MB (target <= 1.5 MB)\n", s, s / 1048576
}'
