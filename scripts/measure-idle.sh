#!/usr/bin/env bash
# Idle cost of the shipped program. Under the project's Wine, starts
# dist/zezivavuzaD.exe, waits until its main window is shown and idle (the
# clock ticking, recognition stopped), then reads the CPU time of the Wine
# process running it, and of the prefix's wineserver, from /proc over the
# given number of seconds, and prints each as a percentage of one core.
#   scripts/measure-idle.sh [seconds] [program.exe]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
program=$(realpath "${2:-$root/dist/zezivavuzaD.exe}")
out=$root/build/measure-idle
# A prefix of its own: no other program (another instance holding the
# single-instance mutex, a test run) shares its wineserver.
export ZEZ_WINEPREFIX=${ZEZ_WINEPREFIX:-$out/wineprefix}
source "$root/scripts/wine-env.sh"

if [ ! -f "$program" ]; then
  echo "no program at $program: run scripts/build.sh first" >&2
  exit 1
fi
mkdir -p "$out"
helper=$out/start_and_wait.exe
src=$root/scripts/measure-idle/start_and_wait.cpp
if [ ! -f "$helper" ] || [ "$src" -nt "$helper" ]; then
  i686-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static -s -Wall -Wextra -o "$helper" "$src"
fi

# The Linux processes of this prefix whose name is $1 (as /proc shows it:
# at most 15 characters).
prefix_processes() {
  local name=${1:0:15} p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = "$name" ] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "${p#/proc/}"
  done
}

# User plus system time of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

zez_wine_up
if [ -n "$(prefix_processes "$(basename "$program")")" ]; then
  echo "the program is already running in $WINEPREFIX" >&2
  exit 1
fi
(cd "$(dirname "$program")" && zez_wine_run "$helper" "$program")
pids=$(prefix_processes "$(basename "$program")")
if [ "$(echo "$pids" | wc -w)" != 1 ]; then
  echo "cannot tell the program's process: '$pids'" >&2
  exit 1
fi
pid=$pids
trap 'kill "$pid" 2>/dev/null || true' EXIT
server=$(prefix_processes wineserver64; prefix_processes wineserver)
server=$(echo "$server" | head -n1)

# Let the start-up settle (the first clock ticks, Wine's own late work).
sleep 3
program_before=$(cpu_ticks "$pid")
server_before=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
sleep "$seconds"
program_after=$(cpu_ticks "$pid")
server_after=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)

awk -v p=$((program_after - program_before)) -v s=$((server_after - server_before)) \
  -v hz="$(getconf CLK_TCK)" -v t="$seconds" 'BEGIN {
  printf "idle over %d s: program %.3f%% of one core (target <= 0.2%%)\n", t, 100 * p / hz / t
  printf "  wineserver %.3f%% (serves every process of the prefix, Wine'"'"'s own included)\n", 100 * s / hz / t
  printf "  together %.3f%%\n", 100 * (p + s) / hz / t
}'
