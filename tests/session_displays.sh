#!/usr/bin/env bash
# Two sessions started at the same moment each get a virtual display of their
# own, and each display stays up until its own session stops.
#   session_displays.sh <wine-session.sh> [rounds]
# Only the display part of a session runs: no Wine is needed.
set -euo pipefail
session_script=$1 rounds=${2:-5}

# A session also stops the Wine server of $WINEPREFIX: these have none, and
# the server of the suite around this test must live on.
unset WINEPREFIX
work=$(mktemp -d)
declare -A to from shell

fail() {
  echo "session_displays: $*" >&2
  exit 1
}

# open_session <name>: a shell of its own that, on a line from the test,
# starts a display and reports "<display> <Xvfb pid>", and on the next line
# stops its session. The test holds both fifos open both ways, so neither
# side waits for the other to open them.
open_session() {
  local name=$1 fd
  mkfifo "$work/$name.to" "$work/$name.from"
  exec {fd}<>"$work/$name.to"; to[$name]=$fd
  exec {fd}<>"$work/$name.from"; from[$name]=$fd
  (
    unset DISPLAY
    source "$session_script"
    read -r _
    zt_start_xvfb || true
    echo "${DISPLAY:-none} ${zt_xvfb_pid:-none}"
    read -r _
    zt_session_stop
  ) <"$work/$name.to" >"$work/$name.from" &
  shell[$name]=$!
}

close_session() {
  local name=$1
  if kill -0 "${shell[$name]}" 2>/dev/null; then
    echo stop >&"${to[$name]}"
    wait "${shell[$name]}" || true
  fi
  exec {to[$name]}>&- {from[$name]}>&-
  rm -f "$work/$name".*
  unset "shell[$name]"
}

close_all() {
  local name
  for name in "${!shell[@]}"; do close_session "$name"; done
  rm -rf "$work"
}
trap close_all EXIT

answers() {
  xdpyinfo -display "$1" >/dev/null 2>&1
}

for round in $(seq 1 "$rounds"); do
  open_session a
  open_session b
  echo start >&"${to[a]}"
  echo start >&"${to[b]}"
  read -r -t 20 -u "${from[a]}" a_display a_pid || fail "round $round: session a did not report"
  read -r -t 20 -u "${from[b]}" b_display b_pid || fail "round $round: session b did not report"
  [ "$a_display" != none ] && [ "$b_display" != none ] \
    || fail "round $round: a session got no display (a: $a_display, b: $b_display)"
  [ "$a_display" != "$b_display" ] || fail "round $round: both sessions got display $a_display"
  kill -0 "$a_pid" 2>/dev/null && kill -0 "$b_pid" 2>/dev/null \
    || fail "round $round: the X server of a session has ended"
  answers "$a_display" && answers "$b_display" \
    || fail "round $round: display $a_display or $b_display does not answer"

  # The first to stop takes its own display away and leaves the other's up.
  close_session a
  ! answers "$a_display" || fail "round $round: $a_display still answers after its session stopped"
  answers "$b_display" || fail "round $round: $b_display went away when the other session stopped"
  close_session b
  ! answers "$b_display" || fail "round $round: $b_display still answers after its session stopped"
done
echo "session_displays: $rounds rounds of two sessions, each on a display of its own"
