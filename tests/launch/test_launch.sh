#!/usr/bin/env bash
# SELECT on the real program: the emulator script gets the game's name,
# ROM directory and extension as the launch command expands them and runs
# in its own directory; the front end pauses around it in order and comes
# back to the same menu. Names full of shell syntax reach the emulator as
# plain text, and a game that names the second emulator launches through
# that emulator's own entry, with the first emulator current afterwards.
source "$(dirname "$0")/launch_common.sh" "$1"

launch_setup
e2e_start
rec="$E2E_START/emus/rec"
sleep 0.5
e2e_shot menu

# --- pacman, its ROM in roms as pacman.zip ---
select_and_return
expect_call 1 "cwd=$rec" arg=-emu arg=first arg=-name arg=pacman arg=-path "arg=$E2E_START/roms/" \
  arg=-ext arg=zip arg=-cfg arg=pacman.cfg arg=-nosound
e2e_assert_log_order "In launchgame1" "In launchgame2" "In launchgame3" "In execute" "In execute2" \
  "In execute launchpart 3" "Launching '$rec/record.sh',emus\\rec\\," \
  "pausing" "snd shutting down" "font pausing" "emu pausing" "emu pausing" "screen pausing" \
  "changing to directory emus\\rec\\" "about to spawn using system" \
  "command line '$rec/record.sh' -emu first -name 'pacman' -path '$E2E_START/roms/' -ext 'zip' -cfg \"pacman.cfg\" '-nosound'" \
  "display mode"
e2e_shot back
same_screen menu back

# --- names that a shell would run ---
press Down
select_and_return
expect_call 2 "cwd=$rec" arg=-emu arg=first arg=-name "arg=a;touch PWNED" arg=-path "arg=$E2E_DRIVE/" \
  arg=-ext arg=-cfg "arg=a;touch PWNED.cfg"
press Down
select_and_return
expect_call 3 "cwd=$rec" arg=-emu arg=first arg=-name "arg=it's \$HOME" arg=-path "arg=$E2E_DRIVE/" \
  arg=-ext arg=-cfg "arg=it's \$HOME.cfg"
[ -z "$(find "$E2E_DIR" -name PWNED)" ] || e2e_fail "a game name ran as a shell command"

# --- galaga names the second emulator: its own entry, its ROM path ---
press Down
e2e_shot galaga_menu
select_and_return
expect_call 4 "cwd=$rec" arg=-emu arg=second arg=-name arg=galaga arg=-path "arg=$E2E_START/roms2/" \
  arg=-own-entry
e2e_assert_log_order "In launchgame2" "In launchgame4" "Launching"
e2e_shot galaga_back
same_screen galaga_menu galaga_back

# --- the first emulator is current again: the next game is its dkong,
# which names the second emulator, none of whose lists holds it ---
press Down
select_and_return
expect_call 5 "cwd=$rec" arg=-emu arg=first arg=-name arg=dkong arg=-path "arg=$E2E_DRIVE/" \
  arg=-ext arg=-cfg arg=dkong.cfg
e2e_assert_log_order "no game list of emus\\second.emu holds dkong" "In launchgame3"

# --- the second emulator kept its category, with galaga now current ---
press Shift_L
select_and_return
expect_call 6 "cwd=$rec" arg=-emu arg=second arg=-name arg=galaga arg=-path "arg=$E2E_START/roms2/" \
  arg=-own-entry

[ "$(calls_count)" -eq 6 ] || e2e_fail "the emulator ran $(calls_count) times, expected 6"
kill -0 "$E2E_PID" || e2e_fail "the program stopped"
e2e_stop
echo "launch: ok"
