#!/usr/bin/env bash
# Builds the browser page into build/web: index.html, index.js, index.wasm and index.data
# (the packed assets and the bake's start, which the native release build makes first),
# then prints the download's size as a server sends it, gzipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
prefix=$(bash "$here/deps.sh")

# The bake runs the game's code, so it runs natively; the page takes its start folder.
cmake --preset release >/dev/null
cmake --build --preset release --target bubblehatch_baked -j "${JOBS:-$(nproc)}"

. "$here/env.sh"
emcmake cmake --preset web -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBUBBLEHATCH_BAKED_DIR="$PWD/build/release/baked" >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"

total=0
for f in build/web/index.{html,js,wasm,data}; do
  bytes=$(gzip -9 -c "$f" | wc -c)
  total=$((total + bytes))
  printf 'web: %-22s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$f")" "$bytes"
done
awk -v b="$total" 'BEGIN { printf "web: download %.2f MB gzipped\n", b / 1e6 }'
