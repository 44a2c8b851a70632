#!/usr/bin/env bash
# What the navigation end-to-end tests share: a start directory made from
# the navigation fixture with the demo's event map and a font, screenshot
# comparison, and the position files that tell which game and emulator were
# current when the program ended.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh" "$1"

# The fixture's repeat delay is 500 ms. A key fires its action once it has
# been latched that long and again only when held past twice the delay, so
# a 50 ms hold may stall for most of a second on a busy machine and still
# count once; the gap leaves the action time to fire before the next press.
E2E_HOLD=${E2E_HOLD:-0.05}
E2E_GAP=${E2E_GAP:-0.9}

NAV_FIXTURE="$OLVANTI_TEST_DATA/e2e"

# nav_setup [event map]: a fresh start directory; the demo's event map
# unless another one (or "none") is named.
nav_setup() {
  local map=${1:-$OLVANTI_SOURCE_DIR/demo/config/inputs.evt}
  rm -rf "${E2E_START:?}"/* "${E2E_DRIVE:?}"/config/*
  e2e_setup "$NAV_FIXTURE"
  [ "$map" = none ] || cp "$map" "$E2E_START/config/inputs.evt"
  mkdir -p "$E2E_START/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
}

# Starts the program and gives it a few frames to load the skin's images.
nav_start() {
  # The log of an earlier run would answer the wait for the new one.
  rm -f "$E2E_START/olvanti.log"
  e2e_start
  sleep 0.5
}

# The pixels of a screenshot, as one checksum.
nav_pixels() {
  /usr/bin/convert "$E2E_DIR/$1.png" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

nav_same() {  # nav_same shotA shotB: the two show the same picture
  [ "$(nav_pixels "$1")" = "$(nav_pixels "$2")" ] || e2e_fail "$2 differs from $1"
}

nav_differ() {
  [ "$(nav_pixels "$1")" != "$(nav_pixels "$2")" ] || e2e_fail "$2 is the same picture as $1"
}

# The text of the one element of a position file ("" when there is none).
nav_position() {
  [ -f "$1" ] || { echo ""; return 0; }
  sed -n 's:.*<[A-Za-z_]*>\(.*\)</[A-Za-z_]*>.*:\1:p' "$1" | tr -d '\r'
}

nav_expect_game() {  # nav_expect_game TITLE game: lists\TITLE.nfo names it
  local got
  got=$(nav_position "$E2E_START/lists/$1.nfo")
  [ "$got" = "$2" ] || e2e_fail "lists\\$1.nfo holds '$got', expected '$2'"
}

nav_expect_emulator() {  # the emulator position file at the drive's root
  local got
  got=$(nav_position "$E2E_DRIVE/config/Olvanti.nfo")
  [ "$got" = "$1" ] || e2e_fail "Olvanti.nfo holds '$got', expected '$1'"
}

# The program ends by itself with 0, logging its shutdown once.
nav_expect_clean_exit() {
  e2e_wait_exit 20
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"
  # "snd shutting down", logged before each child program, is another line.
  [ "$(grep -c ' : shutting down$' "$E2E_START/olvanti.log")" -eq 1 ] ||
    e2e_fail "'shutting down' not logged exactly once"
}

nav_exit_with() {  # nav_exit_with <key>: EXIT's key ends the program
  e2e_key "$1"
  nav_expect_clean_exit
}
