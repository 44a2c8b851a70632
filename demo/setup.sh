#!/usr/bin/env bash
# Prepares a demo start directory from a copy of demo/: fonts come from
# Debian's font packages, never from the repository; the stand-in emulator
# from the build; the homebrew snaps become GIF files; the arcade's "All
# Games" list and the console skin are imported with olvanti-import from
# the files demo/make_skin.sh wrote in the emulator's and the layout's own
# forms.
#   demo/setup.sh RUN_DIR DEMO_EMULATOR_BINARY [IMPORT_BINARY]
# The import program is by default the one built beside the stand-in
# emulator's directory.
set -euo pipefail
run=$1
emulator=$2
import=$(readlink -f "${3:-$(dirname "$emulator")/../olvanti-import}")

mkdir -p "$run/emulators"
cp "$emulator" "$run/emulators/olvanti-demo-emu"
mkdir -p "$run/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$run/fonts/slicker.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$run/fonts/DejaVuSans-Bold.ttf"

mkdir -p "$run/artwork/homebrew/snaps"
for png in "$run"/artwork/homebrew/gif-sources/*.png; do
  /usr/bin/convert "$png" -colors 255 "GIF:$run/artwork/homebrew/snaps/$(basename "$png" .png).gif"
done
rm -rf "$run/artwork/homebrew/gif-sources"

# Both imports run in the start directory, so that the paths they store
# (the layout's pictures) are the ones the program finds from there.
(
  cd "$run"
  "$import" mame --name "All Games" import/arcade-listxml.xml lists/arcade/all.xml
  mkdir -p skins/consoles
  cp import/consoles/main.png skins/consoles/main.png
  cp import/consoles/consoles.lay skins/consoles/consoles.lay
  "$import" layout 'skins\consoles\consoles.lay' skins/consoles/olvanti.skn
)
