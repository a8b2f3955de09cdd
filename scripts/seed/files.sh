#!/usr/bin/env bash
# Seeds the prefix user's per-user folder with what the work-file page
# removes: ztcore's environment file (which keeps the edition's files in a
# sub-folder of their own), "keep.zelx" and a few "*.mof" files. Each run
# leaves the same files. Runs with the Wine session started; $1, the
# staging folder, is not needed.
set -euo pipefail

appdata=$(wine cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')
if [ -z "$appdata" ] || [ "$appdata" = '%APPDATA%' ]; then
  echo "seed/files: the prefix names no application-data folder" >&2
  exit 1
fi
base=$(winepath -u "$appdata\\Brevik Technology\\ZELTRA" 2>/dev/null)
user=$base/DRAVE
mkdir -p "$user"

printf '%s\r\n' '<?xml version="1.0" encoding="UTF-8"?>' '<config>' '  <Common>' \
  '    <SaveEachWatch>1</SaveEachWatch>' '  </Common>' '</config>' >"$base/ztcore2026.xml"

printf 'kept work\r\n' >"$user/keep.zelx"
for name in bracket-01 bracket-02 housing-rough; do
  printf 'work file %s\r\n' "$name" >"$user/$name.mof"
done
