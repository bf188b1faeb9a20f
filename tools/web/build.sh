#!/usr/bin/env bash
# Builds the browser page and publishes it into build/web for any static host: the game
# (index.js, index.wasm and index.data: the packed assets and the bake's start, which the
# native release build makes first), its icons, manifest and service worker, every file
# but the page and the worker under a content-hashed name, each with a brotli and a gzip
# copy beside it. Prints each file's size as sent.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
prefix=$(bash "$here/deps.sh")

# The bake and the icons run the game's code, so they run natively.
cmake --preset release >/dev/null
cmake --build --preset release --target bubblehatch_baked bubblehatch-web-icons -j "${JOBS:-$(nproc)}"
./build/release/bubblehatch-web-icons build/web-icons

# The text fonts cut down to Latin letters and punctuation: a twelfth of their size.
mkdir -p build/web-fonts
for font in DejaVuSans DejaVuSans-Bold; do
  [[ build/web-fonts/$font.ttf -nt /usr/share/fonts/truetype/dejavu/$font.ttf ]] ||
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$font.ttf" --layout-features='*' \
      --unicodes='U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2190-2193,U+20AC,U+2122,U+2212' \
      --output-file="build/web-fonts/$font.ttf" 2>/dev/null
done

. "$here/env.sh"
emcmake cmake --preset web -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBUBBLEHATCH_BAKED_DIR="$PWD/build/release/baked" -DBUBBLEHATCH_WEB_FONTS="$PWD/build/web-fonts" >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"

node "$here/publish.mjs" --page build/web-page --icons build/web-icons --worker app/web/sw.js --out build/web
