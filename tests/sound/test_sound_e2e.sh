#!/usr/bin/env bash
# The music on a real sound driver: sound_e2e plays a playlist, then each
# kind of music (a long MP3 song, songs with cover art, a module, a WAV
# file), under Xvfb while ALSA writes everything it is given to a file
# instead of a sound card, and checks what it hears.
#   test_sound_e2e.sh            (ctest gives OLVANTI_SOUND_E2E)
set -euo pipefail

exe=${OLVANTI_SOUND_E2E:?set OLVANTI_SOUND_E2E to the sound_e2e program}
work=$(mktemp -d "${TMPDIR:-/tmp}/olvanti-sound.XXXXXX")
failed=1
cleanup() {
  if [ "$failed" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$work"; else echo "files kept in $work" >&2; fi
}
trap cleanup EXIT

source "$(dirname "$0")/capturesupport.sh"
sound_capture_in "$work"

cd "$work"
rc=0
xvfb-run -a "$exe" > program.out 2>&1 || rc=$?
# ALSA reports the missing sound card on the way; that is expected here.
grep -v '^ALSA lib' program.out || true
[ "$rc" -eq 0 ] || exit 1
failed=0
