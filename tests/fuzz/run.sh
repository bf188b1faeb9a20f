#!/usr/bin/env bash
# Builds the level parser fuzzer with clang's libFuzzer and runs it for FUZZ_SECONDS.
set -euo pipefail
src="$1"
out="$2"
seconds="${FUZZ_SECONDS:-30}"
mkdir -p "$out/corpus"
cp -n "$src"/tests/fuzz/corpus/* "$out/corpus/" 2>/dev/null || true
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$src" \
  "$src/board/LevelFileParser.cpp" "$src/tests/fuzz/LevelFileFuzz.cpp" -o "$out/level-file-fuzz"
"$out/level-file-fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
  -max_len=8192 -print_final_stats=1 "$out/corpus" 2>&1 | tail -n 20
