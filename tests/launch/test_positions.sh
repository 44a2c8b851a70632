#!/usr/bin/env bash
# The category, the game and the emulator current at EXIT come back at the
# next start, for each emulator its own category and game. SELECT shows
# which game is current: the emulator script records its name.
source "$(dirname "$0")/launch_common.sh" "$1"

launch_setup
e2e_start
sleep 0.3
# First emulator: second category (mspacman, frogger), its second game.
press Right
press Down
# Second emulator: second category (qbert, joust), its second game.
press Shift_L
press Right
press Down
e2e_key Escape
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = "0" ] || e2e_fail "EXIT did not end the program cleanly"
[ "$(calls_count)" -eq 0 ] || e2e_fail "a game was launched before EXIT"

rm -f "$E2E_START/olvanti.log"
e2e_start
sleep 0.3
select_and_return
expect_call 1 "cwd=$E2E_START/emus/rec" arg=-emu arg=second arg=-name arg=joust arg=-path \
  "arg=$E2E_DRIVE/"

# The first emulator kept its own category and game as well.
press Shift_L
select_and_return
expect_call 2 "cwd=$E2E_START/emus/rec" arg=-emu arg=first arg=-name arg=frogger arg=-path \
  "arg=$E2E_DRIVE/" arg=-ext arg=-cfg arg=frogger.cfg

e2e_stop
echo "positions: ok"
