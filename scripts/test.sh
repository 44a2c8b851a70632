#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests
# (headless) and the end-to-end tests (under Xvfb), then the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
# fuzzing run of every reader (FUZZ_SECONDS each, side by side).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DOLVANTI_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L unit

bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-15}"
