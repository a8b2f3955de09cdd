#!/usr/bin/env bash
# Cross-builds ICU from Debian's source package as static libraries for
# i686-w64-mingw32, with a small data package: the converter alias table and
# the converters of the Windows code pages the support library may be asked
# for (UTF-8 is built into ICU). The result lives in a cache outside the
# repository, named after the ICU version; a finished cache is reused as is.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/source-package.sh"

icu_version=72.1
codepages=(874 932 936 949 950 1250 1251 1252 1253 1254 1255 1256 1257 1258)
cache=$zt_cache_root/icu-$icu_version
stamp=$cache/complete

if [ -f "$stamp" ]; then
  exit 0
fi

jobs=$(nproc)

echo "build-icu: building ICU $icu_version into $cache"
rm -rf "$cache"
mkdir -p "$cache/src"

log=$cache/build.log
run_logged() { "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "build-icu: failed, log in $log" >&2; exit 1; }; }

run_logged zt_fetch_source icu "$cache/src"
orig=$(ls "$cache"/src/icu_${icu_version}.orig.tar.* | head -n 1)
tar -xf "$orig" -C "$cache/src"
source_dir=$cache/src/icu/source

common_flags=(--disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex)

# The native build supplies the tools the cross build and the data step need.
mkdir -p "$cache/native"
(cd "$cache/native" && run_logged "$source_dir/configure" "${common_flags[@]}" && run_logged make -j"$jobs")

# Only the common library is linked by the project; the data library is
# replaced below by the small package.
mkdir -p "$cache/cross/lib" "$cache/cross/bin" "$cache/install/bin"
(cd "$cache/cross" &&
  run_logged env CC=i686-w64-mingw32-gcc-posix CXX=i686-w64-mingw32-g++-posix \
    CFLAGS=-O2 CXXFLAGS="-O2 -std=c++17" \
    "$source_dir/configure" --host=i686-w64-mingw32 --with-cross-build="$cache/native" \
      --enable-static --disable-shared --disable-tools --with-data-packaging=static \
      "${common_flags[@]}" --prefix="$cache/install" &&
  run_logged make -j"$jobs" -C stubdata &&
  run_logged make -j"$jobs" -C common &&
  run_logged make -C common install)

# The small data package: alias table plus the wanted code-page converters.
native_bin=$cache/native/bin
export LD_LIBRARY_PATH=$cache/native/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
full_dat=$source_dir/data/in/icudt72l.dat
data=$cache/data
mkdir -p "$data/items"
"$native_bin/icupkg" -l "$full_dat" > "$data/all.txt"
# Ask ICU itself (the native build, with its full data) which converter
# serves each Windows code page.
cat > "$data/canon.c" <<'C'
#include <stdio.h>
#include <unicode/ucnv.h>
int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        UErrorCode err = U_ZERO_ERROR;
        const char *name = ucnv_getAlias(argv[i], 0, &err);
        if (U_FAILURE(err) || name == NULL) return 1;
        printf("%s\n", name);
    }
    return 0;
}
C
gcc -I"$source_dir/common" "$data/canon.c" -o "$data/canon" -L"$cache/native/lib" -licuuc -licudata
names=$("$data/canon" "${codepages[@]/#/windows-}")
{
  echo cnvalias.icu
  for name in $names; do
    if ! grep -qx "$name.cnv" "$data/all.txt"; then
      echo "build-icu: converter $name is not in ICU's data" >&2
      exit 1
    fi
    echo "$name.cnv"
  done
} | sort -u > "$data/list.txt"
# Extension converters (936, 949, 950) need their base tables too: add what
# icupkg reports missing until the package is complete.
for _ in 1 2 3; do
  "$native_bin/icupkg" -d "$data/items" -x "$data/list.txt" "$full_dat"
  rm -f "$data/icudt72l.dat"
  if out=$("$native_bin/icupkg" -tl -s "$data/items" -a "$data/list.txt" new "$data/icudt72l.dat" 2>&1); then
    break
  fi
  sed -n 's/.*depends on missing item \(.*\)$/\1/p' <<<"$out" >> "$data/list.txt"
  sort -u -o "$data/list.txt" "$data/list.txt"
done
[ -f "$data/icudt72l.dat" ] || { echo "build-icu: could not make the data package: $out" >&2; exit 1; }
"$native_bin/genccode" -d "$data" "$data/icudt72l.dat" >/dev/null
# ICU looks for its common data under the entry point without the
# endianness letter that genccode takes from the file name.
sed -i 's/\bicudt72l_dat\b/icudt72_dat/g' "$data/icudt72l_dat.c"
i686-w64-mingw32-gcc-posix -O2 -I"$cache/install/include" -c "$data/icudt72l_dat.c" -o "$data/icudt72l_dat.o"
rm -f "$cache/install/lib/libsicudt.a"
i686-w64-mingw32-ar rcs "$cache/install/lib/libsicudt.a" "$data/icudt72l_dat.o"

# Keep only what the project links against.
rm -rf "$cache/native" "$cache/cross" "$cache/src/icu"
touch "$stamp"
echo "build-icu: done ($(wc -l < "$data/list.txt") data items)"
