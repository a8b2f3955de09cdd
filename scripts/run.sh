#!/usr/bin/env bash
# Sets up the machine, builds, draws the gallery of ztres_ja's resources,
# stages ZtUtilityDRAVE.exe beside the stand-ins ztures.dll and ztcore.exe,
# and runs it under Wine in the build's prefix.
# With a display, it runs there until you close it; without one, it runs on
# a virtual display, saves a screenshot of its window and ends.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZT_BUILD_DIR:-$root/build}
stage=$build/stage

ZT_BUILD_DIR=$build "$root/scripts/setup-and-build.sh" >/dev/null

rm -rf "$stage"
mkdir -p "$stage"
cp "$build"/bin/{ZtUtilityDRAVE.exe,ztures.dll,ztcore.exe} "$stage/"
echo "run: staged in $stage"

source "$root/scripts/wine-session.sh"
trap zt_session_stop EXIT
interactive=no
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then interactive=yes; fi
zt_session_start "$build" auto

"$root/scripts/gallery.sh" "$build"

# Give a newcomer something to reset and remove: each seed script fills one
# kind of per-user state in the prefix (it gets the staging folder).
for seed in "$root"/scripts/seed/*.sh; do
  [ -x "$seed" ] && "$seed" "$stage"
done

cd "$stage"
if [ "$interactive" = yes ]; then
  wine ZtUtilityDRAVE.exe </dev/null
  exit 0
fi

wine ZtUtilityDRAVE.exe </dev/null >/dev/null 2>&1 &
app=$!
shot=$build/screenshots/ZtUtilityDRAVE.png
mkdir -p "$(dirname "$shot")"

# Wait for the program's window: Wine names its X windows' class after the program.
geometry=
for _ in $(seq 1 100); do
  geometry=$(xwininfo -root -children 2>/dev/null \
    | awk 'tolower($0) ~ /ztutilitydrave\.exe/ { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $i; exit } }' \
    | awk -F'[x+]' '$1 > 50 && $2 > 50')
  [ -n "$geometry" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$geometry" ]; then
  wait "$app" 2>/dev/null || true
  echo "run: ZtUtilityDRAVE ended without showing a window" >&2
  exit 1
fi

sleep 1   # let the dialog finish painting
IFS='x+' read -r w h x y <<<"$geometry"
rm -f "$shot"
scrot -o -a "$x,$y,$w,$h" "$shot"
wineserver -k >/dev/null 2>&1 || true
wait "$app" 2>/dev/null || true
echo "run: screenshot of ZtUtilityDRAVE's window: $shot"
