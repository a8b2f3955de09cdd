#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test under Wine on a virtual
# display of its own; the last lines are ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZT_BUILD_DIR:-$root/build}

ZT_BUILD_DIR=$build "$root/scripts/setup-and-build.sh"

source "$root/scripts/wine-session.sh"
trap zt_session_stop EXIT
zt_session_start "$build" xvfb

# A test program that Wine lets die of a host signal leaves a core dump:
# wine-run keeps it and prints its path beside the test's output.
ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)" 2>/dev/null || true

status=0
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300 "$@" || status=$?
exit $status
