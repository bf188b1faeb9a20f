#!/usr/bin/env bash
# The contact sheet: every level's board at its first shot, a chapter of ten a row, in
# build/levels-sheet.png (the screenshots it is made of stay in build/levels-sheet/).
# ASSETS=DIR shows another level set, LAST_LEVEL=N only levels 1 to N.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${BIN:-$root/build/release}
shots=$root/build/levels-sheet
last=${LAST_LEVEL:-150}
assets=${ASSETS:-$root/assets}
mkdir -p "$shots"
seq 1 "$last" | xargs -P "${JOBS:-4}" -I{} sh -c \
  'printf "level %s\nuntil ready 60\nframes 300\n" "$1" | "$2" --assets "$4" --width 270 --height 480 --screenshot "$3/$1.png"' \
  sh {} "$bin/bubblehatch-sim" "$shots" "$assets"
"$bin/bubblehatch-levelgen" --sheet "$root/build/levels-sheet.png" --shots "$shots" "1-$last"
echo "contact sheet: $root/build/levels-sheet.png"
