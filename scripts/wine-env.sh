# Sourced by the scripts that run Windows programs: a private Wine prefix in
# the build tree, quiet, no crash dialogs, a virtual desktop, and a virtual X
# display of the prefix's own when there is none.
ZEZ_ROOT=${ZEZ_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${ZEZ_WINEPREFIX:-$ZEZ_ROOT/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

# The display number of a prefix, from its path: prefixes of different build
# trees never share an X server, so ending one tree's servers leaves the
# others' alone.
zez_display_number() {
  echo $((200 + $(printf '%s' "$1" | cksum | cut -d' ' -f1) % 500))
}

# Whether an X server serves display :$1: its lock file names a running X
# server. A socket and lock left by a server that ended (a machine restored
# from a snapshot keeps /tmp) do not count.
zez_display_served() {
  local pid
  [ -S "/tmp/.X11-unix/X$1" ] || return 1
  pid=$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null) || return 1
  [ -n "$pid" ] && case "$(cat "/proc/$pid/comm" 2>/dev/null)" in X*) ;; *) return 1 ;; esac
}

# Starts a virtual X server for display :$1 unless one serves it already, and
# records the server's pid in the file $2. Whoever ends it ends that process
# (zez_xvfb_down), never servers found by name.
zez_xvfb_up() {
  local number=$1 pidfile=$2
  mkdir -p "$(dirname "$pidfile")"
  (
    flock 9
    zez_display_served "$number" && exit 0
    # The shell writes its own pid and becomes the server.
    # The lock is not handed on to the server: it would hold it while it runs.
    setsid sh -c 'echo $$ >"$1"; exec Xvfb ":$2" -screen 0 1280x1024x24 -nolisten tcp' \
      sh "$pidfile" "$number" </dev/null >/dev/null 2>&1 9>&- &
    for _ in $(seq 200); do
      zez_display_served "$number" && exit 0
      sleep 0.05
    done
    echo "The virtual X display :$number did not start." >&2
    exit 1
  ) 9>"$pidfile.lock"
}

# Ends the X server whose pid the file $1 records, if that process is still
# an X server (the pid of one that ended may have been given to another).
zez_xvfb_down() {
  local pidfile=$1 pid
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile")
  if [ -n "$pid" ] && [ "$(head -c 4 "/proc/$pid/cmdline" 2>/dev/null)" = Xvfb ]; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile" "$pidfile.lock"
}

zez_display_up() {
  if [ -n "${DISPLAY:-}" ]; then return; fi
  local number
  number=$(zez_display_number "$WINEPREFIX")
  export DISPLAY=:$number
  zez_xvfb_up "$number" "$WINEPREFIX.xvfb.pid"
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
