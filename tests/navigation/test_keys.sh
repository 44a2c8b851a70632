#!/usr/bin/env bash
# The demo's keys on a running front end: the arrows move the game, the
# page keys move by 50 games (the fixture's skin has no game list, whose
# rows would be the page otherwise), X and C step the skin's screens, F12
# does nothing visible, and Esc saves the positions and ends the program.
# A second start comes back to the same game. With a game list on the
# screen a page is the rows that it shows. A key held past the repeat delay
# goes on stepping.
source "$(dirname "$0")/navsupport.sh" "$1"

nav_setup
nav_start
e2e_shot a01

e2e_key Down
e2e_shot a02
nav_differ a01 a02
e2e_key Up
e2e_shot back
nav_same a01 back

# a01 and two down is a03; a page of 50 in a list of 12 is two more.
e2e_key Down
e2e_key Down
e2e_shot a03
e2e_key Page_Down
e2e_shot a05
nav_differ a03 a05
e2e_key Page_Up
e2e_shot back
nav_same a03 back
e2e_key space
e2e_shot back
nav_same a05 back

e2e_key x
e2e_shot info
nav_differ a05 info
e2e_key c
e2e_shot back
nav_same a05 back

e2e_key F12
e2e_shot back
nav_same a05 back
kill -0 "$E2E_PID" || e2e_fail "F12 ended the program"

nav_exit_with Escape
nav_expect_game ARCADE a05
nav_expect_emulator 'emus\first.emu'

# The second run starts where the first one ended.
nav_start
e2e_shot again
nav_same a05 again
nav_exit_with Escape
nav_expect_game ARCADE a05

# --- a game list of three rows (175 pixels of about 50 each) ---
nav_setup
cp -R "$OLVANTI_TEST_DATA/gamelist/." "$E2E_START"/
nav_start
e2e_key Page_Down
e2e_key Page_Down
e2e_key Page_Up
nav_exit_with Escape
nav_expect_game ARCADE a04

# --- Down held for three times the fixture's delay of 500 ms ---
nav_setup
nav_start
e2e_focus
e2e_x xdotool keydown Down || e2e_fail "xdotool could not press Down"
sleep 1.6
e2e_x xdotool keyup Down || e2e_fail "xdotool could not release Down"
sleep "$E2E_GAP"
nav_exit_with Escape
held=$(nav_position "$E2E_START/lists/ARCADE.nfo")
case $held in
  a01 | a02) e2e_fail "Down held for 1.6 s stopped at $held: it did not repeat" ;;
esac
echo "navigation keys: ok"
