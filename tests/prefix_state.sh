#!/bin/sh
# The part of the Wine prefix that tests must leave as they found it: the
# keys and values directly under HKCU\Software and HKLM\Software, and the
# entries of the temporary folder.
#   prefix_state.sh <wine-run> <file> save      writes the state to the file
#   prefix_state.sh <wine-run> <file> compare   fails, showing what was added,
#                                               when the state holds anything more
# Something that went away is no fault of the tests: a prefix kept from an
# older build may hold what its tests left behind.
set -eu
run=$1 file=$2 mode=$3

state() {
  for hive in 'HKCU\Software' 'HKLM\Software'; do
    "$run" reg query "$hive"
  done
  # dir reports an empty folder as an error.
  "$run" cmd /c 'dir /b /a %TEMP%' 2>/dev/null | sed 's/^/Temp: /' || true
}

case $mode in
  save) state | tr -d '\r' | sed '/^$/d' | sort > "$file" ;;
  compare)
    state | tr -d '\r' | sed '/^$/d' | sort > "$file.after"
    added=$(comm -13 "$file" "$file.after")
    [ -z "$added" ] || { printf 'left behind by the tests:\n%s\n' "$added"; exit 1; } ;;
  *) echo "prefix_state.sh: unknown mode $mode" >&2; exit 2 ;;
esac
