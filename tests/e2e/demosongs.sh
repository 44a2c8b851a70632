#!/usr/bin/env bash
# Tells the demo's songs apart in what the real program plays, captured
# from ALSA's file output. demo/make_sounds.sh makes them of different
# pitch throughout: over any second of a song's opening, the rough
# frequency of the left side (from its zero crossings) is above 780 Hz in
# the theme, between 320 and 720 Hz in the jingle and below 240 Hz in the
# lullaby.
source "$(dirname "${BASH_SOURCE[0]}")/../sound/capturesupport.sh"

# demo_song_of FILE: theme, jingle, lullaby, or quiet when nearly silent.
demo_song_of() {
  sox "${SOUND_CAPTURE_FORMAT[@]}" "$1" -n remix 1 stat 2>&1 | awk '
    /^RMS +amplitude/ { rms = $3 }
    /^Rough +frequency/ { hz = $3 }
    END {
      if (rms < 0.003) print "quiet"
      else if (hz < 280) print "lullaby"
      else if (hz < 750) print "jingle"
      else print "theme"
    }'
}

# demo_song_after OFFSET OLD SECS: the first song other than OLD (a song or
# "") that holds two seconds running in the capture past byte OFFSET; quiet
# seconds and the second a song changes in are passed over. At most SECS of
# waiting for the capture to grow; prints nothing if no song did.
demo_song_after() {
  local at=$1 old=$2 deadline=$((SECONDS + $3)) last="" song
  local chunk="$E2E_DIR/song_chunk.raw"
  while [ $SECONDS -le $deadline ]; do
    if [ "$(capture_size)" -lt $((at + SOUND_CAPTURE_RATE)) ]; then
      sleep 0.2
      continue
    fi
    tail -c +"$((at + 1))" "$SOUND_CAPTURE" | head -c "$SOUND_CAPTURE_RATE" >"$chunk"
    at=$((at + SOUND_CAPTURE_RATE))
    song=$(demo_song_of "$chunk")
    [ "$song" = quiet ] && { last=""; continue; }
    if [ "$song" != "$old" ] && [ "$song" = "$last" ]; then
      echo "$song"
      return 0
    fi
    last=$song
  done
}
