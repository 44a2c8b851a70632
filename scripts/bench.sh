#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; never part of the tests.
#   scripts/bench.sh [name filter]   e.g. scripts/bench.sh gamelist
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
filter=${1:-}

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DOLVANTI_BENCH=ON >/dev/null
cmake --build "$root/build-bench" -j "$(nproc)"

for exe in "$root"/build-bench/bench/*/bench_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  case "$name" in *"$filter"*) ;; *) continue ;; esac
  echo "== $name"
  "$exe"
done
for script in "$root"/bench/*/bench_*.sh; do
  [ -f "$script" ] || continue
  name=$(basename "$script" .sh)
  case "$name" in *"$filter"*) ;; *) continue ;; esac
  echo "== $name"
  bash "$script" "$root/build-bench/olvanti"
done
