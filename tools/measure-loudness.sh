#!/usr/bin/env bash
# How loud the game plays: SECONDS of level 7 (seed 1, a shot every 2 s, so every run
# plays the same shots), the game's own output recorded by SDL's disk audio driver under
# a virtual display, then measured with ffmpeg's EBU R128 meter: integrated loudness
# (LUFS), loudness range and true peak (dBFS). Phone games mix to about -16 LUFS with true
# peaks under -1 dBFS.
#   tools/measure-loudness.sh [SECONDS]     (60 by default)
# KEEP=FILE.wav keeps the recording.
set -euo pipefail
cd "$(dirname "$0")/.."

PLAYED=${1:-60}
GAME_LEVEL=7

bash tools/deps.sh xvfb xdotool ffmpeg
make --no-print-directory build-release >/dev/null

source tools/virtual-display.sh

# The mixer's output as the game opens it: 44.1 kHz, 16-bit, two channels.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" ./build/release/bubblehatch --level "$GAME_LEVEL" --seed 1 \
  --store "$work/progress.db" --width 540 --height 960 >"$work/game.out" 2>"$work/game.err" &
game=$!
pids+=("$game")
window=$(xdotool search --sync --name "Bubble Hatch" | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true

# A press and release up the board every 2 s, a little to each side in turn.
end=$((SECONDS + PLAYED))
for ((i = 0; SECONDS < end; i++)); do
  x=$((200 + (i % 3) * 70))
  xdotool mousemove --window "$window" "$x" 400 mousedown 1 sleep 0.05 mouseup 1
  sleep 2
done
kill -TERM "$game"
wait "$game" || true

if grep -q '^audio:' "$work/game.err"; then
  grep '^audio:' "$work/game.err" >&2
  exit 1
fi
bytes=$(stat -c %s "$work/out.raw")
echo "recorded $(awk -v b="$bytes" 'BEGIN {printf "%.1f", b / 4 / 44100}') s of sound"
input=(-f s16le -ar 44100 -ac 2 -i "$work/out.raw")
[[ -n "${KEEP:-}" ]] && ffmpeg -hide_banner -loglevel error -y "${input[@]}" "$KEEP"
ffmpeg -hide_banner -nostats "${input[@]}" -af ebur128=peak=true -f null - 2>&1 | sed -n '/Summary:/,$p'
