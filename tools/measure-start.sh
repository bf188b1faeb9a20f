#!/usr/bin/env bash
# How long the release game takes from exec to its first presented frame, under a virtual
# display with no GPU and no sound: RUNS starts (10 by default) after one to warm the disk
# cache, then the fastest, the median and the slowest.
#   tools/measure-start.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-10}

bash tools/deps.sh xvfb
make --no-print-directory build-release >/dev/null

source tools/virtual-display.sh

# Seconds from exec to the first frame of one start, and the game's log in $work/game.err.
one_start() {
  local out="$work/game.out" started line
  rm -f "$out" "$work/progress.db"
  # The clock is read in the shell that then becomes the game.
  bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$@"' "$work/started" \
    ./build/release/bubblehatch --store "$work/progress.db" --frame-stats >"$out" 2>"$work/game.err" &
  local game=$!
  pids+=("$game")
  for _ in $(seq 200); do
    line=$(grep -m1 '^first frame:' "$out" 2>/dev/null || true)
    [[ -n "$line" ]] && break
    sleep 0.05
  done
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  [[ -n "$line" ]] || { echo "measure-start: the game showed no frame within 10 s" >&2; cat "$work/game.err" >&2; exit 1; }
  started=$(cat "$work/started")
  awk -v s="$started" -v l="$line" 'BEGIN {split(l, w, " "); printf "%.3f\n", w[4] - s}'
}

one_start >/dev/null
for ((i = 0; i < RUNS; i++)); do one_start; done | sort -n >"$work/times"
grep -v '^render:' "$work/game.err" || true
awk '{t[NR] = $1} END {printf "first frame after exec, s (%d starts): fastest %.3f, median %.3f, slowest %.3f\n",
  NR, t[1], (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2), t[NR]}' "$work/times"
