# Sourced by the scripts that run Windows programs: a private Wine prefix in
# the build tree, quiet, no crash dialogs, a virtual desktop, and a virtual X
# display when there is none.
ZEZ_ROOT=${ZEZ_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${ZEZ_WINEPREFIX:-$ZEZ_ROOT/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

zez_display_up() {
  if [ -n "${DISPLAY:-}" ]; then return; fi
  export DISPLAY=:87
  if [ ! -S /tmp/.X11-unix/X87 ]; then
    setsid Xvfb :87 -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    for _ in $(seq 100); do [ -S /tmp/.X11-unix/X87 ] && break; sleep 0.05; done
  fi
}

zez_wine_up() {
  zez_display_up
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.zez-ready" ]; then
      wineboot -i </dev/null >/dev/null 2>&1 || true
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.zez-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}

# Runs a Windows program and passes on its output and exit code. Its output
# goes through a file, so that programs it leaves running (Wine's own
# services among them) never hold the caller's pipe open.
zez_wine_run() {
  zez_wine_up
  local out rc=0
  out=$(mktemp)
  wine "$@" </dev/null >"$out" 2>&1 || rc=$?
  cat "$out"
  # A crash can still end with exit code 0 (for instance one at exit): Wine's
  # own report of it counts as a failure.
  if [ $rc -eq 0 ] && grep -q '^wine: Unhandled' "$out"; then rc=1; fi
  rm -f "$out"
  return $rc
}
