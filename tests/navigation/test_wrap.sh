#!/usr/bin/env bash
# The emulator keys (left Shift, Z) and the category keys (Right, Left)
# step round at both ends; the emulator position file keeps the emulator
# across runs.
source "$(dirname "$0")/navsupport.sh" "$1"

nav_setup
nav_start
e2e_shot first
e2e_key Shift_L
e2e_shot second
nav_differ first second
e2e_key Shift_L
e2e_shot third
nav_differ second third
e2e_key Shift_L
e2e_shot back
nav_same first back
e2e_key z
e2e_shot back
nav_same third back

# The third emulator's only category stays current.
e2e_key Right
e2e_shot back
nav_same third back

nav_exit_with Escape
nav_expect_emulator 'emus\third.emu'

# Started again on the third; the first has the arcade list and the
# favourites.
nav_start
e2e_shot again
nav_same third again
e2e_key Shift_L
e2e_shot back
nav_same first back
e2e_key Right
e2e_shot favourites
nav_differ first favourites
e2e_key Right
e2e_shot back
nav_same first back
e2e_key Left
e2e_shot back
nav_same favourites back
e2e_key Left
e2e_shot back
nav_same first back

e2e_key Down
nav_exit_with Escape
nav_expect_emulator 'emus\first.emu'
nav_expect_game ARCADE a02
echo "navigation wrap-around: ok"
