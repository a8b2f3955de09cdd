# Sourced by test.sh and run.sh: a virtual X display and a booted Wine
# prefix with a persistent server, both ended again by zt_session_stop.
#
# Without the persistent server every Wine process pays its start-up, and
# ctest's test discovery can hang, because Wine's service processes inherit
# ctest's pipes. Without Managed=N, showing a window on a bare X server waits
# about two seconds for a window manager that never comes.

zt_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zt_xvfb_pid=

# The X server takes a free display itself and writes its number back once it
# is ready for clients (-displayfd): two sessions started at the same moment
# cannot settle on one display, as they did when each took the first number
# without a lock file and then asked whatever server answered there.
zt_start_xvfb() {
  local dir n=
  dir=$(mktemp -d) && mkfifo "$dir/display" || { echo "wine-session: no fifo for Xvfb" >&2; return 1; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 </dev/null &
  zt_xvfb_pid=$!
  read -r -t 10 n <"$dir/display" || true
  rm -rf "$dir"
  # The number came from our own server; it answers there while it runs.
  if [ -n "$n" ] && kill -0 "$zt_xvfb_pid" 2>/dev/null; then
    export DISPLAY=":$n"
    return 0
  fi
  kill "$zt_xvfb_pid" 2>/dev/null || true
  wait "$zt_xvfb_pid" 2>/dev/null || true
  zt_xvfb_pid=
  echo "wine-session: could not start Xvfb" >&2
  return 1
}

# zt_session_start <build dir> [xvfb|auto]
#   The build folder may be given relative to the current folder; Wine takes
#   only an absolute prefix.
#   xvfb: always use a virtual display of our own;
#   auto: use $DISPLAY when it answers, a virtual display otherwise.
zt_session_start() {
  local build mode=${2:-xvfb}
  build=$(cd "$1" && pwd) || return 1
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  # Wine takes its interface language from LC_MESSAGES: the tests read the
  # system's own English texts (message-box buttons, for one).
  export LC_MESSAGES=C.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml="

  if [ "$mode" = auto ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    :
  else
    zt_start_xvfb || return 1
  fi

  (wineserver -p </dev/null >/dev/null 2>&1 &)
  wine cmd /c exit </dev/null >/dev/null 2>&1

  # Configure a new prefix once; the stamp names the settings it holds.
  # The running server takes the settings at once and every process started
  # afterwards reads them, so nothing needs restarting.
  local settings="$zt_here/wine-prefix.reg"
  local stamp="$WINEPREFIX/zt-settings.$(md5sum < "$settings" | cut -c1-12)"
  if [ ! -f "$stamp" ]; then
    wine regedit /S "$(winepath -w "$settings")" </dev/null >/dev/null 2>&1
    rm -f "$WINEPREFIX"/zt-settings.*
    touch "$stamp"
  fi
}

zt_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
  fi
  if [ -n "$zt_xvfb_pid" ]; then
    kill "$zt_xvfb_pid" 2>/dev/null || true
    wait "$zt_xvfb_pid" 2>/dev/null || true
    zt_xvfb_pid=
  fi
}
