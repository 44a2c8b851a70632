#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while:
#   scripts/fuzz.sh [seconds per target]   (scripts/test.sh runs it briefly)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
out="$root/build-fuzz"
mkdir -p "$out"
cd "$root"

flags=(-g -O1 -std=c++17 -fsanitize=fuzzer,address,undefined -I"$root")

build_and_run() {
  local name=$1; shift
  clang++ "${flags[@]}" "$@" -o "$out/$name"
  local corpus="$out/corpus_$name"
  mkdir -p "$corpus"
  if [ -d "tests/fuzz/corpus_${name#fuzz_}" ]; then
    cp -n tests/fuzz/corpus_"${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
  fi
  echo "fuzzing $name for ${secs}s"
  "$out/$name" -max_total_time="$secs" -print_final_stats=0 "$corpus" 2>"$out/$name.log" \
    || { tail -n 40 "$out/$name.log"; exit 1; }
}

build_and_run fuzz_markup tests/fuzz/fuzz_markup.cpp platform/markup/*.cpp \
  platform/hostfs/hostfs.cpp

build_and_run fuzz_markup_reference tests/fuzz/fuzz_markup_reference.cpp platform/markup/*.cpp \
  platform/hostfs/hostfs.cpp -lpugixml

build_and_run fuzz_gif tests/fuzz/fuzz_gif.cpp display/gif/*.cpp core/log.cpp platform/hostfs/fileview.cpp \
  platform/hostfs/hostfs.cpp $(pkg-config --cflags --libs allegro)
