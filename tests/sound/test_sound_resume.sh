#!/usr/bin/env bash
# The sound of the real program around a child program, captured from a real
# sound driver (ALSA's file output). The start directory has a global sound
# map and one map for each of two emulators; every sound and song is a tone
# of its own frequency, so that the capture tells which map was in force:
#
#   global map:  actions 520 Hz, music 260 Hz
#   first.emu:   actions 780 Hz, music 2600 Hz (in force only if start-up
#                forgot the global map)
#   second.emu:  actions 1100 Hz, playlist A 3400, B 1500, C 1900 Hz, in
#                order, with lone CR line ends
#
# At start-up the global map plays; after NEXT_EMULATOR the second map does,
# and NEXT_SONG moves its playlist from A to B. SELECT runs a child that
# puts aside what was captured so far (the front end has closed the sound
# device by then). Back from it the second map plays again, from its
# playlist's B, at the volume it had before; NEXT_SONG then moves to C.
#   test_sound_resume.sh OLVANTI_BINARY
source "$(dirname "$0")/../e2e/harness.sh" "$1"

e2e_setup "$OLVANTI_TEST_DATA/resume"
mkdir -p "$E2E_START/fonts" "$E2E_START/sound"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"

# tone FILE HZ SECONDS
tone() {
  sox -n -r 22050 -c 1 -b 16 "$E2E_START/$1" synth "$3" sine "$2" vol 0.8 \
    || e2e_fail "sox could not make $1"
}
tone sound/global.wav 520 0.4
tone sound/first.wav 780 0.4
tone sound/second.wav 1100 0.4
tone music/global.wav 260 60
tone music/first.wav 2600 60
tone music/a.wav 3400 60
tone music/b.wav 1500 60
tone music/c.wav 1900 60

source "$(dirname "$0")/capturesupport.sh"
sound_capture_in "$E2E_DIR"
CAPTURE=$SOUND_CAPTURE

# Presses a key and waits until the action's sound is heard. The keys are
# polled once a frame: a press that a starved frame missed made no sound,
# so pressing again cannot fire the action twice.
press_heard() {  # press_heard KEY HZ WHAT
  local try offset
  for try in 1 2 3; do
    offset=$(capture_size)
    e2e_key "$1"
    wait_heard "$offset" "$2" 4 && return 0
  done
  e2e_fail "$3: no $2 Hz sound after pressing $1"
}

e2e_start
wait_heard 0 260 10 || e2e_fail "the global playlist's music was not heard at start-up"
press_heard Down 520 "NEXT_GAME at start-up, with the global sound map"
press_heard Shift_L 520 "NEXT_EMULATOR, still with the global sound map"
press_heard Down 1100 "NEXT_GAME after switching to the second emulator"
offset=$(capture_size)
press_heard 5 1100 "NEXT_SONG with the second emulator's map"
wait_heard "$offset" 1500 5 || e2e_fail "NEXT_SONG did not play the playlist's second song"

# SELECT: the child takes the capture away; the front end makes a new one
# when it opens the sound device again.
e2e_key Return
deadline=$((SECONDS + 15))
until [ -f "$E2E_START/emus/runs.txt" ] && [ -s "$CAPTURE" ]; do
  [ $SECONDS -le $deadline ] || e2e_fail "SELECT did not run the child and come back with sound"
  sleep 0.1
done
wait_heard 0 1500 10 || e2e_fail "the second emulator's music was not heard after the child program"
press_heard Down 1100 "NEXT_GAME after the child program"
offset=$(capture_size)
press_heard 5 1100 "NEXT_SONG after the child program"
wait_heard "$offset" 1900 5 || e2e_fail "NEXT_SONG after the child program did not play the third song"
e2e_key Escape
e2e_wait_exit 15
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"

before="$CAPTURE.before"
after="$CAPTURE"
for hz in 260 520 1100 1500; do
  heard "$before" "$hz" || e2e_fail "$hz Hz missing before the child program"
done
heard "$before" 780 && e2e_fail "the first emulator's sounds were heard: the global map was not in force"
heard "$before" 1900 && e2e_fail "before the child program NEXT_SONG went back to the last song"
heard "$before" 2600 && e2e_fail "the first emulator's music was heard"
for hz in 1100 1500 1900; do
  heard "$after" "$hz" || e2e_fail "$hz Hz missing after the child program"
done
heard "$after" 260 && e2e_fail "the global music played after the child program"
heard "$after" 520 && e2e_fail "the global action sound played after the child program"
heard "$after" 3400 && e2e_fail "after the child program NEXT_SONG went back to the first song"

# One volume: the same song is as loud after the child program as before.
peak_before=$(band_peak "$before" 1500)
peak_after=$(band_peak "$after" 1500)
awk -v b="$peak_before" -v a="$peak_after" 'BEGIN { r = a / b; exit !(r > 0.8 && r < 1.25) }' \
  || e2e_fail "the song's peak was $peak_before before the child program and $peak_after after it"
echo "sound around a child program: ok (song peak $peak_before before, $peak_after after)"
