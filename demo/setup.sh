#!/usr/bin/env bash
# Prepares a demo start directory: fonts come from Debian's font packages
# at set-up time, never from the repository.
set -euo pipefail
run=$1
mkdir -p "$run/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$run/fonts/slicker.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$run/fonts/DejaVuSans-Bold.ttf"
