#!/usr/bin/env bash
# What the game costs while it waits and while it plays, beside the peer bubble shooter
# (Frozen Bubble, from Debian), both under one virtual display with no GPU and no sound:
# CPU in % of one core over SECONDS of a level at rest, then over SECONDS with a shot
# every 2 s, peak resident memory, and the game's frame rate.
# The game runs one fixed seed, so every run plays the same shots.
#   tools/measure-idle.sh [SECONDS]        (30 by default)
# SDL_RENDER_DRIVER=opengl (or software) forces the game's renderer, to compare them.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-30}
WARMUP=6
GAME_LEVEL=7

bash tools/deps.sh xvfb xdotool frozen-bubble
make --no-print-directory build-release >/dev/null

source tools/virtual-display.sh

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU % of one core that process $1 used over $2 seconds while $3 (a command) runs beside it.
cpu_over() {
  local pid=$1 secs=$2 driver=$3 before after
  before=$(ticks "$pid")
  $driver "$secs"
  after=$(ticks "$pid")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$secs" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
peak_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
rest() { sleep "$1"; }

# The game: a press and release up the board every 2 s, a little to each side in turn.
game_window=""
game_shots() {
  local end=$((SECONDS + $1)) x
  for ((i = 0; SECONDS < end; i++)); do
    x=$((200 + (i % 3) * 70))
    xdotool mousemove --window "$game_window" "$x" 400 mousedown 1 sleep 0.05 mouseup 1
    sleep 2
  done
}
# The peer: its fire key every 2 s.
peer_window=""
peer_shots() {
  local end=$((SECONDS + $1))
  while ((SECONDS < end)); do
    xdotool key --window "$peer_window" Up
    sleep 2
  done
}

./build/release/bubblehatch --level "$GAME_LEVEL" --seed 1 --store "$work/progress.db" --width 540 --height 960 \
  --frame-stats >"$work/game.out" 2>"$work/game.err" &
game=$!
pids+=("$game")
game_window=$(xdotool search --sync --name "Bubble Hatch" | head -1)
sleep "$WARMUP"
game_rest=$(cpu_over "$game" "$SECONDS_EACH" rest)
game_play=$(cpu_over "$game" "$SECONDS_EACH" game_shots)
game_rss=$(peak_mb "$game")
kill -TERM "$game"
wait "$game" || true

/usr/games/frozen-bubble --no-sound --solo --no-time-limit >"$work/peer.out" 2>&1 &
peer=$!
pids+=("$peer")
peer_window=$(xdotool search --sync --name "Frozen-Bubble" | head -1)
xdotool windowfocus --sync "$peer_window" 2>/dev/null || true
sleep "$WARMUP"
peer_rest=$(cpu_over "$peer" "$SECONDS_EACH" rest)
peer_play=$(cpu_over "$peer" "$SECONDS_EACH" peer_shots)
peer_rss=$(peak_mb "$peer")

grep '^render:' "$work/game.err" || true
cat "$work/game.out"
printf '%-16s %12s %12s %14s\n' "" "rest CPU %" "play CPU %" "peak RSS MB"
printf '%-16s %12s %12s %14s\n' "bubblehatch" "$game_rest" "$game_play" "$game_rss"
printf '%-16s %12s %12s %14s\n' "frozen-bubble" "$peer_rest" "$peer_play" "$peer_rss"
awk -v a="$game_rest" -v b="$peer_rest" -v c="$game_play" -v d="$peer_play" \
  'BEGIN {printf "%-16s %12.2f %12.2f\n", "ratio (ours/peer)", (b > 0 ? a / b : 0), (d > 0 ? c / d : 0)}'
