#!/bin/sh
# Stands in for an emulator. The front end has closed its sound device
# before starting it, so the sound captured so far is complete: it is kept
# apart from what the front end plays once it is back.
mv "$SOUND_CAPTURE" "$SOUND_CAPTURE.before"
echo ran >> "$(dirname "$0")/runs.txt"
