#!/usr/bin/env bash
# Short taps on the demo at its own repeat delay of 125 ms: a key that goes
# down and up again between two frames still moves the list once, however
# slow the frame. Every tap is a plain `xdotool key` (about 12 ms down).
# Twenty Down taps are checked in three stretches against the screens one
# and two pages on (a page is the list's seven rows; the list holds ten
# games and steps round), so a tap lost anywhere shows.
source "$(dirname "$0")/demosupport.sh" "$1"

tap() {  # tap key: one short press, then time for its action to fire
  e2e_focus
  e2e_x xdotool key "$1" || e2e_fail "xdotool could not tap $1 within $E2E_X_SECS s"
  sleep 0.6
}

taps() {  # taps n key
  local i
  for ((i = 0; i < $1; i++)); do tap "$2"; done
}

demo_setup 125
nav_start
demo_shot g0
tap Page_Down
demo_shot g7
nav_differ g0 g7
tap Page_Down
demo_shot g4
nav_differ g7 g4
tap Page_Up
tap Page_Up
demo_shot back
nav_same g0 back

taps 7 Down
demo_shot t7
nav_same g7 t7
taps 7 Down
demo_shot t14
nav_same g4 t14
taps 6 Down
demo_shot t20
nav_same g0 t20
nav_exit_with Escape
echo "demo taps: ok"
