#!/usr/bin/env bash
# Builds every libFuzzer target with clang (one CMake build, each library
# compiled once for all targets) and runs them side by side for a while:
#   scripts/fuzz.sh [seconds per target] [target...]
# scripts/test.sh runs it briefly. Each target starts from its seeds in
# tests/fuzz/corpus_<name> plus what earlier runs found (kept in
# build-fuzz/corpus_<name>); an input that makes a target fail is left as
# build-fuzz/<target>-crash-... and the script fails. Every target prints
# how many inputs it ran.
# An input that found a fault is kept in corpus_<name> once it is mended,
# so that every later run tries it first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
shift || true
out="$root/build-fuzz"
jobs=$(nproc)

cmake -S "$root" -B "$out" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVANTI_FUZZ=ON >/dev/null
cmake --build "$out" -j "$jobs" --target fuzz_targets >"$out/build.log" 2>&1 \
  || { tail -n 40 "$out/build.log"; exit 1; }

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in "$root"/tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi

# Scratch directories of the readers go here, not into the system's /tmp.
export TMPDIR="$out/scratch"
# A fault of undefined behaviour shows where it happened, as ASan does.
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$TMPDIR"

run_one() {  # run_one name
  local name=$1 corpus="$out/corpus_$1"
  mkdir -p "$corpus"
  if [ -d "$root/tests/fuzz/corpus_$name" ]; then
    cp -n "$root/tests/fuzz/corpus_$name"/* "$corpus"/ 2>/dev/null || true
  fi
  # A reader that spends 20 s on one small input hangs for a cabinet.
  "$out/tests/fuzz/fuzz_$name" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2560 \
    -max_len=65536 -artifact_prefix="$out/fuzz_$name-" "$corpus" >"$out/fuzz_$name.log" 2>&1
}

declare -A pids
for name in "${targets[@]}"; do
  run_one "$name" &
  pids[$name]=$!
done

failed=0
for name in "${targets[@]}"; do
  if wait "${pids[$name]}"; then
    runs=$(grep -o 'Done [0-9]* runs' "$out/fuzz_$name.log" | grep -o '[0-9]*' || echo "?")
    echo "fuzz_$name: ok, $runs executions in ${secs}s"
  else
    failed=1
    echo "fuzz_$name: FAILED"
    tail -n 40 "$out/fuzz_$name.log"
  fi
done
exit $failed
