#!/usr/bin/env bash
# The one command that runs every test on a fresh Debian 12 machine: set-up,
# build, the native tests, then the tests of the Windows program under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

# Whatever the Wine tests leave behind (wineservers, Wine's own services, the
# virtual X displays) is ended when the run ends, however it ends.
cleanup() {
  find "$root/build" -maxdepth 3 -name system.reg 2>/dev/null | while read -r reg; do
    WINEPREFIX=$(dirname "$reg") wineserver -k 2>/dev/null || true
  done
  pkill -f 'Xvfb :[0-9]+ -screen 0 1280x1024x24 -nolisten tcp' 2>/dev/null || true
}
trap cleanup EXIT

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

ctest --test-dir "$root/build/native" --output-on-failure --timeout 300
ctest --test-dir "$root/build/fuzz" --output-on-failure --timeout 300
for dir in win32-test win32; do
  if [ -f "$root/build/$dir/CTestTestfile.cmake" ]; then
    ctest --test-dir "$root/build/$dir" --output-on-failure --timeout 300
  fi
done
