#!/usr/bin/env bash
# The demo's joystick bindings, with a joystick that the preloaded fakejoy
# library stands in for: held longer than the repeat delay a direction or
# button fires its action, a shorter tap fires nothing (joystick input is
# not latched), and button 9 ends the program.
source "$(dirname "$0")/navsupport.sh" "$1"

[ -f "${FAKEJOY_LIB:-}" ] || e2e_fail "FAKEJOY_LIB does not name the fake joystick library"

# The preload is for the program alone: other tools lack the symbols that
# the library reads from the graphics library.
joy_state="$E2E_DIR/joystick"
: >"$joy_state"
wrapper="$E2E_DIR/olvanti-with-joystick"
printf '#!/bin/sh\nFAKEJOY_STATE="%s" LD_PRELOAD="%s" exec "%s" "$@"\n' "$joy_state" "$FAKEJOY_LIB" "$E2E_BIN" >"$wrapper"
chmod +x "$wrapper"
E2E_BIN="$wrapper"

# A repeat delay long enough that a hold can be timed between one firing
# and the next on a busy machine: a hold fires once after 1 s and again
# only after 2 s, so the 1.5 s hold may stall by half a second either way.
delay_ms=1000
hold_s=1.5
tap_s=0.2

joy_hold() {  # joy_hold "<words>" seconds
  printf '%s\n' "$1" >"$joy_state"
  sleep "$2"
  : >"$joy_state"
  sleep 0.4
}

nav_setup
sed -i "s:<Inputrepeatdelay>[0-9]*</Inputrepeatdelay>:<Inputrepeatdelay>$delay_ms</Inputrepeatdelay>:" \
  "$E2E_START/config/olvanti.ocf"
nav_start
e2e_assert_log_order "Initializing Input" "Joystick Driver Installed" "1 joysticks installed" \
  "Joystick 0: 1 sticks, 10 buttons." "Initializing Timer"
e2e_shot a01

joy_hold down "$hold_s"
e2e_shot a02
nav_differ a01 a02
joy_hold up "$tap_s"
e2e_shot back
nav_same a02 back

# Button 3 pages down: a02 and 50 in a list of 12 is a04.
joy_hold b3 "$hold_s"
e2e_shot a04
nav_differ a02 a04

# Right and left step the categories, buttons 4 and 5 the emulators.
joy_hold right "$hold_s"
e2e_shot favourites
nav_differ a04 favourites
joy_hold left "$hold_s"
e2e_shot back
nav_same a04 back
joy_hold b4 "$hold_s"
e2e_shot second
nav_differ a04 second
joy_hold b5 "$hold_s"
e2e_shot back
nav_same a04 back

printf 'b9\n' >"$joy_state"
nav_expect_clean_exit
nav_expect_game ARCADE a04
nav_expect_emulator 'emus\first.emu'
echo "navigation joystick: ok"
