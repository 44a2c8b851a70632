#!/usr/bin/env bash
# Runs the launch timings on a display of their own.
#   bench_launch.sh <path of the olvanti binary in the benchmark build>
set -euo pipefail
exe="$(dirname "$1")/bench/launch/launch_timing"
# The sound library's complaints about a machine without a sound card
# would bury the figures.
xvfb-run -a -s "-screen 0 640x480x24" "$exe" 2> >(grep -v '^ALSA lib' >&2)
