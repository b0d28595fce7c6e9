#!/usr/bin/env bash
# The one command that runs every test on a fresh Debian 12 machine: set-up,
# build, the native tests, then the tests of the Windows program under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

ctest --test-dir "$root/build/native" --output-on-failure --timeout 300
ctest --test-dir "$root/build/fuzz" --output-on-failure --timeout 300
for dir in win32-test win32; do
  if [ -f "$root/build/$dir/CTestTestfile.cmake" ]; then
    ctest --test-dir "$root/build/$dir" --output-on-failure --timeout 300
  fi
done
