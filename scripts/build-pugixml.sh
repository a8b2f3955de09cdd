#!/usr/bin/env bash
# Puts pugixml's sources from Debian's source package into the cache beside
# ICU, for the XML load benchmark only: no deliverable and no test uses it.
# With a build folder, also configures that build again, which then gains
# the target xml_load_bench, and builds it.
#   scripts/build-pugixml.sh [build folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/source-package.sh"

pugixml_version=1.13
cache=$zt_cache_root/pugixml-$pugixml_version
stamp=$cache/complete

if [ ! -f "$stamp" ]; then
  echo "build-pugixml: fetching pugixml $pugixml_version into $cache"
  rm -rf "$cache"
  zt_fetch_source pugixml "$cache/download" >/dev/null
  orig=$(ls "$cache"/download/pugixml_${pugixml_version}.orig.tar.* | head -n 1)
  mkdir -p "$cache/unpacked"
  tar -xf "$orig" -C "$cache/unpacked" --strip-components=1
  # The benchmark compiles the library's one source file itself.
  mkdir -p "$cache/src"
  cp "$cache"/unpacked/src/pugixml.cpp "$cache"/unpacked/src/pugixml.hpp "$cache"/unpacked/src/pugiconfig.hpp \
     "$cache"/unpacked/LICENSE.md "$cache/src/"
  rm -rf "$cache/download" "$cache/unpacked"
  touch "$stamp"
fi

if [ $# -ge 1 ]; then
  cmake "$1" >/dev/null
  cmake --build "$1" --target xml_load_bench -j4 -- --no-print-directory
fi
