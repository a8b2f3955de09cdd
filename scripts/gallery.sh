#!/usr/bin/env bash
# gallery.sh <build dir>: draws ztres_ja's Japanese resource set into
# <build>/gallery, a PNG file for every dialog (its strings applied),
# toolbar strip, bitmap, icon and cursor, and index.html, which shows them
# by id with the menus and accelerator tables. Runs in the Wine session
# that run.sh started; prints the index's path.
set -euo pipefail
build=$1
gallery=$build/gallery

rm -rf "$gallery"
mkdir -p "$gallery"
wine "$build/bin/ztres_gallery.exe" "$(winepath -w "$gallery")" </dev/null >/dev/null
echo "run: gallery of ztres_ja's Japanese resources: $gallery/index.html"
