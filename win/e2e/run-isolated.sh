#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix and on an X display of its
# own, so that nothing else running under Wine on this machine (another test
# run, another copy of the program holding its single-instance mutex, a window
# taking the keyboard focus) gets in the way of the end-to-end tests.
#   run-isolated.sh <prefix folder> <program> [arguments...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
shift
export ZEZ_WINEPREFIX=$prefix
# One display per prefix, numbered from the prefix's path.
display=$((200 + $(printf '%s' "$prefix" | cksum | cut -d' ' -f1) % 500))
export DISPLAY=:$display
if [ ! -S "/tmp/.X11-unix/X$display" ]; then
  setsid Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  for _ in $(seq 200); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
  done
fi
exec "$here/../../scripts/wine-run.sh" "$@"
