#!/usr/bin/env bash
# Fails on an include that goes up a layer, naming the file and line, on a third-party
# header included outside platform/, and on a source file that no CMakeLists.txt lists
# (sources are listed, not globbed: a file left out of its list is silently not built,
# and a test file left out never runs).
#
#   tools/check-layers.sh [ROOT]     checks the tree at ROOT (default: this repository)
#   tools/check-layers.sh --self-test  plants good and bad files in a scratch tree
#
# Layers, lowest first: platform, the art (pictures, clips and sound recipes, which know
# only platform), the game folders one floor each, content, the programs (app, sim, and
# the tools beside them).
# A file may include its own folder and the floors below. Each game folder is a floor of
# its own, so no two include each other, unless SHARED puts them on one floor on purpose.
# Inside platform every subsystem may include core and core includes nothing outside
# itself; the table below is the rest, the smallest set the code needs, and
# platform/CMakeLists.txt links the same.
set -euo pipefail

declare -A RANK=(
  [platform]=0
  [art]=1
  [audio]=2 [ads]=2 [run]=3 [board]=4 [feel]=5 [shooter]=6 [level]=6 [panels]=7 [map]=8 [editor]=9
  [content]=10
  [app]=11 [sim]=11 [tools]=11
)
# Folders of one rank, named by the floor they share, and why.
declare -A SHARED=(
  # The gun and its shop dragon act on the level's state, turns, dragon and stock, and the
  # level loads, fires and refills the gun: apart, each would need a stand-in for the other.
  [shooter]=play [level]=play
  # The programs, each a main over the same game.
  [app]=programs [sim]=programs [tools]=programs
)
# Third-party headers: only platform/ may see them.
THIRD_PARTY='^(SDL|SDL2/|[Bb]ox2[Dd]|sqlite3)'

declare -A PLATFORM_USES=(
  [core]=""
  [physics]="core"
  [render]="core"
  [audio]="core"
  [store]="core"
  [ui]="core render anim"
  [anim]="core render ui"
  [ads]="core render ui"
  [app]="core physics render audio store ui"
)

