# Sourced by the scripts that build a library from Debian's source package
# into the cache outside the repository (build-icu.sh, build-pugixml.sh).
#
#   zt_cache_root                 the cache folder: $ZT_CACHE_DIR, else
#                                 $XDG_CACHE_HOME/zeltra-build, else
#                                 ~/.cache/zeltra-build
#   zt_fetch_source <package> <folder>
#                                 downloads the package's source files into
#                                 the folder, first adding deb-src entries
#                                 when apt knows no sources yet

zt_cache_root=${ZT_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zeltra-build}

zt_sudo() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get source needs deb-src entries; derive them from the machine's own
# deb entries instead of naming any mirror here.
zt_ensure_deb_src() {
  local package=$1
  if [ -n "$(apt-cache showsrc "$package" 2>/dev/null)" ]; then
    return 0
  fi
  local src_list=/etc/apt/sources.list.d/zeltra-deb-src.sources
  local tmp tmp_list f
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
    # keep only stanzas that serve Debian's archive (they carry its keyring)
    awk 'BEGIN{RS=""; ORS="\n\n"} /debian-archive-keyring/ && /Types:[ \t]*deb([ \t\n]|$)/' "$f" \
      | sed -E 's/^Types:[ \t]*deb([ \t]|$)/Types: deb-src\1/' >> "$tmp"
  done
  tmp_list=$(mktemp)
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$tmp_list" || true
  fi
  if [ -s "$tmp_list" ]; then zt_sudo install -m 644 "$tmp_list" /etc/apt/sources.list.d/zeltra-deb-src.list; fi
  rm -f "$tmp_list"
  if [ -s "$tmp" ]; then zt_sudo install -m 644 "$tmp" "$src_list"; fi
  rm -f "$tmp"
  zt_sudo apt-get update -qq
}

zt_fetch_source() {
  local package=$1 folder=$2
  zt_ensure_deb_src "$package"
  mkdir -p "$folder"
  (cd "$folder" && apt-get source --download-only "$package")
}
