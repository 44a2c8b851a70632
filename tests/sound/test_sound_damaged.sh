#!/usr/bin/env bash
# Damaged sound files on the real program: the global playlist is the 9-byte
# file that once crashed it at start-up (a name with a NUL byte that the sound
# library walked past the end of), the action sound is a WAV file cut short,
# and the second emulator's sound map does not parse. The program starts,
# logs each file once with its reason, keeps its keys and exits cleanly.
#   test_sound_damaged.sh OLVANTI_BINARY
source "$(dirname "$0")/../e2e/harness.sh" "$1"

e2e_setup "$OLVANTI_TEST_DATA/resume"
mkdir -p "$E2E_START/fonts" "$E2E_START/sound"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
printf '\xf2\x00\xf5##.mp3' > "$E2E_START/music/global.txt"
printf 'RIFF\x24\x00\x00\x00WAVEfmt ' > "$E2E_START/sound/global.wav"
printf '<SoundMap><PlayListFileName>music\\first.txt' > "$E2E_START/config/second.smp"

# No sound card is needed: ALSA's null device takes the sound.
cat > "$E2E_DIR/asound.conf" <<CONF
</usr/share/alsa/alsa.conf>
pcm.!default { type null }
CONF
export ALSA_CONFIG_PATH="$E2E_DIR/asound.conf"

e2e_start
e2e_wait_log 'could not use playlist music\global.txt: line 1 holds a NUL byte' 10
e2e_key Down
e2e_wait_log 'could not use WAV file sound\global.wav: it has no data chunk' 10
e2e_key Down
e2e_key Shift_L
e2e_wait_log 'could not use sound map config\second.smp: not well formed: ' 10
e2e_key Down
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program stopped"
for line in 'could not use playlist music\global.txt' 'could not use WAV file sound\global.wav' \
  'could not use sound map config\second.smp'; do
  [ "$(e2e_log_count "$line")" -eq 1 ] || e2e_fail "logged $(e2e_log_count "$line") times: $line"
done
e2e_key Escape
e2e_wait_exit 15
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"
echo "damaged sound files: ok"
