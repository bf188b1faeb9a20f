#!/usr/bin/env bash
# What the game costs while it waits and while it plays, beside the peer bubble shooter
# (Frozen Bubble, from Debian), both under one virtual display with no GPU and no sound:
# CPU in % of one core over SECONDS of a level at rest, then over SECONDS with a shot
# every 2 s, peak resident memory, and the game's frame rate.
# The game runs one fixed seed, so every run plays the same shots.
#   tools/measure-idle.sh [SECONDS]        (30 by default)
# ROUNDS=N takes turns N times (2 by default) and prints each round, the means of the CPU
# figures and the highest peak.
# SDL_RENDER_DRIVER=opengl (or software) forces the game's renderer, to compare them.
# WIDTH=1080 HEIGHT=1920 sets the game's window (540 x 960 by default); the peer keeps its own.
# BEFORE=path/to/bubblehatch measures another build of the game in the same rounds, so a
# change is judged side by side with what it changes.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-30}
ROUNDS=${ROUNDS:-2}
WARMUP=6
GAME_LEVEL=7
WIDTH=${WIDTH:-540}
HEIGHT=${HEIGHT:-960}
BEFORE=${BEFORE:-}
if [[ -n "$BEFORE" && ! -x "$BEFORE" ]]; then
  echo "measure-idle: BEFORE=$BEFORE is not a program to run" >&2
  exit 2
fi

bash tools/deps.sh xvfb xdotool frozen-bubble
make --no-print-directory build-release >/dev/null

# A screen that holds the window whole.
SCREEN="$((WIDTH > 1024 ? WIDTH : 1024))x$((HEIGHT > 1024 ? HEIGHT : 1024))x24"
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

# The window the shots go to.
window=""
# The game ($game): a press and release up the board every 2 s, a little to each side in
# turn, at the same place on the board whatever the window's size.
game=./build/release/bubblehatch
start_game() {
  "$game" --level "$GAME_LEVEL" --seed 1 --store "$work/progress-$round-${game//\//_}.db" --width "$WIDTH" \
    --height "$HEIGHT" --frame-stats >"$work/game.out" 2>"$work/game.err" &
}
game_shots() {
  local end=$((SECONDS + $1)) x y=$((400 * HEIGHT / 960))
  for ((i = 0; SECONDS < end; i++)); do
    x=$(((200 + (i % 3) * 70) * WIDTH / 540))
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.05 mouseup 1
    sleep 2
  done
}
# The peer: its fire key every 2 s.
start_peer() { /usr/games/frozen-bubble --no-sound --solo --no-time-limit >"$work/peer.out" 2>&1 & }
peer_shots() {
  local end=$((SECONDS + $1))
  while ((SECONDS < end)); do
    xdotool key --window "$window" Up
    sleep 2
  done
}

# One program's figures, "rest play rss", on one line: started by $1, its window named $2,
# its shots fired by $3.
measure() {
  local pid
  "$1"
  pid=$!
  window=$(xdotool search --sync --name "$2" | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep "$WARMUP"
  echo "$(cpu_over "$pid" "$SECONDS_EACH" rest) $(cpu_over "$pid" "$SECONDS_EACH" "$3") $(peak_mb "$pid")"
  kill -TERM "$pid"
  wait "$pid" || true
}

row() { printf '%-18s %12s %12s %14s\n' "$@"; }
row "" "rest CPU %" "play CPU %" "peak RSS MB"
# They take turns, so a busy moment of the machine falls on all alike.
: >"$work/rounds"
for ((round = 1; round <= ROUNDS; round++)); do
  game=./build/release/bubblehatch
  read -r a b c <<<"$(measure start_game "Bubble Hatch" game_shots)"
  row "bubblehatch $round" "$a" "$b" "$c"
  read -r d e f <<<"$(measure start_peer Frozen-Bubble peer_shots)"
  row "frozen-bubble $round" "$d" "$e" "$f"
  g="" h="" k=""
  if [[ -n "$BEFORE" ]]; then
    game=$BEFORE
    read -r g h k <<<"$(measure start_game "Bubble Hatch" game_shots)"
    row "before $round" "$g" "$h" "$k"
  fi
  echo "$a $b $c $d $e $f $g $h $k" >>"$work/rounds"
done

grep '^render:' "$work/game.err" || true
cat "$work/game.out"
awk '{for (i = 1; i <= 9; ++i) sum[i] += $i; if ($3 > rss) rss = $3; if ($6 > peer) peer = $6; if ($9 > old) old = $9}
     END {
       n = NR; for (i = 1; i <= 9; ++i) mean[i] = sum[i] / n
       printf "%-18s %12.1f %12.1f %14.1f\n", "bubblehatch", mean[1], mean[2], rss
       printf "%-18s %12.1f %12.1f %14.1f\n", "frozen-bubble", mean[4], mean[5], peer
       printf "%-18s %12.2f %12.2f %14.2f\n", "ratio (ours/peer)", (mean[4] > 0 ? mean[1] / mean[4] : 0), (mean[5] > 0 ? mean[2] / mean[5] : 0), (peer > 0 ? rss / peer : 0)
       if (old > 0) {
         printf "%-18s %12.1f %12.1f %14.1f\n", "before", mean[7], mean[8], old
         printf "%-18s %12.2f %12.2f %14.2f\n", "ratio (before/peer)", (mean[4] > 0 ? mean[7] / mean[4] : 0), (mean[5] > 0 ? mean[8] / mean[5] : 0), old / peer
       }
     }' "$work/rounds"
