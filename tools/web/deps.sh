#!/usr/bin/env bash
# Installs what the web build needs and builds its libraries once, into a cache folder keyed
# by the library script, the compiler and the source packages' versions, so the next run,
# a clean clone or CI reuse it. Prints the folder the libraries are installed in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

SOURCES=(libsdl2 box2d freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)
DEB_SRC=/etc/apt/sources.list.d/bubblehatch-src.sources

log() { echo "web deps: $*" >&2; }

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo "$@"
  else log "run this as root, then try again: $*"; exit 1
  fi
}

# The source packages come from the same mirrors as the binary ones: the system's deb822
# sources again, as deb-src.
add_source_lines() {
  if apt-get source --print-uris -qq "${SOURCES[0]}" >/dev/null 2>&1; then return; fi
  [[ -r /etc/apt/sources.list.d/debian.sources ]] ||
    { log "no /etc/apt/sources.list.d/debian.sources to copy deb-src lines from; add deb-src lines for Debian's main archive and try again"; exit 1; }
  log "adding deb-src lines in $DEB_SRC"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$DEB_SRC" >/dev/null
  as_root apt-get update -q >&2
}

cache_key() {
  {
    cat "$here/libs.sh"
    emcc --version | head -1
    for p in "${SOURCES[@]}"; do apt-get source --print-uris -qq "$p" | grep -o "[^/']*\.dsc"; done
  } | sha256sum | cut -c1-16
}

fetch_sources() {
  local dir=$1
  rm -rf "$dir" && mkdir -p "$dir"
  log "fetching the source packages: ${SOURCES[*]}"
  (cd "$dir" && apt-get source -q "${SOURCES[@]}" >fetch.log 2>&1) ||
    { log "apt-get source failed, see $dir/fetch.log"; exit 1; }
}

bash "$here/../deps.sh" emscripten nodejs tcl dpkg-dev python3 python3-fonttools xz-utils >&2
. "$here/env.sh"
add_source_lines
mkdir -p "$WEB_CACHE"
if [[ ! -d "$EM_CACHE" ]]; then
  rm -rf "$EM_CACHE.part"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.part" && mv "$EM_CACHE.part" "$EM_CACHE"
fi

prefix=$WEB_CACHE/libs-$(cache_key)
if [[ ! -f "$prefix/.complete" ]]; then
  log "building the libraries into $prefix (about five minutes, once)"
  rm -rf "$prefix" "$prefix.build"
  fetch_sources "$prefix.src"
  SRC="$prefix.src" PREFIX="$prefix" WORK="$prefix.build" sh "$here/libs.sh" >&2
  rm -rf "$prefix.src" "$prefix.build"
  touch "$prefix/.complete"
fi
echo "$prefix"
