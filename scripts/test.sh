#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test under Wine on a virtual
# display of its own; the last lines are ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZT_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
mkdir -p "$build"
if ! ZT_BUILD_DIR=$build "$root/scripts/configure.sh" >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log" >&2
  echo "test: the build failed; the whole log is $build/build.log" >&2
  exit 1
fi
echo "test: built (log in $build/build.log)"

source "$root/scripts/wine-session.sh"
trap zt_session_stop EXIT
zt_session_start "$build" xvfb

status=0
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300 "$@" || status=$?
exit $status
