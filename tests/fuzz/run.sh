#!/usr/bin/env bash
# Builds the level file fuzzer (the game built with clang's libFuzzer, see CMakeLists.txt
# here) in its own folder and runs it for FUZZ_SECONDS from the seed corpus.
set -euo pipefail
src="$1"
out="$2"
seconds="${FUZZ_SECONDS:-30}"
cmake -S "$src/tests/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ >"$out.configure.log" 2>&1 ||
  { cat "$out.configure.log"; exit 1; }
cmake --build "$out" --target level-file-fuzz -j "$(nproc)" >"$out.build.log" 2>&1 ||
  { cat "$out.build.log"; exit 1; }
# A fresh working corpus each run: every input plays seconds of the game, so a corpus
# grown over many runs would take longer to replay than the run is allowed.
rm -rf "$out/corpus"
mkdir -p "$out/corpus"
cp "$src"/tests/fuzz/corpus/* "$out/corpus/"
log="$out/fuzz.log"
if "$out/level-file-fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
  -max_len=4096 -artifact_prefix="$out/" -dict="$src/tests/fuzz/level.dict" \
  -print_final_stats=1 "$out/corpus" >"$log" 2>&1; then
  tail -n 6 "$log"
else
  # The broken rule and its stack, then the input that broke it.
  grep -a -m1 -A50 '^level fuzz:\|ERROR: \|runtime error' "$log" || true
  tail -n 4 "$log"
  exit 1
fi
