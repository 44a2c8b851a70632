#!/usr/bin/env bash
# A mouse-only event map: a move of 4 mickeys down or up within a frame
# steps the game, one of 3 does nothing, and the left button ends the
# program, held or clicked as briefly as xdotool clicks.
source "$(dirname "$0")/navsupport.sh" "$1"

nav_setup "$OLVANTI_TEST_DATA/mouse_inputs.evt"
# The pointer is placed before the program starts, so that placing it is
# no move the program sees.
e2e_start_x
xdotool mousemove 320 240
nav_start
e2e_shot a01

mouse_move() {  # mouse_move dx dy
  xdotool mousemove_relative -- "$1" "$2"
  sleep "$E2E_GAP"
}

mouse_move 0 3
e2e_shot back
nav_same a01 back
mouse_move 0 4
e2e_shot a02
nav_differ a01 a02
mouse_move 0 4
e2e_shot a03
nav_differ a02 a03
mouse_move 0 -4
e2e_shot back
nav_same a02 back
mouse_move 0 -3
e2e_shot back
nav_same a02 back

xdotool mousedown 1
sleep "$E2E_HOLD"
xdotool mouseup 1
nav_expect_clean_exit
nav_expect_game ARCADE a02

nav_start
xdotool click 1
nav_expect_clean_exit
echo "navigation mouse: ok"