# Prints "why" when the include of target from a file at path breaks a rule.
broken_rule() {
  local path=$1 target=$2
  local from=${path%%/*} to=${target%%/*}
  if [[ -z "${RANK[$to]:-}" || "$target" != */* ]]; then
    echo "includes \"$target\", which is in no layer"
  elif ((RANK[$to] > RANK[$from])); then
    echo "$from may not include $to (a layer above)"
  elif [[ $to != "$from" && -n "${RANK[$from]:-}" ]] && ((RANK[$to] == RANK[$from])) &&
    [[ -z "${SHARED[$from]:-}" || "${SHARED[$from]:-}" != "${SHARED[$to]:-}" ]]; then
    echo "$from may not include $to (the same floor; give both one SHARED floor, and say why)"
  elif [[ $from == platform && $to == platform ]]; then
    local sub=${path#platform/} dep=${target#platform/}
    sub=${sub%%/*} dep=${dep%%/*}
    if [[ -z "${PLATFORM_USES[$sub]+set}" ]]; then
      echo "platform/$sub is not a known subsystem (give it a row in tools/check-layers.sh)"
    elif [[ -z "${PLATFORM_USES[$dep]+set}" ]]; then
      echo "includes platform/$dep, which is not a known subsystem"
    elif [[ $sub != "$dep" && " ${PLATFORM_USES[$sub]} " != *" $dep "* ]]; then
      echo "platform/$sub may not include platform/$dep"
    fi
  fi
}

# Prints each .cpp under the given folders that no CMakeLists.txt in its folder or above
# names by its path from there. Headers are built through the files that include them.
unlisted_sources() {
  local path dir rel listed
  while IFS= read -r path; do
    listed=
    dir=$(dirname "$path")
    while :; do
      if [[ $dir == . ]]; then rel=$path; else rel=${path#"$dir"/}; fi
      if [[ -f $dir/CMakeLists.txt ]] &&
        # grep reads to the end (no -q): an early exit would break the pipe, and under
        # pipefail a file that is listed would read as missing.
        sed 's/#.*//; s/[()"]/ /g' "$dir/CMakeLists.txt" | tr -s ' \t' '\n' | grep -xF "$rel" >/dev/null; then
        listed=1
        break
      fi
      [[ $dir == . ]] && break
      dir=$(dirname "$dir")
    done
    [[ -n $listed ]] || echo "$path: no CMakeLists.txt lists it, so it is not built"
  done < <(find "$@" -name '*.cpp' | sort)
}

check_tree() {
  local root=$1 failures=0 path line target why
  cd "$root"
  local folders=()
  for f in "${!RANK[@]}"; do [[ -d $f ]] && folders+=("$f"); done
  while IFS=: read -r path line target; do
    target=${target#*\"}
    target=${target%%\"*}
    why=$(broken_rule "$path" "$target")
    if [[ -n $why ]]; then
      echo "$path:$line: $why"
      failures=$((failures + 1))
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
             "${folders[@]}" | sort -t: -k1,1 -k2,2n)
  while IFS=: read -r path line target; do
    target=${target#*<}
    target=${target%%>*}
    if [[ $path != platform/* && $target =~ $THIRD_PARTY ]]; then
      echo "$path:$line: includes <$target>, a third-party header: only platform/ may"
      failures=$((failures + 1))
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' \
             "${folders[@]}" | sort -t: -k1,1 -k2,2n)
  local unlisted
  unlisted=$(unlisted_sources "${folders[@]}" $( [[ -d tests ]] && echo tests) $( [[ -d bench ]] && echo bench))
  if [[ -n $unlisted ]]; then
    echo "$unlisted"
    failures=$((failures + $(wc -l <<<"$unlisted")))
  fi
  ((failures == 0)) || { echo "check-layers: $failures file(s) go against the layers or the lists"; return 1; }
}

# Runs the check on the scratch tree: a good tree must pass, a bad one fail on a line
# that holds needle.
verdict() {
  local kind=$1 what=$2 needle=$3 out
  if out=$( (check_tree "$scratch") 2>&1); then
    [[ $kind == good ]] || { echo "self-test: $what passed"; return 1; }
  else
    [[ $kind == bad && $out == *"$needle"* ]] || { echo "self-test: $what: $out"; return 1; }
  fi
}

plant() {
  rm -rf "${scratch:?}"/*
  mkdir -p "$scratch/$(dirname "$1")"
  if [[ $2 == \<* ]]; then
    printf '#pragma once\n\n#include %s\n' "$2" >"$scratch/$1"
  else
    printf '#pragma once\n\n#include "%s"\n' "$2" >"$scratch/$1"
  fi
}

# Each include case plants one include at line 3 of one file, listed at the root; each
# list case plants a source and one CMakeLists.txt naming entry.
self_test() {
  local includes=(
    "bad platform/core/Engine.cpp platform/physics/Physics.h"
    "bad platform/physics/Physics.cpp platform/render/Renderer.h"
    "bad platform/ui/UiText.cpp platform/audio/Audio.h"
    "bad platform/render/Renderer.cpp board/Ball.h"
    "bad platform/Loose.h platform/core/Math.h"
    "bad board/Ball.cpp content/Layout.h"
    "bad level/GameController.h sim/Simulator.h"
    "bad content/LevelScene.cpp app/GameOptions.h"
    "bad shooter/Gunn.cpp Gunn.h"
    "good platform/ui/UiText.cpp platform/render/TextRenderer.h"
    "good platform/app/EngineFactory.cpp platform/physics/Physics.h"
    "bad board/Ball.cpp level/GameController.h"
    "bad board/HexGrid.cpp map/MapController.h"
    "bad run/Progress.cpp board/Ball.h"
    "bad audio/SoundManager.h level/GameController.h"
    "bad level/GameController.cpp panels/WinView.h"
    "bad panels/WinView.cpp map/MapController.h"
    "bad ads/AdmobManager.cpp audio/SoundManager.h"
    "good shooter/Gunn.cpp level/GameController.h"
    "good level/GameController.cpp shooter/Gunn.h"
    "good board/Ball.cpp run/Progress.h"
    "good map/MapController.cpp panels/WinView.h"
    "bad board/HexGrid.cpp <box2d/box2d.h>"
    "bad content/TitleScene.cpp <SDL2/SDL.h>"
    "bad map/MapController.cpp <SDL.h>"
    "bad app/main.cpp <sqlite3.h>"
    "bad sim/Simulator.cpp <Box2D/Box2D.h>"
    "good platform/physics/Physics.cpp <box2d/box2d.h>"
    "good board/HexGrid.cpp <vector>"
    "good content/LevelScene.cpp platform/physics/Collider.h"
    "good sim/Simulator.cpp board/MatrixCore.h"
    "good editor/LevelEditor.cpp board/HexGrid.h"
    "bad editor/LevelEditor.cpp content/Layout.h"
  )
  local lists=(
    "good tests/board/NewTest.cpp tests/CMakeLists.txt board/NewTest.cpp"
    "good platform/core/Thing.cpp CMakeLists.txt platform/core/Thing.cpp"
    "good board/OnlyHeader.h CMakeLists.txt board/Ball.cpp"
    "bad tests/board/NewTest.cpp tests/CMakeLists.txt board/OldTest.cpp"
    "bad tests/board/NewTest.cpp tests/CMakeLists.txt NewTest.cpp"
    "bad tests/board/NewTest.cpp tests/CMakeLists.txt # board/NewTest.cpp"
    "bad bench/NewBench.cpp tests/CMakeLists.txt ../bench/NewBench.cpp"
    "bad audio/Sound.cpp CMakeLists.txt platform/audio/Sound.cpp"
  )
  local scratch failed=0 kind file target list entry
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  for c in "${includes[@]}"; do
    read -r kind file target <<<"$c"
    plant "$file" "$target"
    printf 'add_library(planted STATIC %s)\n' "$file" >"$scratch/CMakeLists.txt"
    verdict "$kind" "$file including $target" "$file:3: " || failed=1
  done
  for c in "${lists[@]}"; do
    read -r kind file list entry <<<"$c"
    plant "$file" "platform/core/Math.h"
    mkdir -p "$scratch/$(dirname "$list")"
    printf 'add_executable(planted\n  %s)\n' "$entry" >"$scratch/$list"
    verdict "$kind" "$file with $list naming $entry" "$file: no CMakeLists.txt" || failed=1
  done
  return "$failed"
}

if [[ ${1:-} == --self-test ]]; then
  self_test
else
  check_tree "${1:-$(dirname "$0")/..}"
fi
