#!/usr/bin/env bash
# Prepares a demo start directory: fonts come from Debian's font packages
# at set-up time, never from the repository, and the stand-in emulator from
# the build.
#   demo/setup.sh RUN_DIR DEMO_EMULATOR_BINARY
set -euo pipefail
run=$1
emulator=$2
mkdir -p "$run/emulators"
cp "$emulator" "$run/emulators/olvanti-demo-emu"
mkdir -p "$run/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$run/fonts/slicker.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$run/fonts/DejaVuSans-Bold.ttf"
