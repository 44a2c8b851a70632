#!/usr/bin/env bash
# What the tests that listen to a real program share. ALSA's default device
# becomes a file sink in front of its null device, which takes the sound as
# fast as it comes (about 2.3 times real time): everything played lands in
# $SOUND_CAPTURE as raw unsigned 16-bit 44.1 kHz stereo, which sox reads
# with the options in SOUND_CAPTURE_FORMAT.
SOUND_CAPTURE_FORMAT=(-t raw -r 44100 -e unsigned-integer -b 16 -c 2)
# The capture's bytes in a second of sound.
SOUND_CAPTURE_RATE=$((44100 * 2 * 2))

# sound_capture_in DIR: programs started afterwards play into DIR/capture.raw.
sound_capture_in() {
  SOUND_CAPTURE="$1/capture.raw"
  cat > "$1/asound.conf" <<CONF
</usr/share/alsa/alsa.conf>
pcm.!default {
    type file
    slave.pcm "null"
    file "$SOUND_CAPTURE"
    format "raw"
}
CONF
  export ALSA_CONFIG_PATH="$1/asound.conf" SOUND_CAPTURE
}

capture_size() { stat -c %s "$SOUND_CAPTURE" 2>/dev/null || echo 0; }

# The peak (0 to 1) of the left side of captured sound within 40 Hz of a
# frequency, through a steep band filter; its first moments, which ring at
# any cut, are left out. A tone of the fixture peaks at about 0.2, and what
# the other tones and the clicks of cut sounds leave in a band stays below
# 0.02.
band_peak() {  # band_peak FILE HZ
  sox "${SOUND_CAPTURE_FORMAT[@]}" "$1" -n remix 1 \
    sinc -t 20 "$(($2 - 40))-$(($2 + 40))" trim 0.2 stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

heard() {  # heard FILE HZ
  [ -s "$1" ] || return 1
  awk -v p="$(band_peak "$1" "$2")" 'BEGIN { exit !(p > 0.08) }'
}

# True once the capture past byte OFFSET holds the tone; at most SECS.
wait_heard() {  # wait_heard OFFSET HZ SECS
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -le $deadline ]; do
    tail -c +"$(($1 + 1))" "$SOUND_CAPTURE" > "$SOUND_CAPTURE.recent" 2>/dev/null || true
    heard "$SOUND_CAPTURE.recent" "$2" && return 0
    sleep 0.2
  done
  return 1
}
