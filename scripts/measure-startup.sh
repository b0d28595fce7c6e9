#!/usr/bin/env bash
# Start-up time and size of the shipped program. Under the project's Wine,
# starts dist/zezivavuzaD.exe (or the programs given) and two yardsticks in
# turn, and times each from process start until its window is shown and
# idle: a bare Win32 program that shows one empty window (the target is a
# ratio to it), and one that shows a window looking like our main window,
# built with plain Win32 calls and nothing else (what that window costs any
# program under the same Wine). Prints the medians, each program's ratios to
# both, its size, and the machine's load.
#   scripts/measure-startup.sh [rounds] [program.exe...]
# Two programs (before and after a change) are timed in the same rounds, so
# that the machine's load swings for both alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-10}
shift $(($# > 0 ? 1 : 0))
[ $# -gt 0 ] || set -- "$root/dist/zezivavuzaD.exe"
programs=()
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "no program at $program: run scripts/build.sh first" >&2
    exit 1
  fi
  programs+=("$(realpath "$program")")
done
out=$root/build/measure-startup
# A prefix of its own: no other program (another instance holding the
# single-instance mutex, a test run) shares its wineserver.
export ZEZ_WINEPREFIX=${ZEZ_WINEPREFIX:-$out/wineprefix}
source "$root/scripts/wine-env.sh"

mkdir -p "$out"
cxx=i686-w64-mingw32-g++-posix
flags=(-std=c++20 -O2 -municode -static -s -Wall -Wextra)
tools=$root/scripts/measure-startup
# Builds $out/$1.exe from $tools/$2.cpp when a source is newer; the rest are
# compiler arguments.
build_tool() {
  local exe=$out/$1.exe src=$tools/$2.cpp
  shift 2
  local stale=false
  [ -f "$exe" ] || stale=true
  for dep in "$src" "$tools/same_window.rc" "$tools/same_window.manifest" "$root/resources/app.ico" \
    "$root/resources/panel.bmp" "$0"; do
    [ "$dep" -nt "$exe" ] && stale=true
  done
  $stale && "$cxx" "${flags[@]}" -o "$exe" "$src" "$@"
  return 0
}
# The same-look window, with its icon, panel picture and (unless classic)
# common-controls manifest: $1 the name, $2 the step, $3 "classic" or not.
build_same_window() {
  local res=$out/$1.res defines=(-DSAME_WINDOW_STEP="$2")
  [ "$3" = classic ] && defines+=(-DSAME_WINDOW_CLASSIC)
  # From its folder, where its file names start.
  (cd "$tools" && i686-w64-mingw32-windres "${defines[@]}" same_window.rc -O coff -o "$res")
  build_tool "$1" same_window "${defines[@]}" -mwindows "$res" -lcomctl32
}
build_tool startup_meter startup_meter
build_tool bare_window bare_window -mwindows
build_same_window same_window 3 themed
# ZEZ_STARTUP_STEPS=1 times the same-look window in steps as well, before
# the programs: what the frame, the status bar, the other controls and the
# visual style each cost.
if [ "${ZEZ_STARTUP_STEPS:-0}" = 1 ]; then
  build_same_window same_window-1-frame 1 themed
  build_same_window same_window-2-status-bar 2 themed
  build_same_window same_window-3-classic 3 classic
  programs=("$out/same_window-1-frame.exe" "$out/same_window-2-status-bar.exe"
    "$out/same_window-3-classic.exe" "${programs[@]}")
fi

zez_wine_up
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
status=0
result=$(cd "$out" && zez_wine_run ./startup_meter.exe "$rounds" "${programs[@]}" \
  "$out/same_window.exe" "$out/bare_window.exe") ||
  status=$?
echo "$result"
[ "$status" = 0 ] || exit "$status"
# The meter prints each program's starts (times_ms=, in round order) and
# then its figures (median_ms=, ...), the same-look window and the bare one
# last. Besides the ratio of the medians, the median of the ratios within
# each round: starts made next to each other share the machine's load, so
# that figure swings less.
echo "$result" | awk -v sizes="$(for p in "${programs[@]}"; do stat -c %s "$p"; done | paste -sd,)" '
  function median(list, count,   sorted, i, j, t) {
    for (i = 1; i <= count; i++) sorted[i] = list[i]
    for (i = 2; i <= count; i++)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
    return sorted[int(count / 2) + 1]
  }
  function ratio(p, q,   r, list) {
    for (r = 1; r <= rounds; r++) list[r] = ms[p, r] / ms[q, r]
    return median(list, rounds)
  }
  function start_up(p,   r, list) {
    for (r = 1; r <= rounds; r++) list[r] = ms[p, r]
    return median(list, rounds)
  }
  /times_ms=/ { n++; name[n] = $1; rounds = split(substr($2, 10), t, ","); for (r = 1; r <= rounds; r++) ms[n, r] = t[r] }
  END {
    split(sizes, size, ",")
    same = n - 1
    printf "the window alone (plain Win32, same look): %.1f ms against %.1f ms for the bare window: %.2fx; median of the ratios in each round %.2fx\n", start_up(same), start_up(n), start_up(same) / start_up(n), ratio(same, n)
    for (p = 1; p < same; p++) {
      printf "%s\n  start-up: %.1f ms against %.1f ms for the bare window: %.2fx; median of the ratios in each round %.2fx (target <= 1.3x)\n", name[p], start_up(p), start_up(n), start_up(p) / start_up(n), ratio(p, n)
      printf "  against the window alone in each round: %.3fx\n", ratio(p, same)
      if (p > 1) printf "  against %s in each round: %.3fx\n", name[1], ratio(p, 1)
      printf "  size: %d bytes = %.2f MB (target <= 1.5 MB)\n", size[p], size[p] / 1048576
    }
  }'
echo "load average: $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
