#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; never part of the tests.
#   scripts/bench.sh [name filter]   e.g. scripts/bench.sh gamelist
# Every benchmark prints one line per measure,
#   RESULT <measure> | <figure with unit> | target <target> | <met|missed|skipped: reason>
# and this script ends with one table of all of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
filter=${1:-}

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DOLVANTI_BENCH=ON >/dev/null
cmake --build "$root/build-bench" -j "$(nproc)"

results=$(mktemp)
output=$(mktemp)
trap 'rm -f "$results" "$output"' EXIT

# run <name> <command...>: the benchmark's own output as it comes, its
# RESULT lines kept; one that fails leaves a line saying so.
run() {
  local name=$1 status=0
  shift
  case "$name" in *"$filter"*) ;; *) return 0 ;; esac
  echo "== $name"
  "$@" | tee "$output" || status=$?
  # The console report of a benchmark may leave a colour code before a line.
  sed 's/\x1b\[[0-9;]*m//g' "$output" | grep '^RESULT ' >>"$results" || true
  if [ "$status" -ne 0 ]; then
    echo "RESULT $name | - | target - | skipped: the benchmark failed (status $status)" | tee -a "$results"
  fi
}

for exe in "$root"/build-bench/bench/*/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  run "$(basename "$exe")" "$exe"
done
for script in "$root"/bench/*/bench_*.sh; do
  [ -f "$script" ] || continue
  run "$(basename "$script" .sh)" bash "$script" "$root/build-bench/olvanti"
done
echo
echo "== all measures"
awk -F ' [|] ' '
  { sub(/^RESULT /, "", $1); sub(/^target /, "", $3)
    for (i = 1; i <= 4; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
  END {
    split("measure|figure|target|verdict", head, "|")
    for (i = 1; i <= 4; ++i) if (length(head[i]) > width[i]) width[i] = length(head[i])
    printf "%-*s | %-*s | %-*s | %s\n", width[1], head[1], width[2], head[2], width[3], head[3], head[4]
    for (i = 1; i <= 4; ++i) { s = ""; for (j = 0; j < width[i]; ++j) s = s "-"; printf "%s%s", s, i < 4 ? "-|-" : "\n" }
    for (r = 1; r <= NR; ++r)
      printf "%-*s | %-*s | %-*s | %s\n", width[1], cell[r, 1], width[2], cell[r, 2], width[3], cell[r, 3], cell[r, 4]
    met = 0; for (r = 1; r <= NR; ++r) if (cell[r, 4] == "met") ++met
    printf "\n%d of %d measures met\n", met, NR
  }' "$results"
