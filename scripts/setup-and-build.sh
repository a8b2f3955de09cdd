#!/usr/bin/env bash
# Sets up the machine and builds, keeping the compiler's output in
# <build>/build.log; on failure its tail is shown.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZT_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
mkdir -p "$build"
if ! ZT_BUILD_DIR=$build "$root/scripts/configure.sh" >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log" >&2
  echo "the build failed; the whole log is $build/build.log" >&2
  exit 1
fi
echo "built (log in $build/build.log)"
