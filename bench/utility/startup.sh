#!/usr/bin/env bash
# Start-up time of ZtUtilityDRAVE under Wine: from the start of its process
# to the first paint of its dialog, against a minimal dialog program built
# the same way, taking turns in one run on a virtual display of its own.
#
#   bench/utility/startup.sh [ROUNDS]     (20 rounds unless given)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZT_BUILD_DIR:-$root/build}
rounds=${1:-20}

# Builds what changed; scripts/test.sh or run.sh has set the machine up once.
ZT_BUILD_DIR=$build "$root/scripts/configure.sh" >/dev/null

# The program staged as an installation holds it, with the yardstick and the timer.
stage=$build/bench-stage
rm -rf "$stage"
mkdir -p "$stage"
for f in ZtUtilityDRAVE.exe ztures.dll ztcore.exe minimal_dialog.exe startup_bench.exe; do
  cp "$build/bin/$f" "$stage/"
done

source "$root/scripts/wine-session.sh"
trap zt_session_stop EXIT
zt_session_start "$build" xvfb

cd "$stage"
wine startup_bench.exe "$rounds" "$(winepath -w "$stage/minimal_dialog.exe")" \
  "$(winepath -w "$stage/ZtUtilityDRAVE.exe")" </dev/null
