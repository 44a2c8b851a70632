#!/usr/bin/env bash
# A game list is data: the extra parameters of a game reach the emulator
# as the words they hold and run nothing, and an emulator that fails is
# logged with its exit status while the menu comes back as ever.
source "$(dirname "$0")/launch_common.sh" "$1"

launch_setup
sed -i 's|<RomParms>-nosound</RomParms>|<RomParms>-x; touch PWNED "two  words" $(touch PWNED)</RomParms>|' \
  "$E2E_START/lists/first.xml"
echo 'exit 1' >>"$E2E_START/emus/rec/record.sh"
e2e_start
sleep 0.5
e2e_shot menu

select_and_return
expect_call 1 "cwd=$E2E_START/emus/rec" arg=-emu arg=first arg=-name arg=pacman arg=-path \
  "arg=$E2E_START/roms/" arg=-ext arg=zip arg=-cfg arg=pacman.cfg "arg=-x;" arg=touch arg=PWNED \
  "arg=two  words" "arg=\$(touch" "arg=PWNED)"
[ -z "$(find "$E2E_DIR" -name PWNED)" ] || e2e_fail "the game's parameters ran as a shell command"
e2e_assert_log_order "about to spawn using system" \
  "child program exited with status 1: '$E2E_START/emus/rec/record.sh'" "display mode"
e2e_shot back
same_screen menu back
kill -0 "$E2E_PID" || e2e_fail "the program stopped"
e2e_stop
echo "hostile launch: ok"
