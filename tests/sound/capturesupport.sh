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
