#!/usr/bin/env bash
# Sets up, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [ -f "$root/dist/zezivavuzaD.exe" ]; then
  source "$root/scripts/wine-env.sh"
  zez_wine_up
  exec wine "$root/dist/zezivavuzaD.exe"
fi
echo "The Windows program is not built yet: the native core and its tests are in build/native."
